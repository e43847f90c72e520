#pragma once
// A platform's quality preset (a data asset): its rendering, physics and logging settings, applied all
// at once by ApplySettings in one fixed order, each step through its virtual operation so that a derived
// kind's override takes that step's place:
//   SetMSAA, SetResolutionScale, SetVSync, SetAnisotropicFiltering, SetRealtimeLights, SetCapsuleShadows,
//   SetTextureDecals, SetPhysicsFrequency, SetTextureQuality, SetPostProcess, SetBloom, SetGlobalMaximumLOD,
//   SetLogFilterType, SetLogging, SetLODBias, then the bones per vertex (SetSkinWeights, not virtual).
// Capsule shadows switch the tiled light path with them: a preset without capsule shadows draws on the
// four-light path. The post-processing and bloom switches go to the PostProcessSaveData bound in the
// project-wide container, looked up on each call (none bound: the two steps do nothing). The log's filter
// and switch are left alone in a development build.
//
// Kinds: the plain one (PCPlatformQualityPresetSO and PSVRPlatformQualityPresetSO add nothing); the
// mobile one, which also sets the target frame rate and lowers the texture resolution on devices below
// 4500 MB; the standalone headset's, which also drives the headset runtime (recommended anti-aliasing,
// fixed foveated rendering, display frequency). Read from JSON (every field optional, defaults below):
//
//   {"type": "PlatformQualityPresetSO" | "PCPlatformQualityPresetSO" | "PSVRPlatformQualityPresetSO" |
//            "MobilePlatformQualityPresetSO" | "QuestPlatformQualityPresetSO", "name": ...,
//    "_msaa": 0|2|4|8 (2), "_resolutionScale": 0.1..2 (1), "_vsyncCount": 0..4 (0),
//    "_anisotropicFiltering": "Disable"|"Enable"|"ForceEnable" ("Disable"), "_realtimeLights": bool (false),
//    "_capsuleShadows": bool (false), "_textureDecals": bool (false), "_postProcess": bool (false),
//    "_bloom": bool (false), "_physicsFrequency": steps per second, above 0 (72), "_textureQuality": 0..14 (0),
//    "_globalMaximumLOD": 0 or more (3000), "_loggingEnabled": bool (true),
//    "_logFilterTypeIfEnabled": "Error"|"Assert"|"Warning"|"Log"|"Exception" ("Assert"), "_lodBias": above 0 (1),
//    "_skinWeights": "OneBone"|"TwoBones"|"FourBones"|"Unlimited" ("FourBones"),
//    mobile: "_targetFrameRate": above 0, or -1 (60),
//    headset: "_useRecommendedMSAALevel": bool (false), "_foveatedRenderingLevel": "Off"|"Low"|"Medium"|"High"|
//             "HighTop" ("Off"), "_displayFrequency": Hz, above 0 (72)}
//
// A value out of its range (a physics frequency of 0 or less above all: its step would be endless) is
// refused whole by SetValues with an ArgumentOutOfRangeException naming the field, and the preset keeps
// what it had; the loader drops an asset that fails so. Main thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/HeadsetDisplay.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Routine.h"

namespace Verrin::WildWeave::Quality {

class PlatformQualityPresetSO : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "PlatformQualityPresetSO";

    struct Values {
        int32_t _msaa = 2;
        float _resolutionScale = 1.0f;
        int32_t _vsyncCount = 0;
        Engine::AnisotropicFiltering _anisotropicFiltering = Engine::AnisotropicFiltering::Disable;
        bool _realtimeLights = false;
        bool _capsuleShadows = false;
        bool _textureDecals = false;
        bool _postProcess = false;
        bool _bloom = false;
        int32_t _physicsFrequency = 72;
        int32_t _textureQuality = 0;
        int32_t _globalMaximumLOD = 3000;
        bool _loggingEnabled = true;
        Engine::LogType _logFilterTypeIfEnabled = Engine::LogType::Assert;
        float _lodBias = 1.0f;
        Engine::SkinWeights _skinWeights = Engine::SkinWeights::FourBones;
    };

    PlatformQualityPresetSO() = default;
    explicit PlatformQualityPresetSO(std::string name) : Engine::Object(std::move(name)) {}

    // Editor data. ArgumentOutOfRangeException, and nothing changed, for a value out of its range.
    const Values& values() const noexcept { return _values; }
    void SetValues(const Values& values);

    virtual void ApplySettings();
    virtual void SetLogging();
    virtual void SetLogFilterType();
    virtual void SetMSAA();
    virtual void SetResolutionScale();
    virtual void SetVSync();
    virtual void SetAnisotropicFiltering();
    virtual void SetRealtimeLights();
    virtual void SetCapsuleShadows();
    virtual void SetTextureDecals();
    virtual void SetPostProcess();
    virtual void SetBloom();
    virtual void SetPhysicsFrequency();
    virtual void SetTextureQuality();
    virtual void SetGlobalMaximumLOD();
    virtual void SetLODBias();
    void SetSkinWeights();

    friend void from_json(const nlohmann::json& json, PlatformQualityPresetSO& preset);

protected:
    Values _values;
};

class PCPlatformQualityPresetSO final : public PlatformQualityPresetSO {
public:
    static constexpr const char* AssetTypeName = "PCPlatformQualityPresetSO";
    using PlatformQualityPresetSO::PlatformQualityPresetSO;
};

class PSVRPlatformQualityPresetSO final : public PlatformQualityPresetSO {
public:
    static constexpr const char* AssetTypeName = "PSVRPlatformQualityPresetSO";
    using PlatformQualityPresetSO::PlatformQualityPresetSO;
};

class MobilePlatformQualityPresetSO final : public PlatformQualityPresetSO {
public:
    static constexpr const char* AssetTypeName = "MobilePlatformQualityPresetSO";
    // Below this much system memory the texture resolution is halved at least.
    static constexpr int LowMemoryMegabytes = 4500;
    using PlatformQualityPresetSO::PlatformQualityPresetSO;

    int32_t targetFrameRate() const noexcept { return _targetFrameRate; }
    // ArgumentOutOfRangeException for 0 or below other than -1.
    void SetTargetFrameRate(int32_t frameRate);

    // The base, then the target frame rate.
    void ApplySettings() override;
    void SetResolutionScale() override;
    // Mip limit 1 on a device below LowMemoryMegabytes when the preset asks for less than 2; else its own.
    void SetTextureQuality() override;

    friend void from_json(const nlohmann::json& json, MobilePlatformQualityPresetSO& preset);

private:
    int32_t _targetFrameRate = 60;
};

class QuestPlatformQualityPresetSO final : public PlatformQualityPresetSO {
public:
    static constexpr const char* AssetTypeName = "QuestPlatformQualityPresetSO";
    using PlatformQualityPresetSO::PlatformQualityPresetSO;

    bool useRecommendedMSAALevel() const noexcept { return _useRecommendedMSAALevel; }
    void SetUseRecommendedMSAALevel(bool use) noexcept { _useRecommendedMSAALevel = use; }
    Engine::FixedFoveatedRenderingLevel foveatedRenderingLevel() const noexcept { return _foveatedRenderingLevel; }
    void SetFoveatedRenderingLevel(Engine::FixedFoveatedRenderingLevel level);
    int32_t displayFrequency() const noexcept { return _displayFrequency; }
    // ArgumentOutOfRangeException for 0 Hz or below.
    void SetDisplayFrequency(int32_t frequency);

    // The base (with this kind's SetMSAA); then, when the recommended level is wanted and the runtime's
    // manager exists, anti-aliasing off and the manager's recommended-level option on; the foveation
    // level; and a new display-frequency routine on the global routine host in place of the previous one.
    void ApplySettings() override;
    // The sample count only when the recommended level is not wanted.
    void SetMSAA() override;

    // The display-frequency routine that runs, type-wide: at most one at a time. Null before the global
    // routine host exists (the routine waits in its queue) and before any headset preset was applied.
    static const Engine::RoutineHandle& setFramerateRoutine();
    // Asks the runtime for `framerate` and waits a frame; then each frame ends once the reported
    // frequency, cut to whole hertz, is `framerate`, or asks again and waits another frame.
    static Engine::Routine SetFramerate(int32_t framerate);

    friend void from_json(const nlohmann::json& json, QuestPlatformQualityPresetSO& preset);

private:
    bool _useRecommendedMSAALevel = false;
    Engine::FixedFoveatedRenderingLevel _foveatedRenderingLevel = Engine::FixedFoveatedRenderingLevel::Off;
    int32_t _displayFrequency = 72;
};

void from_json(const nlohmann::json& json, PCPlatformQualityPresetSO& preset);
void from_json(const nlohmann::json& json, PSVRPlatformQualityPresetSO& preset);

} // namespace Verrin::WildWeave::Quality
