#pragma once
// The global graphics quality level. SetLevel applies the requested level: it is stored under
// "QualityLevel" in the preferences, set as the engine's quality index and announced, so the stored,
// applied and announced levels are always the same value. The level lives for the run (engine state);
// Initialize, a load-time hook before the first scene, starts it from the stored value (default High).
// Main thread only.
#include <cstdint>

#include "engine/base/Delegate.h"

namespace Verrin::Rendering {

enum class QualityLevel : int32_t { Low = 0, Medium = 1, High = 2 };

using QualityLevelEventHandler = Engine::Delegate<void(QualityLevel level)>;

class QualityManager {
public:
    QualityManager() = delete;

    // From this level upward the high-quality assets are used.
    static constexpr QualityLevel LOW_HIGH_QUALITY_LEVEL_SPLIT = QualityLevel::Medium;
    static constexpr const char* PLAYER_PREFS_KEY = "QualityLevel";

    static QualityLevel Level() noexcept;
    // The property setter: applies the value only when it differs from the current level, so setting
    // the current level writes nothing and announces nothing.
    static void Level(QualityLevel value);
    // Applies the level whatever the current one is. A value outside Low .. High is clamped into it,
    // so the preferences never hold an index the quality table lacks.
    static void SetLevel(QualityLevel level);
    static bool ShouldUseHighQualityAssets() noexcept;

    static void SubscribeQualityLevelChanged(const QualityLevelEventHandler& handler);
    static void UnsubscribeQualityLevelChanged(const QualityLevelEventHandler& handler);

    static void Initialize();
    static void RegisterLoadTimeHooks();
};

} // namespace Verrin::Rendering
