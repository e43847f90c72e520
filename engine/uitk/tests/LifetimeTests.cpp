/*
 * Checks what happens when an element disappears while its own code, or the scheduler, is still at
 * work. Both tests follow one pattern: the tree is made the last owner of an element, a handler or
 * scheduled item clears the tree, and the rest of the running call must cope. Ownership is the
 * point of the setup: an extra shared_ptr kept by a test would let the element survive and the
 * check pass for nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/uitk/DropdownField.h"
#include "engine/uitk/MultiColumnTreeView.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextField.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace LifetimeTests {

using namespace Engine::UIElements;
using Engine::Delegate;

class LifetimeTest : public UitkTest::PanelFixture {};

// A menu that rebuilds its page when a setting changes drops the widget whose handler runs; the
// caller holds only what Q found. Under the sanitizers a widget that touches itself afterwards fails.
TEST_F(LifetimeTest, AWidgetDroppedByItsOwnChangeHandlerIsNotTouchedAfterwards) {
    struct Case {
        const char* label;
        // Makes the widget under `parent`, with a handler that calls `drop`; returns what to act on.
        std::function<VisualElement*(LifetimeTest&, VisualElement& parent, std::function<void()> drop)> make;
        std::function<void(VisualElement&)> act;
    };
    // Derives the event type from what value() returns, stripped of const and reference, so one
    // helper serves widgets with different value types. The handler holds its own copy of drop.
    auto onChange = [](auto& widget, std::function<void()> drop) {
        using Event = ChangeEvent<std::remove_cvref_t<decltype(widget.value())>>;
        widget.template RegisterCallback<Event>(Delegate<void(Event&)>::FromLambda(&widget, [drop](Event&) { drop(); }));
    };
    const Case cases[] = {
        {"toggle",
         [&](LifetimeTest&, VisualElement& parent, std::function<void()> drop) {
             // The local pointer ends with the lambda, so the raw pointer returned is valid just
             // as long as the parent keeps the widget.
             auto t = std::make_shared<Toggle>("Subtitles");
             onChange(*t, drop);
             parent.Add(t);
             return t.get();
         },
         [](VisualElement& e) { static_cast<Toggle&>(e).SetValue(true); }},
        {"text field typed into",
         [&](LifetimeTest&, VisualElement& parent, std::function<void()> drop) {
             auto f = std::make_shared<TextField>();
             onChange(*f, drop);
             parent.Add(f);
             return f.get();
         },
         [](VisualElement& e) { static_cast<TextField&>(e).SetEditingText("abra"); }},
        {"dropdown",
         [&](LifetimeTest&, VisualElement& parent, std::function<void()> drop) {
             auto d = std::make_shared<DropdownField>("Quality", std::vector<std::string>{"Low", "High"}, 0);
             onChange(*d, drop);
             parent.Add(d);
             return d.get();
         },
         [](VisualElement& e) { static_cast<DropdownField&>(e).SetIndex(1); }},
        {"tab view",
         [](LifetimeTest& t, VisualElement& parent, std::function<void()> drop) {
             auto v = std::make_shared<TabView>();
             // The first tab added becomes the active one, so selecting index 1 is a real change.
             v->AddTab(std::make_shared<Tab>("Gameplay"));
             v->AddTab(std::make_shared<Tab>("Audio"));
             v->activeTabChanged += Delegate<void(Tab*, Tab*)>::FromLambda(&t, [drop](Tab*, Tab*) { drop(); });
             parent.Add(v);
             return v.get();
         },
         [](VisualElement& e) { static_cast<TabView&>(e).SetSelectedTabIndex(1); }},
        {"list selection",
         [](LifetimeTest& t, VisualElement& parent, std::function<void()> drop) {
             auto l = std::make_shared<MultiColumnListView>();
             l->SetItemsSource(3);
             l->selectionChanged += Delegate<void(const std::vector<int>&)>::FromLambda(&t, [drop](const std::vector<int>&) { drop(); });
             parent.Add(l);
             return l.get();
         },
         [](VisualElement& e) { static_cast<MultiColumnListView&>(e).SetSelection(1); }},
        {"tree expanded with its children",
         [](LifetimeTest& t, VisualElement& parent, std::function<void()> drop) {
             auto v = std::make_shared<MultiColumnTreeView>();
             // Items 1 and 11 both have children, so expanding 1 with its descendants may have
             // more to open when a handler drops the tree.
             v->SetRootItems({{1, {}, {{11, {}, {{111, {}, {}}}}}}});
             v->expandedStateChanged += Delegate<void(int32_t, bool)>::FromLambda(&t, [drop](int32_t, bool) { drop(); });
             parent.Add(v);
             return v.get();
         },
         [](VisualElement& e) { static_cast<MultiColumnTreeView&>(e).ExpandItem(1, true); }},
    };
    for (const Case& c : cases) {
        auto page = Make(root(), "page");
        VisualElement* widget = c.make(*this, *page, [this] { root().Clear(); });
        // Gives up the test's own reference to the page; otherwise Clear would merely detach the
        // page and leave the widget alive.
        page.reset();
        c.act(*widget);
        // An empty root proves the handler ran. By now widget may point to a destroyed object and
        // must not be used.
        EXPECT_EQ(root().childCount(), 0) << c.label;
    }
}

TEST_F(LifetimeTest, AnItemThatDropsAnotherElementKeepsThatElementsItemsFromRunning) {
    // Order matters: the page's item is scheduled first, so it clears the page before the items of
    // scroll get their turn in the same frame.
    auto page = Make(root(), "page");
    auto scroll = Make(*page, "scroll");
    int scrolled = 0;
    // A tab rebuilt by one item while the scroll view's stick task, paused or not, waits behind it.
    page->schedule().Execute(Engine::Action::FromLambda(this, [&] { page->Clear(); }))->Every(0);
    auto stick = scroll->schedule().Execute(Engine::Action::FromLambda(&scrolled, [&] { ++scrolled; }));
    stick->Every(0);
    stick->Pause();
    auto running = scroll->schedule().Execute(Engine::Action::FromLambda(&scrolled, [&] { ++scrolled; }));
    running->Every(0);
    // Leaves the page as owner of scroll. The handles stick and running stay with the test but do
    // not keep the element alive, which is why element() turns null.
    scroll.reset();
    Frames(2);
    EXPECT_EQ(scrolled, 0);
    EXPECT_EQ(stick->element(), nullptr);
    stick->Resume(); // harmless once its element is gone
    Frames(1);
    EXPECT_EQ(scrolled, 0);
}

} // namespace LifetimeTests
