/*
 * Checks how annotated types become tabs, sections and rows, using small tabs made for these
 * tests. RegisterTypesOnce enters them in the type registry; the fixture sets up a panel, a tab
 * view and a generator, and Build fills the view for one platform. The registry creates the tab
 * objects, so their values live in one static Store: a test changes it before building to see
 * values loaded, and reads it after editing a field to see them written. The last tests cover the
 * reload when the menu opens and the table of custom templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/EnumField.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/Slider.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "game/menu/settings/CustomElementFactory.h"
#include "game/menu/settings/IOptionsProvider.h"
#include "game/menu/settings/ISettings.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "game/menu/settings/SettingsDataSource.h"
#include "game/menu/settings/SettingsUIGenerator.h"
#include "game/menu/settings/SettingsUIRefresher.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace SettingsUIGeneratorTests {

namespace UI = Engine::UIElements;
using namespace Verrin::Menu::Settings;
using Verrin::WildWeave::Platform;

namespace {

// The numbers matter: the enum field is set by number in the tests, where 2 must come out as High.
enum class Quality : int32_t { Low = 0, Medium = 1, High = 2 };

// Where the test tabs keep their values: the tab objects are made by the registry.
struct Store {
    // An index into the list of languages, and also the value behind the drop-down that has no
    // choices.
    int32_t language = 0;
    Quality quality = Quality::Medium;
    float volume = 40.0f;
    bool subtitles = false;
    // Counts how often the action of the Reset row has run.
    int32_t presses = 0;
    std::string version = "1.2.3";
    // An index into the provider's current options, not a device name, so its meaning shifts when
    // the list changes.
    int32_t microphone = 0;
};
// One store for the whole process, created at first use. The tab objects and the tests reach the
// same values through it; SetUp puts the defaults back.
Store& Values() {
    static Store store;
    return store;
}

// An options provider whose list the tests replace from outside. Replacing the list tells nobody;
// the test has to raise OptionsChanged itself, which lets it look at the state before and after.
class FakeMicrophones final : public IOptionsProvider {
public:
    // Returns the shared static list itself, so by the time the event is raised the provider
    // already shows the new options.
    const std::vector<std::string>& GetOptions() const override { return Current(); }
    static std::vector<std::string>& Current() {
        static std::vector<std::string> options{"Default Device", "Headset", "Webcam"};
        return options;
    }
    static std::shared_ptr<FakeMicrophones>& Last() {
        static std::shared_ptr<FakeMicrophones> last;
        return last;
    }
    FakeMicrophones() = default;
};

// Has one property for each kind of row and keeps no state of its own, since a test has no access
// to the object the registry creates.
struct RowsTab : ISettings {
    bool Enabled() const override { return true; }
    int32_t Language() const { return Values().language; }
    void SetLanguage(int32_t v) { Values().language = v; }
    Quality GetQuality() const { return Values().quality; }
    void SetQuality(Quality v) { Values().quality = v; }
    float Volume() const { return Values().volume; }
    void SetVolume(float v) { Values().volume = v; }
    bool Subtitles() const { return Values().subtitles; }
    void SetSubtitles(bool v) { Values().subtitles = v; }
    // Has no setter: the Custom row takes its content from a template, and the tests do not write
    // this value.
    int32_t Height() const { return 0; }
    // A Button row's property yields the action to run on a click. The lambda captures nothing, so
    // it works whether or not the tab object still exists.
    std::function<void()> Reset() const {
        return [] { ++Values().presses; };
    }
    std::string Version() const { return Values().version; }
    int32_t Microphone() const { return Values().microphone; }
    void SetMicrophone(int32_t v) { Values().microphone = v; }
};

// Sections in list order, one listed section without rows, one with a headset-only row.
struct SectionedTab : ISettings {
    bool Enabled() const override { return true; }
    // A fixed value and a setter that does nothing are enough here, as these tabs are used to
    // check order and presence and not stored values.
    bool Flag() const { return false; }
    void SetFlag(bool) {}
};
// Empty types that inherit the flag. They have to be separate types because the registry keeps
// annotations per type, and each one tests a different rule of tab selection.
struct TieSecondTab : SectionedTab {};
struct NoSectionsTab : SectionedTab {};
struct HeadsetOnlyTab : SectionedTab {};
struct DisabledTab : SectionedTab {
    bool Enabled() const override { return false; }
};
struct UnorderedTab : SectionedTab {};

// Starts the registration of a tab: a full name, the settings interface by which it is found and a
// factory to create it. The caller adds annotations and properties and must finish with Register.
template <class T>
Engine::TypeBuilder<T> Tab(const std::string& name) {
    Engine::TypeBuilder<T> builder("Verrin.Tests.Settings." + name, "Tests");
    // The template keyword is required because the builder's type depends on T; without it the
    // compiler would read the angle bracket as a comparison.
    builder.template Implements<ISettings>().Factory();
    return builder;
}

void RegisterTypesOnce() {
    // The initialiser of a function-local static runs once, however many tests call this. The
    // registry lasts for the whole process, so the types must not be entered again by each SetUp.
    static const bool done = [] {
        RegisterSettingsInterface();
        // Gives the enum's values the names that the drop-down shows, such as "Low" for 0.
        Engine::TypeBuilder<Quality>("Verrin.Tests.Settings.Quality", "Tests")
            .Enumerator("Low", Quality::Low)
            .Enumerator("Medium", Quality::Medium)
            .Enumerator("High", Quality::High)
            .Register();
        // With applies to the property named just before it. The section orders 0 to 8 match the
        // order of declaration, which makes Menu Language the first row of the tab.
        Tab<RowsTab>("RowsTab")
            .Annotate(Sections{{"General"}}, TabOrder{1}, TabLabel{"Rows"})
            .Property("Language", &RowsTab::Language, &RowsTab::SetLanguage)
            .With(Section{"General"}, SectionOrder{0}, LabelName{"Menu Language"}, ElementType{SettingElementType::Dropdown},
                  ArrayOptions{{"English", "Deutsch"}})
            .Property("Quality", &RowsTab::GetQuality, &RowsTab::SetQuality)
            .With(Section{"General"}, SectionOrder{1}, LabelName{"Quality"}, ElementType{SettingElementType::EnumDropdown},
                  EnumOptions::Of(Quality::High))
            .Property("Volume", &RowsTab::Volume, &RowsTab::SetVolume)
            .With(Section{"General"}, SectionOrder{2}, LabelName{"Music Volume"}, ElementType{SettingElementType::Slider},
                  TooltipDescription{"How loud the music plays"}, ValueRange{0.0f, 100.0f}, SliderStepSize{1.0f})
            .Property("Subtitles", &RowsTab::Subtitles, &RowsTab::SetSubtitles)
            .With(Section{"General"}, SectionOrder{3}, LabelName{"Show Subtitles"}, ElementType{SettingElementType::Checkbox})
            .Property("Height", &RowsTab::Height)
            .With(Section{"General"}, SectionOrder{4}, LabelName{"User Height"}, ElementType{SettingElementType::Custom},
                  CustomElement{"UserHeight"})
            .Property("Reset", &RowsTab::Reset)
            .With(Section{"General"}, SectionOrder{5}, LabelName{"Reset All"}, ElementType{SettingElementType::Button},
                  ButtonLabel{"Reset"})
            .Property("Version", &RowsTab::Version)
            .With(Section{"General"}, SectionOrder{6}, LabelName{"Game Version"}, ElementType{SettingElementType::Label})
            .Property("Microphone", &RowsTab::Microphone, &RowsTab::SetMicrophone)
            .With(Section{"General"}, SectionOrder{7}, LabelName{"Active Microphone"}, ElementType{SettingElementType::Dropdown},
                  ArrayOptionsProvider::Of<FakeMicrophones>())
            .Property("NoChoices", &RowsTab::Language, &RowsTab::SetLanguage)
            .With(Section{"General"}, SectionOrder{8}, LabelName{"No Choices"}, ElementType{SettingElementType::Dropdown})
            .Register();
        // Declares its rows out of order on purpose: orders 2, 1, none, 1 in section A must be
        // shown as none, 1, 1, 2. Of the listed sections, Empty has no row at all and Gone has one
        // for headsets alone. The last property carries no annotations and must not become a row.
        Tab<SectionedTab>("SectionedTab")
            .Annotate(Sections{{"Empty", "A", "B", "Gone"}}, TabOrder{5}, TabLabel{"Tie First"})
            .Property("Ordered Two", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, SectionOrder{2}, LabelName{"Ordered Two"}, ElementType{SettingElementType::Checkbox})
            .Property("Tied First", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, SectionOrder{1}, LabelName{"Tied First"}, ElementType{SettingElementType::Checkbox})
            .Property("Unordered", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, LabelName{"Unordered"}, ElementType{SettingElementType::Checkbox})
            .Property("Tied Second", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, SectionOrder{1}, LabelName{"Tied Second"}, ElementType{SettingElementType::Checkbox})
            .Property("Only", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"B"}, LabelName{"Only"}, ElementType{SettingElementType::Checkbox})
            .Property("Headset", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"Gone"}, LabelName{"Headset"}, ElementType{SettingElementType::Checkbox}, Platforms{Platform::VR})
            .Property("Unsectioned", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .Register();
        // Has the same tab order, 5, as SectionedTab, so its place after that tab depends on being
        // registered later. Moving this block up would change the expected tabs.
        Tab<TieSecondTab>("TieSecondTab")
            .Annotate(Sections{{"A"}}, TabOrder{5}, TabLabel{"Tie Second"})
            .Property("Flag", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, LabelName{"Flag"}, ElementType{SettingElementType::Checkbox})
            .Register();
        // Its row names section A, but the tab itself lists no sections, so the row has no place
        // and the tab is left out.
        Tab<NoSectionsTab>("NoSectionsTab")
            .Annotate(TabOrder{2}, TabLabel{"No Sections"})
            .Property("Flag", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, LabelName{"Flag"}, ElementType{SettingElementType::Checkbox})
            .Register();
        // Order 0 is the lowest used here, so this tab comes first where its one headset row is
        // allowed and is absent elsewhere.
        Tab<HeadsetOnlyTab>("HeadsetOnlyTab")
            .Annotate(Sections{{"A"}}, TabOrder{0}, TabLabel{"Headset Only"})
            .Property("Flag", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, LabelName{"Flag"}, ElementType{SettingElementType::Checkbox}, Platforms{Platform::VR})
            .Register();
        // Order, section and row are all valid; what keeps this tab out is Enabled returning
        // false.
        Tab<DisabledTab>("DisabledTab")
            .Annotate(Sections{{"A"}}, TabOrder{3}, TabLabel{"Disabled"})
            .Property("Flag", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, LabelName{"Flag"}, ElementType{SettingElementType::Checkbox})
            .Register();
        // Has no TabOrder, which puts it behind the tabs with order 5.
        Tab<UnorderedTab>("UnorderedTab")
            .Annotate(Sections{{"A"}}, TabLabel{"Unordered"})
            .Property("Flag", &SectionedTab::Flag, &SectionedTab::SetFlag)
            .With(Section{"A"}, LabelName{"Flag"}, ElementType{SettingElementType::Checkbox})
            .Register();
        // The value just gives the static something to hold; the registrations are the purpose.
        return true;
    }();
    (void)done;
}

class SettingsUIGeneratorTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        RegisterTypesOnce();
        // The store and the option list outlive a test, so both are put back before the next one
        // reads them.
        Values() = Store{};
        FakeMicrophones::Current() = {"Default Device", "Headset", "Webcam"};
        auto settings = std::make_shared<UI::PanelSettings>();
        settings->SetReferenceResolution({800, 2000});
        settings->SetScreenSize({800, 2000});
        panel = UI::Panel::Create(settings);
        tabView = std::make_shared<UI::TabView>();
        tabView->SetName("Tab-View");
        panel->visualTree().Add(tabView);
        // A template with one named button, so that a test can tell whether the template's content
        // really ended up in the Custom row.
        auto template_ = UI::VisualTreeAsset::FromJson(
            "UserHeight", R"({"elements": [{"type": "Button", "name": "Height-Up", "attributes": {"text": "+"}}]})");
        auto table = std::make_shared<CustomElementTable>();
        (*table)["UserHeight"] = template_;
        // The component is created on a scene object and the fixture keeps a plain pointer to it,
        // so nothing is released here.
        generator = Engine::SceneObject::Create("Menu")->AddComponent<SettingsUIGenerator>();
        generator->SetCustomElementFactory(std::make_shared<CustomElementFactory>(table));
    }
    // Drops the fixture's hold on the view before the engine fixture is torn down.
    void TearDown() override {
        tabView.reset();
        panel.reset();
        EngineTesting::EngineFixture::TearDown();
    }

    // Sets the platform first, because rows are filtered by it while they are built. It fills the
    // tab view made in SetUp, and the tests here call it once each, so a second platform needs a
    // second test.
    void Build(Platform platform) {
        generator->SetPlatform(platform);
        generator->DiscoverAndInstantiateSettings(*tabView);
        panel->Update();
    }
    std::vector<std::string> TabLabels() const {
        std::vector<std::string> labels;
        for (int i = 0; i < tabView->tabCount(); ++i) labels.push_back(tabView->GetTab(i)->label());
        return labels;
    }
    // Gives null for a tab that is not shown; callers assert on that before they go on.
    UI::Tab* TabNamed(const std::string& label) const {
        for (int i = 0; i < tabView->tabCount(); ++i)
            if (tabView->GetTab(i)->label() == label) return tabView->GetTab(i);
        return nullptr;
    }

    SettingsUIGenerator* generator = nullptr;
    std::shared_ptr<UI::Panel> panel;
    std::shared_ptr<UI::TabView> tabView;
};

} // namespace

// Tabs by TabOrder, equal orders in registration order, absent order last; a disabled tab, a tab
// without Sections and a tab whose every row is filtered out are not added.
TEST_F(SettingsUIGeneratorTest, TabsFollowTheirOrderAndSkipEmptyOrDisabledOnes) {
    Build(Platform::AndroidScreenMode);
    // The orders are 1, 5, 5 and none. Headset Only with 0, No Sections with 2 and Disabled with 3
    // would all stand before the ties if they were wrongly let in.
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"Rows", "Tie First", "Tie Second", "Unordered"}));
    UI::Tab* rows = TabNamed("Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->ClassListContains("settings-tab"));
    ASSERT_NE(rows->Q<UI::ScrollView>({}, "settings-tab-scrollview"), nullptr);
}

// The tab that is filtered out on Android has the lowest order, so on a headset it must lead the
// list.
TEST_F(SettingsUIGeneratorTest, AHeadsetTabShowsOnTheHeadset) {
    Build(Platform::Quest2);
    EXPECT_EQ(TabLabels().front(), "Headset Only");
}

// Every kind of row: its name, field classes, the value loaded from the property and a user's change
// written back.
TEST_F(SettingsUIGeneratorTest, EveryRowKindIsBuiltAndBoundBothWays) {
    // Language, quality and subtitles are set to something other than their defaults before the
    // build, so the fields must have taken them from the properties.
    Values().language = 1;
    Values().quality = Quality::Low;
    Values().volume = 40.0f;
    Values().subtitles = true;
    Build(Platform::SteamScreenMode);
    UI::Tab* tab = TabNamed("Rows");
    ASSERT_NE(tab, nullptr);

    // Editing and checking are separate steps: the first works on the field in the row, the second
    // looks at the store and so proves that the edit went through the binding.
    struct Case {
        const char* kind;
        const char* rowName;
        const char* fieldClass;
        std::function<void(UI::VisualElement& row)> checkAndEdit;
        std::function<void()> checkWritten;
    };
    // Row names join section and label without spaces, as in General-Settings-MenuLanguage. A
    // Button row is named in lower case with dashes instead: "Reset All" gives
    // general-settings-reset-all.
    const std::vector<Case> cases = {
        {"Dropdown", "General-Settings-MenuLanguage", "settings-dropdown",
         [](UI::VisualElement& row) {
             auto* field = row.Q<UI::DropdownField>("General-Settings-MenuLanguage");
             ASSERT_NE(field, nullptr);
             // The first row of the tab is marked to receive the focus; the quality row after it
             // is checked not to be.
             EXPECT_TRUE(field->ClassListContains("initial-focus"));
             EXPECT_EQ(field->index(), 1);
             field->SetIndex(0);
         },
         [] { EXPECT_EQ(Values().language, 0); }},
        {"EnumDropdown", "General-Settings-Quality", "settings-enum-dropdown",
         [](UI::VisualElement& row) {
             auto* field = row.Q<UI::EnumField>();
             ASSERT_NE(field, nullptr);
             EXPECT_FALSE(field->ClassListContains("initial-focus"));
             EXPECT_EQ(field->valueName(), "Low");
             // Sets the enum by its number, and the store must then hold the enumerator High.
             field->SetValue(2);
         },
         [] { EXPECT_EQ(Values().quality, Quality::High); }},
        {"Slider", "General-Settings-MusicVolume", "settings-slider",
         [](UI::VisualElement& row) {
             auto* field = row.Q<UI::Slider>();
             ASSERT_NE(field, nullptr);
             EXPECT_FLOAT_EQ(field->value(), 40.0f);
             EXPECT_FLOAT_EQ(field->highValue(), 100.0f);
             EXPECT_TRUE(field->showInputField());
             // This row has a tooltip annotation, which must appear as a description element
             // inside the row.
             ASSERT_NE(row.Q({}, "settings-element-description"), nullptr);
             // 55 is a whole step of 1, so snapping leaves it as it is.
             field->SetValue(55.0f);
         },
         [] { EXPECT_FLOAT_EQ(Values().volume, 55.0f); }},
        {"Checkbox", "General-Settings-ShowSubtitles", "settings-checkbox",
         [](UI::VisualElement& row) {
             auto* field = row.Q<UI::Toggle>();
             ASSERT_NE(field, nullptr);
             EXPECT_TRUE(field->value());
             field->SetValue(false);
         },
         [] { EXPECT_FALSE(Values().subtitles); }},
        {"Custom", "General-Settings-UserHeight", "custom-settings-element-field",
         [](UI::VisualElement& row) {
             EXPECT_NE(row.Q("Height-Up"), nullptr);
             // The row can take the focus but passes it on to what the template put inside, here
             // the Height-Up button.
             EXPECT_TRUE(row.focusable());
             EXPECT_TRUE(row.delegatesFocus());
         },
         [] {}},
        {"Button", "general-settings-reset-all", "settings-button",
         [](UI::VisualElement& row) {
             auto* button = row.Q<UI::Button>();
             ASSERT_NE(button, nullptr);
             EXPECT_EQ(button->text(), "Reset");
             button->clicked.Invoke();
         },
         [] { EXPECT_EQ(Values().presses, 1); }},
        {"Label", "General-Settings-GameVersion", "settings-label",
         [](UI::VisualElement& row) {
             auto* label = row.Q<UI::Label>("General-Settings-GameVersion");
             ASSERT_NE(label, nullptr);
             EXPECT_EQ(label->text(), "1.2.3");
             EXPECT_TRUE(label->ClassListContains("force-allow-focus"));
             // A text row has nothing to edit, so the label itself has to accept the focus for
             // keyboard or gamepad users to reach it.
             EXPECT_TRUE(label->focusable());
         },
         [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        UI::VisualElement* row = tab->Q(c.rowName);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->ClassListContains("settings-element"));
        // Finds the field by the class of its kind and then expects the common field class on the
        // same element, so that both styles apply.
        UI::VisualElement* field = row->Q({}, c.fieldClass);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->ClassListContains("settings-element-field"));
        // An ASSERT inside the lambda returns from the lambda and not from the test, so the check
        // of the store still runs after a failed one.
        c.checkAndEdit(*row);
        c.checkWritten();
    }
}

// Sections in list order, empty ones left out; rows without SectionOrder first, ties in declaration
// order; the classes counted over the whole tab.
TEST_F(SettingsUIGeneratorTest, SectionsAndRowsCarryTheirOrderAndClasses) {
    Build(Platform::AndroidScreenMode);
    UI::Tab* tab = TabNamed("Tie First");
    ASSERT_NE(tab, nullptr);
    // Empty has no rows, and Gone has lost its headset row on Android, so neither section may
    // leave an element behind.
    EXPECT_EQ(tab->Q("Empty-Settings"), nullptr);
    EXPECT_EQ(tab->Q("Gone-Settings"), nullptr);
    UI::VisualElement* a = tab->Q("A-Settings");
    ASSERT_NE(a, nullptr);
    // Section A counts as first although Empty is listed before it, because sections that are left
    // out do not count.
    EXPECT_TRUE(tab->Q("A-Settings-Label")->ClassListContains("first-child"));
    EXPECT_FALSE(tab->Q("B-Settings-Label")->ClassListContains("first-child"));

    std::vector<std::string> names;
    for (UI::VisualElement* row : a->Query({}, "settings-element")) names.push_back(row->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A-Settings-Unordered", "A-Settings-TiedFirst", "A-Settings-TiedSecond",
                                               "A-Settings-OrderedTwo"}));
    // Counted from 0 over the tab: Unordered is 0, so even; Tied First is 1, so odd; Tied Second
    // is 2; Ordered Two is 3 and the last before section B; Only is 4, so even again. The
    // first-child class, in contrast, starts anew in each section, as the checks on Only show.
    UI::VisualElement* first = tab->Q("A-Settings-Unordered");
    EXPECT_TRUE(first->ClassListContains("first-child"));
    EXPECT_TRUE(first->ClassListContains("even-child"));
    EXPECT_TRUE(tab->Q("A-Settings-TiedFirst")->ClassListContains("odd-child"));
    EXPECT_FALSE(tab->Q("A-Settings-TiedFirst")->ClassListContains("first-child"));
    EXPECT_TRUE(tab->Q("A-Settings-OrderedTwo")->ClassListContains("last-child-before-section"));
    UI::VisualElement* last = tab->Q("B-Settings-Only");
    EXPECT_TRUE(last->ClassListContains("first-child"));
    EXPECT_TRUE(last->ClassListContains("even-child"));
    // The last listed section is empty here, and still the tab's last row carries no section break.
    EXPECT_FALSE(last->ClassListContains("last-child-before-section"));
    // The property without annotations would carry this name if it had been given a row.
    EXPECT_EQ(tab->Q("A-Settings-Unsectioned"), nullptr);
}

// A drop-down without choices selects nothing rather than an index that does not exist.
TEST_F(SettingsUIGeneratorTest, ADropdownWithoutChoicesSelectsNothing) {
    Build(Platform::SteamScreenMode);
    // The value behind this row is 0, which would be a valid index in a list with choices. The
    // empty list must win over it and give -1.
    auto* dropdown = TabNamed("Rows")->Q<UI::DropdownField>("General-Settings-NoChoices");
    ASSERT_NE(dropdown, nullptr);
    EXPECT_TRUE(dropdown->choices().empty());
    EXPECT_EQ(dropdown->index(), -1);
}

TEST_F(SettingsUIGeneratorTest, ClickingTheLabelAreaOfACheckboxRowFlipsIt) {
    Build(Platform::SteamScreenMode);
    UI::Tab* tab = TabNamed("Rows");
    // The tab has to be selected and the panel updated before the positions of its elements are
    // read, since the clicks below go by their bounds.
    tabView->SetSelectedTabIndex(0);
    panel->Update();
    UI::VisualElement* row = tab->Q("General-Settings-ShowSubtitles");
    auto* label = row->Q({}, "settings-element-label");
    // The store starts with subtitles off, so a click on the label turns them on.
    panel->ClickAtPanel(label->worldBound().center());
    EXPECT_TRUE(Values().subtitles);
    // A click on the toggle itself must flip the value once. If both the toggle and the row
    // reacted, the value would flip twice and stay true.
    panel->ClickAtPanel(row->Q<UI::Toggle>()->worldBound().center());
    EXPECT_FALSE(Values().subtitles);
}

TEST_F(SettingsUIGeneratorTest, SlidersSnapToTheirStepAndStepByNavigation) {
    // Rounds to the nearest multiple of the step: 0.34 / 0.1 is 3.4, so 3 steps or 0.3. Exact
    // halves go to the even multiple, which is why 2.5 gives 2 but 3.5 gives 4.
    EXPECT_FLOAT_EQ(SettingsUIGenerator::SnapToStep(0.34f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(SettingsUIGenerator::SnapToStep(2.5f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(SettingsUIGenerator::SnapToStep(3.5f, 1.0f), 4.0f);

    Build(Platform::SteamScreenMode);
    auto* slider = TabNamed("Rows")->Q<UI::Slider>();
    // With a step of 1, 42.4 snaps to 42, also when the value is set from code.
    slider->SetValue(42.4f);
    EXPECT_FLOAT_EQ(slider->value(), 42.0f);
    panel->Update();
    // Navigation goes to the focused element, so the slider needs the focus before it can be
    // stepped.
    slider->Focus();
    panel->NavigateMove(UI::NavigationDirection::Right);
    EXPECT_FLOAT_EQ(slider->value(), 43.0f);
    EXPECT_FLOAT_EQ(Values().volume, 43.0f);
    slider->SetValue(100.0f);
    // At the upper end a further step must change neither the value nor the focus; moving left
    // afterwards still works and gives 99.
    panel->NavigateMove(UI::NavigationDirection::Right);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    EXPECT_TRUE(slider->HasFocus());
    panel->NavigateMove(UI::NavigationDirection::Left);
    EXPECT_FLOAT_EQ(slider->value(), 99.0f);
}

// A vanished selection falls back to the first option and tells the property; a selection at 0
// stays without a write; an empty list selects nothing.
TEST_F(SettingsUIGeneratorTest, ProviderChoicesFollowTheProvider) {
    // Index 2 is "Webcam" in the list that SetUp restores; the later steps follow this entry as
    // the list shrinks.
    Values().microphone = 2;
    Build(Platform::SteamScreenMode);
    auto* dropdown = TabNamed("Rows")->Q<UI::DropdownField>("General-Settings-ActiveMicrophone");
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->index(), 2);
    auto* source = dynamic_cast<SettingsDataSource*>(TabNamed("Rows")->dataSource().get());
    ASSERT_NE(source, nullptr);
    // The row keeps its provider in the drop-down's user data. The cast names the exact stored
    // type, a shared pointer to the interface; with the concrete type any_cast would throw.
    auto provider = std::any_cast<std::shared_ptr<IOptionsProvider>>(dropdown->userData());

    // Without "Headset", "Webcam" moves from 2 to 1. The drop-down follows the text, while the
    // property keeps its old number 2.
    FakeMicrophones::Current() = {"Default Device", "Webcam"};
    provider->OptionsChanged.Invoke();
    EXPECT_EQ(dropdown->index(), 1) << "kept by its text";
    EXPECT_EQ(Values().microphone, 2) << "no write while the text is found";

    // "Webcam" is gone as well, so the drop-down falls back to 0, and this time the property must
    // be told, or it would still hold 2.
    FakeMicrophones::Current() = {"Default Device"};
    provider->OptionsChanged.Invoke();
    EXPECT_EQ(dropdown->index(), 0);
    EXPECT_EQ(Values().microphone, 0);

    // Changes the property without telling the drop-down, which stands at 0. If the refresh wrote
    // the index, the 7 would be replaced, so its survival shows that no write took place.
    Values().microphone = 7;
    FakeMicrophones::Current() = {"Default Device", "Other"};
    provider->OptionsChanged.Invoke();
    EXPECT_EQ(dropdown->index(), 0);
    EXPECT_EQ(Values().microphone, 7) << "index 0 stays without a write";

    FakeMicrophones::Current() = {};
    provider->OptionsChanged.Invoke();
    EXPECT_EQ(dropdown->index(), -1);
}

// Built when the object becomes active, under the document's "Settings" / "Tab-View"; reloaded from
// the properties when the menu opens, and only then.
TEST_F(SettingsUIGeneratorTest, TheViewIsBuiltOnActivationAndReloadedWhenTheMenuOpens) {
    // Uses its own scene object with a document, because here the components have to find the tab
    // view themselves instead of being handed one.
    Engine::SceneObject* object = Engine::SceneObject::Create("Menu Document");
    auto* document = object->AddComponent<UI::UIDocument>();
    document->SetVisualTreeAsset(UI::VisualTreeAsset::FromJson("Menu", R"({"elements": [{"type": "VisualElement",
        "name": "Settings", "children": [{"type": "TabView", "name": "Tab-View"}]}]})"));

    const Verrin::Entities::Entity menu = Verrin::Entities::Entity::CreateEmpty();
    // Switched off before the components are added, so that document, platform and entity can be
    // set first. On an active object the view would be built before these settings were in place.
    object->SetActive(false);
    auto* built = object->AddComponent<SettingsUIGenerator>();
    built->SetUIDocument(document);
    built->SetPlatform(Platform::SteamScreenMode);
    auto* refresher = object->AddComponent<SettingsUIRefresher>();
    refresher->SetUIDocument(document);
    refresher->SetEntity(menu);
    // Sets off the build; the tab count below is checked without a call to the generator.
    object->SetActive(true);
    auto* view = document->rootVisualElement()->Q<UI::TabView>("Tab-View");
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->tabCount(), 0);
    document->panel()->Update();
    auto* slider = view->Q<UI::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);

    // Changes the value behind the view. An update of the panel alone must leave the slider at 40,
    // since the fields do not watch their properties.
    Values().volume = 70.0f;
    document->panel()->Update();
    EXPECT_FLOAT_EQ(slider->value(), 40.0f) << "not polled";
    // Adding this component to the entity given to the refresher stands for the opening of the
    // menu and makes the fields load again.
    menu.Add<Verrin::Menu::MenuOpenComponent>();
    document->panel()->Update();
    EXPECT_FLOAT_EQ(slider->value(), 70.0f);

    // Taken off so that adding it again counts as a new opening. With the refresher disabled in
    // between, the slider must stay at 70 and not follow the store to 20.
    menu.Remove<Verrin::Menu::MenuOpenComponent>();
    refresher->SetEnabled(false);
    Values().volume = 20.0f;
    menu.Add<Verrin::Menu::MenuOpenComponent>();
    document->panel()->Update();
    EXPECT_FLOAT_EQ(slider->value(), 70.0f) << "unsubscribed while disabled";
}

TEST(CustomElementInstallerTest, TableSkipsEmptyEntriesAndKeepsTheLaterOfTwoNames) {
    auto a = UI::VisualTreeAsset::FromJson("A", R"({"elements": []})");
    auto b = UI::VisualTreeAsset::FromJson("B", R"({"elements": []})");
    // Of four entries one remains: the one without a name and the one without a template are
    // skipped, and the second "Height" replaces the first. The result is compared by pointer, so b
    // and not a must be kept.
    const CustomElementTable table =
        CustomElementInstaller::BuildTable({{"", a}, {"Missing", nullptr}, {"Height", a}, {"Height", b}});
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("Height"), b);
    CustomElementFactory factory(std::make_shared<CustomElementTable>(table));
    EXPECT_EQ(factory.Create("Height"), b);
    // An unknown name gives null and does not throw, so a caller has to check the result.
    EXPECT_EQ(factory.Create("Nothing"), nullptr);
}

} // namespace SettingsUIGeneratorTests
