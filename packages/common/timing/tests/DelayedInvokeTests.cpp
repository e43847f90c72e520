/*
 * Tests one-shot timers that are scheduled with a callback and driven by the frame update. Each
 * test schedules timers, steps frames of a fixed length and reads the marks their callbacks left.
 * A timer adds up a capped step per update and fires once the sum is more than its duration, and
 * the kind of timer decides whether time scale and pause affect that sum. Cancel and Finish act at
 * once outside the update, while requests made by callbacks during it are tested separately, since
 * they meet a walk over the timers in progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "TimingFixture.h"
#include "engine/core/EngineState.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace DelayedInvokeTests {

using namespace Engine;
using namespace TimingTest;
using Verrin::Common::DelayedInvoke;
using Verrin::Common::VerrinTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DelayedInvokeTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        Boot();
    }

    // Steps frames of `delta` until "fired" appears; the number of that frame, or 0.
    static int FrameWhenFired(float delta, int maxFrames = 200) {
        // Counting starts anew with each call, so a second call gives the number of frames after
        // the first firing, not after the scheduling.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            FrameLoop::Step(delta);
            if (!Take().empty()) return frame;
        }
        return 0;
    }
};

void Fired() { Mark("fired"); }
Action FiredAction() { return Action::From(&Fired); }

TEST_F(DelayedInvokeTest, TimersFireOnceTheCappedStepsExceedTheDuration) {
    struct Case {
        const char* name;
        // Held as a function so that each timer is created in its own turn; created together, they
        // would all count during the first case.
        std::function<DelayedInvoke()> schedule;
        float delta;
        int frame;
    };
    const Case cases[] = {
        // 32 steps of 1/32 sum to exactly 1, which must be exceeded.
        {"scaled 1 s at 1/32", [] { return DelayedInvoke::DelayScaled(FiredAction(), 1.0f); }, 1.0f / 32.0f, 33},
        // Each 0.1 s frame counts only 1/30 s: 16 steps pass 0.51.
        {"unscaled 0.51 s at 10 fps", [] { return DelayedInvoke::DelayUnscaled(FiredAction(), 0.51f); }, 0.1f, 16},
        {"ignoring the pause 0.05 s", [] { return DelayedInvoke::DelayedUnscaledIgnorePause(FiredAction(), 0.05f); }, 0.02f, 3},
        // Made before the update ran: fires in the same frame.
        {"next frame", [] { return DelayedInvoke::DelayTillNextFrame(FiredAction()); }, 0.02f, 1},
        {"next frame ignoring the pause", [] { return DelayedInvoke::DelayTillNextFrameIgnorePause(FiredAction()); }, 0.02f, 1},
    };
    for (const Case& c : cases) {
        c.schedule();
        EXPECT_EQ(FrameWhenFired(c.delta), c.frame) << c.name;
        // Forty more frames are longer than the longest duration in the table, so a timer that
        // repeated would show itself.
        Frames(40, c.delta);
        EXPECT_THAT(Take(), IsEmpty()) << c.name << " fires once";
    }
}

TEST_F(DelayedInvokeTest, ADurationOfZeroNeverFiresInAFrameWithoutAStep) {
    Time::SetTimeScale(0.0f);
    DelayedInvoke::DelayScaled(FiredAction(), 0.0f);
    // With a time scale of 0 each step is 0, and 0 is not more than 0, so the timer stays pending.
    // The first step above 0 fires it.
    Frames(5, 0.1f);
    EXPECT_THAT(Take(), IsEmpty());
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(FrameWhenFired(0.1f), 1);
}

TEST_F(DelayedInvokeTest, PauseAwareTimersStandStillWhilePaused) {
    DelayedInvoke::DelayScaled(Action::FromLambda(nullptr, [] { Mark("scaled"); }), 0.05f);
    DelayedInvoke::DelayUnscaled(Action::FromLambda(nullptr, [] { Mark("unscaled"); }), 0.05f);
    DelayedInvoke::DelayTillNextFrame(Action::FromLambda(nullptr, [] { Mark("next frame"); }));
    DelayedInvoke::DelayedUnscaledIgnorePause(Action::FromLambda(nullptr, [] { Mark("ignores pause"); }), 0.05f);
    VerrinTime::SetPause(true);
    Frames(5, 0.02f);
    // Five frames of 0.02 s take the one timer that ignores the pause past its 0.05 s; the other
    // three have counted nothing.
    EXPECT_THAT(Take(), ElementsAre("ignores pause"));
    VerrinTime::SetPause(false);
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("next frame"));
    // With the frame above these make three counted frames, 0.06 s, which is more than 0.05. The
    // check leaves open which of the two fires first.
    Frames(2, 0.02f);
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("scaled", "unscaled"));
}

TEST_F(DelayedInvokeTest, CancelAndFinishOutsideTheUpdateActAtOnce) {
    DelayedInvoke cancelled = DelayedInvoke::DelayScaled(Action::FromLambda(nullptr, [] { Mark("cancelled"); }), 0.05f);
    DelayedInvoke finished = DelayedInvoke::DelayScaled(Action::FromLambda(nullptr, [] { Mark("finished"); }), 5.0f);
    cancelled.Cancel();
    // Runs the callback inside this call, with almost all of the 5 s still to go, so the mark is
    // there before any frame.
    finished.Finish();
    EXPECT_THAT(Take(), ElementsAre("finished"));
    // Even at 1/30 s counted per frame, ten frames make 0.33 s, well past the 0.05 s of the
    // cancelled timer.
    Frames(10, 0.1f);
    EXPECT_THAT(Take(), IsEmpty());

    // A timer that fired: Cancel does nothing and Finish does not run it again.
    DelayedInvoke done = DelayedInvoke::DelayTillNextFrame(FiredAction());
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("fired"));
    done.Cancel();
    done.Finish();
    finished.Finish();
    EXPECT_THAT(Take(), IsEmpty());

    // The empty handle does nothing.
    DelayedInvoke empty;
    empty.Cancel();
    empty.Finish();
    EXPECT_THAT(Take(), IsEmpty());
}

void FailingTimer() { throw std::runtime_error("timer failed"); }

TEST_F(DelayedInvokeTest, AThrowingCallbackIsLoggedAndOtherDueTimersStillFire) {
    LogCapture log;
    // Scheduled ahead of the good timer, and both are due in the same update, so the failure must
    // not end the walk.
    DelayedInvoke::DelayTillNextFrame(Action::From(&FailingTimer));
    DelayedInvoke::DelayTillNextFrame(FiredAction());
    DelayedInvoke finished = DelayedInvoke::DelayScaled(Action::From(&FailingTimer), 1.0f);
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("fired"));
    // Finish reports a failing callback to the log too instead of letting it reach the caller,
    // which gives the second exception counted below.
    finished.Finish();
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "timer failed"));
}

TEST_F(DelayedInvokeTest, RestartSchedulesASecondTimerAndLeavesTheFirstPending) {
    DelayedInvoke first = DelayedInvoke::DelayScaled(FiredAction(), 0.05f);
    DelayedInvoke second = first.Restart(0.15f);
    EXPECT_FALSE(first == second);
    // The first timer fires after 3 frames (0.06 s > 0.05). The second needs 8 (0.16 s > 0.15),
    // which is 5 more.
    EXPECT_EQ(FrameWhenFired(0.02f), 3);
    EXPECT_EQ(FrameWhenFired(0.02f), 5);

    // The new timer always respects the pause, even when the old one ignored it.
    DelayedInvoke ignoring = DelayedInvoke::DelayedUnscaledIgnorePause(FiredAction(), 10.0f);
    ignoring.Restart(0.0f);
    // With the old timer gone, a mark below can come only from the restarted one.
    ignoring.Cancel();
    VerrinTime::SetPause(true);
    Frames(5, 0.02f);
    EXPECT_THAT(Take(), IsEmpty());
    VerrinTime::SetPause(false);
    EXPECT_EQ(FrameWhenFired(0.02f), 1);
}

TEST_F(DelayedInvokeTest, CopiesNameTheSameTimerAndHashByItsId) {
    DelayedInvoke a = DelayedInvoke::DelayScaled(FiredAction(), 1.0f);
    DelayedInvoke copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(std::hash<DelayedInvoke>()(a), std::hash<DelayedInvoke>()(copy));
    // Cancelling through the copy has to reach the original's timer: forty frames of 1/30 s make
    // 1.33 s, more than its 1 s.
    copy.Cancel();
    Frames(40, 0.1f);
    EXPECT_THAT(Take(), IsEmpty());
}

// A new run boots after the engine's state was released: what the last one left pending never fires,
// and its own timers do.
void Stale() { Mark("stale"); }

TEST_F(DelayedInvokeTest, TheNextRunAfterAReleaseDropsThePendingTimersAndRunsItsOwn) {
    DelayedInvoke::DelayScaled(Action::From(&Stale), 0.05f);
    EngineState::Teardown();
    Boot();
    // Has the same delay as the timer left behind, so if that one had survived, its mark would
    // turn up in the same frames.
    DelayedInvoke::DelayScaled(FiredAction(), 0.05f);
    Frames(3, 0.02f);
    EXPECT_THAT(Take(), ElementsAre("fired"));
    Frames(10, 0.02f);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST(DelayedInvokeIdTest, RunUpwardFromTheSmallestValue) {
    // Each call takes an id, so the exact value holds only while no id has been taken from the
    // counter before.
    EXPECT_EQ(DelayedInvoke::GetNewID(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(DelayedInvoke::GetNewID(), std::numeric_limits<int64_t>::min() + 1);
}

// Requests made by callbacks during the update --------------------------------------------------------

DelayedInvoke a;
// These handles are globals because a callback needs the handle of a timer that is assigned only
// after the callback was made; lambdas without captures can reach them here.
DelayedInvoke b;

TEST_F(DelayedInvokeTest, ATimerCancelledDuringTheWalkDoesNotFireEvenWhenItIsDue) {
    // Both due in the same update; whichever fires first cancels the other.
    a = DelayedInvoke::DelayTillNextFrame(Action::FromLambda(&a, [] {
        Mark("a");
        b.Cancel();
    }));
    b = DelayedInvoke::DelayTillNextFrame(Action::FromLambda(&b, [] {
        Mark("b");
        a.Cancel();
    }));
    FrameLoop::Step(0.02f);
    // Only the number of marks is checked, so the test does not depend on which timer the walk
    // reaches first.
    EXPECT_EQ(Take().size(), 1u);
    Frames(3, 0.02f);
    EXPECT_THAT(Take(), IsEmpty());
}

// The first request for a timer decides: once finished it cannot be cancelled, and once cancelled
// it cannot be finished.
TEST_F(DelayedInvokeTest, RequestsDuringTheUpdateKeepTheirOrder) {
    struct Case {
        const char* name;
        void (*requests)();
        bool fires;
    };
    const Case cases[] = {
        {"finish", [] { b.Finish(); }, true},
        {"cancel", [] { b.Cancel(); }, false},
        {"finish, then cancel", [] { b.Finish(); b.Cancel(); }, true},
        {"cancel, then finish", [] { b.Cancel(); b.Finish(); }, false},
    };
    for (const Case& c : cases) {
        // A duration of 100 s is far out of reach, so a mark from this timer can come only from a
        // Finish request.
        b = DelayedInvoke::DelayScaled(Action::FromLambda(&b, [] { Mark("b"); }), 100.0f);
        // Makes the requests from within the update, and their effect must be visible by the end
        // of that same frame.
        DelayedInvoke::DelayTillNextFrame(Action::FromLambda(&a, c.requests));
        FrameLoop::Step(0.02f);
        EXPECT_EQ(Take(), c.fires ? std::vector<std::string>{"b"} : std::vector<std::string>{}) << c.name;
        b.Finish(); // gone either way
        EXPECT_THAT(Take(), IsEmpty()) << c.name;
    }
}

TEST_F(DelayedInvokeTest, TimersMadeDuringTheUpdateStartCountingInTheNext) {
    DelayedInvoke::DelayTillNextFrame(Action::FromLambda(nullptr, [] {
        Mark("outer");
        // If the inner timer joined the walk in progress, both marks would appear in the first
        // frame.
        DelayedInvoke::DelayTillNextFrame(Action::FromLambda(nullptr, [] { Mark("inner"); }));
    }));
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("outer"));
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("inner"));
}

} // namespace

namespace {
// Throws an int, which a handler for std::exception does not catch.
void ThrowsAnything() { throw 3; }
} // namespace

TEST_F(DelayedInvokeTest, AFailureWhileReportingAFailingTimerLeavesLaterTimersWorking) {
    // A log listener that throws something odd while the update reports a failing timer.
    int owner = 0;
    Subscription listener = Log::Subscribe(LogListener::FromLambda(&owner, [](const LogEntry&) { ThrowsAnything(); }));
    DelayedInvoke::DelayTillNextFrame(Action::From(&ThrowsAnything));
    FrameLoop::Step(0.02f);
    // The listener has to go before the next timer, so that the second frame runs without its
    // throw.
    listener.Reset();
    DelayedInvoke::DelayTillNextFrame(FiredAction());
    // This timer would stay silent if the failure in the frame before had left the update unable
    // to run.
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("fired"));
}

} // namespace DelayedInvokeTests
