/*
 * Reads quality presets from JSON, checks their ranges and pushes the values into settings shared
 * by the whole program. Reading starts from the preset's current values, so an absent key keeps
 * what was there, and storing goes through setters that throw on a value out of range.
 * ApplySettings runs the shared steps first; the mobile and headset presets then add their own.
 * Because the targets are shared, a later apply overwrites an earlier one, and the routine that
 * requests the display rate is likewise replaced.
 */
#include "game/quality/PlatformQualityPresetSO.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/LogFilter.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/Time.h"
#include "game/quality/CameraPostProcessingQuality.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"
#include "packages/texture-decals/TextureDecalManager.h"

namespace Verrin::WildWeave::Quality {

namespace {

// Puts the field name in front of the reason, as in "_vsyncCount is 0 to 4.", and always throws,
// so a caller needs no return after it.
void Refuse(const char* field, const std::string& why) {
    throw Engine::ArgumentOutOfRangeException(field, std::string(field) + " " + why);
}

// Looks the record up on each call and keeps nothing between applies. Without a project context
// the result is null, and the two callers then skip their switch.
std::shared_ptr<PostProcessSaveData> ProjectPostProcessSaveData() {
    if (!Engine::DI::ProjectContext::HasInstance()) return nullptr;
    return Engine::DI::ProjectContext::Instance().Container().TryResolve<PostProcessSaveData>();
}

// Matches names exactly, case included: "low" is not "Low". An unknown name throws with the field
// in the message, and a JSON value that is not a string makes get_ref throw.
template <class E>
E ReadName(const nlohmann::json& json, const char* field, std::initializer_list<std::pair<std::string_view, E>> names) {
    const std::string& name = json.get_ref<const std::string&>();
    for (const auto& [text, value] : names)
        if (text == name) return value;
    throw Engine::ArgumentException(std::string(field) + ": unknown value '" + name + "'");
}

// An absent key leaves the target untouched, but a key holding null throws instead of falling
// back. Numbers are converted to the target type, so 72.9 read into an int32_t becomes 72.
template <class V>
void ReadIfPresent(const nlohmann::json& json, const char* field, V& into) {
    if (auto it = json.find(field); it != json.end()) into = it->template get<V>();
}

// Works on a copy and hands it over at the end, so a failure while reading, or a value refused by
// SetValues, leaves the preset as it was.
void ReadBase(const nlohmann::json& json, PlatformQualityPresetSO& preset) {
    PlatformQualityPresetSO::Values v = preset.values();
    ReadIfPresent(json, "_msaa", v._msaa);
    ReadIfPresent(json, "_resolutionScale", v._resolutionScale);
    ReadIfPresent(json, "_vsyncCount", v._vsyncCount);
    if (auto it = json.find("_anisotropicFiltering"); it != json.end())
        v._anisotropicFiltering = ReadName<Engine::AnisotropicFiltering>(*it, "_anisotropicFiltering",
                                                                          {{"Disable", Engine::AnisotropicFiltering::Disable},
                                                                           {"Enable", Engine::AnisotropicFiltering::Enable},
                                                                           {"ForceEnable", Engine::AnisotropicFiltering::ForceEnable}});
    ReadIfPresent(json, "_realtimeLights", v._realtimeLights);
    ReadIfPresent(json, "_capsuleShadows", v._capsuleShadows);
    ReadIfPresent(json, "_textureDecals", v._textureDecals);
    ReadIfPresent(json, "_postProcess", v._postProcess);
    ReadIfPresent(json, "_bloom", v._bloom);
    ReadIfPresent(json, "_physicsFrequency", v._physicsFrequency);
    ReadIfPresent(json, "_textureQuality", v._textureQuality);
    ReadIfPresent(json, "_globalMaximumLOD", v._globalMaximumLOD);
    ReadIfPresent(json, "_loggingEnabled", v._loggingEnabled);
    if (auto it = json.find("_logFilterTypeIfEnabled"); it != json.end())
        v._logFilterTypeIfEnabled = ReadName<Engine::LogType>(*it, "_logFilterTypeIfEnabled",
                                                              {{"Error", Engine::LogType::Error},
                                                               {"Assert", Engine::LogType::Assert},
                                                               {"Warning", Engine::LogType::Warning},
                                                               {"Log", Engine::LogType::Log},
                                                               {"Exception", Engine::LogType::Exception}});
    ReadIfPresent(json, "_lodBias", v._lodBias);
    if (auto it = json.find("_skinWeights"); it != json.end())
        v._skinWeights = ReadName<Engine::SkinWeights>(*it, "_skinWeights",
                                                       {{"OneBone", Engine::SkinWeights::OneBone},
                                                        {"TwoBones", Engine::SkinWeights::TwoBones},
                                                        {"FourBones", Engine::SkinWeights::FourBones},
                                                        {"Unlimited", Engine::SkinWeights::Unlimited}});
    // The merged set is checked as a whole, values kept from before included.
    preset.SetValues(v);
}

// Kept in the engine state and not in a preset, so that whichever headset preset is applied next
// can stop the routine started by another.
struct FramerateRoutineState {
    Engine::RoutineHandle handle;
};
FramerateRoutineState& FramerateRoutine() {
    return Engine::EngineState::Get<FramerateRoutineState>(Engine::TeardownRank::Services);
}

} // namespace

// The checks all come before the single assignment, so a refused value changes nothing. The first
// field that fails is the one reported.
void PlatformQualityPresetSO::SetValues(const Values& v) {
    if (v._msaa != 0 && v._msaa != 2 && v._msaa != 4 && v._msaa != 8) Refuse("_msaa", "is 0, 2, 4 or 8 samples.");
    // Both ends are allowed: 0.1f and 2.0f pass, 2.1f does not. NaN and infinity are refused as
    // well.
    if (!(std::isfinite(v._resolutionScale) && v._resolutionScale >= 0.1f && v._resolutionScale <= 2.0f))
        Refuse("_resolutionScale", "is 0.1 to 2.");
    if (v._vsyncCount < 0 || v._vsyncCount > 4) Refuse("_vsyncCount", "is 0 to 4.");
    // An enum can hold a number that none of its names has, for instance after a cast, so the
    // underlying value is tested.
    if (static_cast<int32_t>(v._anisotropicFiltering) < 0 || static_cast<int32_t>(v._anisotropicFiltering) > 2)
        Refuse("_anisotropicFiltering", "is Disable, Enable or ForceEnable.");
    // 1 / frequency is the physics step: 0 would make it endless, a negative one run time backwards.
    if (v._physicsFrequency <= 0) Refuse("_physicsFrequency", "must be above 0 steps per second.");
    if (v._textureQuality < 0 || v._textureQuality > 14) Refuse("_textureQuality", "is 0 to 14.");
    if (v._globalMaximumLOD < 0) Refuse("_globalMaximumLOD", "is 0 or more.");
    if (static_cast<int32_t>(v._logFilterTypeIfEnabled) < 0 || static_cast<int32_t>(v._logFilterTypeIfEnabled) > 4)
        Refuse("_logFilterTypeIfEnabled", "is a log type.");
    if (!(std::isfinite(v._lodBias) && v._lodBias > 0.0f)) Refuse("_lodBias", "is above 0.");
    const auto bones = static_cast<int32_t>(v._skinWeights);
    if (bones != 1 && bones != 2 && bones != 4 && bones != 255) Refuse("_skinWeights", "is a bones-per-vertex setting.");
    _values = v;
}

void PlatformQualityPresetSO::ApplySettings() {
    SetMSAA();
    SetResolutionScale();
    SetVSync();
    SetAnisotropicFiltering();
    SetRealtimeLights();
    SetCapsuleShadows();
    SetTextureDecals();
    SetPhysicsFrequency();
    SetTextureQuality();
    // This and the bloom step each raise an event, so a camera following both settles in two
    // steps: going from both off to both on, HDR is set to false here and to true after the bloom
    // step.
    SetPostProcess();
    SetBloom();
    SetGlobalMaximumLOD();
    SetLogFilterType();
    SetLogging();
    SetLODBias();
    SetSkinWeights();
}

// A development build keeps the logging switch it has, whatever the preset says; the filter below
// follows the same rule.
void PlatformQualityPresetSO::SetLogging() {
    if (!Engine::DeviceInfo::isDevelopmentBuild()) Engine::Log::SetEnabled(_values._loggingEnabled);
}

void PlatformQualityPresetSO::SetLogFilterType() {
    if (!Engine::DeviceInfo::isDevelopmentBuild()) Engine::LogFilter::SetFilterLogType(_values._logFilterTypeIfEnabled);
}

void PlatformQualityPresetSO::SetMSAA() { Engine::QualitySettings::SetAntiAliasing(_values._msaa); }
void PlatformQualityPresetSO::SetResolutionScale() {
    Engine::QualitySettings::SetEyeTextureResolutionScale(_values._resolutionScale);
}
void PlatformQualityPresetSO::SetVSync() { Engine::QualitySettings::SetVSyncCount(_values._vsyncCount); }
void PlatformQualityPresetSO::SetAnisotropicFiltering() {
    Engine::QualitySettings::SetAnisotropicFiltering(_values._anisotropicFiltering);
}
void PlatformQualityPresetSO::SetRealtimeLights() { Rendering::RealtimeLightsManager::SetIsLightsEnabled(_values._realtimeLights); }

void PlatformQualityPresetSO::SetCapsuleShadows() {
    // Capsule shadows are drawn by the tiled path only, so the two go together.
    Rendering::RealtimeLightsManager::SetIsShadowsEnabled(_values._capsuleShadows);
    Rendering::RealtimeLightsManager::SetUseForwardPlus(_values._capsuleShadows);
}

void PlatformQualityPresetSO::SetTextureDecals() { TextureDecals::TextureDecalManager::SetIsEnabled(_values._textureDecals); }

// Goes through the session record and not through an engine setting: components already enabled
// hear the event, and those enabled later read the stored value.
void PlatformQualityPresetSO::SetPostProcess() {
    if (const auto record = ProjectPostProcessSaveData()) record->SetPostProcess(_values._postProcess);
}

void PlatformQualityPresetSO::SetBloom() {
    if (const auto record = ProjectPostProcessSaveData()) record->SetBloom(_values._bloom);
}

// Turns steps per second into seconds per step: 50 gives 0.02. SetValues refuses 0 and below,
// which keeps the division valid.
void PlatformQualityPresetSO::SetPhysicsFrequency() {
    Engine::Time::SetFixedDeltaTime(1.0f / static_cast<float>(_values._physicsFrequency));
}

void PlatformQualityPresetSO::SetTextureQuality() {
    Engine::QualitySettings::SetGlobalTextureMipmapLimit(_values._textureQuality);
}

void PlatformQualityPresetSO::SetGlobalMaximumLOD() {
    Engine::QualitySettings::SetGlobalMaximumShaderLOD(_values._globalMaximumLOD);
}

void PlatformQualityPresetSO::SetLODBias() { Engine::QualitySettings::SetLodBias(_values._lodBias); }
void PlatformQualityPresetSO::SetSkinWeights() { Engine::QualitySettings::SetSkinWeights(_values._skinWeights); }

// nlohmann::json finds these overloads through the argument's namespace, so they belong beside the
// preset types and not in the unnamed namespace above. These three types read only the shared
// keys.
void from_json(const nlohmann::json& json, PlatformQualityPresetSO& preset) { ReadBase(json, preset); }
void from_json(const nlohmann::json& json, PCPlatformQualityPresetSO& preset) { ReadBase(json, preset); }
void from_json(const nlohmann::json& json, PSVRPlatformQualityPresetSO& preset) { ReadBase(json, preset); }

// -1 is the one value accepted at or below 0; 0 and -2 throw, and the previous rate stays.
void MobilePlatformQualityPresetSO::SetTargetFrameRate(int32_t frameRate) {
    if (frameRate != -1 && frameRate <= 0) Refuse("_targetFrameRate", "is above 0, or -1.");
    _targetFrameRate = frameRate;
}

void MobilePlatformQualityPresetSO::ApplySettings() {
    PlatformQualityPresetSO::ApplySettings();
    Engine::QualitySettings::SetTargetFrameRate(_targetFrameRate);
}

void MobilePlatformQualityPresetSO::SetResolutionScale() { PlatformQualityPresetSO::SetResolutionScale(); }

void MobilePlatformQualityPresetSO::SetTextureQuality() {
    // On a device below the memory threshold 0 and 1 both end up as 1, while 2 and above pass
    // unchanged, so the limit is raised at most from 0 to 1. A device exactly at the threshold
    // uses the preset's own value.
    const bool lowMemory = Engine::DeviceInfo::systemMemorySize() < LowMemoryMegabytes;
    Engine::QualitySettings::SetGlobalTextureMipmapLimit(lowMemory && _values._textureQuality < 2 ? 1 : _values._textureQuality);
}

void from_json(const nlohmann::json& json, MobilePlatformQualityPresetSO& preset) {
    // Read into a local first, so a value of the wrong type throws before the preset changes. Its
    // range is checked last, once the shared values are in.
    int32_t frameRate = preset.targetFrameRate();
    ReadIfPresent(json, "_targetFrameRate", frameRate);
    ReadBase(json, preset);
    preset.SetTargetFrameRate(frameRate);
}

void QuestPlatformQualityPresetSO::SetFoveatedRenderingLevel(Engine::FixedFoveatedRenderingLevel level) {
    const auto value = static_cast<int32_t>(level);
    if (value < 0 || value > 4) Refuse("_foveatedRenderingLevel", "is Off, Low, Medium, High or HighTop.");
    _foveatedRenderingLevel = level;
}

// Only stores the rate; the headset is asked for it at the next ApplySettings.
void QuestPlatformQualityPresetSO::SetDisplayFrequency(int32_t frequency) {
    if (frequency <= 0) Refuse("_displayFrequency", "must be above 0 Hz.");
    _displayFrequency = frequency;
}

// With the recommended level chosen, the preset's own sample count is not written here;
// ApplySettings deals with that case after the shared steps.
void QuestPlatformQualityPresetSO::SetMSAA() {
    if (!_useRecommendedMSAALevel) PlatformQualityPresetSO::SetMSAA();
}

void QuestPlatformQualityPresetSO::ApplySettings() {
    PlatformQualityPresetSO::ApplySettings();
    // The fixed sample count is set to 0 before the recommended level is switched on. Both need a
    // headset manager, so without one neither call is made.
    if (_useRecommendedMSAALevel && Engine::HeadsetDisplay::managerExists()) {
        Engine::QualitySettings::SetAntiAliasing(0);
        Engine::HeadsetDisplay::SetUseRecommendedMSAALevel(true);
    }
    Engine::HeadsetDisplay::SetFixedFoveatedRenderingLevel(_foveatedRenderingLevel);
    FramerateRoutineState& routine = FramerateRoutine();
    // An earlier routine keeps requesting its own rate until that is reached. Left running beside
    // a new one, it could pull the display back, say to 72 while the new one asks for 90, so it is
    // stopped before the next starts.
    if (!routine.handle.IsNull()) Common::CoroutineStarter::Stop(routine.handle);
    // The rate is passed by value, so a later SetDisplayFrequency does not change the target of a
    // running routine.
    routine.handle = Common::CoroutineStarter::Start(SetFramerate(_displayFrequency));
}

const Engine::RoutineHandle& QuestPlatformQualityPresetSO::setFramerateRoutine() { return FramerateRoutine().handle; }

// Requests the rate, yields once before the first comparison, then repeats the request on each
// resume until the headset reports it. It ends only on a match or when stopped, which is why the
// handle is kept.
Engine::Routine QuestPlatformQualityPresetSO::SetFramerate(int32_t framerate) {
    Engine::HeadsetDisplay::RequestDisplayFrequency(static_cast<float>(framerate));
    co_yield nullptr;
    // The reported rate is cut to a whole number before comparing: 72.9 counts as 72 and matches
    // it, while 71.9 counts as 71 and leads to another request.
    while (static_cast<int32_t>(Engine::HeadsetDisplay::displayFrequency()) != framerate) {
        Engine::HeadsetDisplay::RequestDisplayFrequency(static_cast<float>(framerate));
        co_yield nullptr;
    }
}

void from_json(const nlohmann::json& json, QuestPlatformQualityPresetSO& preset) {
    // The headset keys are gathered in locals that start from the current values, so an unknown
    // foveation name throws while the preset is still unchanged.
    bool recommended = preset.useRecommendedMSAALevel();
    Engine::FixedFoveatedRenderingLevel foveation = preset.foveatedRenderingLevel();
    int32_t frequency = preset.displayFrequency();
    ReadIfPresent(json, "_useRecommendedMSAALevel", recommended);
    if (auto it = json.find("_foveatedRenderingLevel"); it != json.end())
        foveation = ReadName<Engine::FixedFoveatedRenderingLevel>(*it, "_foveatedRenderingLevel",
                                                                  {{"Off", Engine::FixedFoveatedRenderingLevel::Off},
                                                                   {"Low", Engine::FixedFoveatedRenderingLevel::Low},
                                                                   {"Medium", Engine::FixedFoveatedRenderingLevel::Medium},
                                                                   {"High", Engine::FixedFoveatedRenderingLevel::High},
                                                                   {"HighTop", Engine::FixedFoveatedRenderingLevel::HighTop}});
    ReadIfPresent(json, "_displayFrequency", frequency);
    // The shared values go in before the headset ones; if they are refused here, the headset
    // fields keep their old values.
    ReadBase(json, preset);
    preset.SetFoveatedRenderingLevel(foveation);
    preset.SetDisplayFrequency(frequency);
    preset.SetUseRecommendedMSAALevel(recommended);
}

} // namespace Verrin::WildWeave::Quality
