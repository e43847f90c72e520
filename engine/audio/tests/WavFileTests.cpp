// The WAV reader takes 16-bit PCM mono and refuses everything else with an error naming the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WavTestSupport.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Exceptions.h"
#include "engine/testing/TempFolder.h"

namespace WavFileTests {

using namespace Engine;
using namespace AudioTest;

namespace {

// WavBytes puts an odd-sized LIST chunk ahead of the format, so this passes only if the reader
// steps over a chunk it does not use together with its pad byte.
TEST(WavFile, ReadsSixteenBitMonoPastOtherChunks) {
    const EngineTesting::TempFolder folder("ww-audio");
    // Both ends of the 16-bit range and -1 are here, so a lost sign or swapped bytes would show.
    const std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    WavLayout layout;
    layout.rate = 22050;
    const std::string path = WriteFile(folder.path() / "ok.wav", WavBytes(samples, layout));
    const WavSound sound = WavFile::ReadPcm16Mono(path);
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.samples, samples);
    const std::vector<float> floats = sound.ToFloat();
    // The expected scale is 1/32768: the lowest sample becomes exactly -1, while the highest stays
    // just under 1.
    EXPECT_FLOAT_EQ(floats[3], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(floats[4], -1.0f);
    EXPECT_NEAR(sound.lengthSeconds(), 6.0f / 22050.0f, 1e-9f);

    // A data chunk of size 0 gives a sound with no samples, not an error.
    const WavSound empty = WavFile::ParsePcm16Mono(WavBytes({}), "empty");
    EXPECT_TRUE(empty.samples.empty());
}

TEST(WavFile, RefusesWhatIsNotSixteenBitPcmMonoNamingTheFile) {
    const std::vector<int16_t> samples{1, 2, 3, 4};
    // Starts from a fresh default layout on each call, so a case differs from the good file only
    // in the field its lambda sets and what is derived from it.
    auto with = [&](auto change) {
        WavLayout layout;
        change(layout);
        return WavBytes(samples, layout);
    };
    std::vector<uint8_t> notRiff = WavBytes(samples);
    notRiff[0] = 'X';
    std::vector<uint8_t> cut = WavBytes(samples);
    // Four samples fill 8 bytes and the data chunk comes last, so 5 bytes remain while its header
    // still states 8.
    cut.resize(cut.size() - 3);
    // The why text must appear in the message, so a refusal for some other reason fails the case.
    // The odd data case states 7 bytes for four samples.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"too short", {'R', 'I', 'F', 'F'}, "no RIFF/WAVE header"},
        {"not RIFF", notRiff, "no RIFF/WAVE header"},
        {"float samples", with([](WavLayout& l) { l.format = 3; }), "not PCM (format 3)"},
        {"stereo", with([](WavLayout& l) { l.channels = 2; }), "it has 2 channels"},
        {"8-bit", with([](WavLayout& l) { l.bits = 8; }), "samples have 8 bits"},
        {"rate 0", with([](WavLayout& l) { l.rate = 0; }), "sample rate 0 is out of range"},
        {"data first", with([](WavLayout& l) { l.dataFirst = true; }), "the data comes before the format"},
        {"no data", with([](WavLayout& l) { l.noData = true; }), "it has no data chunk"},
        {"odd data", with([](WavLayout& l) { l.dataSizeDelta = -1; }), "half a sample"},
        {"data cut short", cut, "runs past the end of the file"},
    };
    for (const auto& c : cases) {
        try {
            WavFile::ParsePcm16Mono(c.bytes, "voice.wav");
            // Reached only when parsing did not throw; the failure is recorded and the loop goes
            // on.
            ADD_FAILURE() << c.name << ": read";
        } catch (const FormatException& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("\"voice.wav\" is not a 16-bit PCM mono WAV file"), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(WavFile, AMissingFileIsAnInputError) {
    const EngineTesting::TempFolder folder("ww-audio");
    EXPECT_THROW(WavFile::ReadPcm16Mono((folder.path() / "none.wav").string()), IOException);
    // Any engine Exception will do for a folder, while a missing file must give an IOException.
    EXPECT_THROW(WavFile::ReadPcm16Mono(folder.path().string()), Exception) << "a folder is no file";
}

} // namespace

} // namespace WavFileTests
