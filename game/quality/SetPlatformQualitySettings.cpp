/*
 * Three ways lead into one loop over the entries: OnEnable, Start and the level-changed event,
 * whose handler is ApplySettings itself. Two flags settle who makes the first application:
 * _applyAtStart passes it from OnEnable to Start, and _started keeps later enables from waiting.
 */
#include "game/quality/SetPlatformQualitySettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/RuntimeInitialize.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Quality {

namespace {

const char* LevelName(Rendering::QualityLevel level) {
    switch (level) {
    case Rendering::QualityLevel::Low: return "Low";
    case Rendering::QualityLevel::Medium: return "Medium";
    case Rendering::QualityLevel::High: return "High";
    }
    return "Unknown";
}

} // namespace

void SetPlatformQualitySettings::ApplySettings(Rendering::QualityLevel qualityLevel) {
    Engine::Log::Info(std::string("== Applying Quality Settings to: ") + LevelName(qualityLevel), this);
    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    for (const PlatformQuality& entry : _platformQualities) {
        if (!entry.Platforms.Includes(platform)) continue;
        if (entry.SpecificQualityLevelNeeded && entry.QualityLevel != qualityLevel) continue;
        PlatformQualityPresetSO* preset = entry.PlatformQualityPreset.Get();
        // An entry without a preset is passed over before its name is read.
        if (preset == nullptr) continue;
        Engine::Log::Info("Applied Quality Settings: " + preset->name(), this);
        preset->ApplySettings();
    }
}

void SetPlatformQualitySettings::OnEnable() {
    // Once Start has run this is false, so a later enable applies at once.
    _applyAtStart = !_started && !Engine::RuntimeInitialize::HasRun(Engine::LoadType::AfterSceneLoad);
    if (!_applyAtStart) ApplySettings(Rendering::QualityManager::Level());
    Rendering::QualityManager::SubscribeQualityLevelChanged(
        Rendering::QualityLevelEventHandler::From<&SetPlatformQualitySettings::ApplySettings>(this));
}

void SetPlatformQualitySettings::Start() {
    _started = true;
    // False when OnEnable has already applied; the presets are not applied twice.
    if (!_applyAtStart) return;
    _applyAtStart = false;
    ApplySettings(Rendering::QualityManager::Level());
}

void SetPlatformQualitySettings::OnDisable() {
    // The next OnEnable decides afresh whether to wait.
    _applyAtStart = false;
    Rendering::QualityManager::UnsubscribeQualityLevelChanged(
        Rendering::QualityLevelEventHandler::From<&SetPlatformQualitySettings::ApplySettings>(this));
}

} // namespace Verrin::WildWeave::Quality
