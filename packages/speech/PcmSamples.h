#pragma once
// Capture samples (floats, 1.0 full scale) as the 16-bit little-endian PCM the recogniser takes.
// Values beyond full scale saturate at -32768 and 32767 rather than wrapping round; NaN reads as 0.
#include <cmath>
#include <cstdint>
#include <span>

namespace Verrin::Speech {

inline int16_t ToPcm16(float sample) noexcept {
    if (std::isnan(sample)) return 0;
    const float scaled = sample * 32767.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return static_cast<int16_t>(scaled); // toward zero
}

// Scales the first `count` samples by `volume` in place and writes them to `bytes` (2 per sample).
// `samples` and `bytes` must hold `count` samples.
inline void ConvertToPcm16(std::span<float> samples, float volume, std::span<uint8_t> bytes, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] *= volume;
        const auto v = static_cast<uint16_t>(ToPcm16(samples[i]));
        bytes[2 * i] = static_cast<uint8_t>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
}

} // namespace Verrin::Speech
