/*
 * Holds the current quality level in engine state and passes changes on to the preferences, the
 * engine's quality settings and the subscribers. The setter, the load-time hook and direct callers
 * all go through SetLevel, which is the one place that writes the level.
 */
#include "packages/rendering/QualityManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/RuntimeInitialize.h"

namespace Verrin::Rendering {

namespace {

struct QualityState {
    QualityLevel level = QualityLevel::High;
    Engine::CallbackList<void(QualityLevel)> changed;
};

QualityState& QualityStatics() { return Engine::EngineState::Get<QualityState>(Engine::TeardownRank::Services); }

} // namespace

QualityLevel QualityManager::Level() noexcept { return QualityStatics().level; }

void QualityManager::Level(QualityLevel value) {
    // The comparison uses the unclamped value: with High set, a value of 5 differs from 2, so
    // SetLevel runs and announces High again.
    if (value != QualityStatics().level) SetLevel(value);
}

void QualityManager::SetLevel(QualityLevel level) {
    // Clamping works on the integer value: -1 becomes 0 (Low) and 7 becomes 2 (High).
    const auto index = std::clamp(static_cast<int32_t>(level), static_cast<int32_t>(QualityLevel::Low),
                                  static_cast<int32_t>(QualityLevel::High));
    QualityState& s = QualityStatics();
    // Stored before the handlers run, so one that calls Level() already sees the new value.
    s.level = static_cast<QualityLevel>(index);
    Engine::Preferences::SetInt(PLAYER_PREFS_KEY, index);
    // Kept across runs: the preferences only reach the disk on Save.
    try {
        Engine::Preferences::Save();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("QualityManager: the quality level was not saved (it stays set for this run): ") +
                             e.what());
    }
    Engine::QualitySettings::SetQualityLevel(index, true);
    s.changed.Invoke(s.level);
}

// This is the same test as "at least Medium". It does not read LOW_HIGH_QUALITY_LEVEL_SPLIT, so a
// change to the split has to be made in both places.
bool QualityManager::ShouldUseHighQualityAssets() noexcept { return QualityStatics().level > QualityLevel::Low; }

void QualityManager::SubscribeQualityLevelChanged(const QualityLevelEventHandler& handler) { QualityStatics().changed.Add(handler); }

void QualityManager::UnsubscribeQualityLevelChanged(const QualityLevelEventHandler& handler) {
    QualityStatics().changed.Remove(handler);
}

void QualityManager::Initialize() {
    // Calls SetLevel, not the Level setter: a stored High equals the starting state, and the
    // setter would skip it without giving the engine its index.
    SetLevel(static_cast<QualityLevel>(
        Engine::Preferences::GetInt(PLAYER_PREFS_KEY, static_cast<int32_t>(QualityLevel::High))));
}

void QualityManager::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::BeforeSceneLoad, "QualityManager.Initialize",
                                        &QualityManager::Initialize);
}

} // namespace Verrin::Rendering
