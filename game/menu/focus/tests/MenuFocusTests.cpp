/*
 * Checks both focus helpers against a real document, panel and input system, with only the
 * last-used device faked. FocusTest builds a view holding a plain button and a marked one;
 * ScrollTest extends it with a gamepad, a project-wide stick action and a tall scroll view. Each
 * scroll test starts from an offset of 1000 and compares the offset after a number of frames or a
 * wheel event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/UIDocument.h"
#include "game/desktop/types/testing/TestLastUsedInputDevice.h"
#include "game/menu/focus/InitialFocusHandler.h"
#include "game/menu/focus/ScrollViewHandler.h"

namespace MenuFocusTests {

using Engine::UIElements::Button;
using Engine::UIElements::ScrollView;
using Engine::UIElements::VisualElement;
using Engine::UIElements::WheelEvent;
using namespace Verrin::Menu;

namespace {

using FakeDevice = Verrin::WildWeave::Testing::TestLastUsedInputDevice;

// The plain button comes before the marked one, so a handler that merely took the first button
// would fail these tests.
class FocusTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        document = Engine::SceneObject::Create("Menu")->AddComponent<Engine::UIElements::UIDocument>();
        view = std::make_shared<VisualElement>("View");
        document->rootVisualElement()->Add(view);
        first = AddButton(*view, "first");
        target = AddButton(*view, "target");
        target->AddToClassList(InitialFocusHandler::InitialFocusClass);
    }
    static std::shared_ptr<Button> AddButton(VisualElement& under, const char* name) {
        auto button = std::make_shared<Button>();
        button->SetName(name);
        under.Add(button);
        return button;
    }
    VisualElement* Focused() const { return document->panel()->focusController().focusedElement(); }

    // A raw pointer, since the component belongs to the scene object it was added to.
    Engine::UIElements::UIDocument* document = nullptr;
    std::shared_ptr<VisualElement> view;
    std::shared_ptr<Button> first, target;
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
};

} // namespace

TEST_F(FocusTest, AShownViewFocusesItsInitialElementOnlyForAGamepad) {
    // In the last case the device does report a gamepad but the handler is not given it, so the
    // missing service alone must prevent the focus.
    struct Case {
        const char* name;
        bool service;
        bool gamepad;
        bool focused;
    } const cases[] = {
        {"gamepad", true, true, true},
        {"mouse", true, false, false},
        {"no device service", false, true, false},
    };
    for (const Case& c : cases) {
        // The gamepad case leaves the target focused, which would spoil the cases after it.
        document->panel()->focusController().SwitchFocus(nullptr);
        device->gamepad = c.gamepad;
        InitialFocusHandler handler(c.service ? device : nullptr);
        handler.Initialize();
        handler.SetCurrentView(view.get());
        // The target is expected in every case, because it is recorded whether or not it may be
        // focused.
        EXPECT_EQ(handler.CurrentTarget(), target.get()) << c.name;
        EXPECT_EQ(Focused() == target.get(), c.focused) << c.name;
        handler.Dispose();
    }
}

TEST_F(FocusTest, AViewWithoutATargetLeavesTheFocusWhereItWas) {
    device->gamepad = true;
    InitialFocusHandler handler(device);
    handler.Initialize();
    handler.SetCurrentView(view.get());
    // Moves the focus off the target that SetCurrentView has just focused, so that any later pull
    // back to it would show.
    first->Focus();
    auto bare = std::make_shared<VisualElement>("Bare");
    document->rootVisualElement()->Add(bare);
    handler.SetCurrentView(bare.get());
    // The earlier view's target must be forgotten, not kept as a fallback.
    EXPECT_EQ(handler.CurrentTarget(), nullptr);
    EXPECT_EQ(Focused(), first.get());
    handler.SetCurrentView(nullptr);
    EXPECT_EQ(Focused(), first.get());
}

// Picking up the gamepad focuses the target, but never takes focus from where the player put it.
TEST_F(FocusTest, SwitchingToAGamepadFocusesTheTargetOnlyWhenNothingHasFocus) {
    InitialFocusHandler handler(device);
    handler.Initialize();
    handler.SetCurrentView(view.get());
    // Nothing has focus although the target is known, so the fake device must start as something
    // other than a gamepad.
    EXPECT_EQ(Focused(), nullptr);
    device->Use(true);
    EXPECT_EQ(Focused(), target.get());

    first->Focus();
    // Leaving the gamepad and coming back makes a real change of device while another element
    // holds the focus.
    device->Use(false);
    device->Use(true);
    EXPECT_EQ(Focused(), first.get());

    handler.Dispose();
    // Focus is cleared because with an element still focused the handler would hold back anyway,
    // and the check below would prove nothing.
    document->panel()->focusController().SwitchFocus(nullptr);
    device->Use(true);
    EXPECT_EQ(Focused(), nullptr) << "a disposed handler no longer listens";
}

namespace {

// The shared_ptr to the actions matters: the handler keeps them only weakly, so the fixture holds
// them for the length of the test.
class ScrollTest : public FocusTest {
protected:
    void SetUp() override {
        // The base has to run first, since it makes the view that the scroll view is added to.
        FocusTest::SetUp();
        Engine::InputSystem::EnsureInstalled();
        pad = &Engine::InputSystem::AddDevice<Engine::Gamepad>();
        actions = std::make_shared<Engine::InputActionAsset>();
        actions->AddActionMap(ScrollViewHandler::UiMap)
            .AddAction(ScrollViewHandler::ScrollStickAction, Engine::InputActionType::Value)
            .AddBinding("<Gamepad>/rightStick");
        actions->Enable();
        // Must precede the construction of a handler, which takes the project-wide actions once,
        // in its constructor.
        Engine::InputSystem::SetActions(actions);
        scroll = std::make_shared<ScrollView>();
        auto content = std::make_shared<VisualElement>("Long text");
        content->style().height = 5000.0f;
        scroll->Add(content);
        scroll->contentContainer()->style().height = 5000.0f;
        view->Add(scroll);
        Frames(1);
        // Starting at 1000 inside 5000 of content leaves room both ways; the tests go down to 200
        // and up to 1030.
        scroll->SetScrollOffset({0.0f, 1000.0f});
    }
    float Offset() const { return scroll->scrollOffset().y; }

    Engine::Gamepad* pad = nullptr;
    std::shared_ptr<Engine::InputActionAsset> actions;
    std::shared_ptr<ScrollView> scroll;
};

} // namespace

TEST_F(ScrollTest, TheStickScrollsAtItsSpeedInUnscaledTimeOutsideTheDeadZone) {
    ScrollViewHandler handler(view, scroll);
    handler.Enable();
    // The game is paused: scaled time stands still, the menu scrolls on.
    Engine::Time::SetTimeScale(0.0f);
    // A length of 0.09 is 0.0081 squared, just under the threshold of 0.01.
    pad->SetStick(Engine::GamepadStick::Right, {0.0f, 0.09f});
    Frames(50);
    EXPECT_FLOAT_EQ(Offset(), 1000.0f) << "inside the dead zone";

    pad->SetStick(Engine::GamepadStick::Right, {0.0f, 1.0f});
    // Fifty frames make one second, so each is 0.02 seconds and moves the offset by 16 at full
    // deflection.
    Frames(50);
    EXPECT_NEAR(Offset(), 200.0f, 0.5f) << "one second of full stick up moves 800 towards the top";

    pad->SetStick(Engine::GamepadStick::Right, {0.0f, -0.5f});
    Frames(10);
    // Half deflection downwards for 10 frames, or 0.2 seconds, adds 0.5 * 800 * 0.2 = 80 to the
    // 200 reached before.
    EXPECT_NEAR(Offset(), 280.0f, 0.5f);

    pad->SetStick(Engine::GamepadStick::Right, {0.0f, 0.0f});
    Frames(10);
    EXPECT_NEAR(Offset(), 280.0f, 0.5f) << "released";

    handler.Disable();
    // The stick is pushed only after Disable, so a task still running would move the offset by
    // 160.
    pad->SetStick(Engine::GamepadStick::Right, {0.0f, 1.0f});
    Frames(10);
    EXPECT_NEAR(Offset(), 280.0f, 0.5f) << "a disabled handler does not scroll";
}

TEST_F(ScrollTest, WithoutTheProjectActionsTheStickDoesNothing) {
    Engine::InputSystem::SetActions(nullptr);
    // Dropped along with the system's setting and before the handler is made, so its weak pointer
    // has nothing to lock and Enable leaves the task paused.
    actions.reset();
    ScrollViewHandler handler(view, scroll);
    handler.Enable();
    pad->SetStick(Engine::GamepadStick::Right, {0.0f, 1.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(Offset(), 1000.0f);
}

// The wheel is taken at the sub-menu's root: the view scrolls by the wheel's delta once, and nothing
// beyond the root hears the event.
TEST_F(ScrollTest, TheWheelScrollsTheActiveViewAndStopsThere) {
    int heardAbove = 0;
    // Listens on the parent of the handler's root, where an event that was not stopped would
    // arrive on its way back up.
    document->rootVisualElement()->RegisterCallback(
        Engine::Delegate<void(WheelEvent&)>::FromLambda(&heardAbove, [&heardAbove](WheelEvent&) { ++heardAbove; }));
    ScrollViewHandler handler(view, scroll);
    WheelEvent wheel;
    // The sideways part is there to show that it is ignored: only the 30 may reach the offset.
    wheel.delta = {7.0f, 30.0f};
    // Sent from inside the content, so the event passes the handler's root before it gets to the
    // scroll view.
    scroll->contentContainer()->ElementAt(0)->SendEvent(wheel);
    EXPECT_FLOAT_EQ(Offset(), 1030.0f);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().x, 0.0f);
    EXPECT_TRUE(wheel.isPropagationStopped());
    EXPECT_EQ(heardAbove, 0);
}

TEST_F(ScrollTest, TheActiveViewsScrollBarsTakeNoFocus) {
    auto other = std::make_shared<ScrollView>(Engine::UIElements::ScrollViewMode::VerticalAndHorizontal);
    view->Add(other);
    ScrollViewHandler handler(view, scroll);
    handler.ChangeActiveScrollView(other);
    EXPECT_EQ(handler.ActiveScrollView(), other.get());
    // The first view was treated by the constructor and the other by the change; the first must
    // stay unfocusable after it stops being active.
    for (ScrollView* s : {scroll.get(), other.get()})
        for (Engine::UIElements::Scroller* scroller : {&s->verticalScroller(), &s->horizontalScroller()})
            for (VisualElement* e : {static_cast<VisualElement*>(scroller), static_cast<VisualElement*>(&scroller->lowButton()),
                                     static_cast<VisualElement*>(&scroller->highButton()),
                                     static_cast<VisualElement*>(&scroller->slider()), scroller->slider().Q("dragger")}) {
                // The handler tolerates a missing part, so the test insists that each exists;
                // otherwise a failed dragger query would go unnoticed.
                ASSERT_NE(e, nullptr);
                EXPECT_FALSE(e->focusable());
                EXPECT_EQ(e->tabIndex(), -1);
            }
}

// The view keeps the handler's task; once the handler is gone the task must not reach it.
TEST_F(ScrollTest, AViewOutlivingItsHandlerIsLeftAlone) {
    {
        ScrollViewHandler handler(view, scroll);
        // The task is running when the block ends, so the destructor has to pause it as well as
        // clear the shared cell.
        handler.Enable();
    }
    pad->SetStick(Engine::GamepadStick::Right, {0.0f, 1.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(Offset(), 1000.0f);
    WheelEvent wheel;
    wheel.delta = {0.0f, 30.0f};
    scroll->contentContainer()->ElementAt(0)->SendEvent(wheel);
    EXPECT_FLOAT_EQ(Offset(), 1030.0f) << "the view's own wheel handling is back";
}

} // namespace MenuFocusTests
