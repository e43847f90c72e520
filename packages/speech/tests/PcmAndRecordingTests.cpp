/*
 * Pins down how float samples become 16-bit PCM bytes and how a recording buffer fills, finishes
 * and resets. The conversion tests read the bytes back through At and compare exact values, so a
 * change of scale or rounding shows. The recording tests fill buffers with a different byte value
 * for each chunk, which tells whose bytes ended up where.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/speech/PcmSamples.h"
#include "packages/speech/QueuedRecording.h"

namespace PcmAndRecordingTests {

using namespace Verrin::Speech;

namespace {

// Puts the low byte first, then reads the 16 bits as signed: 0x01 and 0xC0 make 0xC001, which is
// -16383.
int16_t At(const std::vector<uint8_t>& bytes, std::size_t i) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
}

std::vector<uint8_t> Bytes(int32_t count, uint8_t value) { return std::vector<uint8_t>(static_cast<std::size_t>(count), value); }

} // namespace

// Loud input beyond full scale saturates instead of wrapping round to the opposite sign.
TEST(PcmSamplesTest, SamplesBeyondFullScaleSaturateAndTheRestTruncateTowardZero) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int16_t out;
    };
    // Full scale is 32767 on both sides, so 0.5 gives 16383.5, cut to 16383, and -1.0 gives
    // -32767. Only input beyond full scale reaches -32768. NaN has to become 0, since converting
    // it to an integer is undefined in C++.
    const Case cases[] = {{0.0f, 0},          {0.5f, 16383},       {-0.5f, -16383},       {1.0f, 32767},
                          {-1.0f, -32767},    {1.5f, 32767},       {-1.5f, -32768},       {40.0f, 32767},
                          {-40.0f, -32768},   {inf, 32767},        {-inf, -32768},        {std::nanf(""), 0},
                          {1e-6f, 0},         {-0.99999f, -32766}};
    std::vector<float> samples;
    for (const Case& c : cases) samples.push_back(c.in);
    std::vector<uint8_t> bytes(samples.size() * 2);
    ConvertToPcm16(samples, 1.0f, bytes, samples.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(At(bytes, i), cases[i].out) << "input " << cases[i].in;
}

TEST(PcmSamplesTest, TheVolumeScalesTheSamplesInPlaceAndTheBytesAreLittleEndian) {
    std::vector<float> samples = {0.25f, -0.25f, 0.9f};
    // The filler 0xEE shows that the third sample's bytes are not written when the count is 2.
    std::vector<uint8_t> bytes(6, 0xEE);
    ConvertToPcm16(samples, 2.0f, bytes, 2);
    EXPECT_FLOAT_EQ(samples[0], 0.5f);
    EXPECT_FLOAT_EQ(samples[1], -0.5f);
    EXPECT_FLOAT_EQ(samples[2], 0.9f) << "beyond count, untouched";
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x3F); // 16383
    EXPECT_EQ(At(bytes, 1), -16383);
    EXPECT_EQ(bytes[4], 0xEE);
}

TEST(QueuedRecordingTest, ItHoldsTheLongestRecordingWithItsPreRoll) {
    const QueuedRecording recording(10.0f, 1.25f);
    // 16,000 samples a second of 2 bytes each make 32000 bytes a second, so 11.25 seconds need at
    // least 360000 bytes.
    EXPECT_GE(recording.Capacity(), static_cast<int32_t>(11.25 * 32000));
    EXPECT_EQ(recording.Capacity() % 2, 0);
    EXPECT_THROW(QueuedRecording(-1.0f, 0.0f), Engine::ArgumentOutOfRangeException);
    // NaN compares false with everything, so a check for less than zero alone would let it
    // through.
    EXPECT_THROW(QueuedRecording(std::nanf(""), 0.0f), Engine::ArgumentOutOfRangeException);
}

// A chunk that does not fit is cut at the capacity and the recording takes nothing more, so a later,
// smaller chunk cannot follow a gap.
TEST(QueuedRecordingTest, OnceFullNothingMoreIsAppended) {
    QueuedRecording recording(0.0f, 0.0f); // 1024 bytes
    ASSERT_EQ(recording.Capacity(), 1024);
    EXPECT_TRUE(recording.AddSamples(Bytes(1000, 1).data(), 1000));
    // False means that the chunk did not go in whole, not that nothing was taken: 1000 + 24 bytes
    // fill the 1024.
    EXPECT_FALSE(recording.AddSamples(Bytes(100, 2).data(), 100)) << "only 24 fit";
    EXPECT_EQ(recording.Count(), 1024);
    EXPECT_TRUE(recording.IsFull());
    EXPECT_FALSE(recording.AddSamples(Bytes(2, 3).data(), 2));
    EXPECT_EQ(recording.Count(), 1024);
    std::vector<uint8_t> tail(24);
    recording.CopyTo(tail.data(), 1000, 24);
    EXPECT_EQ(tail, Bytes(24, 2)) << "the cut chunk's start, right after the first";
    // 1010 + 24 is 1034, past the 1024 bytes held.
    EXPECT_THROW(recording.CopyTo(tail.data(), 1010, 24), Engine::ArgumentOutOfRangeException);

    recording.Reset();
    EXPECT_FALSE(recording.IsFull());
    EXPECT_EQ(recording.Count(), 0);
    EXPECT_TRUE(recording.AddSamples(Bytes(2, 4).data(), 2));
}

// Finishing closes a recording that still has room; Reset opens it again and clears the time.
TEST(QueuedRecordingTest, AFinishedRecordingTakesNothingAndKeepsItsTime) {
    QueuedRecording recording(1.0f, 0.0f);
    EXPECT_TRUE(recording.AddSamples(Bytes(64, 1).data(), 64));
    recording.SetFinished(12.5);
    EXPECT_TRUE(recording.IsFinished());
    EXPECT_DOUBLE_EQ(recording.TimeFinished(), 12.5);
    EXPECT_FALSE(recording.AddSamples(Bytes(64, 1).data(), 64));
    EXPECT_EQ(recording.Count(), 64);
    EXPECT_FLOAT_EQ(recording.ClipDuration(), 64.0f / 32000.0f);
    // The recording is still finished here, so bad arguments throw even where good ones would
    // merely be turned down with false.
    EXPECT_THROW(recording.AddSamples(nullptr, 2), Engine::ArgumentException);
    EXPECT_THROW(recording.AddSamples(Bytes(2, 1).data(), -2), Engine::ArgumentException);
    recording.Reset();
    EXPECT_FALSE(recording.IsFinished());
    EXPECT_DOUBLE_EQ(recording.TimeFinished(), 0.0);
}

} // namespace PcmAndRecordingTests
