/*
 * Drives the boolean, one-axis and two-axis actions through fake bindings that read local
 * variables, so a test changes an input by assigning a variable and calling Tick. Handlers record
 * what they hear, which lets the tests check the order of notifications as well as the polled
 * state. The cases cover edges that last one tick, thresholds on both sides of the limit, what Any
 * reads, and the refusal of an empty binding.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/input-headset/OVR_InputAction_Boolean.h"
#include "packages/input-headset/OVR_InputAction_Vector1.h"
#include "packages/input-headset/OVR_InputAction_Vector2.h"

namespace Verrin::Input {
namespace {

// Short labels for the recorded calls; Head and None share the question mark.
std::string Name(InputSource s) {
    switch (s) {
    case InputSource::LeftHand: return "L";
    case InputSource::RightHand: return "R";
    case InputSource::Any: return "Any";
    default: return "?";
    }
}

TEST(OVR_InputAction_Boolean, AChangeNotifiesInItsTickAndIsADownUntilTheNext) {
    std::array<bool, 2> held{};
    std::vector<std::string> calls;
    OVR_InputAction_Boolean action([&](InputSource hand, bool prev) {
        // Records the previous state handed to the binding, which shows what the action had stored
        // before this poll.
        calls.push_back("bind " + Name(hand) + (prev ? " was held" : ""));
        return held[static_cast<std::size_t>(hand)];
    });
    std::vector<std::string> heard;
    int owner = 0;
    action.SubscribeOnChange(
        BooleanInputChangeHandler::FromLambda(&owner, [&](IInputAction_Boolean& sender, InputSource s, bool v) {
            EXPECT_EQ(&sender, &action);
            EXPECT_EQ(action.GetState(s), v); // stored before anyone hears it
            heard.push_back("change " + Name(s) + (v ? " on" : " off"));
        }));
    action.SubscribeOnDown(BooleanInputEventHandler::FromLambda(
        &owner, [&](IInputAction_Boolean&, InputSource s) { heard.push_back("down " + Name(s)); }));
    action.SubscribeOnUp(BooleanInputEventHandler::FromLambda(
        &owner, [&](IInputAction_Boolean&, InputSource s) { heard.push_back("up " + Name(s)); }));
    action.AddListenerOnDown(
        BooleanInputEventHandler::FromLambda(
            &owner, [&](IInputAction_Boolean&, InputSource s) { heard.push_back("listener down " + Name(s)); }),
        InputSource::RightHand);

    // States start as false, so a binding answering false is asked for both hands yet causes no
    // notification.
    action.Tick();
    EXPECT_TRUE(heard.empty()); // nothing held yet
    EXPECT_EQ(calls, (std::vector<std::string>{"bind L", "bind R"}));

    held[1] = true;
    calls.clear();
    action.Tick();
    // One press reaches the change handler, then the down handler, then the listener bound to the
    // right hand.
    EXPECT_EQ(heard, (std::vector<std::string>{"change R on", "down R", "listener down R"}));
    EXPECT_TRUE(action.GetDown(InputSource::RightHand));
    EXPECT_TRUE(action.GetDown(InputSource::Any));
    EXPECT_FALSE(action.GetDown(InputSource::LeftHand));
    EXPECT_TRUE(action.GetState(InputSource::Any));
    EXPECT_EQ(action.LastSource(), InputSource::RightHand);

    held[0] = true;
    heard.clear();
    calls.clear();
    action.Tick();
    // The left hand is pressed by now, but its binding still sees the state before this poll, so
    // only the right hand was held.
    EXPECT_EQ(calls, (std::vector<std::string>{"bind L", "bind R was held"}));
    EXPECT_FALSE(action.GetDown(InputSource::RightHand)); // one frame only
    EXPECT_TRUE(action.GetDown(InputSource::LeftHand));
    EXPECT_EQ(action.LastSource(), InputSource::LeftHand);

    held[1] = false;
    heard.clear();
    action.Tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"change R off", "up R"}));
    EXPECT_TRUE(action.GetUp(InputSource::RightHand));
    EXPECT_TRUE(action.GetUp(InputSource::Any));
    EXPECT_TRUE(action.GetState(InputSource::Any)); // the left hand still holds it
    EXPECT_FALSE(action.GetState(InputSource::Head));
    EXPECT_FALSE(action.GetDown(InputSource::None));

    // With no input changed, this tick copies the released state into the previous slot, which
    // ends the up.
    action.Tick();
    EXPECT_FALSE(action.GetUp(InputSource::Any));
}

TEST(OVR_InputAction_Vector1, OnlyMovesAboveTheThresholdAreChanges) {
    struct Case {
        float move;
        bool reported;
    };
    // Near 0.5 a float step is about 6e-8, so adding 5e-8 really changes the value by one step and
    // still stays under the 1e-7 limit. A smaller move could round away and prove nothing.
    for (const Case c : {Case{5e-8f, false}, Case{1e-6f, true}, Case{-1e-6f, true}}) {
        SCOPED_TRACE(c.move);
        float value = 0.5f;
        OVR_InputAction_Vector1 action(
            [&](InputSource hand, float) { return hand == InputSource::LeftHand ? value : 0.0f; });
        int changes = 0;
        int owner = 0;
        action.SubscribeOnChange(Vector1InputChangeHandler::FromLambda(
            &owner, [&](IInputAction_Vector1&, InputSource, float) { ++changes; }));
        action.Tick();
        // The first tick's move from 0 to 0.5 is itself a change, so a reported second move makes
        // two.
        ASSERT_EQ(changes, 1);
        value += c.move;
        action.Tick();
        EXPECT_EQ(changes, c.reported ? 2 : 1);
        // An unreported move must leave the old 0.5 stored, not just go unannounced.
        EXPECT_EQ(action.GetState(InputSource::LeftHand) == value, c.reported);
    }
}

TEST(OVR_InputAction_Vector1, AnyReadsTheLatestChangeOfEitherHand) {
    std::array<float, 2> values{};
    OVR_InputAction_Vector1 action([&](InputSource hand, float) { return values[static_cast<std::size_t>(hand)]; });
    values[0] = 0.3f;
    action.Tick();
    values[1] = 0.8f;
    action.Tick();
    EXPECT_FLOAT_EQ(action.GetState(InputSource::Any), 0.8f);
    EXPECT_EQ(action.LastSource(), InputSource::RightHand);
    values[0] = 0.2f;
    action.Tick();
    // Any follows the latest change, not the larger value: the right hand still reads 0.8.
    EXPECT_FLOAT_EQ(action.GetState(InputSource::Any), 0.2f);
    EXPECT_FLOAT_EQ(action.GetState(InputSource::RightHand), 0.8f);
    EXPECT_FLOAT_EQ(action.GetState(InputSource::Head), 0.0f);

    values[1] = std::numeric_limits<float>::quiet_NaN(); // a broken binding changes nothing
    action.Tick();
    EXPECT_FLOAT_EQ(action.GetState(InputSource::RightHand), 0.8f);
}

TEST(OVR_InputAction_Vector2, ChangesAreSquaredMovesAboveTheThreshold) {
    Engine::Vector2 stick;
    std::vector<InputSource> heard;
    OVR_InputAction_Vector2 action(
        [&](InputSource hand, Engine::Vector2) { return hand == InputSource::RightHand ? stick : Engine::Vector2(); });
    int owner = 0;
    // A listener registered for Any is told which hand moved.
    action.AddListenerOnChange(
        Vector2InputChangeHandler::FromLambda(
            &owner, [&](IInputAction_Vector2&, InputSource s, Engine::Vector2) { heard.push_back(s); }),
        InputSource::Any);
    // Each axis moves far more than 1e-7, so a limit applied per axis without squaring would
    // report this.
    stick = {2e-4f, 2e-4f}; // 8e-8 squared
    action.Tick();
    EXPECT_TRUE(heard.empty());
    // Counted from the stored zero. Against the previous stick value the move would be only 1e-8
    // squared, so this also shows that the rejected value was not stored.
    stick = {3e-4f, 2e-4f}; // 1.3e-7 squared
    action.Tick();
    EXPECT_EQ(heard, std::vector<InputSource>{InputSource::RightHand});
    EXPECT_EQ(action.GetState(InputSource::Any), stick);
    EXPECT_EQ(action.GetState(InputSource::LeftHand), Engine::Vector2());
}

// A null pointer makes an empty std::function. The constructors refuse it, so the error appears
// where the action is built rather than at its first Tick.
TEST(OVR_InputActions, ABindingIsRequired) {
    EXPECT_THROW(OVR_InputAction_Boolean(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(OVR_InputAction_Vector1(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(OVR_InputAction_Vector2(nullptr), Engine::ArgumentNullException);
}

} // namespace
} // namespace Verrin::Input
