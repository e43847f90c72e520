#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/speech/tests/SpeechRoadFixture.h"

namespace MicInputTests {

using namespace SpeechRoadTest;

namespace {
class MicInputTest : public SpeechRoadFixture {};
} // namespace

// Capture needs the recording permission and the stored consent together; either alone records nothing.
TEST_F(MicInputTest, CaptureRunsOnlyWithThePermissionAndTheStoredConsentTogether) {
    struct Case {
        bool permission, consented, recording;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "permission " << c.permission << ", consent " << c.consented);
        Allow(c.permission, c.consented);
        if (object == nullptr) {
            MakeRoad(false);
            Wake();
        }
        Frames(2, Frame);
        EXPECT_EQ(MicInput::IsRecording(), c.recording);
        EXPECT_EQ(Engine::Microphone::IsRecording(Device), c.recording);
    }
    consent->SetUserConsented(false);
    EXPECT_FALSE(MicInput::IsRecording()) << "a withdrawn consent stops capture at once";
    EXPECT_FALSE(Engine::Microphone::IsRecording(Device));
    consent->SetUserConsented(true);
    Frames(1, Frame);
    EXPECT_TRUE(MicInput::IsRecording());
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, false);
    Frames(1, Frame);
    EXPECT_FALSE(MicInput::IsRecording()) << "a withdrawn permission stops it at the next frame";
}

TEST_F(MicInputTest, ListenersAreAnIdentitySetAndTheServicesOwnEntryKeepsCaptureOn) {
    Allow(true, true);
    Verrin::Speech::MicrophonePermission::SetVoiceConsent(true); // no component hands the record over yet
    int a = 0, b = 0;
    MicInput::StartRecording(&a);
    MicInput::StartRecording(&a);
    EXPECT_TRUE(MicInput::IsRecording());
    MicInput::StopRecording(&b); // not a member
    EXPECT_TRUE(MicInput::IsRecording());
    MicInput::StopRecording(&a);
    EXPECT_FALSE(MicInput::IsRecording()) << "one entry, removed once";

    MakeRoad(false);
    Wake();
    EXPECT_TRUE(MicInput::HasListener(nullptr));
    MicInput::StartRecording(&a);
    MicInput::StartRecording(&b);
    MicInput::StopRecording(&a);
    MicInput::StopRecording(&b);
    EXPECT_TRUE(MicInput::IsRecording()) << "the component's absent listener stays";
}

TEST_F(MicInputTest, TheLevelBandsOverlapAndLeaveGapsAndReadZeroWhileNotRecording) {
    MicInput::SetIsRecording(false);
    MicInput::SetAverageLoudness(1.0f);
    EXPECT_EQ(MicInput::GetMicLevel(), 0.0f);
    MicInput::SetIsRecording(true);
    struct Case {
        float level;
        bool whisper, normal, loud, scream;
    };
    const Case cases[] = {{0.5f, true, false, false, false}, {1.0f, true, true, false, false},  {1.5f, true, true, false, false},
                          {6.0f, false, false, false, false}, {7.0f, false, false, false, false}, {8.0f, false, false, true, false},
                          {14.0f, false, false, true, false}, {14.5f, false, false, false, true}};
    for (const Case& c : cases) {
        MicInput::SetAverageLoudness(c.level / MicInput::LevelFactor);
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(MicInput::GetMicLevel(), c.level);
        EXPECT_EQ(MicInput::IsWhispering(), c.whisper);
        EXPECT_EQ(MicInput::IsTalkingNormal(), c.normal);
        EXPECT_EQ(MicInput::IsTalkingLoud(), c.loud);
        EXPECT_EQ(MicInput::IsScreaming(), c.scream);
    }
    MicInput::SetIsRecording(false);
}

// The loudness is the mean absolute value of the last 3000 samples, times the volume multiplier.
TEST_F(MicInputTest, TheLoudnessIsTheMeanOfTheLastWindowTimesTheVolume) {
    Allow(true, true);
    MakeRoad(false);
    Wake();
    Hear(-0.2f, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(MicInput::AverageLoudness(), 0.2f, 1e-5f);
    MicInput::SetMicVolumeMultiplier(0.5f);
    Frames(1, Frame);
    EXPECT_NEAR(MicInput::AverageLoudness(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(object->GetComponent<Engine::AudioSource>()->volume(), 0.5f) << "the playback follows at once";
    Seconds(1.0f); // the input has run out: silence
    EXPECT_NEAR(MicInput::AverageLoudness(), 0.0f, 1e-6f);
    EXPECT_TRUE(object->GetComponent<Engine::AudioSource>()->isPlaying());
}

// A device whose position stops is restarted after 90 frames, twice at most until focus returns.
TEST_F(MicInputTest, AStuckDeviceIsRestartedTwiceThenLeftAloneUntilFocusReturns) {
    Allow(true, true);
    MakeRoad(false);
    Wake();
    Frames(3, Frame);
    const int32_t starts = Engine::Microphone::startCount(Device);
    Engine::Microphone::SetStall(Device, Engine::MicrophoneStall::Always);
    Frames(92, Frame);
    EXPECT_EQ(Engine::Microphone::startCount(Device), starts + 1);
    Frames(90, Frame);
    EXPECT_EQ(Engine::Microphone::startCount(Device), starts + 2);
    Frames(300, Frame);
    EXPECT_EQ(Engine::Microphone::startCount(Device), starts + 2) << "the budget is spent";
    EXPECT_TRUE(MicInput::IsRecording());
    mic->OnApplicationFocus(true);
    Frames(92, Frame);
    EXPECT_EQ(Engine::Microphone::startCount(Device), starts + 3);
}

TEST_F(MicInputTest, ChangingTheDeviceWhileRecordingTurnsCaptureOffForAtLeastAFifthOfASecond) {
    Engine::Microphone::SetDevices(std::vector<std::string>{Device, "USB"});
    Allow(true, true);
    MakeRoad(false);
    Wake();
    Frames(2, Frame);
    ASSERT_TRUE(Engine::Microphone::IsRecording(Device));
    micSaveData->SetSelectedMicName("USB");
    EXPECT_FALSE(MicInput::IsRecording());
    Seconds(0.18f);
    EXPECT_FALSE(MicInput::IsRecording());
    EXPECT_FALSE(Engine::Microphone::IsRecording("USB"));
    Seconds(0.1f);
    EXPECT_TRUE(MicInput::IsRecording());
    EXPECT_TRUE(Engine::Microphone::IsRecording("USB"));
    EXPECT_FALSE(Engine::Microphone::IsRecording(Device));

    // Not recording: the name is only stored, for the next start.
    consent->SetUserConsented(false);
    micSaveData->SetSelectedMicName(Device);
    EXPECT_FALSE(mic->deviceChangeRunning());
    consent->SetUserConsented(true);
    Frames(1, Frame);
    EXPECT_TRUE(Engine::Microphone::IsRecording(Device));
}

// The sentence detector, stepped once a frame: speech at a normal level for at least the sensitivity,
// then a level below the second argument for its grace time, is one sentence. Shorter speech is none,
// and a level that is neither normal nor below the threshold holds the sentence open.
TEST_F(MicInputTest, TheSentenceDetectorRaisesOnceAfterLongEnoughSpeechAndItsGraceOfQuiet) {
    constexpr float Sensitivity = 0.5f, SilenceTime = 0.3f;
    int sentences = 0;
    MicInput::sentenceFinishEvent().Add(Engine::Action::FromLambda(&sentences, [&] { ++sentences; }));
    MicInput::SetIsRecording(true);
    const auto step = [&](float level, int frames) {
        MicInput::SetAverageLoudness(level / MicInput::LevelFactor);
        for (int i = 0; i < frames; ++i) {
            Frames(1, Frame);
            MicInput::HasMadeASentence(Sensitivity, SilenceTime);
        }
    };
    step(2.0f, 10); // 0.2 s of speech
    step(0.0f, 100);
    EXPECT_EQ(sentences, 0) << "shorter than the sensitivity";

    step(2.0f, 30); // 0.6 s
    step(0.4f, 100);
    EXPECT_EQ(sentences, 0) << "0.4 is not normal speech, yet not below the 0.3 threshold";
    step(0.0f, 14);
    EXPECT_EQ(sentences, 0) << "within the 0.3 s of grace";
    step(0.0f, 4);
    EXPECT_EQ(sentences, 1);
    step(0.0f, 100);
    EXPECT_EQ(sentences, 1) << "once";

    step(2.0f, 30);
    step(0.0f, 20);
    EXPECT_EQ(sentences, 2) << "and again for the next sentence";
    MicInput::SetIsRecording(false);
}

// The playback trails the capture. It is realigned only once a drift beyond 0.2 s was seen, and then at
// the first capture position of at least 0.05 s (below that, say at 0.04 s, it is left alone): the
// playback starts again from the buffer's beginning and keeps that lag.
TEST_F(MicInputTest, ThePlaybackIsRealignedAfterADriftAtTheFirstPositionPastTheMinimumLatency) {
    Allow(true, true);
    MakeRoad(false);
    Wake();
    Frames(2, Frame);
    const Engine::AudioSource* playback = object->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(playback->isPlaying());
    const auto lag = [&] { return (MicInput::Position() - playback->timeSamples() + MicInput::SampleCount) % MicInput::SampleCount; };
    const int32_t aligned = lag();
    for (int i = 0; i < 60; ++i) { // no drift seen yet: positions past 0.05 s restart nothing
        Frames(1, Frame);
        ASSERT_EQ(lag(), aligned) << "frame " << i;
    }

    Engine::Microphone::JumpPosition(Device, 8000); // half a second of drift
    Frames(1, Frame);
    const int32_t drifted = lag();
    ASSERT_NEAR(drifted, aligned + 8000, 1);
    int32_t previous = MicInput::Position();
    bool wrapped = false;
    for (int i = 0; i < 150; ++i) {
        Frames(1, Frame);
        const int32_t p = MicInput::Position();
        wrapped = wrapped || p < previous;
        previous = p;
        if (!wrapped || p < MicInput::MIN_LATENCY * MicInput::SampleFrequency) {
            ASSERT_EQ(lag(), drifted) << "at " << p << " samples";
            continue;
        }
        EXPECT_LE(lag(), p) << "started again from the beginning at " << p << " samples";
        const int32_t realigned = lag();
        Frames(60, Frame);
        EXPECT_EQ(lag(), realigned) << "and kept that lag";
        return;
    }
    FAIL() << "the capture never came round";
}

} // namespace MicInputTests
