/*
 * Drives input widgets and containers as code and as a user would, and compares their state with
 * the notifications they send. Values change through setters, typed text, clicks, the wheel and
 * navigation moves; Watch or a subscribed delegate records what was reported, so silent, refused
 * and repeated changes show up as missing entries. Where positions matter, panel->Layout() runs
 * before the click or pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/EnumField.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/Slider.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextField.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace WidgetTests {

using namespace Engine::UIElements;
using Engine::Delegate;

class WidgetTest : public UitkTest::PanelFixture {
protected:
    // Records the new values of e's change events. The vector sits on the heap and the handler
    // captures its address, so the returned reference stays valid until the fixture is destroyed,
    // which is after TearDown has released the panel.
    template <class T>
    std::vector<T>& Watch(VisualElement& e) {
        auto* seen = new std::vector<T>();
        _owned.emplace_back(seen, [](void* p) { delete static_cast<std::vector<T>*>(p); });
        e.RegisterCallback<ChangeEvent<T>>(Delegate<void(ChangeEvent<T>&)>::FromLambda(
            seen, [seen](ChangeEvent<T>& c) { seen->push_back(c.newValue); }));
        return *seen;
    }
    // Holds vectors of different element types side by side; the deleter passed in Watch casts
    // back to the right type, which a void pointer no longer knows.
    std::vector<std::unique_ptr<void, void (*)(void*)>> _owned;
};

TEST_F(WidgetTest, SliderClampsNotifiesOnlyOnRealChangesAndItsInputFieldShowsAndSetsTheValue) {
    auto slider = Make<Slider>(root(), "fov", std::string("FOV"), 40.0f, 120.0f);
    auto& changes = Watch<float>(*slider);
    slider->SetValue(90.0f);
    slider->SetValue(90.0f);
    slider->SetValue(500.0f);
    slider->SetValueWithoutNotify(50.0f);
    // The second 90 changes nothing, 500 is clamped to the upper limit of 120, and the silent 50
    // is not reported.
    EXPECT_EQ(changes, (std::vector<float>{90.0f, 120.0f}));
    EXPECT_EQ(slider->value(), 50.0f);

    slider->SetShowInputField(true);
    ASSERT_NE(slider->inputField(), nullptr);
    EXPECT_EQ(slider->inputField()->value(), "50");
    slider->inputField()->SetEditingText("75");
    slider->inputField()->Commit();
    EXPECT_EQ(slider->value(), 75.0f);
    // Text that is no number is dropped on commit, and the field goes back to showing the current
    // value.
    slider->inputField()->SetEditingText("lots");
    slider->inputField()->Commit();
    EXPECT_EQ(slider->value(), 75.0f);
    EXPECT_EQ(slider->inputField()->value(), "75");
    EXPECT_EQ(changes.back(), 75.0f);

    // Left and right step by the page size and keep the focus; up and down move it on.
    auto below = Make<Toggle>(root(), "below");
    slider->SetPageSize(10.0f);
    panel->Layout();
    slider->Focus();
    panel->NavigateMove(NavigationDirection::Right);
    EXPECT_EQ(slider->value(), 85.0f);
    EXPECT_TRUE(slider->HasFocus());
    panel->NavigateMove(NavigationDirection::Down);
    EXPECT_TRUE(below->HasFocus());
}

TEST_F(WidgetTest, DropdownAndEnumFieldsChooseAmongTheirEntriesAndRefuseOthers) {
    auto quality = Make<DropdownField>(root(), "quality", std::string("Quality"),
                                       std::vector<std::string>{"Low", "Medium", "High"}, 0);
    auto& changes = Watch<std::string>(*quality);
    quality->SetIndex(2);
    EXPECT_EQ(quality->value(), "High");
    EXPECT_THROW(quality->SetIndex(3), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(quality->index(), 2);
    // New choices reset index and value although "High" is still among them, and without a change
    // event: changes ends up with just the entry from SetIndex(2).
    quality->SetChoices({"Low", "High"});
    EXPECT_EQ(quality->index(), -1);
    EXPECT_EQ(quality->value(), "");
    quality->SetValueWithoutNotify("High");
    EXPECT_EQ(quality->index(), 1);
    EXPECT_EQ(changes, std::vector<std::string>{"High"});

    auto mode = Make<EnumField>(root(), "mode", std::string("Mode"));
    mode->Init({{"Teleport", 0}, {"SmoothMovementHead", 3}}, 3);
    EXPECT_EQ(mode->valueName(), "SmoothMovementHead");
    // 7 belongs to no entry: SetValue ignores it and TrySetProperty answers false. Init throws for
    // a start value outside its entries and leaves the old ones in force.
    mode->SetValue(7);
    EXPECT_EQ(mode->value(), 3);
    EXPECT_FALSE(mode->TrySetProperty("value", UIValue(int32_t{7}), true));
    EXPECT_THROW(mode->Init({{"A", 1}}, 2), Engine::ArgumentException);
    EXPECT_EQ(mode->valueName(), "SmoothMovementHead");
}

TEST_F(WidgetTest, ADelayedTextFieldCommitsWhenEditingEndsAndShowsItsPlaceholderWhenEmpty) {
    auto field = Make<TextField>(root(), "phrase");
    field->SetIsDelayed(true);
    field->SetPlaceholder("Enter phrase..");
    field->SetHidePlaceholderOnFocus(true);
    field->SetSelectAllOnFocus(false);
    auto other = Make<Toggle>(root(), "other");
    auto& changes = Watch<std::string>(*field);
    EXPECT_TRUE(field->isShowingPlaceholder());
    // The placeholder goes through the field's own text element, so what that element shows can
    // differ from value().
    EXPECT_EQ(field->textElement().text(), "Enter phrase..");
    field->Focus();
    EXPECT_FALSE(field->isShowingPlaceholder());
    EXPECT_FALSE(field->isAllSelected());
    // Each Type adds to the editing text; being delayed, the field keeps value() empty until
    // editing ends.
    field->Type("abra");
    field->Type("cadabra");
    EXPECT_EQ(field->value(), "");
    EXPECT_TRUE(changes.empty());
    other->Focus(); // editing ends
    EXPECT_EQ(field->value(), "abracadabra");
    EXPECT_EQ(changes, std::vector<std::string>{"abracadabra"});
    field->SetMaxLength(4);
    field->SetEditingText("hocus pocus");
    EXPECT_EQ(field->editingText(), "hocu");
    field->SetIsDelayed(false);
    // No longer delayed, so the edit becomes the value at once, without Commit or a loss of focus.
    field->SetEditingText("xyz");
    EXPECT_EQ(field->value(), "xyz");
}

TEST_F(WidgetTest, TabViewShowsOneTabAndReportsEveryChangeOfTheActiveTab) {
    auto view = Make<TabView>(root(), "Tab-View");
    for (const char* label : {"Gameplay", "Audio", "Debug"}) view->AddTab(std::make_shared<Tab>(label));
    std::vector<std::string> changes;
    view->activeTabChanged += Delegate<void(Tab*, Tab*)>::FromLambda(this, [&](Tab* before, Tab* now) {
        changes.push_back((before ? before->label() : "-") + ">" + now->label());
    });
    EXPECT_EQ(view->activeTab()->label(), "Gameplay");
    // One past the end: GetTab answers null where SetSelectedTabIndex throws.
    EXPECT_EQ(view->GetTab(3), nullptr);
    view->SetSelectedTabIndex(2);
    view->SetSelectedTabIndex(2);
    EXPECT_THROW(view->SetSelectedTabIndex(3), Engine::ArgumentOutOfRangeException);
    panel->Layout();
    panel->ClickAtPanel(view->GetTab(1)->tabHeader().worldBound().center());
    // Neither the repeated index 2 nor the refused 3 is reported. The first tab became active
    // before the delegate was subscribed, so that is missing too.
    EXPECT_EQ(changes, (std::vector<std::string>{"Gameplay>Debug", "Debug>Audio"}));
    EXPECT_FALSE(view->GetTab(0)->IsDisplayedInHierarchy());
    EXPECT_TRUE(view->GetTab(1)->IsDisplayedInHierarchy());
    EXPECT_TRUE(view->GetTab(1)->tabHeader().ClassListContains(Tab::tabHeaderUssClassName));
}

TEST_F(WidgetTest, ScrollViewKeepsItsOffsetInRangeScrollsOnTheWheelAndStopsAtTheEnds) {
    auto scroll = Make<ScrollView>(root(), "scroll");
    scroll->style().height = 100.0f;
    for (int i = 0; i < 10; ++i) {
        auto item = Make(*scroll, "item" + std::to_string(i));
        item->style().height = 30.0f;
    }
    panel->Layout();
    EXPECT_EQ(scroll->contentContainer()->childCount(), 10);
    // Ten items of 30 make 300, less the view of 100.
    EXPECT_FLOAT_EQ(scroll->maxScrollOffset().y, 200.0f);
    panel->WheelAtPanel({10, 10}, {0, 50});
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 50.0f);
    panel->Layout();
    // item2 lies at 60 in the content, less the 50 scrolled.
    EXPECT_FLOAT_EQ(root().Q("item2")->worldBound().y(), 10.0f);
    EXPECT_EQ(panel->Pick({10, 15}), root().Q("item2"));
    scroll->SetScrollOffset({0, 1000});
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 200.0f);
    scroll->SetScrollOffset({0, -5});
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 0.0f);
    panel->Layout();
    scroll->ScrollTo(*root().Q("item5"));
    // item5 spans 150 to 180, so the least scroll that shows it whole is 180 - 100 = 80.
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 80.0f);
    // A wheel stopped on the way down leaves the view to the handler that stopped it.
    root().RegisterCallback<WheelEvent>(Delegate<void(WheelEvent&)>::FromLambda(this, [&](WheelEvent& e) {
        e.StopPropagation();
        scroll->SetScrollOffset(scroll->scrollOffset() + Engine::Vector2(0, e.delta.y * 2));
    }), TrickleDown::TrickleDown);
    panel->WheelAtPanel({10, 10}, {0, 10});
    // 80 + 10 x 2 = 100; had the scroll view handled the wheel as well, it would be 110.
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 100.0f);
    // The scrollers' parts can be taken out of navigation.
    Slider& thumbSlider = scroll->verticalScroller().slider();
    EXPECT_NE(thumbSlider.Q("dragger"), nullptr);
}

} // namespace WidgetTests
