/*
 * Tests the host that runs routines, delayed calls and a per-frame callback list. Routines and
 * callbacks leave text marks, the tests step the frame loop by hand, and Take returns the marks
 * left since it was last called, so each expectation covers just the frames before it. Boot
 * creates the host, and what happens before that call is tested apart from what happens after it.
 * The timed tests compare engine real time, with one frame as tolerance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "TimingFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace CoroutineStarterTests {

using namespace Engine;
using namespace TimingTest;
using Verrin::Common::CoroutineStarter;
using Verrin::Common::VerrinTime;
using ::testing::ElementsAre;

namespace {

class CoroutineStarterTest : public TimingFixture {};

// The body runs only once the routine is started, so building one leaves no mark. Each co_yield
// nullptr gives up the rest of the frame, and with a count of 0 only the "started" mark appears.
Routine Ticks(std::string name, int count) {
    Mark(name + " started");
    for (int i = 0; i < count; ++i) {
        co_yield nullptr;
        Mark(name + " tick");
    }
}

void Called() { Mark("called"); }

TEST_F(CoroutineStarterTest, RoutinesStartedBeforeTheHostWaitAndStartOldestFirst) {
    Routine stopped = Ticks("c", 0);
    // Without a host there is nothing to run the routine yet, so the caller gets a null handle and
    // the routine is queued.
    EXPECT_TRUE(CoroutineStarter::Start(Ticks("a", 1)).IsNull());
    EXPECT_TRUE(CoroutineStarter::Start(Ticks("b", 1)).IsNull());
    EXPECT_TRUE(CoroutineStarter::Start(stopped).IsNull());
    CoroutineStarter::Stop(stopped); // does not take it out of the queue
    EXPECT_THAT(Take(), ElementsAre());
    EXPECT_FALSE(CoroutineStarter::IsInitialized());
    EXPECT_THROW(CoroutineStarter::Start(Routine()), ArgumentNullException);

    Boot();
    EXPECT_THAT(Take(), ElementsAre("a started", "b started", "c started"));
    FrameLoop::Step(0.1f);
    // The "c" routine has a count of 0 and already ended at its start, so it adds no tick.
    EXPECT_THAT(Take(), ElementsAre("a tick", "b tick"));

    // Once the host exists a routine starts at once and gets a handle.
    RoutineHandle handle = CoroutineStarter::Start(Ticks("d", 3));
    EXPECT_TRUE(handle.IsRunning());
    CoroutineStarter::Stop(handle);
    // A whole frame passes after the stop, so a routine that was still alive would add "d tick"
    // here.
    FrameLoop::Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("d started"));
}

TEST_F(CoroutineStarterTest, InvokeBeforeTheHostNeverRuns) {
    CoroutineStarter::Invoke(Action::From(&Called), 0.0f, false);
    CoroutineStarter::Invoke(Action::From(&Called), 0.0f, true);
    // Unlike a queued routine, a call requested before this point is lost. With a delay of 0, five
    // frames would be ample for it to show up.
    Boot();
    Frames(5, 0.1f);
    EXPECT_THAT(Take(), ElementsAre());
}

// Steps frames of `delta` until "called" appears; the engine's real time then, or -1.
double RealTimeWhenCalled(float delta, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        FrameLoop::Step(delta);
        // Take empties the marks, so each frame is judged by itself, and the result is exact only
        // to one frame of `delta`.
        if (!Take().empty()) return Time::realtimeSinceStartupAsDouble();
    }
    return -1.0;
}

TEST_F(CoroutineStarterTest, RealtimeInvokeWaitsPauseFreeSeconds) {
    Boot();
    FrameLoop::Step(0.1f);
    const double start = Time::realtimeSinceStartupAsDouble();
    CoroutineStarter::Invoke(Action::From(&Called), 2.0f, true);
    // These two frames use up 0.2 s of the 2 s wait, which leaves 1.8 s for after the pause: 0.2 +
    // 3.1 + 1.8 = 5.1.
    FrameLoop::Step(0.1f);
    FrameLoop::Step(0.1f);
    VerrinTime::SetPause(true); // as the pause manager does at the end of a frame
    clock->Advance(3.0); // three seconds between frames
    FrameLoop::Step(0.1f);
    VerrinTime::SetPause(false);
    // The 3.1 s frame counted nothing: 2 s of pause-free time plus the 3.1 s.
    EXPECT_NEAR(RealTimeWhenCalled(0.1f, 100) - start, 5.1, 0.1 + 1e-6);
}

TEST_F(CoroutineStarterTest, ScaledInvokeWaitsScaledSeconds) {
    Boot();
    Time::SetTimeScale(0.5f);
    const double start = Time::realtimeSinceStartupAsDouble();
    CoroutineStarter::Invoke(Action::From(&Called), 2.0f, false);
    // At half speed 2 scaled seconds take 4 real ones; an unscaled wait would end near 2.
    EXPECT_NEAR(RealTimeWhenCalled(0.1f, 100) - start, 4.0, 0.1 + 1e-6);
}

TEST_F(CoroutineStarterTest, ADestroyedHostIsRemadeByTheNextStartAndSurvivesSceneLoads) {
    SceneManager::RegisterScene("Other", [](Scene&) {});
    Boot();
    CoroutineStarter* first = CoroutineStarter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sceneObject().survivesSceneLoads());
    RoutineHandle old = CoroutineStarter::Start(Ticks("old", 100));
    // Destroying the host ends the routines it was running, which the old handle reports at once.
    Object::DestroyImmediate(&first->sceneObject());
    EXPECT_FALSE(old.IsRunning());
    // Asking for the instance does not bring the host back; only the next Start does.
    EXPECT_EQ(CoroutineStarter::Instance(), nullptr);
    EXPECT_EQ(SceneObject::Find("CoroutineStarter"), nullptr);
    CoroutineStarter::Stop(old); // nothing to stop on a destroyed host

    RoutineHandle next = CoroutineStarter::Start(Ticks("new", 100));
    CoroutineStarter* second = CoroutineStarter::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SceneObject::Find("CoroutineStarter"), &second->sceneObject());
    EXPECT_TRUE(next.IsRunning());
    // Drops the "started" marks, so that the check after the scene load sees ticks alone.
    Take();

    SceneManager::LoadScene("Other");
    FrameLoop::Step(0.1f);
    FrameLoop::Step(0.1f);
    // One tick for each of the two frames shows that the routine went on through the load.
    EXPECT_THAT(Take(), ElementsAre("new tick", "new tick"));
    EXPECT_EQ(CoroutineStarter::Instance(), second);
}

void First() { Mark("first"); }
void Second() { Mark("second"); }
void Third() { Mark("third"); }
void Throws() { throw std::runtime_error("subscriber failed"); }
// Edits the list while it is being raised: one later subscriber is taken out and a new one is put
// in.
void Rewire() {
    Mark("rewire");
    CoroutineStarter::OnUpdate().Remove(Action::From(&Second));
    CoroutineStarter::OnUpdate().Add(Action::From(&Third));
}

TEST_F(CoroutineStarterTest, OnUpdateRaisesOverTheListAsItWasAndIsNotGuarded) {
    Boot();
    auto& onUpdate = CoroutineStarter::OnUpdate();
    onUpdate.Add(Action::From(&Rewire));
    onUpdate.Add(Action::From(&Second));
    FrameLoop::Step(0.1f);
    // The removed subscriber still runs in this frame and the added one does not, since the raise
    // goes over the list as it stood at its start. Both edits show in the next frame.
    EXPECT_THAT(Take(), ElementsAre("rewire", "second"));
    onUpdate.Remove(Action::From(&Rewire));
    FrameLoop::Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("third"));

    // A subscriber that throws ends that frame's raising; the error reaches the log.
    LogCapture log;
    onUpdate.Clear();
    onUpdate.Add(Action::From(&First));
    onUpdate.Add(Action::From(&Throws));
    onUpdate.Add(Action::From(&Second));
    // The subscribers run in the order they were added, so the throw in the middle lets "first"
    // through and cuts off "second".
    FrameLoop::Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("first"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "subscriber failed"));
}

} // namespace

} // namespace CoroutineStarterTests
