#pragma once
// An audio clip: `samples` frames of `channels` interleaved float samples at `frequency` Hz. Nothing is
// decoded or heard here; clips carry their length for playback and, when set, their sample data.
//
// Made with Create and owned by nobody: release it with Object::Destroy or DestroyImmediate. Sources
// playing it stop when it is released.
//
// A clip made with a PCM reader takes its samples from it. A streamed clip asks for them as it plays:
// whenever a source's play position reaches a frame not yet read, the reader fills the next block of
// kStreamBlockFrames frames (less at the end), interleaved, in order from the start; each frame is asked
// for once, so a looping or restarted clip replays what it was given. A clip that is not streamed reads
// everything at creation. The reader runs on the main thread, in the audio step or in Play; an
// exception from it is logged and its block stays silent.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Fills the span (whole frames) with the clip's next samples.
using PCMReaderCallback = std::function<void(std::span<float> data)>;

class AudioClip final : public Object {
public:
    static constexpr int32_t kStreamBlockFrames = 1024;

    // ArgumentOutOfRangeException unless lengthSamples >= 0, channels >= 1 and frequency >= 1.
    static AudioClip* Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency);
    // The same with a PCM reader; ArgumentNullException for an empty one.
    static AudioClip* Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                             bool stream, PCMReaderCallback pcmReader);

    // Seconds: samples / frequency.
    float length() const noexcept { return static_cast<float>(static_cast<double>(_samples) / _frequency); }
    int32_t samples() const noexcept { return _samples; }
    int32_t channels() const noexcept { return _channels; }
    int32_t frequency() const noexcept { return _frequency; }
    bool isStreamed() const noexcept { return _stream; }
    // Frames the PCM reader has given so far (all of them for a clip without one).
    int32_t readFrames() const noexcept { return _pcmReader ? _read : _samples; }

    // Interleaved values from frame `offsetSamples` on; data running past the end wraps to the start.
    // ArgumentOutOfRangeException for an offset outside 0..samples-1; ArgumentException for data that is
    // not a whole number of frames or longer than the clip. A clip whose data was never set reads zeros,
    // a streamed clip zeros where it was not read yet. SetData on a clip with a PCM reader throws
    // InvalidOperationException.
    void SetData(std::span<const float> data, int32_t offsetSamples);
    void GetData(std::span<float> data, int32_t offsetSamples) const;

private:
    friend class AudioSource;
    AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency);
    void CheckRange(std::size_t count, int32_t offsetSamples) const;
    // Asks the reader for blocks until `frame` (clamped to the clip) has been read.
    void ReadTo(int64_t frame);

    int32_t _samples;
    int32_t _channels;
    int32_t _frequency;
    std::vector<float> _data; // empty until set
    bool _stream = false;
    PCMReaderCallback _pcmReader;
    int32_t _read = 0; // frames the reader has filled
};

} // namespace Engine
