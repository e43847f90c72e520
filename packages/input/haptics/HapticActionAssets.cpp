/*
 * Teaches an asset loader to build haptic action assets from JSON. Each action type is registered
 * with a maker, which creates the object with its default values, and a reader, which then
 * overwrites the fields present in the JSON. An audio clip action names its samples by key, so
 * they must be in the asset registry before the action is read.
 */
#include "packages/input/haptics/HapticActionAssets.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/AudioClipSamplesSO.h"
#include "packages/input/haptics/HapticActionAudioClipSO.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/HapticActionVelocityHitSO.h"

namespace Verrin::Input {

using nlohmann::json;
namespace AssetJson = Common::DataAssetJson;

namespace {

// An absent field keeps the value the object already has; a field of the wrong type makes the JSON
// library throw.
void Flag(const json& j, const char* name, bool& field) {
    if (auto it = j.find(name); it != j.end()) field = it->get<bool>();
}
void Number(const json& j, const char* name, float& field) {
    if (auto it = j.find(name); it != j.end()) field = it->get<float>();
}
// Times are seconds: negative or non-finite ones are refused.
void Seconds(const json& j, const char* name, float& field) {
    // Read into a local first, so a refused time never reaches the asset. 0 is accepted, -0.5 is
    // not.
    float value = field;
    Number(j, name, value);
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, std::string(name) + " must be a time of 0 seconds or more.");
    field = value;
}
void Curve(const json& j, const char* name, Engine::AnimationCurve& field) {
    if (auto it = j.find(name); it != j.end()) field = AssetJson::ReadCurve(*it);
}
void RangeField(const json& j, const char* name, Common::Range& field) {
    if (auto it = j.find(name); it != j.end()) field = AssetJson::ReadRange(*it);
}

void ReadCurveAction(const json& j, Engine::Object& asset) {
    // The cast is unchecked: it relies on this reader being registered together with the maker of
    // the same type, as AddHapticActionAssetTypes does. The other readers depend on the same
    // pairing.
    auto& action = static_cast<HapticActionSO&>(asset);
    Seconds(j, "_duration", action._duration);
    Flag(j, "_looping", action._looping);
    Flag(j, "_pingPong", action._pingPong);
    Curve(j, "_amplitudeCurve", action._amplitudeCurve);
    Curve(j, "_frequencyCurve", action._frequencyCurve);
    Number(j, "_amplitudeMultiplier", action._amplitudeMultiplier);
    Number(j, "_frequencyMultiplier", action._frequencyMultiplier);
}

void ReadVelocityHit(const json& j, Engine::Object& asset) {
    auto& action = static_cast<HapticActionVelocityHitSO&>(asset);
    RangeField(j, "_velocityMinMaxRange", action._velocityMinMaxRange);
    Curve(j, "_amplitudeCurve", action._amplitudeCurve);
    Curve(j, "_frequencyCurve", action._frequencyCurve);
    Seconds(j, "_velocityFadeOutTime", action._velocityFadeOutTime);
}

void ReadAudioClip(const json& j, Engine::Object& asset) {
    auto& action = static_cast<HapticActionAudioClipSO&>(asset);
    // A missing or null key leaves the samples as they were, while a key that finds nothing stops
    // the load with an error naming it.
    if (auto it = j.find("_audioClipSamples"); it != j.end() && !it->is_null()) {
        const std::string& key = it->get_ref<const std::string&>();
        auto* samples = Common::AssetRegistry::Find<Common::AudioClipSamplesSO>(key);
        if (samples == nullptr)
            throw Engine::ArgumentException("No audio clip samples are loaded as '" + key + "'.", "_audioClipSamples");
        action._audioClipSamples = samples;
    }
    Number(j, "_amplitudeBoost", action._amplitudeBoost);
    RangeField(j, "_amplitudeRange", action._amplitudeRange);
    Curve(j, "_frequencyCurve", action._frequencyCurve);
    Flag(j, "_loop", action._loop);
}

template <class T>
Engine::Object* Make(const std::string& name) {
    // The object comes from a plain new, so the caller has to take ownership.
    return new T(name);
}

} // namespace

// The strings are the type names given to the loader, and each maker must stay paired with the
// reader that casts to its type.
void AddHapticActionAssetTypes(Common::DataAssetLoader& loader) {
    loader.AddType<Common::AudioClipSamplesSO>("AudioClipSamplesSO");
    loader.AddType("HapticActionSO", &Make<HapticActionSO>, &ReadCurveAction);
    loader.AddType("HapticActionVelocityHitSO", &Make<HapticActionVelocityHitSO>, &ReadVelocityHit);
    loader.AddType("HapticActionAudioClipSO", &Make<HapticActionAudioClipSO>, &ReadAudioClip);
}

} // namespace Verrin::Input
