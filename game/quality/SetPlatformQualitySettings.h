#pragma once
// Applies the quality presets of the platform the game runs on. Each entry of the list names the
// platforms it serves and, optionally, the one quality level it belongs to; ApplySettings(level) applies,
// in list order, every entry whose platforms include the current platform
// (PlatformSpecificObject::CurrentPlatform) and that either needs no level or names this one, so a later
// entry overrides what an earlier one set. Lines: "== Applying Quality Settings to: <level>", then
// "Applied Quality Settings: <preset>" per preset applied.
//
// Applied on enable with the current quality level and again at every level change while enabled. In the
// first scene, enabled before the load-time hooks after its load have run, the first application waits
// for Start: those hooks put the realtime lights on the four-light path without shadows, which would
// otherwise undo the preset. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/quality/PlatformQualityPresetSO.h"
#include "packages/rendering/QualityManager.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Quality {

class SetPlatformQualitySettings : public Engine::SceneComponent {
public:
    struct PlatformQuality {
        PlatformMask Platforms;
        Engine::Handle<PlatformQualityPresetSO> PlatformQualityPreset;
        bool SpecificQualityLevelNeeded = false;
        Rendering::QualityLevel QualityLevel = Rendering::QualityLevel::Low;
    };

    // Editor data.
    const std::vector<PlatformQuality>& platformQualities() const noexcept { return _platformQualities; }
    void SetPlatformQualities(std::vector<PlatformQuality> entries) { _platformQualities = std::move(entries); }

    void ApplySettings(Rendering::QualityLevel qualityLevel);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend void RegisterQualityFieldTables();

    std::vector<PlatformQuality> _platformQualities;
    bool _applyAtStart = false;
    bool _started = false;
};

} // namespace Verrin::WildWeave::Quality
