/*
 * Covers how a panel hands out input: keyboard-style navigation and submit go to the focused
 * element, pointer events to the element picked under the pointer. Events travel down from the
 * root to the target and back up, and a callback can stop them on the way. Focus changes raise
 * their own events, whose handlers may change the focus again. Layout has to run before positions
 * are used, because picking works on laid-out rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace FocusAndEventsTests {

using namespace Engine::UIElements;
using Engine::Delegate;

class FocusAndEventsTest : public UitkTest::PanelFixture {
protected:
    // A 3 x 3 grid of 40 x 40 buttons named "r<row>c<col>".
    void MakeGrid() {
        auto grid = Make(root(), "grid");
        for (int r = 0; r < 3; ++r) {
            auto row = Make(*grid, "row" + std::to_string(r));
            // Rows lay their buttons out sideways while the grid stacks the rows, so names match
            // places: r0c2 is the top right button.
            row->style().flexDirection = FlexDirection::Row;
            for (int c = 0; c < 3; ++c) {
                auto b = Make<Button>(*row, "r" + std::to_string(r) + "c" + std::to_string(c));
                b->style().width = 40.0f;
                b->style().height = 40.0f;
            }
        }
        // Gives the buttons their rectangles before a test starts moving the focus between them.
        panel->Layout();
    }
    // Gives "none" when nothing has the focus, so expectations can compare plain strings.
    std::string Focused() const {
        VisualElement* f = panel->focusController().focusedElement();
        return f ? f->name() : "none";
    }
};

TEST_F(FocusAndEventsTest, NavigationMovesAcrossAGridAndStopsAtItsEdges) {
    MakeGrid();
    root().Q("r1c1")->Focus();
    struct Step {
        NavigationDirection direction;
        const char* expected;
    };
    // Each step starts where the last one ended, so the order matters. Arrow directions stop at an
    // edge, while Next and Previous follow tab order and wrap between r2c2 and r0c0.
    const Step steps[] = {
        {NavigationDirection::Right, "r1c2"}, {NavigationDirection::Right, "r1c2"}, // edge: stays
        {NavigationDirection::Up, "r0c2"},    {NavigationDirection::Up, "r0c2"},
        {NavigationDirection::Left, "r0c1"},  {NavigationDirection::Left, "r0c0"},
        {NavigationDirection::Down, "r1c0"},  {NavigationDirection::Down, "r2c0"},
        {NavigationDirection::Down, "r2c0"},  {NavigationDirection::Right, "r2c1"},
        {NavigationDirection::Next, "r2c2"},  {NavigationDirection::Next, "r0c0"}, // tab order wraps
        {NavigationDirection::Previous, "r2c2"},
    };
    for (const Step& s : steps) {
        panel->NavigateMove(s.direction);
        EXPECT_EQ(Focused(), s.expected) << "after direction " << static_cast<int>(s.direction);
    }
}

TEST_F(FocusAndEventsTest, NavigationSkipsHiddenDisabledAndUntabbableElements) {
    MakeGrid();
    root().Q("r1c1")->SetDisplay(DisplayStyle::None);
    root().Q("r1c2")->SetEnabled(false);
    // A tab index of -1 takes the button out of navigation although it stays visible and enabled,
    // so moving right from r0c1 finds nothing and the focus stays.
    root().Q("r0c2")->SetTabIndex(-1);
    panel->Layout();
    root().Q("r1c0")->Focus();
    panel->NavigateMove(NavigationDirection::Right);
    // r1c1 is hidden and r1c2 disabled: nothing focusable lies to the right in the row.
    EXPECT_EQ(Focused(), "r1c0");
    root().Q("r0c1")->Focus();
    panel->NavigateMove(NavigationDirection::Right);
    EXPECT_EQ(Focused(), "r0c1");
}

TEST_F(FocusAndEventsTest, IgnoredMoveKeepsTheFocusAndAStoppedSubmitNeverReachesTheButton) {
    MakeGrid();
    // The cast holds because the grid gives this name to a Button.
    auto* b = static_cast<Button*>(root().Q("r0c0"));
    int clicks = 0;
    b->clicked += Engine::Action::FromLambda(this, [&] { ++clicks; });
    b->Focus();
    // With no callback in the way, a submit on the focused button clicks it as its default action.
    panel->NavigateSubmit();
    EXPECT_EQ(clicks, 1);

    // Stopped on the way down at the root: the button's callbacks and its default action never run.
    std::vector<std::string> seen;
    // Registered for the way down, the root's callback runs before the button hears of the event,
    // so stopping it there also withholds the click: the count stays at 1.
    root().RegisterCallback<NavigationSubmitEvent>(
        Delegate<void(NavigationSubmitEvent&)>::FromLambda(this, [&](NavigationSubmitEvent& e) {
            seen.push_back("root");
            e.StopPropagation();
        }),
        TrickleDown::TrickleDown);
    b->RegisterCallback<NavigationSubmitEvent>(
        Delegate<void(NavigationSubmitEvent&)>::FromLambda(b, [&](NavigationSubmitEvent&) { seen.push_back("button"); }));
    panel->NavigateSubmit();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"root"});

    // A move the handler ignores leaves the focus in place; one it only stops still moves it.
    auto ignore = Delegate<void(NavigationMoveEvent&)>::FromLambda(b, [this](NavigationMoveEvent& e) {
        // Stopping and ignoring are separate. Stopping ends the event's travel, and only
        // IgnoreEvent keeps the focus controller from moving the focus.
        e.StopPropagation();
        panel->focusController().IgnoreEvent(e);
    });
    b->RegisterCallback<NavigationMoveEvent>(ignore);
    panel->NavigateMove(NavigationDirection::Right);
    EXPECT_EQ(Focused(), "r0c0");
    // Unregistering takes the same delegate object that was registered, which is why it is kept in
    // a variable. True means it was found.
    EXPECT_TRUE(b->UnregisterCallback<NavigationMoveEvent>(ignore));
    b->RegisterCallback<NavigationMoveEvent>(
        Delegate<void(NavigationMoveEvent&)>::FromLambda(this, [](NavigationMoveEvent& e) { e.StopPropagation(); }));
    panel->NavigateMove(NavigationDirection::Right);
    EXPECT_EQ(Focused(), "r0c1");
}

TEST_F(FocusAndEventsTest, PropagationRunsTrickleDownTargetThenBubbleAndThrowingCallbacksAreContained) {
    auto outer = Make(root(), "outer");
    auto inner = Make<Button>(*outer, "inner");
    inner->style().width = 50.0f;
    inner->style().height = 50.0f;
    std::vector<std::string> order;
    // The tag is copied into the callback because the argument is a temporary; the order list is
    // shared by reference.
    auto add = [&](VisualElement& e, const std::string& tag, TrickleDown phase) {
        e.RegisterCallback<PointerDownEvent>(
            Delegate<void(PointerDownEvent&)>::FromLambda(&e, [&order, tag](PointerDownEvent&) { order.push_back(tag); }), phase);
    };
    add(root(), "root-down", TrickleDown::TrickleDown);
    add(*outer, "outer-down", TrickleDown::TrickleDown);
    add(*inner, "inner-bubble", TrickleDown::NoTrickleDown);
    add(*outer, "outer-up", TrickleDown::NoTrickleDown);
    add(root(), "root-up", TrickleDown::NoTrickleDown);
    // Runs on the way up, beside "outer-up". The exception is logged, and "root-up" is still
    // reached after it.
    outer->RegisterCallback<PointerDownEvent>(
        Delegate<void(PointerDownEvent&)>::FromLambda(this, [](PointerDownEvent&) { throw std::runtime_error("handler fault"); }));
    Engine::LogCapture log;
    panel->Layout();
    // The point lies inside the 50 x 50 inner button at the panel's top left corner.
    panel->PointerDownAtPanel({10, 10});
    EXPECT_EQ(order, (std::vector<std::string>{"root-down", "outer-down", "inner-bubble", "outer-up", "root-up"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "handler fault"));
    // The press focused the button.
    EXPECT_EQ(Focused(), "inner");
}

TEST_F(FocusAndEventsTest, FocusEventsComeInOrderAndABlurInFocusInEndsWithNothingFocused) {
    auto a = Make<Button>(root(), "a");
    auto b = Make<Button>(root(), "b");
    std::vector<std::string> seen;
    // Listening at the root on the way down lets one callback hear the focus events of both
    // buttons. Moving from a to b sends the focus-out of a before the focus-in of b.
    root().RegisterCallback<FocusInEvent>(Delegate<void(FocusInEvent&)>::FromLambda(this, [&](FocusInEvent& e) {
        seen.push_back("in:" + e.target()->name());
    }), TrickleDown::TrickleDown);
    root().RegisterCallback<FocusOutEvent>(Delegate<void(FocusOutEvent&)>::FromLambda(this, [&](FocusOutEvent& e) {
        seen.push_back("out:" + e.target()->name());
    }), TrickleDown::TrickleDown);
    a->Focus();
    b->Focus();
    EXPECT_EQ(seen, (std::vector<std::string>{"in:a", "out:a", "in:b"}));

    // Pointer-style focus removal: the focus-in handler blurs its target.
    b->AddToClassList("no-focus");
    // This handler removes the focus while it is still being given. The result must be no focus at
    // all, neither b nor a return to a.
    root().RegisterCallback<FocusInEvent>(Delegate<void(FocusInEvent&)>::FromLambda(b.get(), [](FocusInEvent& e) {
        if (e.target()->ClassListContains("no-focus")) e.target()->Blur();
    }), TrickleDown::TrickleDown);
    a->Focus();
    b->Focus();
    EXPECT_EQ(Focused(), "none");
}

TEST_F(FocusAndEventsTest, MouseEnterReachesEveryEnteredElementAndWheelAndClickGoToThePickedOne) {
    auto box = Make(root(), "box");
    box->style().width = 100.0f;
    box->style().height = 100.0f;
    auto button = Make<Button>(*box, "button");
    button->style().width = 20.0f;
    button->style().height = 20.0f;
    auto ignored = Make(*box, "ignored");
    ignored->style().height = 30.0f;
    ignored->SetPickingMode(PickingMode::Ignore);
    panel->Layout();
    EXPECT_EQ(panel->Pick({5, 5}), button.get());
    // The button fills the top 20 units and the ignored element the 30 below it, so y = 30 is over
    // the ignored one, and the pick falls through to the box.
    EXPECT_EQ(panel->Pick({5, 30}), box.get()); // under the ignored element
    EXPECT_EQ(panel->Pick({300, 200}), &root());

    std::vector<std::string> entered;
    root().RegisterCallback<MouseEnterEvent>(Delegate<void(MouseEnterEvent&)>::FromLambda(this, [&](MouseEnterEvent& e) {
        entered.push_back(e.target()->name());
    }), TrickleDown::TrickleDown);
    // The first move enters the root and then the box. The second enters only the button, since
    // the pointer has not left the other two, so three names are recorded in total.
    panel->PointerMoveAtPanel({50, 50});
    panel->PointerMoveAtPanel({5, 5});
    EXPECT_EQ(entered, (std::vector<std::string>{"root", "box", "button"}));

    // Screen coordinates go through the mapping (y up from the bottom by default).
    panel->PointerDown({5, 295});
    // A click needs its press and release on the same element. A screen y of 295, counted from the
    // bottom, comes out within the button's 20 units at the top.
    panel->PointerUp({5, 295});
    EXPECT_EQ(button->clickCount(), 1u);
    // A replaced mapping sends every screen position to one panel point.
    panel->panelSettings()->SetScreenToPanelSpace(Delegate<Engine::Vector2(Engine::Vector2)>::FromLambda(
        this, [](Engine::Vector2) { return Engine::Vector2(6, 6); }));
    // Screen (399, 1) would miss the button under the default mapping, but the replaced one turns
    // it into (6, 6), which is inside.
    panel->PointerDown({399, 1});
    panel->PointerUp({399, 1});
    EXPECT_EQ(button->clickCount(), 2u);
    // Press on one element, release on another: no click.
    panel->PointerDownAtPanel({5, 5});
    // The release falls on the box, outside the 20 x 20 button, so the count stays at 2.
    panel->PointerUpAtPanel({50, 50});
    EXPECT_EQ(button->clickCount(), 2u);
}

TEST_F(FocusAndEventsTest, ADelegatingElementHandsItsFocusToTheFirstFocusableInside) {
    auto row = Make(root(), "row");
    row->SetFocusable(true);
    // Focusing the row now searches its children in order. The label does not take focus and the
    // hidden button cannot, so "raise" gets it.
    row->SetDelegatesFocus(true);
    auto label = Make<Label>(*row, "label", "Height");
    auto hidden = Make<Button>(*row, "hidden");
    hidden->SetDisplay(DisplayStyle::None);
    auto raise = Make<Button>(*row, "raise");
    row->Focus();
    EXPECT_EQ(Focused(), "raise");
    // Nothing focusable inside: the row takes it itself.
    raise->SetEnabled(false);
    // With "raise" disabled no child qualifies, and the row's own focusable flag lets it take the
    // focus itself.
    row->Focus();
    EXPECT_EQ(Focused(), "row");
    // Elements out of a panel never take focus.
    auto loose = std::make_shared<Button>();
    loose->Focus();
    EXPECT_EQ(Focused(), "row");
}

} // namespace FocusAndEventsTests
