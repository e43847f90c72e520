/*
 * Builds the bytes of a small WAV file in memory and can write them to disk. WavBytes fills the
 * format and data chunks from a WavLayout with the little-endian Put helpers, joins them behind a
 * RIFF header and an extra chunk, and sets the total size last. Layout values go in unchecked,
 * which is how a test gets a malformed file.
 */
#pragma once
// WAV bytes and files for the microphone's tests: a well-formed 16-bit mono file, and the fields a
// malformed one changes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace AudioTest {

struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 16000;
    uint16_t bits = 16;
    bool dataFirst = false;
    bool noData = false;
    // Only the stated size changes, not the bytes written: four samples with -1 state 7 but still
    // fill 8.
    int32_t dataSizeDelta = 0; // added to the data chunk's stated size
};

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so the tag must have at least that many; the terminator is left
// out.
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

inline std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, const WavLayout& layout = {}) {
    std::vector<uint8_t> fmt, data;
    PutTag(fmt, "fmt ");
    // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    Put32(fmt, 16);
    Put16(fmt, layout.format);
    Put16(fmt, layout.channels);
    Put32(fmt, layout.rate);
    const uint16_t blockAlign = static_cast<uint16_t>(layout.channels * layout.bits / 8);
    Put32(fmt, layout.rate * blockAlign);
    Put16(fmt, blockAlign);
    Put16(fmt, layout.bits);
    PutTag(data, "data");
    // The sum is signed and 64 bits wide so that a negative delta lowers the size.
    Put32(data, static_cast<uint32_t>(static_cast<int64_t>(samples.size() * 2) + layout.dataSizeDelta));
    for (int16_t s : samples) Put16(data, static_cast<uint16_t>(s));

    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0); // patched below
    PutTag(out, "WAVE");
    // A chunk the reader skips, with a pad byte.
    PutTag(out, "LIST");
    // The stated size leaves out the pad byte: 3 here, though 4 bytes follow, which keeps the next
    // chunk on an even offset.
    Put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    const auto& first = layout.dataFirst ? data : fmt;
    const auto& second = layout.dataFirst ? fmt : data;
    out.insert(out.end(), first.begin(), first.end());
    // The second chunk is the data in the usual order, so noData drops it. With dataFirst it is
    // the format, which is kept, and noData has no effect.
    if (!layout.noData || layout.dataFirst) out.insert(out.end(), second.begin(), second.end());
    // The RIFF size leaves out its own tag and size field: four samples make 64 bytes in all, so
    // 56 is stored.
    const auto riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(riffSize >> (8 * i));
    return out;
}

inline std::string WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

} // namespace AudioTest
