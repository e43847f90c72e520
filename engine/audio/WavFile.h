#pragma once
// A checked reader of WAV files holding 16-bit PCM mono sound (what the microphone stand-in is fed
// with). Anything else is refused with a clear error, never read half: a missing or unreadable file
// is an IOException, a file that is not such a WAV (another encoding, more channels, a chunk cut
// short, no data) a FormatException naming the file. Files above 64 MiB are refused unread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct WavSound {
    int32_t sampleRate = 0;
    std::vector<int16_t> samples;

    // The samples as floats in [-1, 1).
    std::vector<float> ToFloat() const;
    float lengthSeconds() const noexcept {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(samples.size()) / sampleRate) : 0.0f;
    }
};

class WavFile {
public:
    static constexpr std::size_t MaxFileBytes = 64u * 1024u * 1024u;

    static WavSound ReadPcm16Mono(const std::string& path);
    // The same over bytes in memory; `source` names them in errors.
    static WavSound ParsePcm16Mono(std::span<const uint8_t> bytes, std::string_view source);
};

} // namespace Engine
