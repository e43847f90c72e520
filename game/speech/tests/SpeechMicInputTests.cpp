#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/speech/tests/SpeechRoadFixture.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SpeechMicInputTests {

using namespace SpeechRoadTest;
using Verrin::Speech::CanSpeakComponent;
using Verrin::Speech::IsSpeakingComponent;
using Verrin::Speech::MuteUserComponent;
using Verrin::Speech::PushToTalkActiveComponent;

namespace {

class SpeechMicInputTest : public SpeechRoadFixture {
protected:
    // The road with permission and consent, listening, after a second of faint room noise.
    void Listening() {
        Allow(true, true);
        MakeRoad();
        Wake();
        SpeechMicInput::SetIsActive(true);
        Hear(0.001f, 1.0f);
        Seconds(1.0f);
        ASSERT_TRUE(MicInput::IsRecording());
        ASSERT_TRUE(chunks.empty());
    }
    std::size_t Samples(std::size_t recording) const { return chunks[recording].size() / 2; }
};

} // namespace

// Loudness opens after half a second and the recording starts a second back: the quiet before the voice
// is in it, then the voice, then 1.5 s of quiet closes it.
TEST_F(SpeechMicInputTest, LoudnessOpensARecordingWithItsPreRollAndQuietClosesIt) {
    Listening();
    Hear(0.25f, 1.0f);
    Hear(0.0005f, 3.0f);
    Seconds(0.4f);
    EXPECT_TRUE(chunks.empty()) << "not yet half a second of voice (the loudness window trails)";
    Seconds(3.0f);
    ASSERT_EQ(chunks.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    const std::vector<int16_t> samples = Recorded(0);
    const auto firstLoud = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s > 8000; });
    ASSERT_NE(firstLoud, samples.end());
    const double preRollQuiet = static_cast<double>(firstLoud - samples.begin()) / 16000;
    EXPECT_GT(preRollQuiet, 0.2) << "the pre-roll reaches back before the voice";
    EXPECT_LT(preRollQuiet, 0.6);
    const auto loud = std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s > 8000; });
    EXPECT_EQ(loud, 16000) << "the whole second of voice, once";
    EXPECT_FALSE(user.Has<IsSpeakingComponent>());
}

TEST_F(SpeechMicInputTest, ABreakInTheLoudnessRestartsTheCountAndExactlyTheSensitivityIsLoud) {
    Listening();
    micSaveData->SetMicrophoneSensitivity(0.25f);
    // Constant input: the window's mean is the amplitude exactly.
    Hear(0.25f, 3.0f);
    Seconds(0.6f);
    EXPECT_FALSE(gate->isWriting()) << "the window is still filling";
    Seconds(0.5f);
    EXPECT_TRUE(gate->isWriting()) << "equal to the sensitivity counts as loud";
    Engine::Microphone::ClearInput(Device);
    Seconds(2.0f);
    EXPECT_FALSE(gate->isWriting());

    // Loud stretches of about 0.45 s (a burst reads loud for its length and about the loudness window
    // more), each broken by quiet: never opens.
    chunks.clear();
    closed.clear();
    for (int i = 0; i < 3; ++i) {
        Hear(0.3f, 0.26f);
        Hear(0.0f, 0.4f);
    }
    Seconds(3.0f);
    EXPECT_TRUE(chunks.empty());
}

// Push-to-talk opens at the press with no pre-roll and ignores loudness for opening; a short release
// does not split the recording.
TEST_F(SpeechMicInputTest, PushToTalkOpensAtThePressAndAShortReleaseDoesNotSplitTheRecording) {
    pushToTalk = std::make_shared<InputTest::TestBoolean>();
    micSaveData->SetUsePushToTalkInScreen(true);
    Listening();
    Hear(0.3f, 2.0f);
    Seconds(1.0f);
    EXPECT_TRUE(chunks.empty()) << "loud, but nothing held";
    pushToTalk->Set(Verrin::Input::InputSource::Any, true);
    Seconds(0.5f);
    EXPECT_TRUE(user.Has<IsSpeakingComponent>());
    pushToTalk->Set(Verrin::Input::InputSource::Any, false);
    Seconds(1.0f);
    pushToTalk->Set(Verrin::Input::InputSource::Any, true);
    Seconds(0.5f);
    pushToTalk->Set(Verrin::Input::InputSource::Any, false);
    Seconds(1.6f);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(closed.size(), 1u);
    const std::vector<int16_t> samples = Recorded(0);
    EXPECT_GT(samples.front(), 8000) << "no pre-roll: the voice from the first sample";
    EXPECT_NEAR(static_cast<double>(samples.size()) / 16000, 0.5 + 1.0 + 0.5 + 1.5, 0.1);
}

// With push-to-talk on and no action bound, only the user's push-to-talk tag opens; loudness keeps it.
TEST_F(SpeechMicInputTest, WithoutAnActionTheTagOpensAndLoudnessKeepsTheRecordingAlive) {
    micSaveData->SetUsePushToTalkInScreen(true);
    Listening();
    Hear(0.3f, 1.0f);
    Seconds(1.0f);
    EXPECT_TRUE(chunks.empty());
    Hear(0.3f, 2.0f);
    user.Set(PushToTalkActiveComponent{});
    Frames(1, Frame);
    user.Remove<PushToTalkActiveComponent>();
    Seconds(1.5f);
    EXPECT_TRUE(gate->isWriting()) << "loud: alive";
    Seconds(2.5f);
    EXPECT_FALSE(gate->isWriting()) << "quiet for 1.5 s";
    EXPECT_EQ(closed.size(), 1u);
}

// Nothing advances while paused, and the recording goes on after.
TEST_F(SpeechMicInputTest, WhilePausedAnOpenRecordingNeitherGrowsNorTimesOut) {
    Listening();
    Hear(0.3f, 1.5f);
    Seconds(1.0f);
    ASSERT_TRUE(gate->isWriting());
    const std::size_t before = Samples(0);
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(12.0f);
    EXPECT_EQ(Samples(0), before);
    EXPECT_TRUE(gate->isWriting());
    Verrin::Common::VerrinTime::SetPause(false);
    Frames(1, Frame);
    EXPECT_GT(Samples(0), before);
}

TEST_F(SpeechMicInputTest, TheRecordingIsCutAtItsLongestDuration) {
    Listening();
    Hear(0.3f, 14.0f);
    Seconds(13.0f);
    ASSERT_GE(chunks.size(), 1u);
    ASSERT_GE(closed.size(), 1u) << "closed at 10 s; the voice goes on, so a new one may open";
    EXPECT_NEAR(static_cast<double>(Samples(0)) / 16000, 10.0 + 1.0, 0.1) << "10 s from the opening plus the pre-roll";
    EXPECT_LE(static_cast<double>(Samples(0)) / 16000, gate->MaxRecordDuration() + gate->MaxPreRollDuration());
}

// Taking the consent or the permission away, or disabling the gate, closes an open recording, so the
// worker hears its end; a granted permission alone never records.
TEST_F(SpeechMicInputTest, LosingConsentOrPermissionOrDisablingTheGateClosesTheRecording) {
    struct Case {
        const char* what;
        void (*take)(SpeechMicInputTest&);
    };
    const Case cases[] = {
        {"consent withdrawn", [](SpeechMicInputTest& t) { t.consent->SetUserConsented(false); }},
        {"permission withdrawn", [](SpeechMicInputTest&) { Engine::Permission::SetAuthorized(Engine::Permission::Microphone, false); }},
        {"gate disabled", [](SpeechMicInputTest& t) { t.gate->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listening();
        Hear(0.3f, 3.0f);
        Seconds(1.0f);
        ASSERT_TRUE(gate->isWriting());
        ASSERT_TRUE(user.Has<IsSpeakingComponent>());
        c.take(*this);
        Frames(1, Frame);
        EXPECT_FALSE(gate->isWriting());
        EXPECT_EQ(closed.size(), 1u);
        EXPECT_FALSE(user.Has<IsSpeakingComponent>());
        Seconds(2.0f);
        EXPECT_EQ(chunks.size(), 1u) << "nothing more recorded";
        TearDown();
        SetUp();
    }
}

TEST_F(SpeechMicInputTest, APermissionWithoutConsentRecordsNothing) {
    Allow(true, false);
    MakeRoad();
    Wake();
    SpeechMicInput::SetIsActive(true);
    Hear(0.3f, 3.0f);
    Seconds(3.0f);
    EXPECT_TRUE(chunks.empty());
    EXPECT_FALSE(Engine::Microphone::IsRecording(Device));
}

// The tags: CanSpeak follows IsActive; a muted user still records but is not marked speaking.
TEST_F(SpeechMicInputTest, TheUserIsMarkedAsAbleToSpeakAndAsSpeakingUnlessMuted) {
    Listening();
    EXPECT_TRUE(user.Has<CanSpeakComponent>());
    user.WantToAdd<MuteUserComponent>(this);
    Hear(0.3f, 1.5f);
    Seconds(1.0f);
    EXPECT_TRUE(gate->isWriting());
    EXPECT_FALSE(user.Has<IsSpeakingComponent>());
    SpeechMicInput::SetIsActive(false);
    EXPECT_FALSE(user.Has<CanSpeakComponent>());
    Frames(1, Frame);
    EXPECT_FALSE(gate->isWriting()) << "inactive: listening ends and the recording with it";
    EXPECT_FALSE(MicInput::HasListener(gate));
}

// A subscriber that throws is logged and closes the recording.
TEST_F(SpeechMicInputTest, ASubscriberThatThrowsClosesTheRecording) {
    Listening();
    gate->WriteSampleEvent.Add(Write::FromLambda(&closed, [](const std::vector<uint8_t>&, int32_t) {
        throw std::runtime_error("subscriber broke");
    }));
    Engine::LogCapture log;
    Hear(0.3f, 3.0f);
    Seconds(1.0f);
    EXPECT_FALSE(gate->isWriting());
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "subscriber broke"));
}

} // namespace SpeechMicInputTests
