/*
 * Checks the pausable clock against the engine clock it is derived from. The tests move engine
 * time by stepping frames or by setting the manual clock, toggle SetPause between moves, and
 * compare both sets of readings. Paused time is left out of the pausable clocks, so after a resume
 * they trail the engine's by the total length of the pauses. The later tests cover division by a
 * zero delta, routine waits that follow the paused clock, the pools those waits return to, and the
 * reset when engine state is torn down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TimingFixture.h"
#include "engine/core/EngineState.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace VerrinTimeTests {

using namespace Engine;
using namespace TimingTest;
using Verrin::Common::VerrinTime;
using ::testing::ElementsAre;

namespace {

class VerrinTimeTest : public TimingFixture {};

TEST_F(VerrinTimeTest, BeforeAnyPauseEveryReadingIsTheEngines) {
    Time::SetTimeScale(0.5f);
    Frames(3, 0.1f);
    // Moves real time without a frame, so the real-time readings must come from the clock itself
    // and not from a value stored at the last step.
    clock->Advance(0.25);
    EXPECT_FALSE(VerrinTime::IsPaused());
    EXPECT_EQ(VerrinTime::deltaTime().Value, Time::deltaTime());
    EXPECT_EQ(VerrinTime::unscaledDeltaTime().Value, Time::unscaledDeltaTime());
    EXPECT_EQ(VerrinTime::fixedDeltaTime().Value, Time::fixedDeltaTime());
    EXPECT_EQ(VerrinTime::time(), Time::time());
    EXPECT_EQ(VerrinTime::unscaledTime(), Time::unscaledTime());
    EXPECT_EQ(VerrinTime::realtimeSinceStartup(), Time::realtimeSinceStartup());
    EXPECT_EQ(VerrinTime::realtimeSinceStartupAsDouble(), Time::realtimeSinceStartupAsDouble());
    // Three frames of 0.1 s plus 0.25 s give 0.55; the time scale of 0.5 does not touch real time.
    EXPECT_NEAR(VerrinTime::realtimeSinceStartupAsDouble(), 0.55, 1e-6);
}

TEST_F(VerrinTimeTest, WhilePausedDeltasAreZeroAndEveryClockStandsStill) {
    Frames(2, 0.1f);
    VerrinTime::SetPause(true);
    const float time = VerrinTime::time();
    const float unscaled = VerrinTime::unscaledTime();
    const float real = VerrinTime::realtimeSinceStartup();
    const double realDouble = VerrinTime::realtimeSinceStartupAsDouble();
    for (int i = 0; i < 4; ++i) {
        FrameLoop::Step(0.1f);
        // Real time grows between frames too, so a pause that held back just the frame times would
        // show up here.
        clock->Advance(1.0);
        EXPECT_EQ(VerrinTime::deltaTime().Value, 0.0f);
        EXPECT_EQ(VerrinTime::unscaledDeltaTime().Value, 0.0f);
        EXPECT_EQ(VerrinTime::fixedDeltaTime().Value, 0.0f);
        EXPECT_EQ(VerrinTime::time(), time);
        EXPECT_EQ(VerrinTime::unscaledTime(), unscaled);
        EXPECT_EQ(VerrinTime::realtimeSinceStartup(), real);
        EXPECT_EQ(VerrinTime::realtimeSinceStartupAsDouble(), realDouble);
    }

    // After the pause each clock goes on from where it stopped.
    VerrinTime::SetPause(false);
    // Read before any new frame: resuming by itself must not make the clock jump.
    EXPECT_FLOAT_EQ(VerrinTime::time(), time);
    EXPECT_FLOAT_EQ(VerrinTime::unscaledTime(), unscaled);
    FrameLoop::Step(0.1f);
    EXPECT_NEAR(VerrinTime::time(), time + 0.1f, 1e-5f);
    EXPECT_NEAR(VerrinTime::unscaledTime(), unscaled + 0.1f, 1e-5f);
    EXPECT_NEAR(VerrinTime::realtimeSinceStartupAsDouble(), realDouble + 0.1, 1e-6);
    // The four paused frames of 0.1 s make up the gap. The extra 1 s advances do not count, as
    // unscaled time moves with frames.
    EXPECT_NEAR(Time::unscaledTime() - VerrinTime::unscaledTime(), 0.4f, 1e-5f);
}

TEST_F(VerrinTimeTest, PausesAreTakenOutOfRealTime) {
    clock->SetRealtime(10.0);
    VerrinTime::SetPause(true);
    clock->SetRealtime(12.0);
    EXPECT_FLOAT_EQ(VerrinTime::realtimeSinceStartup(), 10.0f);
    clock->SetRealtime(15.0);
    EXPECT_DOUBLE_EQ(VerrinTime::realtimeSinceStartupAsDouble(), 10.0);
    VerrinTime::SetPause(false);
    EXPECT_FLOAT_EQ(VerrinTime::realtimeSinceStartup(), 10.0f);
    EXPECT_DOUBLE_EQ(VerrinTime::realtimeSinceStartupAsDouble(), 10.0);
    clock->SetRealtime(16.0);
    // The pause ran from 10 to 15, so 5 s are taken off: 16 - 5 = 11.
    EXPECT_FLOAT_EQ(VerrinTime::realtimeSinceStartup(), 11.0f);

    // A second pause of 2 s: 7 s behind the engine clock in all.
    VerrinTime::SetPause(true);
    clock->SetRealtime(18.0);
    VerrinTime::SetPause(false);
    clock->SetRealtime(20.0);
    EXPECT_FLOAT_EQ(VerrinTime::realtimeSinceStartup(), 13.0f);
    EXPECT_DOUBLE_EQ(VerrinTime::realtimeSinceStartupAsDouble(), 13.0);
}

TEST_F(VerrinTimeTest, RepeatedPauseKeepsTheFirstStampsAndRepeatedResumeAddsNothing) {
    clock->SetRealtime(5.0);
    VerrinTime::SetPause(false); // not paused: nothing changes
    EXPECT_DOUBLE_EQ(VerrinTime::realtimeSinceStartupAsDouble(), 5.0);
    VerrinTime::SetPause(true);
    clock->SetRealtime(7.0);
    // A second pause must not stamp the clock again. The pause counts from 5 to 9, so 4 s come off
    // and 10 reads as 6; a new stamp at 7 would give 8.
    VerrinTime::SetPause(true);
    EXPECT_DOUBLE_EQ(VerrinTime::realtimeSinceStartupAsDouble(), 5.0);
    clock->SetRealtime(9.0);
    VerrinTime::SetPause(false);
    // Must not add the same 4 s a second time.
    VerrinTime::SetPause(false);
    clock->SetRealtime(10.0);
    EXPECT_DOUBLE_EQ(VerrinTime::realtimeSinceStartupAsDouble(), 6.0);
}

// Dividing by a SafeFloat of zero gives zero rather than infinity or NaN, which lets code divide
// by a delta that is zero during a pause. Nonzero values behave as plain floats.
TEST_F(VerrinTimeTest, SafeFloatGuardsDivisionByAZeroDelta) {
    using SafeFloat = VerrinTime::SafeFloat;
    const SafeFloat zero(0.0f);
    const SafeFloat half = 0.5f;
    EXPECT_EQ(3.0f / zero, 0.0f);
    EXPECT_EQ(3.0f / half, 6.0f);
    EXPECT_EQ(Vector3(1, 2, 3) / zero, Vector3(0, 0, 0));
    EXPECT_TRUE((Vector3(1, 2, 3) / zero).ExactlyEquals(Vector3(0, 0, 0)));
    EXPECT_EQ(Vector3(1, 2, 3) / half, Vector3(2, 4, 6));
    EXPECT_EQ(Vector2(1, 2) / zero, Vector2(0, 0));
    EXPECT_EQ(Vector2(1, 2) * half, Vector2(0.5f, 1));
    EXPECT_EQ(Vector3(2, 4, 6) * half, Vector3(1, 2, 3));
    // The other way round the divisor is the caller's own number.
    EXPECT_TRUE(std::isinf(half / 0.0f));
    EXPECT_EQ(half / 2.0f, 0.25f);
    EXPECT_EQ(1.0f + half, 1.5f);
    EXPECT_EQ(half - 1.0f, -0.5f);
    EXPECT_EQ((-half).Value, -0.5f);
    EXPECT_EQ(half * half, 0.25f);
    EXPECT_EQ(4.0f * half, 2.0f);
    // Hashes like the float it wraps.
    EXPECT_EQ(std::hash<SafeFloat>()(half), std::hash<float>()(0.5f));
}

// A host for routines that record when their waits end.
struct Host : SceneComponent {};

// Marks its label when the wait ends, so the test can see in which frame the routine went on.
Routine WaitReal(float seconds) {
    co_yield VerrinTime::WaitForSecondsRealtime(seconds);
    Mark("real done");
}

Routine WaitFrames(int count) {
    for (int i = 0; i < count; ++i) {
        co_yield VerrinTime::WaitForNextFrame();
        Mark("frame " + std::to_string(i));
    }
}

TEST_F(VerrinTimeTest, RealtimeWaitOfZeroOrLessIsDoneAtItsFirstAdvance) {
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    host->StartRoutine(WaitReal(0.0f));
    host->StartRoutine(WaitReal(-1.0f));
    // No frame has been stepped: StartRoutine advances the routine at once, and a wait that is
    // already over does not hold it.
    EXPECT_THAT(Take(), ElementsAre("real done", "real done"));
}

TEST_F(VerrinTimeTest, RealtimeWaitIsStretchedByAPause) {
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    FrameLoop::Step(0.1f);
    const double start = Time::realtimeSinceStartupAsDouble();
    host->StartRoutine(WaitReal(1.0f));
    Frames(2, 0.1f);
    VerrinTime::SetPause(true);
    // Engine real time grows by 5 s here while the wait makes no progress.
    Frames(10, 0.5f); // 5 s paused
    VerrinTime::SetPause(false);
    double doneAt = -1.0;
    // Capped at 100 frames so that a wait that never ends leaves doneAt at -1 and fails the check
    // below.
    for (int i = 0; i < 100 && doneAt < 0; ++i) {
        FrameLoop::Step(0.1f);
        if (!Take().empty()) doneAt = Time::realtimeSinceStartupAsDouble();
    }
    // Measured on the engine clock: 0.2 s before the pause, 5 s paused and the remaining 0.8 s
    // make 6. The wait can end only on a frame, hence the tolerance of one 0.1 s step.
    EXPECT_NEAR(doneAt - start, 6.0, 0.1 + 1e-6);
}

TEST_F(VerrinTimeTest, NextFrameWaitPassesOneFrameAndHoldsWhilePaused) {
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    host->StartRoutine(WaitFrames(2));
    FrameLoop::Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("frame 0"));
    VerrinTime::SetPause(true);
    Frames(3, 0.1f);
    // The routine already sits in its second wait, which must survive any number of paused frames
    // and end on the first frame after the resume.
    EXPECT_THAT(Take(), ElementsAre());
    VerrinTime::SetPause(false);
    FrameLoop::Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("frame 1"));
}

TEST_F(VerrinTimeTest, FinishedWaitsGoBackToTheirPoolAndComeOutFresh) {
    using Pool = VerrinTime::EnumeratorPool<VerrinTime::WaitForNextFrameEnumerator>;
    auto wait = VerrinTime::WaitForNextFrame();
    auto* first = wait.get();
    EXPECT_TRUE(wait->keepWaiting());
    // The call that reports the end also puts the wait back in its pool, so the object may be
    // handed out again from here on.
    EXPECT_FALSE(wait->keepWaiting());
    EXPECT_EQ(Pool::CountInactive(), 1u);
    wait = VerrinTime::WaitForNextFrame();
    // The same object comes back, so any state left from its first use would show in the next
    // check.
    EXPECT_EQ(wait.get(), first);
    EXPECT_EQ(Pool::CountInactive(), 0u);
    EXPECT_TRUE(wait->keepWaiting()); // fresh again: the first frame always passes

    clock->SetRealtime(3.0);
    auto real = VerrinTime::WaitForSecondsRealtime(2.0f);
    EXPECT_EQ(real->StartTime, 3.0f);
    EXPECT_EQ(real->SecondsToWait, 2.0f);
    // 4.999 - 3 is just under the 2 s wait.
    clock->SetRealtime(4.999);
    EXPECT_TRUE(real->keepWaiting());
    clock->SetRealtime(5.0);
    EXPECT_FALSE(real->keepWaiting()); // elapsed equal to the wait is done
    // Each wait type has a pool of its own, so this count is independent of the one above.
    EXPECT_EQ(VerrinTime::EnumeratorPool<VerrinTime::WaitForSecondsRealtimeEnumerator>::CountInactive(), 1u);
}

TEST_F(VerrinTimeTest, ReleasingTheEngineStateEndsThePause) {
    clock->SetRealtime(10.0);
    VerrinTime::SetPause(true);
    clock->SetRealtime(12.0);
    // One finished pause and one still open, so teardown meets both an accumulated offset and an
    // active pause.
    VerrinTime::SetPause(false);
    VerrinTime::SetPause(true);
    ASSERT_TRUE(VerrinTime::IsPaused());

    // Clears the pause without a call to SetPause(false).
    Engine::EngineState::Teardown();
    EXPECT_FALSE(VerrinTime::IsPaused());
    EXPECT_EQ(VerrinTime::time(), Time::time());
    EXPECT_EQ(VerrinTime::unscaledDeltaTime().Value, Time::unscaledDeltaTime());
}

} // namespace

} // namespace VerrinTimeTests
