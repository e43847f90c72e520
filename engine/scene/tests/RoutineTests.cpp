/*
 * Checks routines, the coroutines that a component hosts: when they start, where in the frame each
 * kind of wait resumes, how they nest, and what stops them. StartRoutine runs the body up to its
 * first wait before returning, and the frame loop advances it from there. Routines and hosts mark
 * the same log, so an entry between "Update" and "LateUpdate" shows that the routine went on
 * between those two passes. Most tests begin with MakeHost, which gets the host's first frame out
 * of the way and empties the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/SceneObject.h"

namespace RoutineTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A host that logs its Update and LateUpdate around the routine step.
struct Host : SceneComponent {
    void Update() override { Mark("Update"); }
    void LateUpdate() override { Mark("LateUpdate"); }
};

// Waits `frames` advances after the one at the yield: reports waiting that many times.
struct CountingWait : CustomYieldInstruction {
    explicit CountingWait(int frames) : left(frames) {}
    int left;
    int asked = 0;
    bool keepWaiting() override {
        ++asked;
        // Compares before it decrements: with 2 it answers true, true, false, so it is asked three
        // times in all.
        return left-- > 0;
    }
};

class Routines : public EngineFixture {
protected:
    // The zero-length frame lets the host start without moving the clocks, so waits in the tests
    // count from time zero.
    Host& MakeHost() {
        host = SceneObject::Create("host")->AddComponent<Host>();
        FrameLoop::Step(0.0f);
        Take();
        return *host;
    }
    Host* host = nullptr;
};

// Needs one advance more than it has ticks: with 2, the start logs "tick 0", the first frame "tick
// 1" and the second "ticks done".
Routine Ticks(int count) {
    for (int i = 0; i < count; ++i) {
        Mark("tick " + std::to_string(i));
        co_yield nullptr;
    }
    Mark("ticks done");
}

TEST_F(Routines, FirstStepRunsAtOnceThenOncePerFrameAfterUpdate) {
    Host& h = MakeHost();
    RoutineHandle handle = h.StartRoutine(Ticks(2));
    EXPECT_THAT(Take(), ElementsAre("tick 0"));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(h.runningRoutineCount(), 1u);
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "tick 1", "LateUpdate"));
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "ticks done", "LateUpdate"));
    EXPECT_FALSE(handle.IsRunning());
    // The handle still gives access to its routine after the end, so a finished one can be asked
    // how it stands.
    EXPECT_TRUE(handle.routine().IsDone());
    EXPECT_EQ(h.runningRoutineCount(), 0u);
}

Routine WaitScaled(float seconds) {
    co_yield WaitForSeconds{seconds};
    Mark("scaled done");
}
Routine WaitReal(float seconds) {
    co_yield WaitForSecondsRealtime{seconds};
    Mark("real done");
}

TEST_F(Routines, ScaledWaitStandsStillAtTimeScaleZeroWhileRealtimeWaitRuns) {
    Host& h = MakeHost();
    h.StartRoutine(WaitScaled(1.0f));
    h.StartRoutine(WaitReal(1.0f));
    Time::SetTimeScale(0.0f);
    // Three frames make 0.75 s, short of the 1 s wait; the fourth reaches it exactly, as 0.25 is
    // exact in binary. Only the realtime wait sees that time, since the scale is zero.
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.25f);
    FrameLoop::Step(0.25f);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate", "Update", "LateUpdate", "Update", "LateUpdate", "Update",
                                    "real done", "LateUpdate"));
    // Another 5 s of real time must not bring the scaled wait any closer to its end.
    for (int i = 0; i < 20; ++i) FrameLoop::Step(0.25f);
    Take();
    Time::SetTimeScale(1.0f);
    // The scaled wait still needs its full second: 0.75 s is not enough and the fourth frame ends
    // it.
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.25f);
    EXPECT_THAT(Take(), ::testing::Not(::testing::Contains("scaled done")));
    FrameLoop::Step(0.25f);
    EXPECT_THAT(Take(), ElementsAre("Update", "scaled done", "LateUpdate"));
}

TEST_F(Routines, RealtimeWaitEndsAfterAPauseBetweenFrames) {
    Host& h = MakeHost();
    h.StartRoutine(WaitReal(2.0f));
    FrameLoop::Step(0.5f);
    clock->Advance(3.0); // the process stood still for 3 s
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));
    // The wait follows the clock, not the sum of frame deltas. The clock reads 3.5 s, past the 2 s
    // mark, so even a zero-length frame ends it.
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "real done", "LateUpdate"));
    // A wait that is already over lets the routine go on in the same step.
    h.StartRoutine(WaitReal(0.0f));
    EXPECT_THAT(Take(), ElementsAre("real done"));
}

// Taken by value so that the coroutine owns its text; a reference to the temporary built from the
// literal would dangle after the first wait.
Routine AtEndOfFrame(std::string name) {
    co_yield WaitForEndOfFrame{};
    Mark(name + " at end");
}

// A switch asked for during the frame (pause then resume at once): both run at the end of that same frame,
// after the late step, in the order they were started.
struct Toggler : SceneComponent {
    void Update() override {
        StartRoutine(AtEndOfFrame("pause"));
        StartRoutine(AtEndOfFrame("resume"));
        Mark("Update");
    }
    void LateUpdate() override { Mark("LateUpdate"); }
};

TEST_F(Routines, EndOfFrameWaitsRunAtTheEndOfTheFrameTheyAreAskedInAndInStartOrder) {
    SceneObject::Create("t")->AddComponent<Toggler>();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate", "pause at end", "resume at end"));
    // Outside a frame (at boot, or between frames) the wait ends with the next frame.
    Host& h = MakeHost();
    Take();
    h.StartRoutine(AtEndOfFrame("outside"));
    EXPECT_THAT(Take(), IsEmpty());
    FrameLoop::Step(0.0f);
    // "outside" comes first because it was started before the frame, ahead of the two the toggler
    // starts during it. The doubled entries come from the toggler and the host.
    EXPECT_THAT(Take(), ElementsAre("Update", "Update", "LateUpdate", "LateUpdate", "outside at end", "pause at end",
                                    "resume at end"));
}

// Keeps only the pointer, so the caller's wait object must outlive the routine.
Routine WaitCustom(CustomYieldInstruction* wait) {
    co_yield wait;
    Mark("custom done");
}
// Shares ownership instead, so the wait lives at least as long as the routine that needs it.
Routine WaitShared(std::shared_ptr<CustomYieldInstruction> wait) {
    co_yield wait;
    Mark("shared done");
}

TEST_F(Routines, CustomWaitsAreAskedAtTheYieldAndThenOncePerFrame) {
    Host& h = MakeHost();
    CountingWait wait(2); // waiting at the yield and at the next advance, done at the one after
    h.StartRoutine(WaitCustom(&wait));
    EXPECT_EQ(wait.asked, 1);
    FrameLoop::Step(0.0f);
    EXPECT_EQ(wait.asked, 2);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));
    FrameLoop::Step(0.0f);
    EXPECT_EQ(wait.asked, 3);
    EXPECT_THAT(Take(), ElementsAre("Update", "custom done", "LateUpdate"));

    auto shared = std::make_shared<CountingWait>(1);
    h.StartRoutine(WaitShared(shared));
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "shared done", "LateUpdate"));
    // Only the test's own pointer is left, so a finished routine holds on neither to its parameter
    // nor to the yielded copy.
    EXPECT_EQ(shared.use_count(), 1); // the routine let go of it

    // Answers false when first asked, at the yield, so the routine ends inside StartRoutine
    // without any frame.
    CountingWait done(0);
    h.StartRoutine(WaitCustom(&done));
    EXPECT_THAT(Take(), ElementsAre("custom done"));
}

// Holds the flag by reference so that the routine sees the test change it; the flag must outlive
// the routine. One form waits until the flag is true, the other while it is not, so both end on
// the same change.
Routine WaitFlag(const bool& flag, bool until) {
    if (until)
        co_yield WaitUntil{[&flag] { return flag; }};
    else
        co_yield WaitWhile{[&flag] { return !flag; }};
    Mark(until ? "until done" : "while done");
}

TEST_F(Routines, WaitUntilAndWhileFollowTheirCondition) {
    Host& h = MakeHost();
    bool flag = false;
    h.StartRoutine(WaitFlag(flag, true));
    h.StartRoutine(WaitFlag(flag, false));
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));
    flag = true;
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "until done", "while done", "LateUpdate"));
}

Routine Child(int frames) {
    Mark("child start");
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    Mark("child end");
}
Routine Parent(int frames) {
    Mark("parent start");
    co_yield Child(frames);
    Mark("parent resumed");
    Routine again = Child(0); // ends in its first step: no wait at all
    co_yield again;
    Mark("parent end");
}

TEST_F(Routines, NestedRoutineResumesItsParentWhenItEnds) {
    Host& h = MakeHost();
    // Child(2) starts at once and yields again in the first frame, which therefore logs nothing of
    // it. In the second frame it ends, the parent resumes in that same step, and the second child
    // runs through without a wait.
    h.StartRoutine(Parent(2));
    EXPECT_THAT(Take(), ElementsAre("parent start", "child start"));
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "child end", "parent resumed", "child start", "child end", "parent end",
                                    "LateUpdate"));
}

Routine Forever(const char* name) {
    for (;;) {
        Mark(name);
        co_yield nullptr;
    }
}

TEST_F(Routines, StoppedByRoutineHandleAllAndHostDisable) {
    Host& h = MakeHost();
    // Kept as a Routine to stop it by that, while "b" is stopped through its handle.
    Routine a = Forever("a");
    h.StartRoutine(a);
    RoutineHandle b = h.StartRoutine(Forever("b"));
    h.StartRoutine(Forever("c"));
    Take();
    h.StopRoutine(a);
    h.StopRoutine(b);
    EXPECT_FALSE(a.IsRunning());
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "c", "LateUpdate"));
    h.StopAllRoutines();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));

    // Another host's routine is not stopped by this host.
    auto* other = SceneObject::Create("other")->AddComponent<SceneComponent>();
    Routine foreign = Forever("foreign");
    other->StartRoutine(foreign);
    h.StopRoutine(foreign);
    EXPECT_TRUE(foreign.IsRunning());

    h.StartRoutine(Forever("d"));
    // Disabling the host ends its routines, and enabling it again does not bring them back.
    h.SetEnabled(false);
    h.SetEnabled(true);
    // Deactivating the whole object has the same effect on the routines of its components.
    other->sceneObject().SetActive(false);
    EXPECT_FALSE(foreign.IsRunning());
    Take();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));
    EXPECT_EQ(h.runningRoutineCount(), 0u);
}

TEST_F(Routines, StoppedWhenTheHostIsDestroyed) {
    Host& h = MakeHost();
    Routine r = Forever("r");
    h.StartRoutine(r);
    // Takes effect at the end of the next frame. After that `h` refers to a released component and
    // must not be used; `r` is the test's own and can still be asked.
    Object::Destroy(&h.sceneObject());
    FrameLoop::Step(0.0f);
    EXPECT_FALSE(r.IsRunning());
    Take();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Routines, CannotStartOnAnInactiveHostOrTwice) {
    LogCapture log;
    Host& h = MakeHost();
    Routine r = Ticks(1);
    h.StartRoutine(r);
    // A routine runs once and under one host, so starting it again throws, as does starting an
    // empty one.
    EXPECT_THROW(h.StartRoutine(r), InvalidOperationException);
    EXPECT_THROW(h.StartRoutine(Routine{}), ArgumentNullException);
    h.sceneObject().SetActive(false);
    Take();
    // An inactive host is no exception but an error in the log: the handle comes back null and the
    // body does not run, or "tick 0" would be in the list.
    RoutineHandle none = h.StartRoutine(Ticks(1));
    EXPECT_TRUE(none.IsNull());
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

Routine Failing() {
    Mark("before");
    // Puts the failure into a later frame, so it is the frame loop that meets the exception and
    // not the caller of StartRoutine.
    co_yield nullptr;
    throw InvalidOperationException("routine failed");
}

TEST_F(Routines, FailureIsLoggedWithTheHostAndEndsOnlyThatRoutine) {
    LogCapture log;
    Host& h = MakeHost();
    RoutineHandle bad = h.StartRoutine(Failing());
    h.StartRoutine(Ticks(3));
    Take();
    FrameLoop::Step(0.0f);
    // The other routine still advances in the very step in which the first one failed.
    EXPECT_THAT(Take(), ElementsAre("Update", "tick 1", "LateUpdate"));
    EXPECT_FALSE(bad.IsRunning());
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_EQ(log.Entries().back().message, "routine failed");
    EXPECT_EQ(log.Entries().back().contextName, "host");
}

Routine StopsItself(SceneComponent& host) {
    Mark("self 1");
    co_yield nullptr;
    // Removes the routine that is running at this moment, so the body must be allowed to reach its
    // next wait before it is dropped.
    host.StopAllRoutines();
    Mark("self after stop"); // runs: the step goes on until its next wait
    co_yield nullptr;
    Mark("never");
}

TEST_F(Routines, RoutineMayStopItselfAndStepsOfOtherKindsResumeAtTheirPoint) {
    Host& h = MakeHost();
    h.StartRoutine(StopsItself(h));
    FrameLoop::Step(0.0f);
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("self 1", "Update", "self after stop", "LateUpdate", "Update", "LateUpdate"));
}

Routine FixedTwice() {
    co_yield WaitForFixedUpdate{};
    // The count already includes the step in progress, so the first wait reads 1 and not 0.
    Mark("fixed 1 at " + std::to_string(FrameLoop::physicsStepsThisFrame()));
    co_yield WaitForFixedUpdate{};
    Mark("fixed 2 at " + std::to_string(FrameLoop::physicsStepsThisFrame()));
}

TEST_F(Routines, FixedUpdateWaitEndsAtTheEndOfEachPhysicsStep) {
    Host& h = MakeHost();
    h.StartRoutine(FixedTwice());
    FrameLoop::Step(0.01f); // no physics step yet
    EXPECT_THAT(Take(), ElementsAre("Update", "LateUpdate"));
    FrameLoop::Step(0.05f); // 0.06 gathered: three steps
    // Each wait uses up one physics step, so the second ends in step 2 and the third step finds
    // nothing waiting.
    EXPECT_THAT(Take(), ElementsAre("fixed 1 at 1", "fixed 2 at 2", "Update", "LateUpdate"));
}

} // namespace

} // namespace RoutineTests
