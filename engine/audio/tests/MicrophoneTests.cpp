// The capture stand-in: devices and their ids, looping capture of the scripted input as real time
// passes, wrapped reads, stalls and jumps, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "WavTestSupport.h"
#include "engine/audio/Microphone.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/testing/TempFolder.h"

namespace MicrophoneTests {

using namespace Engine;
using namespace AudioTest;

namespace {

// 1000 samples of 16 kHz per frame.
constexpr float Frame = 0.0625f;
// 0.0625 s × 16000 Hz. The frame length is 1/16, exact in binary, so repeated frames give whole
// sample counts without drift.
constexpr int32_t PerFrame = 1000;
constexpr int32_t Rate = 16000;
// Two seconds, matching the length that the fixture's Start asks for: 32 frames fill the clip
// once.
constexpr int32_t ClipSamples = 2 * Rate;

// Adds a microphone reset to the audio fixture, because devices, captures and scripted input are
// reached through static calls and would otherwise carry over between tests.
class MicrophoneTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Microphone::Reset();
    }
    void TearDown() override {
        // Reset while the clips are still alive; the base TearDown destroys them afterwards.
        Microphone::Reset();
        AudioFixture::TearDown();
    }

    // Starts a two-second capture and registers the clip for release. A null result, which means
    // there was no such device, is passed on unregistered.
    AudioClip* Start(const std::string& device = "", bool loop = true) {
        AudioClip* clip = Microphone::Start(device, loop, 2, Rate);
        if (clip != nullptr) objects.emplace_back(clip);
        return clip;
    }
    // Copies count samples from offset; a range that runs past the clip's end continues at its
    // start.
    static std::vector<float> Read(const AudioClip& clip, int32_t offset, int32_t count) {
        std::vector<float> out(static_cast<std::size_t>(count));
        clip.GetData(out, offset);
        return out;
    }
    // Sample i of the scripted input: distinct and exact in float.
    static float Ramp(int32_t i) { return static_cast<float>(i) / 65536.0f; }
    // The values are exact, so whole blocks can be compared with EXPECT_EQ instead of a tolerance.
    static std::vector<float> Ramp(int32_t from, int32_t count) {
        std::vector<float> out;
        for (int32_t i = 0; i < count; ++i) out.push_back(Ramp(from + i));
        return out;
    }
};

TEST_F(MicrophoneTest, DevicesHaveNamesIdsAndADefaultThatOutlivesAReorderedList) {
    EXPECT_TRUE(Microphone::devices().empty());
    EXPECT_EQ(Microphone::defaultDevice(), "");
    // An empty name stands for the default device; with no devices there is none, and the id is
    // -1.
    EXPECT_EQ(Microphone::GetDeviceId(""), -1);

    Microphone::SetDevices(std::vector<MicrophoneDevice>{{"Headset", 7}, {"USB", 3}});
    EXPECT_EQ(Microphone::devices(), (std::vector<std::string>{"Headset", "USB"}));
    EXPECT_EQ(Microphone::device(1).id, 3);
    EXPECT_EQ(Microphone::defaultDevice(), "Headset");
    EXPECT_EQ(Microphone::GetDeviceId(""), 7);
    EXPECT_EQ(Microphone::GetDeviceId("USB"), 3);
    EXPECT_EQ(Microphone::GetDeviceId("Webcam"), -1);

    Microphone::SetDefaultDevice(1);
    EXPECT_EQ(Microphone::defaultDevice(), "USB");
    // USB moves from index 1 to index 0 here, so a default remembered by index would now point at
    // Webcam.
    Microphone::SetDevices(std::vector<MicrophoneDevice>{{"USB", 3}, {"Webcam", 9}});
    EXPECT_EQ(Microphone::defaultDevice(), "USB") << "still listed, still the default";
    Microphone::SetDevices(std::vector<std::string>{"Webcam", "Line in"});
    EXPECT_EQ(Microphone::defaultDevice(), "Webcam") << "the default left: the first takes over";
    EXPECT_EQ(Microphone::GetDeviceId("Line in"), 1) << "names alone get their index as id";
}

TEST_F(MicrophoneTest, BadDeviceListsAndIndicesAreRefusedAndLeaveTheListAsItWas) {
    Microphone::SetDevices(std::vector<std::string>{"Headset", "USB"});
    // With two devices the valid indices are 0 and 1, so 2 is the first one past the end.
    for (int32_t index : {-1, 2, 100}) {
        EXPECT_THROW(Microphone::device(index), ArgumentOutOfRangeException) << index;
        EXPECT_THROW(Microphone::SetDefaultDevice(index), ArgumentOutOfRangeException) << index;
    }
    // In order: an empty name, a repeated name and a repeated id. In the last two the first entry
    // is valid by itself, so the whole list has to be checked before it replaces the old one.
    const std::vector<std::vector<MicrophoneDevice>> bad{
        {{"", 0}},
        {{"Headset", 0}, {"Headset", 1}},
        {{"Headset", 4}, {"USB", 4}},
    };
    for (const auto& list : bad) EXPECT_THROW(Microphone::SetDevices(list), ArgumentException);
    EXPECT_EQ(Microphone::devices(), (std::vector<std::string>{"Headset", "USB"}));
    EXPECT_EQ(Microphone::defaultDevice(), "Headset");
}

TEST_F(MicrophoneTest, ALoopingCaptureRecordsTheInputAsRealTimePassesAndWraps) {
    Microphone::SetDevices(std::vector<MicrophoneDevice>{{"Headset", 5}});
    // 40000 samples are 2.5 s of input for a 2 s clip, so the last 8000 overwrite the clip's
    // beginning.
    Microphone::WriteInput("", Ramp(0, 40000), Rate);
    AudioClip* clip = Start();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), ClipSamples);
    EXPECT_EQ(clip->frequency(), Rate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(Microphone::IsRecording("Headset"));
    EXPECT_EQ(Microphone::GetPosition(""), 0);

    Frames(1, Frame);
    EXPECT_EQ(Microphone::GetPosition("Headset"), PerFrame);
    EXPECT_EQ(Microphone::GetRecordPosition(5), PerFrame);
    EXPECT_EQ(Read(*clip, 0, PerFrame), Ramp(0, PerFrame));
    EXPECT_EQ(Read(*clip, PerFrame, 3), std::vector<float>(3, 0.0f)) << "not written yet";

    // A long frame is recorded whole; real time alone (the clock moved between frames) is not the
    // frames' time.
    clock->Advance(3.0);
    // 0.5 s adds 8000 samples, for a position of 9000. Had the clock's 3 s counted, another 48000
    // would have been recorded.
    Frames(1, 0.5f);
    EXPECT_EQ(Microphone::GetPosition(""), PerFrame + 8000);

    // 9000 + 31 × 1000 = 40000, and 40000 - 32000 leaves the position at 8000.
    Frames(31, Frame); // 40000 samples in all: the position wrapped once
    EXPECT_EQ(Microphone::GetPosition(""), 40000 - ClipSamples);
    EXPECT_EQ(Read(*clip, 0, 8000), Ramp(ClipSamples, 8000));
    // A read across the end of the buffer wraps to its start.
    std::vector<float> across = Ramp(ClipSamples - 500, 500);
    // The read takes 500 samples from 31500 up to the end, then 700 from offset 0, where the
    // second lap stored input 32000 and onwards.
    const std::vector<float> after = Ramp(ClipSamples, 700);
    across.insert(across.end(), after.begin(), after.end());
    EXPECT_EQ(Read(*clip, ClipSamples - 500, 1200), across);

    EXPECT_EQ(Microphone::pendingInput(""), 0);
    Frames(1, Frame);
    // Offsets 8000 to 8999 still held the first lap's ramp, so zeros here show that silence is
    // written over old sound, not merely that nothing was recorded.
    EXPECT_EQ(Read(*clip, 8000, PerFrame), std::vector<float>(PerFrame, 0.0f)) << "silence once the input is spent";
}

TEST_F(MicrophoneTest, CapturesEndOnEndOnAFullOneShotClipOnAReleasedClipAndWhenTheDeviceGoes) {
    Microphone::SetDevices(std::vector<std::string>{"Headset", "USB"});
    AudioClip* once = Start("USB", false);
    // 40 frames would be 40000 samples, more than the 32000 that fit, so the capture fills up on
    // the way.
    Frames(40, Frame);
    EXPECT_FALSE(Microphone::IsRecording("USB")) << "a one-shot capture ends when full";
    EXPECT_EQ(Microphone::GetPosition("USB"), 0);
    EXPECT_TRUE(IsAlive(Handle<AudioClip>(once))) << "the clip stays with its owner";

    AudioClip* first = Start("Headset");
    Frames(3, Frame);
    // Started without an End: the new capture replaces the running one and gets a clip of its own.
    AudioClip* second = Start("Headset");
    EXPECT_NE(first, second);
    EXPECT_EQ(Microphone::GetPosition("Headset"), 0) << "a new start begins at 0";
    EXPECT_EQ(Microphone::startCount("Headset"), 2);
    Microphone::WriteInput("Headset", std::vector<float>(PerFrame, 0.5f), Rate);
    Frames(1, Frame);
    // Offset 3000 is where the first capture would have written next, so 0.5 would show up here if
    // it were still running.
    EXPECT_EQ(Read(*first, 3 * PerFrame, 1)[0], 0.0f) << "the earlier capture's clip is not written any more";
    EXPECT_EQ(Read(*second, 0, 1)[0], 0.5f);

    Microphone::End("Headset");
    EXPECT_FALSE(Microphone::IsRecording("Headset"));
    EXPECT_EQ(Microphone::GetPosition("Headset"), 0);

    AudioClip* released = Start("Headset");
    Frames(1, Frame);
    // Destroyed in the middle of a capture. The state is checked at once and again after a frame,
    // so the end must not depend on a frame passing, and the frame must cope with the missing
    // clip.
    Object::DestroyImmediate(released);
    EXPECT_EQ(Microphone::GetPosition("Headset"), 0) << "a capture without its clip has ended";
    EXPECT_FALSE(Microphone::IsRecording("Headset"));
    Frames(1, Frame);
    EXPECT_FALSE(Microphone::IsRecording("Headset"));

    Start("USB");
    // Dropping a device from the list ends its capture, and listing it again doesn't bring the
    // capture back.
    Microphone::SetDevices(std::vector<std::string>{"Headset"});
    EXPECT_FALSE(Microphone::IsRecording("USB"));
    Microphone::SetDevices(std::vector<std::string>{"Headset", "USB"});
    EXPECT_FALSE(Microphone::IsRecording("USB")) << "a device plugged in again does not record by itself";
}

TEST_F(MicrophoneTest, AStalledDeviceStandsStillAndLosesWhatItWouldHaveHeardAndAJumpSkipsSamples) {
    Microphone::SetDevices(std::vector<std::string>{"Headset"});
    Microphone::WriteInput("", Ramp(0, 20000), Rate);
    AudioClip* clip = Start();
    Frames(2, Frame);
    Microphone::SetStall("", MicrophoneStall::Always);
    Frames(3, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), 2 * PerFrame);
    // Five frames have passed, two recorded and three stalled, and all five used up input: 20000 -
    // 5000 = 15000 remain.
    EXPECT_EQ(Microphone::pendingInput(""), 20000 - 5 * PerFrame) << "the world kept talking";
    Microphone::SetStall("", MicrophoneStall::None);
    Frames(1, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), 3 * PerFrame);
    // Recording resumes at clip offset 2000 but with input sample 5000; samples 2000 to 4999 were
    // lost in the stall.
    EXPECT_EQ(Read(*clip, 2 * PerFrame, 2), Ramp(5 * PerFrame, 2));

    // Jumps either way, wrapping; the skipped samples keep what the clip held.
    Microphone::JumpPosition("", 5000);
    EXPECT_EQ(Microphone::GetPosition(""), 8000);
    Frames(1, Frame);
    // The jump went from 3000 to 8000, so offset 3000 was never written and is still silent, while
    // the next input, sample 6000, lands at 8000.
    EXPECT_EQ(Read(*clip, 3 * PerFrame, 1)[0], 0.0f);
    EXPECT_EQ(Read(*clip, 8000, 1), Ramp(6 * PerFrame, 1));
    Microphone::JumpPosition("", -10000);
    // The position was 9000 after the last frame; 9000 - 10000 = -1000, which wraps to 31000.
    EXPECT_EQ(Microphone::GetPosition(""), ClipSamples - 1000);
    // Three whole laps bring the position back to where it was.
    Microphone::JumpPosition("", 3 * ClipSamples);
    EXPECT_EQ(Microphone::GetPosition(""), ClipSamples - 1000);

    // Stuck until restarted: set while recording, the restart frees it.
    Microphone::SetStall("", MicrophoneStall::UntilRestart);
    Frames(2, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), ClipSamples - 1000);
    Start();
    Frames(1, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), PerFrame);
    // Set before a start, it holds for that capture and ends with the next start.
    Microphone::End("");
    Microphone::SetStall("", MicrophoneStall::UntilRestart);
    // This start doesn't clear the stall, since it was set with no capture running; the start
    // after it does.
    Start();
    Frames(2, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    Start();
    Frames(2, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), 2 * PerFrame);
    // A device stuck for good stays stuck through restarts.
    Microphone::SetStall("", MicrophoneStall::Always);
    Start();
    Frames(2, Frame);
    EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(MicrophoneTest, AWavInputIsHeardAtItsOwnRateResampledAndLoopsWhenAsked) {
    const EngineTesting::TempFolder folder("ww-audio");
    std::vector<int16_t> wav;
    // The largest value is 799 × 16 = 12784, well within int16_t.
    for (int16_t i = 0; i < 800; ++i) wav.push_back(static_cast<int16_t>(i * 16));
    WavLayout eightKhz;
    // Half the capture rate, so each file sample spans two captured ones.
    eightKhz.rate = 8000;
    const std::string path = WriteFile(folder.path() / "voice.wav", WavBytes(wav, eightKhz));

    Microphone::SetDevices(std::vector<std::string>{"Headset"});
    Microphone::LoadInput("", path, true);
    // Pending input is counted in samples of the file's own rate, not of the capture's.
    EXPECT_EQ(Microphone::pendingInput(""), 800);
    AudioClip* clip = Start();
    Frames(2, Frame); // 2000 captured samples: 1000 of the file, the file played 1.25 times
    const std::vector<float> heard = Read(*clip, 0, 2000);
    // 798 is the last k whose neighbour k + 1 is still in the file, which keeps these checks clear
    // of the loop's seam.
    for (int32_t k : {0, 1, 100, 798}) {
        const float a = wav[static_cast<std::size_t>(k)] / 32768.0f;
        const float b = wav[static_cast<std::size_t>(k + 1)] / 32768.0f;
        EXPECT_FLOAT_EQ(heard[static_cast<std::size_t>(2 * k)], a) << k;
        // Odd captured samples fall halfway between two file samples and are interpolated
        // linearly: heard[201] is the mean of file samples 100 and 101.
        EXPECT_FLOAT_EQ(heard[static_cast<std::size_t>(2 * k + 1)], (a + b) / 2) << k;
    }
    EXPECT_FLOAT_EQ(heard[1600], wav[0] / 32768.0f) << "looped to the start";
    // Captured sample 1900 is file position 950, and 950 - 800 = 150 on the second pass.
    EXPECT_FLOAT_EQ(heard[1900], wav[150] / 32768.0f);
}

TEST_F(MicrophoneTest, BadStartsAndScriptsAreRefusedAndAMissingDeviceIsLoggedAtRunTime) {
    LogCapture log;
    // A missing device is a run-time condition, logged and answered with null, whereas scripting
    // input for one throws.
    EXPECT_EQ(Microphone::Start("", true, 2, Rate), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Microphone: there is no capture device."));
    EXPECT_THROW(Microphone::WriteInput("", std::vector<float>{0.1f}, Rate), ArgumentException);

    Microphone::SetDevices(std::vector<std::string>{"Headset"});
    EXPECT_EQ(Microphone::Start("Webcam", true, 2, Rate), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "there is no capture device named \"Webcam\""));
    // Queries and End accept an unknown name or id and answer as for a device that isn't
    // recording.
    EXPECT_EQ(Microphone::GetPosition("Webcam"), 0);
    EXPECT_FALSE(Microphone::IsRecording("Webcam"));
    EXPECT_NO_THROW(Microphone::End("Webcam"));
    EXPECT_EQ(Microphone::GetRecordPosition(99), 0);

    // Each row must be refused: zero or negative lengths, a zero rate, the first values past both
    // limits, and an hour at 48 kHz, which would be 172,800,000 samples.
    const struct {
        int32_t seconds, frequency;
    } badStarts[] = {{0, Rate}, {-1, Rate}, {Microphone::MaxLengthSeconds + 1, Rate}, {2, 0}, {2, Microphone::MaxFrequency + 1}, {3600, 48000}};
    for (const auto& s : badStarts)
        EXPECT_THROW(Microphone::Start("", true, s.seconds, s.frequency), ArgumentOutOfRangeException) << s.seconds << " s " << s.frequency;
    // None of the refused starts left a capture behind.
    EXPECT_FALSE(Microphone::IsRecording(""));

    EXPECT_THROW(Microphone::SetStall("Webcam", MicrophoneStall::Always), ArgumentException);
    EXPECT_THROW(Microphone::JumpPosition("", 10), InvalidOperationException) << "not recording";
    EXPECT_THROW(Microphone::WriteInput("", std::vector<float>{0.1f}, 0), ArgumentException);
    Microphone::WriteInput("", std::vector<float>{0.1f, 0.2f}, Rate);
    // The 16 kHz samples queued just before are still pending, so input at another rate can't be
    // added to them.
    EXPECT_THROW(Microphone::WriteInput("", std::vector<float>{0.1f}, 8000), ArgumentException) << "rates do not mix";

    const EngineTesting::TempFolder folder("ww-audio");
    WavLayout stereo;
    stereo.channels = 2;
    const std::string bad = WriteFile(folder.path() / "stereo.wav", WavBytes({1, 2}, stereo));
    EXPECT_THROW(Microphone::LoadInput("", bad), FormatException);
    EXPECT_THROW(Microphone::LoadInput("", (folder.path() / "none.wav").string()), IOException);
    // The two samples are those queued before the refused write, so neither that write nor the
    // failed loads added or cleared anything.
    EXPECT_EQ(Microphone::pendingInput(""), 2) << "a bad file leaves the input as it was";
}

} // namespace

} // namespace MicrophoneTests
