/*
 * Drives the touch keyboard wrapper against the engine's simulated platform keyboard, and checks
 * the null keyboard and cursor. The fixture turns each event into a string, so a test can compare
 * kind, id, text and order in one go. User actions are simulated on the platform side and become
 * events only once the test calls Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "packages/input/screen/EmptyCursor.h"
#include "packages/input/screen/EmptyOnScreenKeyboard.h"
#include "packages/input/screen/VanticTouchScreenKeyboard.h"

namespace OnScreenKeyboardTests {

using namespace Verrin::Input;

namespace {

class TouchKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // The platform keyboard is reached through static functions, so its state is put back
        // before each test and support switched on again, which one test turns off.
        Engine::TouchScreenKeyboard::Reset();
        Engine::TouchScreenKeyboard::SetSupported(true);
        keyboard.SubscribeDismissedEvent(OnScreenKeyboardEventHandler::FromLambda(
            this, [this](int32_t id) { events.push_back("dismissed " + std::to_string(id)); }));
        keyboard.SubscribeCanceledEvent(OnScreenKeyboardEventHandler::FromLambda(
            &events, [this](int32_t id) { events.push_back("canceled " + std::to_string(id)); }));
        keyboard.SubscribeSubmittedEvent(
            OnScreenKeyboardSubmittedHandler::FromLambda(this, [this](int32_t id, const std::string& text) {
                events.push_back("submitted " + std::to_string(id) + " " + text);
            }));
    }

    // The handlers capture the fixture and are not unsubscribed; the keyboard that holds them is a
    // member and goes away with it.
    VanticTouchScreenKeyboard keyboard;
    std::vector<std::string> events;
};

} // namespace

TEST_F(TouchKeyboardTest, IdsCountUpAndOnlyTheCurrentOneCloses) {
    const int32_t first = keyboard.Show("", "", {});
    const int32_t second = keyboard.Show("hello", "", {});
    // Compared with first rather than a fixed number, because the counter is not a member of the
    // keyboard and may have advanced in earlier tests.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(events.empty()); // replaced without an event
    EXPECT_EQ(Engine::TouchScreenKeyboard::current()->options().characterLimit, 256);
    // The replaced id no longer matches the current one, so the open keyboard stays up and no
    // event is raised.
    EXPECT_FALSE(keyboard.Close(first));
    EXPECT_TRUE(keyboard.Close(second));
    // The first Close reset the current id to -1, so the same id is now refused.
    EXPECT_FALSE(keyboard.Close(second));
    EXPECT_EQ(events, (std::vector<std::string>{"dismissed " + std::to_string(second)}));
}

TEST_F(TouchKeyboardTest, ANegativeIdClosesWhateverIsOpen) {
    keyboard.Show("", "", {});
    EXPECT_TRUE(keyboard.Close(-1));
    EXPECT_EQ(events, (std::vector<std::string>{"dismissed -1"}));
    keyboard.Tick(); // the closed keyboard reports nothing more
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TouchKeyboardTest, TheUsersEndIsReportedOnceAtTheTick) {
    const int32_t id = keyboard.Show("", "", {});
    Engine::TouchScreenKeyboard::current()->SimulateTyping("frog");
    // Typing does not end the session, so this tick must stay silent.
    keyboard.Tick();
    EXPECT_TRUE(events.empty());
    Engine::TouchScreenKeyboard::current()->SimulateSubmit();
    keyboard.Tick();
    // The tick before dropped the keyboard, so this one finds nothing and must not submit twice.
    keyboard.Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"submitted " + std::to_string(id) + " frog"}));

    const int32_t next = keyboard.Show("", "", {});
    Engine::TouchScreenKeyboard::current()->SimulateCancel();
    keyboard.Tick();
    EXPECT_EQ(events.back(), "canceled " + std::to_string(next));
    // A negative id passes the id check, but the cancel already released the keyboard, so there is
    // nothing to close.
    EXPECT_FALSE(keyboard.Close(-1));
}

TEST_F(TouchKeyboardTest, UnsupportedShowsNothing) {
    Engine::TouchScreenKeyboard::SetSupported(false);
    EXPECT_EQ(keyboard.Show("", "", {}), -1);
    EXPECT_FALSE(keyboard.IsSupported());
}

TEST(NullScreenServices, AnswerNotAvailable) {
    EmptyOnScreenKeyboard keyboard;
    EXPECT_EQ(keyboard.Show("x", "", {}), -1);
    EXPECT_FALSE(keyboard.Close(-1));
    EXPECT_FALSE(keyboard.IsOpen());
    EmptyCursor cursor;
    // Even a request at priority 10 with no rival is refused, and the next check shows it left no
    // trace.
    EXPECT_FALSE(cursor.WantToSetLock("menu", 10, true, false));
    EXPECT_FALSE(cursor.IsLocked());
    cursor.SetPosition({3, 4});
    EXPECT_EQ(cursor.Position().y, 4.0f);
}

} // namespace OnScreenKeyboardTests
