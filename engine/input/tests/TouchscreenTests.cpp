/*
 * Checks how queued touch states become per-frame touches, changes and action values. A test
 * queues states on a touchscreen, steps one frame through the fixture, then reads what the update
 * made of them. Nothing is applied between QueueState and the frame, so the checks after a Frame
 * call see the whole batch queued since the frame before. The last test goes one layer up and
 * reads the same touches through bound actions, using a device type derived from the engine's
 * touchscreen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// The engine state used here is global, so it is reset both before and after each test; otherwise
// a device or a touch in progress could leak into the next one.
class TouchscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        InputSystem::Reset();
        Log::SetEchoToStderr(false);
        // Installed after the resets. Touch times are compared with the engine's unscaled time, so
        // the clock must not follow real time.
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override {
        InputSystem::Reset();
        Application::Reset();
    }
    // One step of 0.02 seconds; this is the point at which queued states are applied.
    static void Frame() { FrameLoop::Step(0.02f); }
    // The delta is taken as given, not worked out from positions, so a test that moves a touch has
    // to pass a delta that matches. Leaving out the last two arguments gives a zero delta and a
    // start time of 0.
    static TouchState State(int32_t id, TouchPhase phase, Vector2 position, Vector2 delta = {}, double start = 0.0) {
        TouchState s;
        s.touchId = id;
        s.phase = phase;
        s.position = position;
        s.delta = delta;
        s.startTime = start;
        return s;
    }
    // Reduces touches to their phases in the same order, so one vector comparison covers both the
    // count and the order.
    static std::vector<TouchPhase> Phases(const std::vector<Touch>& touches) {
        std::vector<TouchPhase> out;
        for (const Touch& t : touches) out.push_back(t.phase);
        return out;
    }
};

// A game's own device type, as a headset menu feeds touches from finger rays.
class SimulatedTouchscreen final : public Touchscreen {
public:
    // The device's name comes from this string, and lookups by layout find the device under it as
    // well as under the base layout.
    const char* layout() const noexcept override { return "SimulatedTouchscreen"; }
};

using P = TouchPhase;

// Follows touch 3 through its life: begun and moved in one frame, still in the next, ended in the
// third and gone in the fourth.
TEST_F(TouchscreenTest, QueuedStatesLatchAtTheUpdateAndTheirPhasesFollowInOrder) {
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    screen.QueueState(State(3, P::Began, {10, 20}, {}, 1.5));
    screen.QueueState(State(3, P::Moved, {15, 20}, {5, 0}, 1.5));
    screen.QueueState(State(3, P::Moved, {15, 26}, {0, 6}, 1.5));
    EXPECT_TRUE(screen.touches().empty()); // not before the update

    Frame();
    EXPECT_EQ(Phases(screen.changesThisFrame()), (std::vector<P>{P::Began, P::Moved, P::Moved}));
    // Each change keeps its own state's position and delta, while touches() holds one merged entry
    // per touch.
    EXPECT_EQ(screen.changesThisFrame()[0].position, Vector2(10, 20));
    EXPECT_EQ(screen.changesThisFrame()[1].delta, Vector2(5, 0));
    ASSERT_EQ(screen.touches().size(), 1u);
    const Touch& touch = screen.touches()[0];
    EXPECT_EQ(touch.touchId, 3);
    EXPECT_EQ(touch.phase, P::Moved);
    EXPECT_EQ(touch.position, Vector2(15, 26));
    // (0, 0) + (5, 0) + (0, 6) gives (5, 6), which is also the way from the start (10, 20) to the
    // final (15, 26).
    EXPECT_EQ(touch.delta, Vector2(5, 6)); // the frame's states add up
    EXPECT_EQ(touch.startPosition, Vector2(10, 20));
    EXPECT_EQ(touch.startTime, 1.5);
    // The start time is the one carried by the states, but the time of the last change is the
    // engine's time at the update.
    EXPECT_EQ(touch.time, Time::unscaledTimeAsDouble());
    ASSERT_NE(screen.primaryTouch(), nullptr);
    EXPECT_EQ(screen.primaryTouch()->touchId, 3);

    Frame(); // no news: it stands still
    EXPECT_TRUE(screen.changesThisFrame().empty());
    ASSERT_EQ(screen.touches().size(), 1u);
    // A touch without new states stays listed, with its phase changed to Stationary and its delta
    // cleared, so old movement is not counted twice.
    EXPECT_EQ(screen.touches()[0].phase, P::Stationary);
    EXPECT_EQ(screen.touches()[0].delta, Vector2());

    screen.QueueState(State(3, P::Ended, {15, 26}, {}, 1.5));
    Frame();
    EXPECT_EQ(Phases(screen.changesThisFrame()), (std::vector<P>{P::Ended}));
    ASSERT_NE(screen.primaryTouch(), nullptr); // readable for the frame it ended in
    EXPECT_EQ(screen.primaryTouch()->phase, P::Ended);

    // The ended touch is removed by the update after the one that reported its end.
    Frame();
    EXPECT_TRUE(screen.touches().empty());
    EXPECT_EQ(screen.primaryTouch(), nullptr);
}

// Misfit states are dropped without an error when applied; malformed ones, at the end of the test,
// throw as soon as they are queued.
TEST_F(TouchscreenTest, StatesThatDoNotFitATouchsLifeAreDropped) {
    struct Case {
        const char* name;
        std::vector<TouchState> states;
        std::vector<P> applied;
    };
    // Each row gives the states queued in one frame and the phases expected to survive. A dropped
    // state leaves no trace in the changes.
    const Case cases[] = {
        {"a move of a touch that never began", {State(1, P::Moved, {1, 1})}, {}},
        {"an end of a touch that never began", {State(1, P::Ended, {1, 1}), State(1, P::Canceled, {1, 1})}, {}},
        {"a second begin of a touch in progress", {State(1, P::Began, {1, 1}), State(1, P::Began, {9, 9})}, {P::Began}},
        {"a move after the end", {State(1, P::Began, {1, 1}), State(1, P::Canceled, {1, 1}), State(1, P::Moved, {2, 2})},
         {P::Began, P::Canceled}},
        {"the same id again once ended", {State(1, P::Began, {1, 1}), State(1, P::Ended, {1, 1}), State(1, P::Began, {5, 5})},
         {P::Began, P::Ended, P::Began}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row uses id 1, and the third leaves that touch in progress. On the same screen the
        // next row's Began would then be dropped as a second begin.
        InputSystem::Reset();
        Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
        for (const TouchState& s : c.states) screen.QueueState(s);
        Frame();
        EXPECT_EQ(Phases(screen.changesThisFrame()), c.applied);
    }

    // No more than MaxTouches at once.
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    // The bound is inclusive, so this queues one begin more than fits: ids 0 to MaxTouches. The
    // last one finds no room and must not be found afterwards.
    for (int32_t id = 0; id <= static_cast<int32_t>(Touchscreen::MaxTouches); ++id) screen.QueueState(State(id, P::Began, {1, 1}));
    Frame();
    EXPECT_EQ(screen.touches().size(), Touchscreen::MaxTouches);
    EXPECT_EQ(screen.FindTouch(static_cast<int32_t>(Touchscreen::MaxTouches)), nullptr);

    TouchState bad = State(1, P::Began, {1, 1});
    bad.phase = P::None;
    EXPECT_THROW(screen.QueueState(bad), ArgumentException);
    // A value that is not finite is refused in the delta as well as in the position.
    EXPECT_THROW(screen.QueueState(State(1, P::Began, {std::nanf(""), 1})), ArgumentException);
    EXPECT_THROW(screen.QueueState(State(1, P::Moved, {1, 1}, {INFINITY, 0})), ArgumentException);
}

// Touch 1 is primary because its Began comes first in the queue, though both touches begin in the
// same frame.
TEST_F(TouchscreenTest, ThePrimaryTouchIsTheOneThatBeganWhileNoneWasAndStaysUntilItGoes) {
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    screen.QueueState(State(1, P::Began, {1, 1}));
    screen.QueueState(State(2, P::Began, {2, 2}));
    Frame();
    EXPECT_EQ(screen.primaryTouch()->touchId, 1);
    screen.QueueState(State(1, P::Ended, {1, 1}));
    Frame();
    // Touch 1 ended in this frame and still holds the primary place for it.
    EXPECT_EQ(screen.primaryTouch()->touchId, 1);
    Frame(); // touch 2 goes on but began while 1 was primary
    // The place stays empty rather than passing to touch 2; only a new Began, such as touch 3's
    // below, fills it.
    EXPECT_EQ(screen.primaryTouch(), nullptr);
    screen.QueueState(State(3, P::Began, {3, 3}));
    Frame();
    EXPECT_EQ(screen.primaryTouch()->touchId, 3);
}

TEST_F(TouchscreenTest, ActionsReadThePrimaryTouchOfAnyTouchscreenIncludingADerivedOne) {
    InputActionAsset asset;
    InputActionMap& map = asset.AddActionMap("UI");
    InputAction& point = map.AddAction("Point", InputActionType::Value).AddBinding("<Touchscreen>/primaryTouch/position");
    InputAction& press = map.AddAction("Press").AddBinding("<Touchscreen>/primaryTouch/press");
    InputAction& tap = map.AddAction("Tap").AddBinding("<Touchscreen>/press");
    InputAction& x = map.AddAction("X", InputActionType::Value).AddBinding("<Touchscreen>/position/x");
    // A control path the touchscreen does not offer is refused when the binding is added, not when
    // the map is enabled.
    EXPECT_THROW(map.AddAction("Bad").AddBinding("<Touchscreen>/primaryTouch/radius"), ArgumentException);
    map.Enable();

    // Added after the map was enabled, so the bindings have to pick up a device that arrives
    // later, and match it by its base layout.
    SimulatedTouchscreen& screen = InputSystem::AddDevice<SimulatedTouchscreen>();
    EXPECT_EQ(screen.name(), "SimulatedTouchscreen");
    EXPECT_EQ(Touchscreen::current(), &screen);
    EXPECT_EQ(InputSystem::CurrentByLayout("Touchscreen"), &screen);
    EXPECT_EQ(InputSystem::CurrentByLayout("SimulatedTouchscreen"), &screen);

    screen.QueueState(State(0, P::Began, {100, 50}));
    Frame();
    EXPECT_EQ(point.ReadVector2(), Vector2(100, 50));
    EXPECT_FLOAT_EQ(x.ReadFloat(), 100.0f);
    EXPECT_TRUE(press.IsPressed());
    EXPECT_TRUE(press.WasPressedThisFrame());
    EXPECT_TRUE(tap.IsPressed());

    screen.QueueState(State(0, P::Moved, {120, 50}, {20, 0}));
    // The move and the end land in one frame: the position read afterwards comes from the final
    // state while the press is already released.
    screen.QueueState(State(0, P::Ended, {120, 50}));
    Frame();
    EXPECT_EQ(point.ReadVector2(), Vector2(120, 50)); // the last position stays
    EXPECT_FALSE(press.IsPressed());
    EXPECT_TRUE(press.WasReleasedThisFrame());

    // Down and up within one frame still press and release in it.
    screen.QueueState(State(1, P::Began, {7, 7}));
    // At the end of the frame the touch is up, so comparing only the final states of two frames
    // would miss this tap.
    screen.QueueState(State(1, P::Ended, {7, 7}));
    Frame();
    EXPECT_TRUE(press.WasPressedThisFrame());
    EXPECT_TRUE(press.WasReleasedThisFrame());
    EXPECT_FALSE(press.IsPressed());
}

} // namespace
} // namespace Engine
