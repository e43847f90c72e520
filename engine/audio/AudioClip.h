#pragma once
// An audio clip: `samples` frames of `channels` interleaved float samples at `frequency` Hz. Nothing is
// decoded or heard here; clips carry their length for playback and, when set, their sample data.
//
// Made with Create and owned by nobody: release it with Object::Destroy or DestroyImmediate. Sources
// playing it stop when it is released.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class AudioClip final : public Object {
public:
    // ArgumentOutOfRangeException unless lengthSamples >= 0, channels >= 1 and frequency >= 1.
    static AudioClip* Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency);

    // Seconds: samples / frequency.
    float length() const noexcept { return static_cast<float>(static_cast<double>(_samples) / _frequency); }
    int32_t samples() const noexcept { return _samples; }
    int32_t channels() const noexcept { return _channels; }
    int32_t frequency() const noexcept { return _frequency; }

    // Interleaved values from frame `offsetSamples` on; data running past the end wraps to the start.
    // ArgumentOutOfRangeException for an offset outside 0..samples-1; ArgumentException for data that is
    // not a whole number of frames or longer than the clip. A clip whose data was never set reads zeros.
    void SetData(std::span<const float> data, int32_t offsetSamples);
    void GetData(std::span<float> data, int32_t offsetSamples) const;

private:
    friend class AudioSource;
    AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency);
    void CheckRange(std::size_t count, int32_t offsetSamples) const;

    int32_t _samples;
    int32_t _channels;
    int32_t _frequency;
    std::vector<float> _data; // empty until set
};

} // namespace Engine
