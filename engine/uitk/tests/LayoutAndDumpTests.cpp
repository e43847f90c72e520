/*
 * Checks three services of a panel: the rectangles layout gives to elements, the scheduled items
 * an element runs from the frame loop, and the text dump of the visible tree. Tests build a tree
 * under root(), then call panel->Layout() directly or advance the manual clock, which drives
 * layout and scheduling. Expected rectangles follow from the 400 x 300 panel, so changing its size
 * breaks them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/UIDump.h"
#include "engine/uitk/VisualElementScheduler.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace LayoutAndDumpTests {

using namespace Engine::UIElements;
using Engine::Delegate;
using Engine::Rect;

class LayoutTest : public UitkTest::PanelFixture {};

TEST_F(LayoutTest, TextSizesFollowTheFixedAdvanceMetrics) {
    // Font size 20: 10 pixels per character, 24 per line; rich-text tags and escapes do not count.
    struct Case {
        const char* text;
        bool escapes;
        float width, height;
    };
    // Width comes from the longest line and height from the number of lines: the lines ab and cdef
    // give 4 x 10 = 40 by 2 x 24 = 48. Empty text still takes one line of 24, and the last case
    // has 5 bytes but 3 characters, hence 30.
    const Case cases[] = {
        {"Play", false, 40, 24},     {"", false, 0, 24},           {"<b>Bold</b>", false, 40, 24},
        {"ab\ncdef", false, 40, 48}, {"ab\\ncd", true, 20, 48},    {"\xC3\xA9t\xC3\xA9", false, 30, 24},
    };
    for (const Case& c : cases) {
        auto label = Make<Label>(root(), "l", c.text);
        label->SetParseEscapeSequences(c.escapes);
        label->style().alignItems = Align::FlexStart;
        // Without this the root would stretch the label to 400 across, as it does to "Hi" in the
        // dump test, and hide the text width.
        root().style().alignItems = Align::FlexStart;
        panel->Layout();
        EXPECT_EQ(label->layout(), Rect(0, 0, c.width, c.height)) << c.text;
        // A label left behind would push the next one down by its height, away from the expected
        // (0, 0).
        label->RemoveFromHierarchy();
    }
}

TEST_F(LayoutTest, RowsColumnsPaddingMarginsGrowAndWrapGiveEveryElementItsRectangle) {
    auto bar = Make(root(), "bar");
    bar->style().flexDirection = FlexDirection::Row;
    bar->style().padding = Edges::All(10);
    bar->style().height = 60.0f;
    auto a = Make(*bar, "a");
    a->style().width = 50.0f;
    a->style().margin.right = 5.0f;
    auto grow = Make(*bar, "grow");
    grow->style().flexGrow = 1.0f;
    auto c = Make<Label>(*bar, "c", "abc"); // 30 wide from its text

    auto wrap = Make(root(), "wrap");
    wrap->style().flexDirection = FlexDirection::Row;
    wrap->style().flexWrap = Wrap::Wrap;
    wrap->style().width = 100.0f;
    // Three cells of 40 need 120 in a row of 100, so the third starts a second line at y 80 and
    // the container becomes 2 x 20 = 40 high.
    for (int i = 0; i < 3; ++i) {
        auto cell = Make(*wrap, "cell" + std::to_string(i));
        cell->style().width = 40.0f;
        cell->style().height = 20.0f;
    }
    // Absolute, with both sides given and no width: 400 - 5 - 15 leaves 380.
    auto overlay = Make(root(), "overlay");
    overlay->style().position = Position::Absolute;
    overlay->style().left = 5.0f;
    overlay->style().right = 15.0f;
    overlay->style().top = 100.0f;
    overlay->style().height = 10.0f;
    panel->Layout();

    EXPECT_EQ(bar->worldBound(), Rect(0, 0, 400, 60));
    EXPECT_EQ(a->worldBound(), Rect(10, 10, 50, 40));
    // 380 inside the padding: 50 + 5 + 30 fixed, the rest grows.
    EXPECT_EQ(grow->worldBound(), Rect(65, 10, 295, 40));
    EXPECT_EQ(c->worldBound(), Rect(360, 10, 30, 40));
    EXPECT_EQ(wrap->worldBound(), Rect(0, 60, 100, 40));
    EXPECT_EQ(root().Q("cell1")->worldBound(), Rect(40, 60, 40, 20));
    EXPECT_EQ(root().Q("cell2")->worldBound(), Rect(0, 80, 40, 20));
    EXPECT_EQ(overlay->worldBound(), Rect(5, 100, 380, 10));
    EXPECT_EQ(panel->Pick({70, 20}), grow.get());
}

TEST_F(LayoutTest, ChangesLayOutAgainAtTheNextUpdateWithGeometryEventsForWhatMoved) {
    auto a = Make(root(), "a");
    a->style().height = 10.0f;
    auto b = Make(root(), "b");
    b->style().height = 10.0f;
    // The first layout happens before the callback is registered, so moves records later changes
    // alone.
    Engine::FrameLoop::Step(0.02f);
    std::vector<Rect> moves;
    b->RegisterCallback<GeometryChangedEvent>(
        Delegate<void(GeometryChangedEvent&)>::FromLambda(this, [&](GeometryChangedEvent& e) { moves.push_back(e.newRect); }));
    const uint32_t passes = panel->layoutPasses();
    Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(panel->layoutPasses(), passes); // nothing changed, no pass
    a->style().height = 30.0f;
    Engine::FrameLoop::Step(0.02f);
    // a grew from 10 to 30, which shifts b; a single event arrives, carrying the new rectangle.
    EXPECT_EQ(moves, std::vector<Rect>{Rect(0, 30, 400, 10)});
    a->SetDisplay(DisplayStyle::None);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(b->worldBound(), Rect(0, 0, 400, 10));
    EXPECT_EQ(a->worldBound().width(), 0.0f);
}

class SchedulerTest : public UitkTest::PanelFixture {};

TEST_F(SchedulerTest, ItemsRunFromTheFrameLoopEveryIntervalAndPauseAndResume) {
    auto e = Make(root(), "ticker");
    int every = 0, once = 0, later = 0;
    auto item = e->schedule().Execute(Engine::Action::FromLambda(this, [&] { ++every; }));
    // An interval of 0 makes the item due in each frame; without Every, as in the next one, it
    // runs a single time.
    item->Every(0);
    e->schedule().Execute(Engine::Action::FromLambda(&once, [&] { ++once; }));
    e->schedule().Execute(Engine::Action::FromLambda(&later, [&] { ++later; }))->StartingIn(100);
    // Three frames of 20 ms make 60 ms, short of the delay of 100.
    Frames(3, 0.02f);
    EXPECT_EQ(every, 3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 0);
    item->Pause();
    Frames(5, 0.02f); // 100 ms passed by now
    EXPECT_EQ(every, 3);
    EXPECT_EQ(later, 1);
    // The five paused frames are not made up for: 3 + 2 = 5.
    item->Resume();
    Frames(2, 0.02f);
    EXPECT_EQ(every, 5);
    // Detached, its items wait; back in the panel they run again.
    e->RemoveFromHierarchy();
    // The local pointer e keeps the element alive while it is out of the tree.
    Frames(2, 0.02f);
    EXPECT_EQ(every, 5);
    root().Add(e);
    Frames(1, 0.02f);
    EXPECT_EQ(every, 6);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, AThrowingItemIsLoggedAndKeepsRunning) {
    auto e = Make(root(), "ticker");
    int runs = 0;
    e->schedule().Execute(Engine::Action::FromLambda(this, [&] {
        ++runs;
        throw std::runtime_error("tick fault");
    }))->Every(0);
    Engine::LogCapture log;
    Frames(2, 0.02f);
    // The fault reaches neither the caller of the frame loop nor the item's schedule, so two
    // frames give two runs and two log entries.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2u);
}

class DumpTest : public UitkTest::PanelFixture {};

TEST_F(DumpTest, TheDumpShowsTheVisibleTreeWithNamesClassesTextsValuesFocusAndRectangles) {
    auto menu = Make(root(), "Main-Menu");
    menu->AddToClassList("landscape");
    menu->style().flexDirection = FlexDirection::Row;
    auto play = Make<Button>(*menu, "play", "Play");
    Make<Label>(*menu, "hidden", "secret")->SetDisplay(DisplayStyle::None);
    auto toggle = Make<Toggle>(*menu, "sound");
    toggle->SetValueWithoutNotify(true);
    panel->Layout();
    play->Focus();
    // The hidden label is absent and takes no room, so the toggle starts at 40, right after the
    // button. The toggle is stretched to the row's 24 while its checkmark keeps 20, and the
    // checked class is there although the value was set without notification.
    EXPECT_EQ(panel->Dump(),
              "Panel #root @(0,0 400x300)\n"
              "  VisualElement #Main-Menu .landscape @(0,0 400x24)\n"
              "    Button #play .ww-button \"Play\" [focused] @(0,0 40x24)\n"
              "    Toggle #sound .ww-toggle value=on @(40,0 20x24)\n"
              "      VisualElement #checkmark .ww-toggle__checkmark .ww-toggle__checkmark--checked @(40,0 20x20)\n");
}

TEST_F(DumpTest, EveryLivePanelCanBePrintedAtOnce) {
    Make<Label>(root(), "hello", "Hi");
    auto second = Panel::Create();
    const std::string all = UIDump::DumpAllPanels();
    EXPECT_NE(all.find("panel 0 (screen space, 400x300)\nPanel #root @(0,0 400x300)\n  Label #hello \"Hi\" @(0,0 400x24)\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("panel 1 (screen space, 1920x1080)"), std::string::npos);
    // Releasing the pointers is enough to take the panels off the list. root() dereferences panel,
    // so it must not be called after the next line.
    second.reset();
    panel.reset();
    EXPECT_EQ(UIDump::DumpAllPanels(), "no UI panels\n");
}

} // namespace LayoutAndDumpTests
