/*
 * Steps the frame loop by hand with chosen deltas and checks the clocks, the number of physics
 * steps, the order of the parts of a frame and edits to the loop tree. The timing tests read the
 * static Time state and a counting component. The order tests let components, routines and plain
 * functions append to one shared log, which Take() returns and empties, so setup entries are
 * dropped before the frame of interest. Loop edits are made on a copy and count only once SetLoop
 * receives it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestSupport.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/SceneObject.h"

namespace FrameLoopTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;

namespace {

class Frames : public EngineFixture {};

struct StepCounter : SceneComponent {
    int fixed = 0;
    std::vector<float> fixedDeltas;
    std::vector<double> fixedTimes;
    // Starts true and is only ever and-ed, so a single FixedUpdate outside a fixed step leaves it
    // false for good.
    bool sawFixedFlag = true;
    void FixedUpdate() override {
        ++fixed;
        fixedDeltas.push_back(Time::deltaTime());
        fixedTimes.push_back(Time::timeAsDouble());
        sawFixedFlag = sawFixedFlag && Time::inFixedTimeStep();
    }
};

TEST_F(Frames, FixedStepsFollowTheAccumulatedScaledTime) {
    // 0.25 and its multiples are exact in binary, which allows the exact comparisons of the fixed
    // times below.
    Time::SetFixedDeltaTime(0.25f);
    // Raised because the default maximum of 1/3 s would cut the 0.625 delta short.
    Time::SetMaximumDeltaTime(1.0f);
    auto* c = SceneObject::Create("o")->AddComponent<StepCounter>();
    struct Case {
        float delta;
        int steps;
    };
    // 0.625 gives two steps and leaves 0.125; 0.125 completes a third; 0.1 is not enough for any.
    const Case cases[] = {{0.625f, 2}, {0.125f, 1}, {0.1f, 0}, {0.0f, 0}, {0.15f, 1}};
    // The component counts on across frames, so the expected total does too. The last case lives
    // on what the earlier ones left: 0.1 + 0 + 0.15 reaches 0.25 and gives the fourth step.
    int total = 0;
    for (const Case& k : cases) {
        FrameLoop::Step(k.delta);
        total += k.steps;
        EXPECT_EQ(FrameLoop::physicsStepsThisFrame(), k.steps) << "delta " << k.delta;
        EXPECT_EQ(c->fixed, total) << "delta " << k.delta;
    }
    EXPECT_DOUBLE_EQ(Time::fixedTimeAsDouble(), 1.0);
    EXPECT_FALSE(Time::inFixedTimeStep());
    // Inside a step the clocks read the step's values.
    EXPECT_TRUE(c->sawFixedFlag);
    // Each also passes on an empty list; the four times listed next rule that out.
    EXPECT_THAT(c->fixedDeltas, ::testing::Each(0.25f));
    // The first step already reads 0.25, so the fixed clock moves on before FixedUpdate is called,
    // not after.
    EXPECT_THAT(c->fixedTimes, ElementsAre(0.25, 0.5, 0.75, 1.0));
}

TEST_F(Frames, LongFrameIsClampedToTheMaximumDelta) {
    auto* c = SceneObject::Create("o")->AddComponent<StepCounter>();
    // Only the scaled clock is held to the maximum delta, here the default of 1/3 s. The unscaled
    // and real-time clocks take the full 2 s.
    FrameLoop::Step(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.0f);
    EXPECT_EQ(c->fixed, 16); // 1/3 s of 0.02 s steps
    EXPECT_FLOAT_EQ(static_cast<float>(Time::realtimeSinceStartupAsDouble()), 2.0f);

    // The clamp comes before the scale: 1.0 is cut to 0.1 and then halved to 0.05. Scaling first
    // would give 0.5, cut to 0.1.
    Time::SetMaximumDeltaTime(0.1f);
    Time::SetTimeScale(0.5f);
    FrameLoop::Step(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_EQ(FrameLoop::physicsStepsThisFrame(), 3); // 0.05 plus the 0.0133 left from the first frame
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(Frames, TimeScaleZeroStopsScaledTimeAndPhysicsButNotRealTime) {
    auto* c = SceneObject::Create("o")->AddComponent<StepCounter>();
    Time::SetTimeScale(0.0f);
    // Ten frames of 0.1 s make 1 s of real time. The sum is compared with a tolerance because 0.1
    // is not exact in binary, while the scaled clock only ever adds zero and can be compared
    // exactly.
    for (int i = 0; i < 10; ++i) FrameLoop::Step(0.1f);
    EXPECT_EQ(c->fixed, 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
    // A scale of zero is accepted above, a negative one is not. A fixed delta of zero is refused
    // as well, since steps of no length could not use up the gathered time. Step accepts a zero
    // delta, but not a negative one.
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(FrameLoop::Step(-0.1f), ArgumentOutOfRangeException);
}

TEST_F(Frames, RealTimeComesFromTheClock) {
    FrameLoop::Step(0.5f);
    clock->Advance(3.0); // a pause between frames
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 3.5);
    // Stepping by the clock: the delta is the real time since the previous frame.
    clock->Advance(0.25);
    // The previous frame ended at 0.5 and the clock now reads 3.75, so the delta is 3.25.
    FrameLoop::Step();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 3.25f);
    // From here a step no longer moves the test clock, so it stays at 3.75 although the frame
    // claims 1 s.
    clock->SetFollowFrames(false);
    FrameLoop::Step(1.0f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 3.75);
}

TEST_F(Frames, WallClockTicksNeverZero) {
    // A wall clock at zero ticks is reported as 1, so code may use 0 to mean that no time was
    // recorded.
    clock->SetUtcTicks(0);
    EXPECT_EQ(DateTime::UtcNow().Ticks(), 1);
    clock->SetUtcTicks(DateTime::FromUnixSeconds(1'700'000'000).Ticks());
    EXPECT_EQ(DateTime::UtcNow().ToUnixSeconds(), 1'700'000'000);
    Time::SetClock(nullptr); // the system clock
    // The system clock is not under the test's control, so only a lower bound can be checked.
    EXPECT_GT(DateTime::UtcNow().ToUnixSeconds(), 1'600'000'000);
    EXPECT_NE(DateTime::Now().Ticks(), 0);
}

// A frame's order, with physics plugged in and routines of every kind waiting.
struct Orderly : Recorder {
    Orderly() : Recorder("S") {}
    // Replaces the Recorder's own Start, so the log shows no "S.Start". Each routine runs up to
    // its first wait inside StartRoutine and logs nothing yet.
    void Start() override {
        StartRoutine(Wait("fixed", WaitForFixedUpdate{}));
        StartRoutine(Wait("frame", nullptr));
        StartRoutine(Wait("end", WaitForEndOfFrame{}));
    }
    // Marks only after a wait has ended, so each entry shows the point of the frame where that
    // kind of wait resumes. The coroutine keeps its own copy of `wait`, but of `name` only the
    // pointer, so callers must pass text that outlives the routine, such as a literal.
    template <class W>
    Routine Wait(const char* name, W wait) {
        for (;;) {
            co_yield wait;
            Calls().push_back(std::string("routine.") + name);
        }
    }
};

struct Doomed : SceneComponent {
    void OnDestroy() override { Mark("doomed.OnDestroy"); }
};
void StepBegin() { Mark("stepBegin"); }
void StepEnd() { Mark("stepEnd"); }
// Adding 0.5 rounds to the nearest millisecond; the cast alone would turn a value just under 20
// into 19.
void Simulate(float dt) { Calls().push_back("simulate " + std::to_string(static_cast<int>(dt * 1000 + 0.5f))); }

TEST_F(Frames, OneFrameRunsItsPartsInTheEnginesOrder) {
    FrameLoop::physicsStepBegin().Add(Action::From(&StepBegin));
    FrameLoop::physicsStepEnd().Add(Action::From(&StepEnd));
    FrameLoop::SetPhysicsSimulation(Delegate<void(float)>::From(&Simulate));
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Orderly>();
    FrameLoop::Step(0.0f); // Start: the routines begin waiting
    Take();
    // The destroy is deferred to the end of the next frame, which puts "doomed.OnDestroy" after
    // the end-of-frame routine in the order checked below.
    Object::Destroy(o->AddComponent<Doomed>());

    // Two physics steps of 0.02 s, so the whole step sequence is expected twice before the single
    // Update.
    FrameLoop::Step(0.04f);
    const std::vector<std::string> step = {"stepBegin", "S.FixedUpdate", "simulate 20", "routine.fixed", "stepEnd"};
    std::vector<std::string> expected = step;
    expected.insert(expected.end(), step.begin(), step.end());
    for (const char* rest : {"S.Update", "routine.frame", "S.LateUpdate", "routine.end", "doomed.OnDestroy"})
        expected.push_back(rest);
    EXPECT_EQ(Take(), expected);

    // Simulation can be switched off; the fixed-step callbacks still run.
    FrameLoop::SetSimulationEnabled(false);
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("stepBegin", "S.FixedUpdate", "routine.fixed", "stepEnd", "S.Update",
                                    "routine.frame", "S.LateUpdate", "routine.end"));
}

// Frame-loop tree edits ------------------------------------------------------------------------------

// Inserts a record right after the one with `marker`; false when there is none.
bool InsertAfter(FrameLoopSystem& node, const void* marker, Action callback) {
    // Searches depth first, testing each node before its children, and stops at the first match,
    // so there is at most one insertion.
    for (std::size_t i = 0; i < node.subSystems.size(); ++i) {
        // Markers are told apart by address; their names play no part in the search.
        if (node.subSystems[i].type == marker) {
            FrameLoopSystem inserted;
            inserted.updateDelegate = std::move(callback);
            // The insertion shifts the later siblings and may move the whole vector, so the
            // function returns at once instead of walking on.
            node.subSystems.insert(node.subSystems.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(inserted));
            return true;
        }
        // The callback is passed on as a copy, because the search may still need it for the next
        // sibling.
        if (InsertAfter(node.subSystems[i], marker, callback)) return true;
    }
    return false;
}

// Erases the first node with the marker, together with everything nested in it, and returns at
// once because the indices after it have shifted. Gives false when no node has the marker.
bool RemoveMarker(FrameLoopSystem& node, const void* marker) {
    for (std::size_t i = 0; i < node.subSystems.size(); ++i) {
        if (node.subSystems[i].type == marker) {
            node.subSystems.erase(node.subSystems.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (RemoveMarker(node.subSystems[i], marker)) return true;
    }
    return false;
}

void AfterUpdate() { Mark("afterUpdate"); }
void AfterFixed() { Mark("afterFixed"); }

TEST_F(Frames, InsertedSystemsRunRightAfterTheirStep) {
    SceneObject::Create("o")->AddComponent<Recorder>("S");
    FrameLoopSystem loop = FrameLoop::GetCurrentLoop();
    ASSERT_TRUE(InsertAfter(loop, &FrameLoopSteps::UpdateScript, Action::From(&AfterUpdate)));
    ASSERT_TRUE(InsertAfter(loop, &FrameLoopSteps::FixedUpdateScript, Action::From(&AfterFixed)));
    // A marker whose address is nowhere in the tree, so the search must run through all of it and
    // fail.
    static const FrameLoopMarker unknown{"Unknown"};
    EXPECT_FALSE(InsertAfter(loop, &unknown, Action::From(&AfterFixed)));
    // The copy is not the loop until it is handed back.
    FrameLoop::Step(0.0f);
    Take();
    FrameLoop::SetLoop(loop);

    // Two physics steps: the node placed beside the fixed-update step runs once in each of them,
    // the one beside Update once per frame.
    FrameLoop::Step(0.04f);
    EXPECT_THAT(Take(), ElementsAre("S.FixedUpdate", "afterFixed", "S.FixedUpdate", "afterFixed", "S.Update",
                                    "afterUpdate", "S.LateUpdate"));
    FrameLoop::Step(0.0f); // no physics step: only the per-frame insertion
    EXPECT_THAT(Take(), ElementsAre("S.Update", "afterUpdate", "S.LateUpdate"));

    EXPECT_EQ(FrameLoop::MarkerName(&FrameLoopSteps::UpdateScript), std::string("Update.Scripts"));
    // This copy still holds both insertions, so taking out the script step leaves "afterUpdate"
    // running in its old place.
    RemoveMarker(loop, &FrameLoopSteps::UpdateScript);
    FrameLoop::SetLoop(loop);
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("afterUpdate", "S.LateUpdate"));

    // Going back to the default loop drops the insertions along with the removal.
    FrameLoop::SetLoop(FrameLoop::GetDefaultLoop());
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("S.Update", "S.LateUpdate"));
}

// Replaces the loop from inside a frame and steps re-entrantly.
struct LoopMeddler : SceneComponent {
    void Update() override {
        FrameLoopSystem empty;
        FrameLoop::SetLoop(empty);
        Mark("meddled");
        // Throws, because a frame is already running. The exception ends this Update only; it is
        // logged and the pass goes on with the next component.
        FrameLoop::Step(0.0f);
    }
};

TEST_F(Frames, LoopChangedDuringAFrameTakesEffectNextFrameAndReentrantStepFails) {
    LogCapture log;
    SceneObject::Create("o")->AddComponent<LoopMeddler>();
    SceneObject::Create("p")->AddComponent<Recorder>("after");
    Take();
    FrameLoop::Step(0.0f);
    // The frame finishes on the loop it began with, so "after" still gets its Update and
    // LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("after.Start", "meddled", "after.Update", "after.LateUpdate"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "inside a frame"));
    FrameLoop::Step(0.0f);
    // The empty loop is now in force, and with no steps in it no callback runs at all.
    EXPECT_THAT(Take(), ElementsAre());
}

} // namespace

} // namespace FrameLoopTests
