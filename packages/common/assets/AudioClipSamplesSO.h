#pragma once
// Baked amplitude samples of an audio clip, read by time (a data asset). Samples are interleaved,
// `_clipChannels` per frame; the baked array holds whole frames, at least one.
//
// Stored as {"_audioClip" (the clip's asset key, or null), "_samplesPerSecond", "_bakedSamples",
// "_clipLength", "_clipChannels"}.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Verrin::Common {

class AudioClipSamplesSO : public Engine::Object {
public:
    AudioClipSamplesSO() = default;
    explicit AudioClipSamplesSO(std::string name) : Engine::Object(std::move(name)) {}

    // The clip the samples were baked from (the engine has no audio-clip type yet, so any object).
    Engine::Object* AudioClip() const noexcept { return _audioClip.Get(); }
    void SetAudioClip(Engine::Object* clip) noexcept { _audioClip = clip; }

    std::span<const float> Samples() const noexcept { return _bakedSamples; }
    // ArgumentException unless the samples hold a whole number of frames, at least one, when the clip
    // has channels.
    void SetBakedSamples(std::vector<float> samples);

    // The mean over the channels of the frame at time / clip length (clamped to 0..1; the last frame
    // from the clip's end on). Without channels: 0 divided by the channel count.
    float Sample(float time) const noexcept;

    Engine::Handle<Engine::Object> _audioClip;
    int32_t _samplesPerSecond = 0;
    std::vector<float> _bakedSamples;
    float _clipLength = 0.0f;
    int32_t _clipChannels = 0;
};

void to_json(nlohmann::json& json, const AudioClipSamplesSO& asset);
// Throws nlohmann::json::exception for fields of the wrong kind. Baked samples that are empty or hold
// a partial frame are logged; the partial frame is never read.
void from_json(const nlohmann::json& json, AudioClipSamplesSO& asset);

} // namespace Verrin::Common
