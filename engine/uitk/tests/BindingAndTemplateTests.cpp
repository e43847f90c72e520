/*
 * Runs bindings and templates against a panel that the tests update by hand, so they decide when
 * source values reach elements. Settings supplies the data: a table of getters and setters over
 * its fields is set as a data source on an element, and bindings below that element look up their
 * paths in it. The binding tests change one side, then check the other before and after an update.
 * The template tests parse JSON into assets, build trees from them and inspect the result, or
 * check the logged error and the empty target when a description is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/uitk/ConverterGroups.h"
#include "engine/uitk/DataBinding.h"
#include "engine/uitk/IDataSource.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/Slider.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace BindingAndTemplateTests {

using namespace Engine::UIElements;
using Engine::LogCapture;
using Engine::LogType;

// A settings object seen through a table of properties.
struct Settings {
    // The start value and most values the tests assign, such as 0.5 and -0.5, are exact in binary
    // floating point, which lets the tests compare them with plain equality.
    float height = 0.25f;
    bool subtitles = true;
    // Counts setter calls made through the table. Assigning a field directly leaves it alone, so a
    // test can change the source itself and still tell whether a binding wrote back.
    int writes = 0;
    // The lambdas capture this, not copies of the fields. Getters therefore see later direct
    // assignments, and the Settings object must stay at its address for as long as the table is
    // read or written.
    std::shared_ptr<DataSourceTable> Source() {
        auto t = std::make_shared<DataSourceTable>();
        t->AddTyped<float>("Height", [this] { return height; }, [this](float v) {
            height = v;
            ++writes;
        });
        t->AddTyped<bool>("Subtitles", [this] { return subtitles; }, [this](bool v) {
            subtitles = v;
            ++writes;
        });
        // Added with a getter and no setter, which makes the property read-only: a binding can
        // load "1.2" from it, but a write back is refused.
        t->Add("Version", [] { return UIValue(std::string("1.2")); });
        return t;
    }
};

class BindingTest : public UitkTest::PanelFixture {
protected:
    // GoogleTest makes a new fixture object for each test, so each one starts with height 0.25,
    // subtitles on and zero writes, whatever an earlier test changed.
    Settings settings;
};

TEST_F(BindingTest, ATwoWayBindingLoadsOnApplyWritesChangesAtOnceAndReloadsOnlyWhenMarkedDirty) {
    auto tab = Make(root(), "tab");
    tab->SetDataSource(settings.Source());
    // The range -1 to 1 has to include the negative height used further down; with a range
    // starting at 0 the slider could not show -0.5.
    auto slider = Make<Slider>(*tab, "height", std::string("Height"), -1.0f, 1.0f);
    auto binding = std::make_shared<DataBinding>("Height");
    slider->SetBinding("value", binding);
    EXPECT_EQ(slider->value(), 0.0f); // not applied before the panel update
    panel->Update();
    EXPECT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(settings.writes, 0); // loading does not write back

    // Element to source, at once.
    slider->SetValue(0.5f);
    EXPECT_EQ(settings.height, 0.5f);
    EXPECT_EQ(settings.writes, 1);
    // Silent changes are not written.
    slider->SetValueWithoutNotify(0.75f);
    // The two sides now differ on purpose: the slider holds 0.75 and the source 0.5. The next
    // check relies on this gap to show that an update without MarkDirty copies in neither
    // direction.
    EXPECT_EQ(settings.height, 0.5f);

    // Source to element: only after MarkDirty.
    settings.height = -0.5f;
    panel->Update();
    EXPECT_EQ(slider->value(), 0.75f);
    // Marking only requests the reload; the following panel update carries it out. Both calls are
    // needed for -0.5 to reach the slider.
    binding->MarkDirty();
    panel->Update();
    EXPECT_EQ(slider->value(), -0.5f);
    EXPECT_EQ(binding->status(), BindingStatus::Applied);
    // Still the single write from SetValue(0.5f): loading -0.5 into the slider did not come back
    // to the source as a second one.
    EXPECT_EQ(settings.writes, 1);
}

// A value that changes on its own (a live level) follows its source at every update while attached,
// whether the binding was made in code or by a template.
TEST_F(BindingTest, AnEveryUpdateBindingFollowsItsSourceWhileOnThePanel) {
    auto tab = Make(root(), "tab");
    tab->SetDataSource(settings.Source());
    auto asset = VisualTreeAsset::FromJson("Level", R"({"elements": [{"type": "Slider", "name": "level",
        "bindings": [{"property": "value", "path": "Height", "mode": "ToTarget", "updateTrigger": "EveryUpdate"}]}]})");
    ASSERT_NE(asset, nullptr);
    auto built = asset->Instantiate();
    // The built tree has no data source of its own. Its binding finds "Height" through the source
    // set on the tab, so the tree must be added there before the update.
    tab->Add(built);
    auto* level = built->Q<Slider>("level");
    ASSERT_NE(level, nullptr);
    panel->Update();
    EXPECT_FLOAT_EQ(level->value(), 0.25f);
    // Nothing is marked dirty in this loop; the EveryUpdate trigger alone makes each new height
    // show after one update.
    for (float v : {0.5f, 0.75f, 0.1f}) {
        settings.height = v;
        panel->Update();
        EXPECT_FLOAT_EQ(level->value(), v);
    }
    EXPECT_EQ(settings.writes, 0);
    // Off the panel it is left alone, and it follows again once back.
    built->RemoveFromHierarchy();
    // The local shared pointer keeps the removed tree alive, so the raw level pointer stays valid.
    // The slider keeps 0.1 from the last loop step while the source moves to 0.9, and takes 0.9 on
    // the first update after it is added again.
    settings.height = 0.9f;
    panel->Update();
    EXPECT_FLOAT_EQ(level->value(), 0.1f);
    tab->Add(built);
    panel->Update();
    EXPECT_FLOAT_EQ(level->value(), 0.9f);

}

TEST_F(BindingTest, ConverterGroupsConvertByNameAndBuiltInRulesCoverTheRest) {
    auto group = std::make_shared<ConverterGroup>("User height to formatted string");
    group->AddConverter<float, std::string>([](const float& v) {
        char buffer[16];
        // Values that would round to zero are replaced by 0.0 first, or the sign would survive:
        // -0.003 would print as "-0.00" instead of "+0.00". Otherwise the sign is always shown, so
        // 0.25 gives "+0.25" and -0.1 gives "-0.10". The size limit cuts a longer result to 15
        // characters.
        std::snprintf(buffer, sizeof buffer, "%+.2f", std::fabs(v) < 0.005f ? 0.0f : v);
        return std::string(buffer);
    });
    // Group names are unique: a second group under the same name throws, unlike
    // UITemplates::Register, which replaces the earlier entry.
    ConverterGroups::RegisterGlobalConverterGroup(group);
    EXPECT_THROW(ConverterGroups::RegisterGlobalConverterGroup(std::make_shared<ConverterGroup>("User height to formatted string")),
                 Engine::ArgumentException);

    root().SetDataSource(settings.Source());
    auto label = Make<Label>(root(), "height-label");
    auto binding = std::make_shared<DataBinding>("Height", BindingMode::ToTarget);
    binding->ApplyConverterGroupToUI("User height to formatted string");
    label->SetBinding("text", binding);
    auto plain = Make<Label>(root(), "plain");
    // No converter group here, so the built-in float to string rule applies and gives "0.25"
    // without the plus sign.
    plain->SetBinding("text", std::make_shared<DataBinding>("Height", BindingMode::ToTarget));
    auto toggle = Make<Toggle>(root(), "subs");
    toggle->SetBinding("value", std::make_shared<DataBinding>("Subtitles"));
    panel->Update();
    EXPECT_EQ(label->text(), "+0.25");
    EXPECT_EQ(plain->text(), "0.25");
    EXPECT_TRUE(toggle->value());
    settings.height = -0.1f;
    // These bindings use the default trigger and would not notice the direct assignment to height,
    // so each has to be marked before the update.
    for (auto* e : {static_cast<VisualElement*>(label.get()), static_cast<VisualElement*>(plain.get())})
        for (auto& b : e->bindings()) b->MarkDirty();
    panel->Update();
    EXPECT_EQ(label->text(), "-0.10");
    // A one-way binding does not write back.
    label->SetText("typed");
    EXPECT_EQ(settings.height, -0.1f);
    // Clicking the toggle writes the source.
    panel->Layout();
    panel->ClickAtPanel(toggle->worldBound().center());
    EXPECT_FALSE(settings.subtitles);
}

TEST_F(BindingTest, BadBindingsAreRefusedWithAnErrorAndNothingChanges) {
    root().SetDataSource(settings.Source());
    auto slider = Make<Slider>(root(), "s", std::string(), 0.0f, 1.0f);
    slider->SetValueWithoutNotify(0.5f);
    LogCapture log;
    // A path the source does not have.
    auto missing = std::make_shared<DataBinding>("Heigth");
    slider->SetBinding("value", missing);
    panel->Update();
    EXPECT_EQ(missing->status(), BindingStatus::Failed);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(log.Contains(LogType::Error, "'Heigth'"));
    // The element keeps its new value although the source refuses it: the slider goes to 0.75 and
    // height stays 0.25. That 0.75 is what the next failing binding must leave in place.
    slider->SetValue(0.75f); // and the write-back is refused too
    EXPECT_EQ(settings.height, 0.25f);
    // A group that is not registered.
    auto grouped = std::make_shared<DataBinding>("Height");
    grouped->ApplyConverterGroup("No such group");
    // Setting a binding on a property that already has one replaces it, so the failed binding for
    // "value" gives way to this one.
    slider->SetBinding("value", grouped);
    panel->Update();
    EXPECT_EQ(slider->value(), 0.75f);
    EXPECT_TRUE(log.Contains(LogType::Error, "No such group"));
    // A read-only source property refuses the write.
    auto version = Make<Label>(root(), "v");
    version->SetBinding("text", std::make_shared<DataBinding>("Version"));
    panel->Update();
    EXPECT_EQ(version->text(), "1.2");
    version->SetText("2.0");
    EXPECT_TRUE(log.Contains(LogType::Error, "refused"));
    // A property the element does not have is a programming error.
    EXPECT_THROW(slider->SetBinding("text", std::make_shared<DataBinding>("Height")), Engine::ArgumentException);
    // The throw for "text" left the slider's existing binding on "value" as it was.
    EXPECT_EQ(slider->GetBinding("value"), grouped.get());
    // The error is logged once per cause, not every update.
    const std::size_t errors = log.Count(LogType::Error);
    grouped->MarkDirty();
    panel->Update();
    EXPECT_EQ(log.Count(LogType::Error), errors);
}

class TemplateTest : public UitkTest::PanelFixture {};

// A custom image element with a declared attribute.
class InputLabel : public Image {
public:
    const char* typeName() const noexcept override { return "InputLabel"; }
    std::string action;
};

TEST_F(TemplateTest, TemplatesAreMadeByNameWithCustomElementsAndBindings) {
    ElementFactories::Register("InputLabel", [] { return std::make_shared<InputLabel>(); },
                               {{"input-action-reference", [](VisualElement& e, const std::string& v) {
                                     if (v.empty()) return false;
                                     // The cast is valid because this setter is registered
                                     // together with a factory that makes InputLabel objects; it
                                     // must not be reused for a type that is not derived from
                                     // InputLabel.
                                     static_cast<InputLabel&>(e).action = v;
                                     return true;
                                 }}});
    auto asset = VisualTreeAsset::FromJson("UserHeight", R"({"elements": [
        {"type": "VisualElement", "name": "row", "classes": ["user-height"], "children": [
            {"type": "Label", "name": "value", "bindings": [{"property": "text", "path": "Height", "mode": "ToTarget"}]},
            {"type": "Button", "name": "raise", "attributes": {"text": "+", "tab-index": "2"}},
            {"type": "InputLabel", "name": "glyph", "attributes": {"input-action-reference": "UI/Submit"}}
        ]}]})");
    ASSERT_NE(asset, nullptr);
    UITemplates::Register(asset);
    Settings settings;
    root().SetDataSource(settings.Source());
    auto first = UITemplates::Instantiate("UserHeight");
    // The second copy is never added to the panel. It serves to show that its "row" is a different
    // object from the first copy's.
    auto second = UITemplates::Instantiate("UserHeight");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    root().Add(first);
    panel->Update();
    EXPECT_EQ(first->Q<Label>("value")->text(), "0.25");
    EXPECT_EQ(first->Q<InputLabel>("glyph")->action, "UI/Submit");
    EXPECT_EQ(first->Q("raise")->tabIndex(), 2);
    EXPECT_NE(first->Q("row"), second->Q("row")); // a fresh tree each time
    EXPECT_TRUE(first->Q("row")->ClassListContains("user-height"));
}

// Tabs written inside a tab view join it as tabs: headers in the bar, contents shown one at a time.
TEST_F(TemplateTest, TabsInATemplateJoinTheirTabView) {
    auto asset = VisualTreeAsset::FromJson("Tabs", R"({"elements": [
        {"type": "TabView", "name": "Tab-View", "children": [
            {"type": "Tab", "name": "first", "attributes": {"label": "General"}, "children": [
                {"type": "ScrollView", "children": [{"type": "Label", "attributes": {"text": "one"}}]}]},
            {"type": "Tab", "name": "second", "attributes": {"label": "Audio"}}]}]})");
    ASSERT_NE(asset, nullptr);
    // The tree is never put on a panel or updated: the tabs join their view and the first one is
    // selected while the tree is being built.
    const auto tree = asset->Instantiate();
    ASSERT_NE(tree, nullptr);
    auto* tabs = tree->Q<TabView>("Tab-View");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->tabCount(), 2);
    EXPECT_EQ(tabs->GetTab(0)->name(), "first");
    EXPECT_EQ(tabs->GetTab(0)->tabHeader().text(), "General");
    EXPECT_EQ(tabs->GetTab(1)->label(), "Audio");
    EXPECT_EQ(tabs->selectedTabIndex(), 0);
    EXPECT_NE(tabs->GetTab(0)->Q<ScrollView>(), nullptr);
    EXPECT_EQ(tabs->GetTab(1)->display(), DisplayStyle::None);
}

TEST_F(TemplateTest, BadTemplatesAndNamesBuildNothingAndSayWhy) {
    LogCapture log;
    EXPECT_EQ(UITemplates::Instantiate("FingerAccessibility"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "No UI template named 'FingerAccessibility' is registered."));

    struct Case {
        const char* json;
        const char* error;
    };
    // Each error text is a fragment to look for in the log, not the whole message.
    const Case cases[] = {
        {R"({"elements": [{"type": "Gadget"}]})", "no element type named 'Gadget'"},
        {R"({"elements": [{"type": "Label", "attributes": {"colour": "red"}}]})", "declares no attribute 'colour'"},
        {R"({"elements": [{"type": "Button", "attributes": {"tab-index": "two"}}]})", "refused 'two'"},
        {R"({"elements": [{"type": "Label", "bindings": [{"property": "value", "path": "X"}]}]})", "no bindable property 'value'"},
        {R"({"elements": [{"type": "Label", "size": 3}]})", "unknown key 'size'"},
        {R"({"elements": [{"type": "Label", "bindings": [{"property": "text", "path": "X", "updateTrigger": "Sometimes"}]}]})",
         "unknown binding update trigger"},
        {R"({"elements": [)", "refused"},
        // Errors name the element by its names, and by position where it has none.
        {R"({"elements": [{"name": "Main-Menu", "children": [{"type": "Label"}, {"size": 3}]}]})", "element 'Main-Menu/#1': unknown key 'size'"},
        {R"({"elements": [{"name": "Main-Menu", "classes": "menu"}]})", "element 'Main-Menu': "},
        {R"({"elements": [{"template": "Nowhere"}]})", "no UI template named 'Nowhere' is registered"},
        {R"({"elements": [{"template": ""}]})", "an empty template name"},
        {R"({"elements": [{"template": "Row", "type": "Label"}]})", "no type, bindings or children"},
        {R"({"elements": [{"template": "Row", "children": []}]})", "no type, bindings or children"},
        {R"({"elements": [{"template": "Row", "attributes": {"text": "x"}}]})", "a TemplateContainer declares no attribute 'text'"},
    };
    // With "Row" registered, the case that gives an instance a "text" attribute fails because of
    // the attribute and not because of an unknown template name.
    UITemplates::Register(VisualTreeAsset::FromJson("Row", R"({"elements": [{"type": "Label"}]})"));
    auto target = Make(root(), "target");
    for (const Case& c : cases) {
        // Without clearing, an error left by an earlier case could satisfy this one, since
        // fragments such as "no type, bindings or children" occur more than once.
        log.Clear();
        auto asset = VisualTreeAsset::FromJson("bad", c.json);
        // A description can be refused at two stages. A wrong shape, such as an unknown key,
        // already gives a null asset; an unregistered type parses and is refused by CloneTree. The
        // log check below covers both.
        if (asset) {
            EXPECT_FALSE(asset->CloneTree(*target)) << c.json;
        }
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.json;
        EXPECT_EQ(target->childCount(), 0) << c.json;
    }
    // A refused element late in the list leaves earlier ones unbuilt too.
    auto partial = VisualTreeAsset::FromJson("partial", R"({"elements": [{"type": "Label"}, {"type": "Gadget"}]})");
    // Parsing succeeds because type names are looked up only at build time. The valid Label comes
    // first, so a build that added elements as it went would leave one child instead of none.
    ASSERT_NE(partial, nullptr);
    EXPECT_FALSE(partial->CloneTree(*target));
    EXPECT_EQ(target->childCount(), 0);
}

TEST_F(TemplateTest, InstancesOfTemplatesByNameAreBuiltInsideTheirContainersWhenTheTreeIsBuilt) {
    // The menu refers to the back button before the button's template is registered.
    auto menu = VisualTreeAsset::FromJson("Settings", R"({"elements": [
        {"type": "VisualElement", "name": "Main-Menu", "children": [
            {"template": "Back Button", "name": "Back-Button", "classes": ["initial-focus"], "attributes": {"tab-index": "3"}},
            {"template": "Back Button"}]}]})");
    ASSERT_NE(menu, nullptr);
    UITemplates::Register(VisualTreeAsset::FromJson("Back Button", R"({"elements": [
        {"type": "Button", "name": "Press", "attributes": {"text": "Back", "focusable": "true"}}]})"));
    auto built = menu->Instantiate();
    ASSERT_NE(built, nullptr);
    auto* back = built->Q<TemplateContainer>("Back-Button");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->templateId(), "Back Button");
    EXPECT_TRUE(back->ClassListContains("initial-focus"));
    // The attributes of an instance go to its container, so index 3 is found on "Back-Button" and
    // not on the "Press" button inside it.
    EXPECT_EQ(back->tabIndex(), 3);
    EXPECT_EQ(back->parent(), built->Q("Main-Menu"));
    ASSERT_EQ(back->childCount(), 1);
    EXPECT_EQ(back->ElementAt(0)->name(), "Press");
    EXPECT_EQ(built->Q("Main-Menu")->Query("Press").size(), 2u); // each instance has its own copy
}

TEST_F(TemplateTest, ATemplateThatContainsItselfIsRefusedInsteadOfRecursing) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, const char*>> templates; // name, JSON
        const char* built;
        const char* error;
    };
    const Case cases[] = {
        {"itself", {{"Loop", R"({"elements": [{"template": "Loop"}]})"}}, "Loop", "the template 'Loop' contains itself"},
        {"through another",
         {{"Outer", R"({"elements": [{"name": "a", "children": [{"template": "Inner"}]}]})"},
          {"Inner", R"({"elements": [{"template": "Outer"}]})"}},
         "Outer",
         "the template 'Outer' contains itself"},
    };
    for (const Case& c : cases) {
        // Registering a looping template raises no objection, and "Outer" can name "Inner" before
        // that exists. All templates of a case must be in place before the build, or it would fail
        // on a missing name instead.
        for (const auto& [name, json] : c.templates) UITemplates::Register(VisualTreeAsset::FromJson(name, json));
        LogCapture log;
        // The loop is found by following the names during the build: "Outer" leads through element
        // "a" to "Inner", which asks for "Outer" again while that is still being built, so the
        // error names "Outer".
        EXPECT_EQ(UITemplates::Instantiate(c.built), nullptr) << c.label;
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.label;
    }
    // Two instances of one template side by side are no loop.
    UITemplates::Register(VisualTreeAsset::FromJson("Leaf", R"({"elements": [{"type": "Label"}]})"));
    // Being used twice is not the same as containing itself: the first "Leaf" is finished before
    // the second begins, so both are built and two labels result.
    UITemplates::Register(VisualTreeAsset::FromJson("Pair", R"({"elements": [{"template": "Leaf"}, {"template": "Leaf"}]})"));
    auto pair = UITemplates::Instantiate("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->QueryAll<Label>().size(), 2u);
}

} // namespace BindingAndTemplateTests
