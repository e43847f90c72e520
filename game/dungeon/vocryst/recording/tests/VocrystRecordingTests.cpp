// The crystal's recording: appends bounded by the capacity, the loudness window bounded by what was
// recorded, playback reads, and the position shared with the audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/dungeon/vocryst/recording/VocrystRecording.h"

namespace VocrystRecordingTests {

using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code::VocrystRecording;

namespace {

std::vector<float> Ramp(int count, float from = 0.0f, float step = 1.0f) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(from + step * static_cast<float>(i));
    return out;
}

TEST(VocrystRecordingTest, AppendingStopsAtTheCapacityAndSaysHowMuchItTook) {
    VocrystRecording recording(10);
    EXPECT_EQ(recording.Append(Ramp(6)), 6);
    EXPECT_FALSE(recording.IsFull());
    EXPECT_EQ(recording.Append(Ramp(6, 100.0f)), 4) << "only what fits";
    EXPECT_TRUE(recording.IsFull());
    EXPECT_EQ(recording.Append(Ramp(3)), 0);
    EXPECT_EQ(recording.position(), 10);
    EXPECT_EQ(recording.recorded(), 10);
    recording.Rewind();
    std::vector<float> out(12, -1.0f);
    recording.Read(out);
    const std::vector<float> expected{0, 1, 2, 3, 4, 5, 100, 101, 102, 103, 0, 0};
    EXPECT_EQ(out, expected) << "the samples taken, then silence past the recording";
    EXPECT_THROW(VocrystRecording(-1), Engine::ArgumentOutOfRangeException);
}

struct LoudnessCase {
    const char* name;
    int recorded; // a ramp 1, 2, ... of this many samples
    int readTo;   // samples handed to the clip
    float loudness;
};

class VocrystLoudnessTest : public ::testing::TestWithParam<LoudnessCase> {};

TEST_P(VocrystLoudnessTest, TheLoudnessIsTheLargestOfTheRecordedSamplesJustBeforeThePosition) {
    const LoudnessCase& c = GetParam();
    VocrystRecording recording(1000);
    recording.Append(Ramp(c.recorded, 1.0f));
    recording.Rewind();
    std::vector<float> out(static_cast<std::size_t>(c.readTo));
    recording.Read(out);
    EXPECT_FLOAT_EQ(recording.Loudness(), c.loudness);
}

INSTANTIATE_TEST_SUITE_P(Windows, VocrystLoudnessTest,
                         ::testing::Values(LoudnessCase{"NothingReadYet", 500, 0, 0.0f},
                                           // Fewer than 128 samples handed out: the window starts at the first.
                                           LoudnessCase{"ShortOfAWindow", 500, 10, 10.0f},
                                           LoudnessCase{"AWholeWindow", 500, 300, 300.0f},
                                           // Read past the end of the recording: its last samples.
                                           LoudnessCase{"PastTheRecording", 200, 260, 200.0f},
                                           LoudnessCase{"FarPastIt", 200, 900, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VocrystRecordingTest, ASilentOrNegativeWindowIsNotLoud) {
    VocrystRecording recording(256);
    recording.Append(Ramp(256, -1.0f, -0.01f));
    EXPECT_FLOAT_EQ(recording.Loudness(), 0.0f);
}

// The clip's data callback runs on the audio thread while the blast reads the loudness every frame.
TEST(VocrystRecordingThreadedTest, TheAudioThreadReadsWhileTheMainThreadMeasures) {
    constexpr int Count = 16000 * 4;
    VocrystRecording recording(Count);
    recording.Append(Ramp(Count, 0.0f, 1.0f / Count));
    recording.Rewind();
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> block(1024);
        for (int read = 0; read < Count + 4096; read += 1024) recording.Read(block);
        done = true;
    });
    float last = 0.0f;
    bool ordered = true;
    while (!done) {
        const float loudness = recording.Loudness();
        if (loudness + 1e-6f < last && recording.position() <= Count) ordered = false;
        last = loudness;
    }
    audio.join();
    EXPECT_TRUE(ordered) << "the window only moves forward through a rising recording";
    EXPECT_GE(recording.position(), Count);
}

} // namespace
} // namespace VocrystRecordingTests
