/*
 * Pins the phrase file format from both sides: exact bytes for what is written, and accepted,
 * capped or refused input for what is read. The first test goes from clip to bytes to contents and
 * back to a clip. The others feed the reader files from a helper that writes the fields
 * independently of the production writer, so it can produce headers the writer would not.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/files/BinaryData.h"
#include "engine/testing/EngineFixture.h"
#include "game/voice/recorded/format/RecordedPhraseFile.h"

namespace RecordedPhraseFileTests {

using Verrin::WildWeave::Voice::RecordedPhraseFile;

// A file as the format has it, field by field, so that bad counts can be written.
std::string File(int64_t created, const std::string& text, int32_t count, int32_t frequency = 16000, int32_t channels = 1,
                 std::size_t values = 0, const std::string& magic = "PHRASE") {
    Engine::BinaryWriter out;
    out.WriteString(magic);
    out.WriteInt64(created);
    out.WriteString(text);
    out.WriteInt32(count);
    // A count of 0 or below ends the file here and the remaining arguments are ignored. Otherwise
    // the number of values written is independent of the count, so a file can announce more or
    // fewer samples than it holds.
    if (count > 0) {
        out.WriteInt32(frequency);
        out.WriteInt32(channels);
        for (std::size_t i = 0; i < values; ++i) out.WriteSingle(static_cast<float>(i) / 8.0f);
    }
    return out.Take();
}

class RecordedPhraseFileTest : public EngineTesting::EngineFixture {};

TEST_F(RecordedPhraseFileTest, WritesTheLayoutByteForByteAndReadsItBack) {
    Engine::AudioClip* clip = Engine::AudioClip::Create("hi", 3, 1, 16000);
    const std::vector<float> samples{0.5f, -0.25f, 1.0f};
    clip->SetData(samples, 0);
    const std::string bytes = RecordedPhraseFile::Write(-5, "hi \xC3\xA9", clip);
    // In order: magic, creation time, text, count, frequency, channels and three floats. The text
    // takes 6 bytes, one for its length and five of UTF-8, because the accented letter needs two.
    ASSERT_EQ(bytes.size(), 7u + 8u + 6u + 4u + 4u + 4u + 12u);
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x06PHRASE"));
    // Minus 5 in two's complement, lowest byte first. The explicit lengths in these checks matter
    // where the bytes contain zeros, which would otherwise end the literal early.
    EXPECT_EQ(bytes.substr(7, 8), std::string("\xFB\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8));
    EXPECT_EQ(bytes.substr(15, 6), std::string("\x05hi \xC3\xA9"));
    // Count 3, frequency 16000 (0x3E80, stored as 80 3E 00 00) and channel count 1.
    EXPECT_EQ(bytes.substr(21, 12), std::string("\x03\0\0\0\x80\x3E\0\0\x01\0\0\0", 12));
    // The first sample, 0.5, is 0x3F000000 as a float32, so its only non-zero byte comes last.
    EXPECT_EQ(bytes.substr(33, 4), std::string("\0\0\0\x3F", 4));

    const RecordedPhraseFile::Contents read = RecordedPhraseFile::Read(bytes);
    EXPECT_EQ(read.UtcTimestampCreated, -5);
    EXPECT_EQ(read.Phrase, "hi \xC3\xA9");
    EXPECT_EQ(read.SampleCount, 3);
    EXPECT_EQ(read.Frequency, 16000);
    EXPECT_EQ(read.Channels, 1);
    EXPECT_EQ(read.Samples, samples);
    Engine::AudioClip* again = RecordedPhraseFile::MakeClip(read);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "hi \xC3\xA9");
    std::vector<float> back(3);
    again->GetData(back, 0);
    EXPECT_EQ(back, samples);
    // The caller owns the clip MakeClip returns, and the first clip was created here, so both are
    // destroyed by hand.
    Engine::Object::DestroyImmediate(again);
    Engine::Object::DestroyImmediate(clip);

    const std::string none = RecordedPhraseFile::Write(7, "", nullptr);
    // Without text or reaction the file is 7 + 8 + 1 + 4 = 20 bytes: an empty string still has its
    // length byte, and nothing follows the zero count.
    EXPECT_EQ(none, std::string("\x06PHRASE\x07\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    EXPECT_EQ(RecordedPhraseFile::Read(none).SampleCount, 0);
    EXPECT_EQ(RecordedPhraseFile::MakeClip(RecordedPhraseFile::Read(none)), nullptr);
}

TEST_F(RecordedPhraseFileTest, CountsAtOrBelowZeroReadAsNoReactionAndAnOverlongCountIsCapped) {
    for (const int32_t count : {0, -1, INT32_MIN}) {
        const RecordedPhraseFile::Contents read = RecordedPhraseFile::Read(File(1, "x", count));
        EXPECT_EQ(read.SampleCount, 0) << count;
        EXPECT_TRUE(read.Samples.empty());
    }
    // Capped at the longest reaction; what follows is ignored, as are bytes after the samples.
    const std::string capped = File(1, "x", INT32_MAX, 16000, 1, RecordedPhraseFile::MaxSamples + 3);
    // The file holds three samples more than the cap, so the size check passes and the surplus is
    // left unread.
    EXPECT_EQ(RecordedPhraseFile::Read(capped).SampleCount, RecordedPhraseFile::MaxSamples);
    // Two samples per channel in two channels make four values; the fifth in the file is ignored.
    const RecordedPhraseFile::Contents stereo = RecordedPhraseFile::Read(File(1, "x", 2, 44100, 2, 5));
    EXPECT_EQ(stereo.Channels, 2);
    EXPECT_EQ(stereo.Samples.size(), 4u);
}

// Every bad count is refused before anything is allocated for it, with the reason.
TEST_F(RecordedPhraseFileTest, RefusesBadFilesWithTheirReason) {
    // This file is 41 bytes: the time starts at 7, the text at 15, the count at 21 and the samples
    // at 33. The cuts below at 10, 18 and 21 therefore fall inside the time, inside the text and
    // just before the count. In the UTF-8 case, offset 16 is the single text byte after its
    // length.
    const std::string good = File(1, "hello", 2, 16000, 1, 2);
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"another magic", File(1, "x", 0, 0, 0, 0, "PHRASF"), "not a recorded phrase"},
        {"empty", "", "the magic"},
        {"cut in the creation time", good.substr(0, 10), "the creation time"},
        {"cut in the text", good.substr(0, 18), "the phrase"},
        {"cut before the count", good.substr(0, 21), "the sample count"},
        {"text not UTF-8", File(1, "x", 0).replace(16, 1, "\xFF"), "UTF-8"},
        {"no channels", File(1, "x", 4, 16000, 0, 4), "channel count 0"},
        {"three channels", File(1, "x", 4, 16000, 3, 12), "channel count 3"},
        {"channels beyond any memory", File(1, "x", RecordedPhraseFile::MaxSamples, 16000, INT32_MAX, 1), "channel count"},
        {"negative channels", File(1, "x", 4, 16000, -2, 0), "channel count -2"},
        {"no frequency", File(1, "x", 4, 0, 1, 4), "frequency 0"},
        {"a frequency beyond any device", File(1, "x", 4, INT32_MAX, 1, 4), "frequency"},
        {"samples cut short", good.substr(0, good.size() - 1), "announces 2 samples"},
        {"a count far beyond the file", File(1, "x", 1'000'000, 16000, 2, 3), "announces 2000000 samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)RecordedPhraseFile::Read(c.bytes);
            // Reached only when a bad file was accepted; without this line such a case would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const Engine::FormatException& e) {
            // Matching part of the message shows that the intended check refused the file, not an
            // earlier one.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace RecordedPhraseFileTests
