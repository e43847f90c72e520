#pragma once
// Bytes of a ".behavior" file put together field by field in the tests, little-endian, so that what the
// reader and the writer are checked against is the format itself and not our own writer.
#include <bit>
#include <cstdint>
#include <string>

namespace RecordingTest {

struct HandBytes {
    std::string bytes;

    HandBytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
        return *this;
    }
    HandBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    HandBytes& F(float v) { return U32(std::bit_cast<uint32_t>(v)); }
    HandBytes& B(uint8_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    HandBytes& Header(uint32_t version, int32_t flag, int32_t count, float height) {
        return U32(version).I32(flag).I32(count).F(height);
    }
    // A pose block whose 13 floats count up from `first` in steps of 0.5.
    HandBytes& Pose(float first, uint8_t lost) {
        for (int i = 0; i < 13; ++i) F(first + 0.5f * static_cast<float>(i));
        return B(lost);
    }
    // A frame record without joints: the time, the play space, three poses, ten curls.
    HandBytes& Frame(float time, float seed, uint8_t leftLost = 0) {
        F(time);
        F(seed).F(seed + 1).F(seed + 2);   // play-space position
        F(0).F(0.6f).F(0).F(0.8f);         // play-space rotation
        F(1.25f);                          // scale
        Pose(seed + 10, 0);
        Pose(seed + 20, leftLost);
        Pose(seed + 30, 1);
        for (int i = 0; i < 10; ++i) F(0.1f * static_cast<float>(i));
        return *this;
    }
};

} // namespace RecordingTest
