/*
 * Averages one frame of interleaved samples for a given time, and moves the asset to and from
 * JSON. The whole-frame rule is kept at different strengths: SetBakedSamples throws, from_json
 * logs but keeps the data, and Sample skips a partial last frame. The clip is stored as a registry
 * key, so it must be registered before the fields are read.
 */
#include "packages/common/assets/AudioClipSamplesSO.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::Common {

namespace {

// Without channels any count passes, which also keeps the modulo from dividing by zero. With 2
// channels, 6 samples pass while 5 or 0 fail.
bool HoldsWholeFrames(std::size_t count, int32_t channels) {
    return channels < 1 || (count > 0 && count % static_cast<std::size_t>(channels) == 0);
}

std::string FrameFault(std::size_t count, int32_t channels) {
    return std::to_string(count) + " baked samples do not make whole frames of " + std::to_string(channels) +
           " channels (at least one frame).";
}

} // namespace

void AudioClipSamplesSO::SetBakedSamples(std::vector<float> samples) {
    // Checked against the channel count held now, so set `_clipChannels` first. A throw leaves the
    // old samples in place.
    if (!HoldsWholeFrames(samples.size(), _clipChannels)) {
        throw Engine::ArgumentException(FrameFault(samples.size(), _clipChannels), "samples");
    }
    _bakedSamples = std::move(samples);
}

float AudioClipSamplesSO::Sample(float time) const noexcept {
    const int32_t channels = _clipChannels;
    // Zero channels give NaN. Leaving here also keeps the divisions by stride below from dividing
    // by zero.
    if (channels < 1) return 0.0f / static_cast<float>(channels);
    const std::size_t stride = static_cast<std::size_t>(channels);
    // Only whole frames are read, so a faulty array never reads past its end.
    const std::size_t wholeFrames = _bakedSamples.size() / stride;
    if (wholeFrames == 0) return 0.0f;
    const std::size_t count = wholeFrames * stride;

    float t = time / _clipLength;
    // A zero length gives NaN at time 0: read that as the start.
    if (!(t > 0.0f)) t = 0.0f;
    // A positive time over a zero length is infinity, which ends up here and reads the last frame.
    if (t > 1.0f) t = 1.0f;
    const float frames = static_cast<float>(count) / static_cast<float>(channels);
    // Floor picks the frame before scaling to samples, so the index lands on a frame's first
    // channel. With 8 samples, 2 channels and t = 0.6: 0.6 x 4 = 2.4, frame 2, index 4, and
    // samples 4 and 5 are averaged.
    std::size_t index = stride * static_cast<std::size_t>(std::floor(t * frames));
    // Only reached at the very end: t = 1 gives index 8 of 8, which steps back to 6, the last
    // frame.
    if (index >= count) index = count - stride;

    float sum = 0.0f;
    for (std::size_t i = 0; i < stride; ++i) sum += _bakedSamples[index + i];
    return sum / static_cast<float>(channels);
}

void to_json(nlohmann::json& json, const AudioClipSamplesSO& asset) {
    json = nlohmann::json::object();
    const std::string key = AssetRegistry::KeyOf(asset.AudioClip());
    if (key.empty()) {
        json["_audioClip"] = nullptr;
    } else {
        json["_audioClip"] = key;
    }
    json["_samplesPerSecond"] = asset._samplesPerSecond;
    json["_bakedSamples"] = asset._bakedSamples;
    json["_clipLength"] = asset._clipLength;
    json["_clipChannels"] = asset._clipChannels;
}

void from_json(const nlohmann::json& json, AudioClipSamplesSO& asset) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "audio clip samples must be an object, not " +
                                                          std::string(json.type_name()), &json);
    }
    // Everything is read into locals first, so a field of the wrong kind throws before the asset
    // is touched. Absent fields keep the asset's present values.
    Engine::Handle<Engine::Object> clip = asset._audioClip;
    if (auto it = json.find("_audioClip"); it != json.end()) {
        // A field that is present replaces the old clip, even when it is null or names nothing.
        clip = nullptr;
        if (!it->is_null()) {
            const std::string& key = it->get_ref<const std::string&>();
            clip = AssetRegistry::Find(key);
            if (clip.Get() == nullptr) {
                Engine::Log::Error("No audio clip is registered as '" + key + "' for '" + asset.name() + "'.", &asset);
            }
        }
    }
    int32_t samplesPerSecond = asset._samplesPerSecond;
    std::vector<float> samples = asset._bakedSamples;
    float clipLength = asset._clipLength;
    int32_t channels = asset._clipChannels;
    if (auto it = json.find("_samplesPerSecond"); it != json.end()) it->get_to(samplesPerSecond);
    if (auto it = json.find("_bakedSamples"); it != json.end()) it->get_to(samples);
    if (auto it = json.find("_clipLength"); it != json.end()) it->get_to(clipLength);
    if (auto it = json.find("_clipChannels"); it != json.end()) it->get_to(channels);

    asset._audioClip = clip;
    asset._samplesPerSecond = samplesPerSecond;
    asset._bakedSamples = std::move(samples);
    asset._clipLength = clipLength;
    asset._clipChannels = channels;
    if (!HoldsWholeFrames(asset._bakedSamples.size(), channels)) {
        Engine::Log::Error("'" + asset.name() + "': " + FrameFault(asset._bakedSamples.size(), channels), &asset);
    }
}

} // namespace Verrin::Common
