/*
 * Walks the chunks of a RIFF file held in memory and turns its data chunk into signed samples with
 * their rate. ReadPcm16Mono loads the whole file and passes the bytes to ParsePcm16Mono, with the
 * path as the name used in errors. The parser needs the format chunk before the data, steps over
 * chunks it does not know and returns at the first data chunk. Content it refuses leaves through
 * Bad, which throws.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Bytes are joined low first, whatever the host's byte order or the pointer's alignment. Each is
// widened before its shift, since a top byte of 0x80 or more would not fit a signed int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void Bad(std::string_view source, const std::string& why) {
    throw FormatException("\"" + std::string(source) + "\" is not a 16-bit PCM mono WAV file: " + why + ".");
}

} // namespace

std::vector<float> WavSound::ToFloat() const {
    std::vector<float> out(samples.size());
    // -32768 becomes exactly -1, while 32767 becomes about 0.99997.
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
    return out;
}

WavSound WavFile::ReadPcm16Mono(const std::string& path) {
    // Opened at its end so that tellg gives the size, which is checked before any buffer is
    // allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw IOException("Could not open the WAV file \"" + path + "\".");
    const std::streamoff size = in.tellg();
    if (size < 0) throw IOException("Could not read the WAV file \"" + path + "\".");
    if (static_cast<std::size_t>(size) > MaxFileBytes)
        throw FormatException("The WAV file \"" + path + "\" is larger than " + std::to_string(MaxFileBytes) + " bytes.");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw IOException("Could not read the WAV file \"" + path + "\".");
    return ParsePcm16Mono(bytes, path);
}

WavSound WavFile::ParsePcm16Mono(std::span<const uint8_t> bytes, std::string_view source) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        Bad(source, "no RIFF/WAVE header");
    WavSound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    // Fewer than eight bytes left cannot hold a chunk header, so such a tail ends the walk without
    // an error.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t chunkSize = U32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        // The loop's condition keeps bodyAt within the bytes, so this subtraction cannot wrap.
        if (chunkSize > bytes.size() - bodyAt) Bad(source, "a chunk runs past the end of the file");
        const uint8_t* body = bytes.data() + bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) Bad(source, "the format chunk is too short");
            uint16_t format = U16(body);
            if (format == FormatExtensible) {
                if (chunkSize < 40) Bad(source, "the extensible format chunk is too short");
                format = U16(body + 24); // the sub-format's first two bytes
            }
            if (format != FormatPcm) Bad(source, "its samples are not PCM (format " + std::to_string(format) + ")");
            const uint16_t channels = U16(body + 2);
            const uint32_t rate = U32(body + 4);
            const uint16_t blockAlign = U16(body + 12);
            const uint16_t bits = U16(body + 14);
            if (channels != 1) Bad(source, "it has " + std::to_string(channels) + " channels");
            // One channel of 16 bits takes two bytes a frame, so the block size must agree with
            // the bit depth.
            if (bits != 16 || blockAlign != 2) Bad(source, "its samples have " + std::to_string(bits) + " bits");
            if (rate == 0 || rate > 384000) Bad(source, "its sample rate " + std::to_string(rate) + " is out of range");
            sound.sampleRate = static_cast<int32_t>(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) Bad(source, "the data comes before the format");
            if (chunkSize % 2 != 0) Bad(source, "the data holds half a sample");
            sound.samples.resize(chunkSize / 2);
            // The cast restores the sign: bytes FF FF read as 65535 and become -1.
            for (std::size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<int16_t>(U16(body + 2 * i));
            return sound;
        }
        // A 5-byte body at 20 puts the next header at 26. If the last pad byte is absent, the
        // position passes the end and the loop stops.
        at = bodyAt + chunkSize + (chunkSize & 1u); // chunks are padded to an even size
    }
    Bad(source, haveFormat ? "it has no data chunk" : "it has no format chunk");
}

} // namespace Engine
