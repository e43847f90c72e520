// The phone's haptics executor on the recorded haptic engine, and the pattern test component.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/haptics/PhoneHapticEngine.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "packages/input-phone/CoreHapticsExecutor.h"
#include "packages/input-phone/CoreHapticsTest.h"
#include "packages/input-phone/HapticPatternText.h"

namespace CoreHapticsExecutorTests {

using namespace Verrin::Input;
using Engine::PhoneHapticOp;

namespace {

// The hardware flag and the Application state are static and shared by all tests in the process,
// so both are put back before and after each test. The executor is built in the test body, after
// SetUp, and is destroyed there before TearDown runs.
class CoreHapticsExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::PhoneHapticEngine::SetHardwareSupport(true);
    }
    void TearDown() override {
        // The test without haptic hardware turns this flag off; left that way, an executor made by
        // a later test outside this fixture would have no engine.
        Engine::PhoneHapticEngine::SetHardwareSupport(true);
        Engine::Application::Reset();
    }

    // Dereferences the engine, so it must not be used on an executor made without haptic hardware,
    // whose Engine() is null.
    static int Count(const CoreHapticsExecutor& executor, PhoneHapticOp op, int player) {
        return Count(*executor.Engine(), op, player);
    }
    // Player 0: the engine itself. The executor makes its engine, so the counts include its set-up.
    static int Count(const Engine::PhoneHapticEngine& engine, PhoneHapticOp op, int player) {
        if (player == 0) return static_cast<int>(engine.CallCount(op));
        for (const auto& p : engine.players())
            if (p->id() == player) return static_cast<int>(p->CallCount(op));
        // An unknown id fails the test as well as returning 0, since a check that expects a count
        // of 0 would otherwise pass on a mistyped player.
        ADD_FAILURE() << "no player " << player;
        return 0;
    }
};

} // namespace

TEST_F(CoreHapticsExecutorTest, CreationBuildsBothPlayersOnAStartedEngine) {
    // Capturing starts before the executor is built because the message checked below is logged by
    // its constructor.
    Engine::LogCapture log;
    CoreHapticsExecutor executor;
    ASSERT_NE(executor.Engine(), nullptr);
    EXPECT_TRUE(executor.Engine()->isRunning());
    EXPECT_EQ(executor.UpdateFrequency(), 60);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Initialized Core Haptics"));

    const Engine::HapticPattern& continuous = executor.ContinuousPlayer()->pattern();
    // An ASSERT, not an EXPECT: the lines below index events[0], which is undefined on an empty
    // vector.
    ASSERT_EQ(continuous.events.size(), 1u);
    EXPECT_EQ(continuous.events[0].type, Engine::HapticEventType::Continuous);
    EXPECT_FLOAT_EQ(continuous.events[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(continuous.events[0].intensity, 0.6f);
    EXPECT_FLOAT_EQ(continuous.events[0].sharpness, 0.08f);
    EXPECT_TRUE(executor.ContinuousPlayer()->loopEnabled());
    EXPECT_FLOAT_EQ(executor.ContinuousPlayer()->loopEnd(), 0.0f);

    const Engine::HapticPattern& tap = executor.OneShotPlayer()->pattern();
    ASSERT_EQ(tap.events.size(), 1u);
    EXPECT_EQ(tap.events[0].type, Engine::HapticEventType::Transient);
    EXPECT_FLOAT_EQ(tap.events[0].intensity, 0.8f);
    EXPECT_FLOAT_EQ(tap.events[0].sharpness, 0.0f);
    EXPECT_FALSE(executor.OneShotPlayer()->loopEnabled());
}

TEST_F(CoreHapticsExecutorTest, OnlyRightHandAndAnyDriveTheContinuousPattern) {
    CoreHapticsExecutor executor;
    Engine::HapticPatternPlayer& player = *executor.ContinuousPlayer();
    const int id = player.id();

    // Amplitudes for these two sources are dropped before the player: the pass neither starts it
    // nor sends it any parameters.
    executor.QueueExecute(InputSource::LeftHand, 0.5f);
    executor.QueueExecute(InputSource::Head, 0.5f);
    executor.LateTick();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(Count(executor, PhoneHapticOp::SendParameters, id), 0);

    executor.QueueExecute(InputSource::RightHand, 0.5f);
    executor.LateTick();
    EXPECT_TRUE(player.isPlaying());
    // With the multiplier never set, the amplitude arrives unchanged: 0.5 in, 0.5 out.
    EXPECT_FLOAT_EQ(player.intensityControl(), 0.5f);
    EXPECT_FLOAT_EQ(player.sharpnessControl(), 0.0f);

    executor.QueueExecute(InputSource::Any, 0.25f);
    executor.LateTick();
    // The later request replaces the earlier level; the two are not added up to 0.75.
    EXPECT_FLOAT_EQ(player.intensityControl(), 0.25f);
    EXPECT_EQ(Count(executor, PhoneHapticOp::PlayerStart, id), 1); // started once, then only updated

    // Silence resets the source: the player stops and the next amplitude starts it again.
    executor.LateTick();
    // Nothing was queued since the last pass, and one pass without a request is enough to stop the
    // player.
    EXPECT_FALSE(player.isPlaying());
    executor.QueueExecute(InputSource::RightHand, 0.75f);
    executor.LateTick();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(Count(executor, PhoneHapticOp::PlayerStart, id), 2);
}

TEST_F(CoreHapticsExecutorTest, TheFirstLateTickRestartsTheEngineOnce) {
    CoreHapticsExecutor executor;
    executor.LateTick();
    // The second pass shows that the restart is not repeated: a restart on every pass would give 2
    // stops and 3 starts below.
    executor.LateTick();
    EXPECT_EQ(Count(executor, PhoneHapticOp::EngineStop, 0), 1);
    // One start comes from construction and one from the restart in the first pass.
    EXPECT_EQ(Count(executor, PhoneHapticOp::EngineStart, 0), 2);
    EXPECT_TRUE(executor.Engine()->isRunning());
}

TEST_F(CoreHapticsExecutorTest, OneShotsFollowTheMultiplierAndAreMutedAtZero) {
    CoreHapticsExecutor executor;
    Engine::HapticPatternPlayer& tap = *executor.OneShotPlayer();

    executor.SetAmplitudeMultiplier(0.5f);
    // The first argument is the sharpness and goes through unscaled; the second is the intensity
    // and is multiplied, 0.8 * 0.5 = 0.4.
    executor.PlayOneShot(0.8f, 0.8f);
    EXPECT_TRUE(tap.isPlaying());
    EXPECT_FLOAT_EQ(tap.intensityControl(), 0.4f);
    EXPECT_FLOAT_EQ(tap.sharpnessControl(), 0.8f);
    // A second tap restarts it.
    executor.PlayOneShot(0.4f, 0.7f);
    // The intensity comes from the second argument, 0.7 * 0.5 = 0.35; scaling the first by mistake
    // would give 0.2.
    EXPECT_FLOAT_EQ(tap.intensityControl(), 0.35f);
    EXPECT_EQ(Count(executor, PhoneHapticOp::PlayerStop, tap.id()), 2);
    EXPECT_EQ(Count(executor, PhoneHapticOp::PlayerStart, tap.id()), 2);

    executor.SetAmplitudeMultiplier(0.0f);
    executor.PlayOneShot(1.0f, 0.8f);
    // The count is still 2: a multiplier of 0 skips the start altogether instead of playing a tap
    // of intensity 0.
    EXPECT_EQ(Count(executor, PhoneHapticOp::PlayerStart, tap.id()), 2);
}

// The player refuses a NaN intensity: a multiplier that is not finite is refused before it gets there.
TEST_F(CoreHapticsExecutorTest, AMultiplierThatIsNotFiniteIsRefusedAndThePatternGoesOn) {
    CoreHapticsExecutor executor;
    Engine::HapticPatternPlayer& player = *executor.ContinuousPlayer();
    executor.SetAmplitudeMultiplier(0.5f);
    // Opened after the valid multiplier is set, so the two errors counted below belong to the NaN
    // and the negative infinity, one each.
    Engine::LogCapture log;
    executor.SetAmplitudeMultiplier(std::nanf(""));
    executor.SetAmplitudeMultiplier(-INFINITY);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_FLOAT_EQ(executor.AmplitudeMultiplier(), 0.5f);
    executor.QueueExecute(InputSource::RightHand, 0.8f);
    executor.LateTick();
    EXPECT_TRUE(player.isPlaying());
    // The refused values left the last good multiplier in force: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(player.intensityControl(), 0.4f);
}

TEST_F(CoreHapticsExecutorTest, LosingFocusStopsThePatternAndTheEngineUntilFocusReturns) {
    CoreHapticsExecutor executor;
    Engine::HapticPatternPlayer& player = *executor.ContinuousPlayer();
    // The duration keeps the request alive over the later passes. After a plain QueueExecute the
    // next pass would find nothing queued, and the player would not start again at the end without
    // another call.
    executor.QueueExecuteDuration(InputSource::RightHand, 10.0f, 0.5f);
    executor.LateTick();
    ASSERT_TRUE(player.isPlaying());

    Engine::Application::SetFocus(false);
    // The focus change acts at once, without waiting for a LateTick.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.loopEnabled());
    EXPECT_FALSE(executor.Engine()->isRunning());

    // Passes and taps go on without focus: nothing plays and nothing fails.
    Engine::LogCapture log;
    executor.LateTick();
    executor.PlayOneShot(0.8f, 0.8f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(executor.OneShotPlayer()->isPlaying());
    // The capture was opened after focus was lost, so this covers just the pass and the tap made
    // while the engine is stopped.
    EXPECT_EQ(log.Entries().size(), 0u);

    Engine::Application::SetFocus(true);
    EXPECT_TRUE(player.loopEnabled());
    EXPECT_TRUE(executor.Engine()->isRunning());
    // Regaining focus restores the engine and the loop flag but leaves the player stopped;
    // starting it is left to the next pass.
    EXPECT_FALSE(player.isPlaying());
    executor.LateTick();
    EXPECT_TRUE(player.isPlaying()); // the next executed amplitude starts it again
}

TEST_F(CoreHapticsExecutorTest, DisposalDestroysTheEngineAndStopsListeningToFocus) {
    auto executor = std::make_unique<CoreHapticsExecutor>();
    // This shared pointer keeps the engine object readable after the executor has disposed of it
    // and has itself been deleted.
    std::shared_ptr<Engine::PhoneHapticEngine> engine = executor->Engine();
    executor->Dispose();
    EXPECT_TRUE(engine->isDestroyed());
    Engine::Application::SetFocus(false); // would throw on a destroyed engine if still heard
    Engine::Application::SetFocus(true);
    executor.reset(); // a second disposal does nothing
    // Exactly one destroy, although both Dispose and the destructor have run. The overload that
    // takes the engine is needed here because the executor is gone.
    EXPECT_EQ(Count(*engine, PhoneHapticOp::EngineDestroy, 0), 1);
}

TEST_F(CoreHapticsExecutorTest, WithoutHapticHardwareNothingIsMadeOrDriven) {
    // Must come before the executor is constructed, as that is where the engine is made.
    Engine::PhoneHapticEngine::SetHardwareSupport(false);
    Engine::LogCapture log;
    CoreHapticsExecutor executor;
    // The engine stays null for the executor's whole life, so each call below has to cope with
    // having no engine or players.
    EXPECT_EQ(executor.Engine(), nullptr);
    executor.QueueExecute(InputSource::RightHand, 1.0f);
    executor.LateTick();
    executor.PlayOneShot(1.0f, 1.0f);
    executor.ResetHaptics(InputSource::Any);
    Engine::Application::SetFocus(false);
    executor.Dispose();
    // The capture covers construction too, so even the "Initialized Core Haptics" message must be
    // absent.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(HapticPatternTextTest, ReadsEventsWithTheirParameters) {
    const Engine::HapticPattern pattern = HapticPatternText::Parse(R"({
        "Version": 1.0,
        "Pattern": [
            {"Event": {"Time": 0.0, "EventType": "HapticTransient",
                       "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": 0.8},
                                           {"ParameterID": "HapticSharpness", "ParameterValue": 0.4}]}},
            {"Event": {"Time": 0.1, "EventType": "HapticContinuous", "EventDuration": 0.5}},
            {"Event": {"Time": 0.2, "EventType": "AudioCustom"}},
            {"ParameterCurve": {"ParameterID": "HapticIntensityControl", "Time": 0.0}}
        ]})");
    // Four entries give two events: the audio event and the parameter curve are skipped without an
    // error.
    ASSERT_EQ(pattern.events.size(), 2u);
    EXPECT_EQ(pattern.events[0].type, Engine::HapticEventType::Transient);
    EXPECT_FLOAT_EQ(pattern.events[0].intensity, 0.8f);
    EXPECT_FLOAT_EQ(pattern.events[0].sharpness, 0.4f);
    EXPECT_EQ(pattern.events[1].type, Engine::HapticEventType::Continuous);
    EXPECT_FLOAT_EQ(pattern.events[1].time, 0.1f);
    EXPECT_FLOAT_EQ(pattern.events[1].duration, 0.5f);
    // This event has no "EventParameters" at all, so the default applies.
    EXPECT_FLOAT_EQ(pattern.events[1].intensity, 1.0f);
    // The duration is the end of the event that finishes last: 0.1 + 0.5 = 0.6, while the
    // transient sits at 0.
    EXPECT_FLOAT_EQ(pattern.Duration(), 0.6f);
}

TEST(HapticPatternTextTest, MalformedTextIsAFormatError) {
    // In turn: not JSON, no "Pattern", a "Pattern" that is not an array, an event without a type,
    // and a time that is not a number.
    for (const char* text : {"not json", "{}", R"({"Pattern": {}})", R"({"Pattern": [{"Event": {"Time": 0}}]})",
                             R"({"Pattern": [{"Event": {"EventType": "HapticTransient", "Time": "soon"}}]})"}) {
        EXPECT_THROW(HapticPatternText::Parse(text), Engine::FormatException) << text;
    }
}

TEST_F(CoreHapticsExecutorTest, ThePatternTestComponentPlaysWhileEnabledAndLogsErrorsOtherwise) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Haptics Test");
    // Deactivated before the component is added, so that it is not enabled yet and its text can be
    // set first.
    object->SetActive(false);
    auto* test = object->AddComponent<CoreHapticsTest>();
    test->_haptic = R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticTransient"}}]})";

    Engine::LogCapture log;
    test->PlayOnce(); // not enabled yet: no player
    // A call without a player logs an exception and an error rather than throwing to the caller,
    // which would end this test.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);

    object->SetActive(true);
    test->PlayLooped();
    test->StopLooped();
    test->PlayOnce();
    // Still 1: the three calls made while enabled added no exception.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);

    object->SetActive(false);
    test->StopLooped();
    // Disabling takes the player away again, so the same call that worked a moment ago now logs a
    // second exception.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2u);
}

} // namespace CoreHapticsExecutorTests
