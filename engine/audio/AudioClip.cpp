/*
 * Holds a clip's interleaved samples and fills them from SetData or from a PCM reader. Create
 * validates the format, and the reader overload sizes the buffer before ReadTo hands out blocks of
 * it in order. SetData and GetData share CheckRange and treat the buffer as a ring, so data
 * running past the end goes on at the start.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip* AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency) {
    if (lengthSamples < 0) throw ArgumentOutOfRangeException("lengthSamples", "A clip cannot have a negative length.");
    if (channels < 1) throw ArgumentOutOfRangeException("channels", "A clip needs at least one channel.");
    if (frequency < 1) throw ArgumentOutOfRangeException("frequency", "A clip's frequency must be at least 1 Hz.");
    return new AudioClip(std::move(name), lengthSamples, channels, frequency);
}

AudioClip* AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream,
                             PCMReaderCallback pcmReader) {
    // Checked before the clip is made, so a refused call leaves no clip behind.
    if (!pcmReader) throw ArgumentNullException("pcmReader");
    AudioClip* clip = Create(std::move(name), lengthSamples, channels, frequency);
    clip->_stream = stream;
    clip->_pcmReader = std::move(pcmReader);
    // The full size is set up front: ReadTo writes into it in place, and frames not yet read are
    // zeros.
    clip->_data.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    // One past the last frame, which makes ReadTo run to the end: 3000 frames arrive as blocks of
    // 1024, 1024 and 952.
    if (!stream) clip->ReadTo(lengthSamples);
    return clip;
}

void AudioClip::ReadTo(int64_t frame) {
    if (!_pcmReader) return;
    const std::size_t channels = static_cast<std::size_t>(_channels);
    // `frame` itself must be covered, hence <=: with 1024 frames read, asking for frame 1024
    // fetches the second block. A clip of length zero never calls the reader.
    while (_read <= frame && _read < _samples) {
        const int32_t n = std::min(kStreamBlockFrames, _samples - _read);
        std::span<float> block(_data.data() + static_cast<std::size_t>(_read) * channels,
                               static_cast<std::size_t>(n) * channels);
        _read += n; // asked once, even when the reader fails
        try {
            _pcmReader(block);
        } catch (...) {
            Log::Exception(std::current_exception(), this);
            // The reader may have written part of the block before throwing; that part is silenced
            // too.
            std::fill(block.begin(), block.end(), 0.0f);
        }
    }
}

AudioClip::AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency)
    : Object(std::move(name)), _samples(samples), _channels(channels), _frequency(frequency) {}

void AudioClip::CheckRange(std::size_t count, int32_t offsetSamples) const {
    // The max lets offset 0 through for a clip of no samples, where only empty data then passes
    // the length check.
    if (offsetSamples < 0 || offsetSamples >= std::max(_samples, 1))
        throw ArgumentOutOfRangeException("offsetSamples", "The offset lies outside the clip's " + std::to_string(_samples) + " samples.");
    const std::size_t total = static_cast<std::size_t>(_samples) * static_cast<std::size_t>(_channels);
    if (count % static_cast<std::size_t>(_channels) != 0)
        throw ArgumentException("The data must hold whole frames of " + std::to_string(_channels) + " channels.", "data");
    if (count > total) throw ArgumentException("The data is longer than the clip.", "data");
}

void AudioClip::SetData(std::span<const float> data, int32_t offsetSamples) {
    if (_pcmReader)
        throw InvalidOperationException("The clip '" + name() + "' takes its samples from its PCM reader.");
    CheckRange(data.size(), offsetSamples);
    const std::size_t total = static_cast<std::size_t>(_samples) * static_cast<std::size_t>(_channels);
    // The first call creates the buffer as zeros, so frames it does not cover stay silent.
    if (_data.size() != total) _data.assign(total, 0.0f);
    std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    for (float v : data) {
        _data[at] = v;
        // With 4 stereo frames (8 values) and offset 3, writing starts at value 6; three frames of
        // data fill 6, 7, then 0 to 3.
        if (++at == total) at = 0;
    }
}

void AudioClip::GetData(std::span<float> data, int32_t offsetSamples) const {
    CheckRange(data.size(), offsetSamples);
    // Empty means never set, or a clip of no samples. Returning here also keeps the loop below
    // from indexing an empty buffer.
    if (_data.empty()) {
        std::fill(data.begin(), data.end(), 0.0f);
        return;
    }
    std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    for (float& v : data) {
        v = _data[at];
        if (++at == _data.size()) at = 0;
    }
}

} // namespace Engine
