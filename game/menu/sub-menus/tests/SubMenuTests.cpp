/*
 * Tests the sub-menus against element trees built by hand, driven by button clicks and menu
 * events. Each test builds the tree first, because the menus look their elements up when
 * constructed, then makes the menu and takes it through enabling, showing, hiding and disabling.
 * What the pages raise lands in one recorder, which the fixture subscribes for the length of a
 * test. The checks shared by the three tabbed pages are written once and run for each kind; the
 * terms, the landing page and the height buttons have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/DataBinding.h"
#include "engine/uitk/IDataSource.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/concepts/events/OpenApplicationUrlEvent.h"
#include "game/concepts/events/RateUsMenuOptionSelectedEvent.h"
#include "game/desktop/types/testing/TestLastUsedInputDevice.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/QuitGameEvent.h"
#include "game/menu/focus/InitialFocusHandler.h"
#include "game/menu/sub-menus/CompendiumMenu.h"
#include "game/menu/sub-menus/EulaMenu.h"
#include "game/menu/sub-menus/LandingMenu.h"
#include "game/menu/sub-menus/SettingsMenu.h"
#include "game/menu/sub-menus/TasksMenu.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/locomotion/DefaultFloorAdjustment.h"

namespace SubMenuTests {

using Engine::UIElements::Button;
using Engine::UIElements::ScrollView;
using Engine::UIElements::VisualElement;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::Menu;
using namespace Verrin::Menu::SubMenus;

namespace {

// What the pages raise, in order.
struct Heard {
    // Plain counters serve the events where a test asks only how often they came.
    int landing = 0;
    int returns = 0;
    int quits = 0;
    // A list rather than counters, because the rate-us button must raise its two events in a fixed
    // order.
    std::vector<std::string> raised;
    void OnLanding(OpenLandingMenuEvent&) { ++landing; }
    void OnReturn(ReturnMenuEvent&) { ++returns; }
    void OnQuit(QuitGameEvent&) { ++quits; }
    void OnSettings(OpenSettingsMenuEvent&) { raised.push_back("settings"); }
    void OnCodex(OpenCodexMenuEvent&) { raised.push_back("codex"); }
    void OnTasks(OpenTasksMenuEvent&) { raised.push_back("tasks"); }
    // Keeps the address with the entry, so a button wired to the wrong link fails the comparison.
    void OnUrl(::WildWeave::OpenApplicationUrlEvent& e) { raised.push_back("url " + e.Url); }
    void OnRateUs(::WildWeave::RateUsMenuOptionSelectedEvent&) { raised.push_back("rated"); }
};

using FakeDevice = Verrin::WildWeave::Testing::TestLastUsedInputDevice;

// Owns the recorder, the document and the focus handler. The subscriptions hold the recorder's
// address, so they must end before the fixture is destroyed.
class SubMenuTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EntityEvents::SubscribeTo<&Heard::OnLanding>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnReturn>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnQuit>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnSettings>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnCodex>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnTasks>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnUrl>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnRateUs>(&heard);
        document = Engine::SceneObject::Create("Menu")->AddComponent<Engine::UIElements::UIDocument>();
        focus->Initialize();
    }
    // Undoes each subscription made in SetUp; a handler added to the recorder needs a line in
    // both. The base teardown comes last, after the subscriptions and the focus handler are
    // released.
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<&Heard::OnLanding>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnReturn>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnQuit>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnSettings>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnCodex>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnTasks>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnUrl>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnRateUs>(&heard);
        focus->Dispose();
        EngineFixture::TearDown();
    }
    // The name is what the menus search for, so a button must be added before the menu under test
    // is constructed.
    static std::shared_ptr<Button> AddButton(VisualElement& root, const char* name) {
        auto button = std::make_shared<Button>();
        button->SetName(name);
        root.Add(button);
        return button;
    }

    // Reads the focus of the document's panel, so tests that check it put their page under the
    // document's root.
    VisualElement* Focused() const { return document->panel()->focusController().focusedElement(); }

    Heard heard;
    Engine::UIElements::UIDocument* document = nullptr;
    // A gamepad player, so the focus views show in the focus.
    std::shared_ptr<InitialFocusHandler> focus = std::make_shared<InitialFocusHandler>(std::make_shared<FakeDevice>(true));
};

} // namespace

// The terms hold the menu open exactly while they are shown, from any source of a close request.
TEST_F(SubMenuTest, TheTermsTakeCloseRequestsOnlyWhileShown) {
    auto root = std::make_shared<VisualElement>("Eula");
    AddButton(*root, "accept-button");
    auto eula = std::make_shared<EulaMenu>(root);
    eula->Init();
    eula->Enable();
    // Each step acts on the page, then states whether a close request raised right after it should
    // be consumed.
    struct Step {
        void (*act)(EulaMenu&);
        bool consumed;
    };
    // Step 0 is enabled but not yet shown. Step 2 shows the page a second time, and the single
    // hide in step 3 must still release the request, so repeated shows may not pile up handlers.
    // Step 4 leaves the page shown for the destruction below.
    const Step steps[] = {
        {[](EulaMenu&) {}, false},
        {[](EulaMenu& e) { e.Show(); }, true},
        {[](EulaMenu& e) { e.Show(); }, true},
        {[](EulaMenu& e) { e.Hide(); }, false},
        {[](EulaMenu& e) { e.Show(); }, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act(*eula);
        EXPECT_EQ(EntityEvents::Invoke(CloseMenuEvent{}), steps[i].consumed) << "step " << i;
    }
    // Destroyed while shown: its handler goes with it.
    eula.reset();
    EXPECT_FALSE(EntityEvents::Invoke(CloseMenuEvent{}));
}

// The accept button is pressed twice, first while the page is enabled but hidden and then while it
// is shown. No focus handler or addresses are set, so showing has to manage without them.
TEST_F(SubMenuTest, AcceptingStoresTheAnswerAndGoesToTheLanding) {
    auto root = std::make_shared<VisualElement>("Eula");
    const auto accept = AddButton(*root, "accept-button");
    auto record = std::make_shared<Verrin::Analytics::Core::AnalyticsSaveData>();
    int changes = 0;
    record->HasAcceptedEulaChangedEvent.Add(Engine::Delegate<void()>::FromLambda(&changes, [&changes] { ++changes; }));
    EulaMenu eula(root);
    eula.SetAnalyticsSaveData(record);
    eula.Enable();
    accept->clicked.Invoke();
    EXPECT_FALSE(record->HasAcceptedEula()) << "a hidden page's button does nothing";
    eula.Show();
    accept->clicked.Invoke();
    EXPECT_TRUE(record->HasAcceptedEula());
    // Exactly one change and one move to the landing page: the earlier hidden press must have left
    // no trace.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(heard.landing, 1);
    eula.Hide();
}

// The tree holds two of the ten buttons, so this also shows that the page accepts missing ones.
// Both are pressed before enabling, while shown, and the back button again after disabling.
TEST_F(SubMenuTest, LandingButtonsRaiseTheirEventsOnlyWhileEnabled) {
    auto root = std::make_shared<VisualElement>("Landing");
    const auto back = AddButton(*root, "back-landing-button");
    auto label = std::make_shared<Engine::UIElements::Label>();
    back->Add(label);
    const auto quit = AddButton(*root, "quit-landing-button");
    LandingMenu landing(root);
    back->clicked.Invoke();
    quit->clicked.Invoke();
    // Neither counter can go below zero, so a sum of zero means that neither event was raised.
    EXPECT_EQ(heard.returns + heard.quits, 0);
    landing.Enable();
    landing.Show();
    back->clicked.Invoke();
    quit->clicked.Invoke();
    EXPECT_EQ(heard.returns, 1);
    EXPECT_EQ(heard.quits, 1);
    // No menu started this process in its first scene: the page offers to continue.
    EXPECT_EQ(label->text(), LandingMenu::ContinueText);
    EXPECT_TRUE(back->ClassListContains(LandingMenu::ContinueClass));
    landing.Disable();
    back->clicked.Invoke();
    EXPECT_EQ(heard.returns, 1);
}

namespace {

// A tabbed page as the document holds it: root > container > "Tab-View" (three tabs, each with a scroll
// view and a focus target) and "Back-Button".
struct TabbedPage {
    std::shared_ptr<VisualElement> root;
    std::shared_ptr<Engine::UIElements::TabView> tabs;
    std::shared_ptr<Button> back;
    // Both lists are indexed by tab: scrolls[i] and targets[i] belong to tab i.
    std::vector<std::shared_ptr<ScrollView>> scrolls;
    std::vector<std::shared_ptr<Button>> targets;
};

// Builds the tree and attaches it to the document, so the page has a panel and can take the focus.
// With a tab count of 0 the tab view and back button are still there, and both lists stay empty.
TabbedPage MakeTabbedPage(VisualElement& documentRoot, const std::string& container, int tabCount = 3) {
    TabbedPage page;
    page.root = std::make_shared<VisualElement>(container + "-Menu");
    documentRoot.Add(page.root);
    auto holder = std::make_shared<VisualElement>(container);
    page.root->Add(holder);
    page.tabs = std::make_shared<Engine::UIElements::TabView>();
    // The names come from the class's own constants, so the tree follows if they change.
    page.tabs->SetName(DefaultSubMenuWithTabs::TabViewName);
    holder->Add(page.tabs);
    for (int i = 0; i < tabCount; ++i) {
        auto tab = std::make_shared<Engine::UIElements::Tab>("Tab " + std::to_string(i));
        auto scroll = std::make_shared<ScrollView>();
        auto target = std::make_shared<Button>();
        // Marks the button as the one to receive the focus when its tab is shown, which is how the
        // tests see the focus follow the tabs.
        target->AddToClassList(InitialFocusHandler::InitialFocusClass);
        scroll->Add(target);
        tab->Add(scroll);
        page.tabs->AddTab(tab);
        page.scrolls.push_back(scroll);
        page.targets.push_back(target);
    }
    page.back = std::make_shared<Button>();
    page.back->SetName(DefaultSubMenuWithTabs::BackButtonName);
    holder->Add(page.back);
    return page;
}

// One kind of tabbed page: the container name its tree needs and a factory for the class.
struct TabbedKind {
    const char* container;
    std::shared_ptr<DefaultSubMenuWithTabs> (*make)(std::shared_ptr<VisualElement>);
};

// Returns the base type, so the factories of the different classes have one signature and fit one
// table.
template <class T>
std::shared_ptr<DefaultSubMenuWithTabs> Make(std::shared_ptr<VisualElement> root) {
    return std::make_shared<T>(std::move(root));
}

// The container names are written out here instead of being read from the classes, so the first
// tabbed test really checks them. A further tabbed sub-menu gets the whole set of shared tests by
// adding a row.
const TabbedKind TabbedKinds[] = {
    {"Settings", &Make<SettingsMenu>},
    {"Compendium", &Make<CompendiumMenu>},
    {"Tasks", &Make<TasksMenu>},
};

class TabbedTest : public SubMenuTest, public ::testing::WithParamInterface<TabbedKind> {
protected:
    // Hands back a menu that is initialised but neither enabled nor shown, so each test decides
    // when the page starts to listen. The focus handler is set before Init.
    std::shared_ptr<DefaultSubMenuWithTabs> MakeMenu(const TabbedPage& page) {
        std::shared_ptr<DefaultSubMenuWithTabs> menu = GetParam().make(page.root);
        menu->SetInitialFocusHandler(focus);
        menu->Init();
        return menu;
    }
};

} // namespace

// Everything here is checked before enabling: after Init alone the menu knows its tab view and tab
// count, and tab 0's scroll view is the active one.
TEST_P(TabbedTest, FindsItsContainerAndCountsItsTabs) {
    const TabbedPage page = MakeTabbedPage(*document->rootVisualElement(), GetParam().container);
    const auto menu = MakeMenu(page);
    EXPECT_STREQ(menu->ClassContainerName(), GetParam().container);
    EXPECT_EQ(menu->TabView(), page.tabs.get());
    EXPECT_EQ(menu->TabCount(), 3);
    EXPECT_EQ(menu->ScrollHandler()->ActiveScrollView(), page.scrolls[0].get());
}

// Next and previous wrap; showing starts at tab 0 whatever was selected when the page was hidden; the
// active tab's scroll view and focus target follow the tab.
TEST_P(TabbedTest, TabEventsStepThroughTheTabsAndWrap) {
    const TabbedPage page = MakeTabbedPage(*document->rootVisualElement(), GetParam().container);
    const auto menu = MakeMenu(page);
    menu->Enable();
    menu->Show();
    // With three tabs, three nexts from tab 0 give 1, 2 and back to 0, and a previous from 0 gives
    // 2. The last step ends on tab 2 on purpose, so that the later return to tab 0 can be told
    // apart from a selection that never moved.
    struct Step {
        bool next;
        int selected;
    } const steps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}, {false, 0}, {false, 2}};
    for (const Step& step : steps) {
        if (step.next)
            EntityEvents::Invoke(NextTabMenuEvent{});
        else
            EntityEvents::Invoke(PrevTabMenuEvent{});
        // The selected index, the scrolled view and the focus have to agree after each step; a
        // page that changed only its index would scroll or focus the tab before.
        EXPECT_EQ(page.tabs->selectedTabIndex(), step.selected);
        EXPECT_EQ(menu->ScrollHandler()->ActiveScrollView(), page.scrolls[step.selected].get());
        EXPECT_EQ(Focused(), page.targets[step.selected].get());
    }
    menu->Hide();
    EntityEvents::Invoke(NextTabMenuEvent{});
    EXPECT_EQ(page.tabs->selectedTabIndex(), 2) << "a hidden page ignores tab events";
    menu->Show();
    EXPECT_EQ(page.tabs->selectedTabIndex(), 0);
    EXPECT_EQ(Focused(), page.targets[0].get());
    // Tab 0 is selected at this point, so an event that was still heard would show as tab 1.
    menu->Disable();
    EntityEvents::Invoke(NextTabMenuEvent{});
    EXPECT_EQ(page.tabs->selectedTabIndex(), 0) << "a disabled page hears nothing";
}

// The click is tried before enabling, while shown and after disabling; the count goes 0, 1 and
// stays at 1.
TEST_P(TabbedTest, TheBackButtonReturnsWhileEnabled) {
    const TabbedPage page = MakeTabbedPage(*document->rootVisualElement(), GetParam().container);
    const auto menu = MakeMenu(page);
    page.back->clicked.Invoke();
    EXPECT_EQ(heard.returns, 0);
    menu->Enable();
    menu->Show();
    page.back->clicked.Invoke();
    EXPECT_EQ(heard.returns, 1);
    menu->Disable();
    page.back->clicked.Invoke();
    EXPECT_EQ(heard.returns, 1);
}

// With a count of zero there is no tab to wrap to, so both events must leave the index at -1 and
// no scroll view active.
TEST_P(TabbedTest, APageWithoutTabsIgnoresTabEvents) {
    const TabbedPage page = MakeTabbedPage(*document->rootVisualElement(), GetParam().container, 0);
    const auto menu = MakeMenu(page);
    EXPECT_EQ(menu->TabCount(), 0);
    menu->Enable();
    menu->Show();
    EntityEvents::Invoke(NextTabMenuEvent{});
    EntityEvents::Invoke(PrevTabMenuEvent{});
    EXPECT_EQ(page.tabs->selectedTabIndex(), -1);
    EXPECT_EQ(menu->ScrollHandler()->ActiveScrollView(), nullptr);
}

// Ends each test's name with its container, such as "Tasks", so a failure names the page.
// GoogleTest needs these endings to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TabbedTest, ::testing::ValuesIn(TabbedKinds),
                         [](const auto& info) { return std::string(info.param.container); });

// All tabbed pages are enabled while the menu is open; only the shown one takes the tab events.
TEST_F(SubMenuTest, OnlyTheShownTabbedPageTakesTabEvents) {
    const TabbedPage settingsPage = MakeTabbedPage(*document->rootVisualElement(), "Settings");
    const TabbedPage tasksPage = MakeTabbedPage(*document->rootVisualElement(), "Tasks");
    SettingsMenu settings(settingsPage.root);
    TasksMenu tasks(tasksPage.root);
    // The casts give the braced list a single element type; two different pointer types would not
    // compile.
    for (DefaultSubMenuWithTabs* menu : {static_cast<DefaultSubMenuWithTabs*>(&settings), static_cast<DefaultSubMenuWithTabs*>(&tasks)}) {
        menu->SetInitialFocusHandler(focus);
        menu->Init();
        menu->Enable();
    }
    settings.Hide();
    tasks.Show();
    // One event reaches two enabled pages: the hidden settings stay at tab 0 while the shown tasks
    // go from 0 to 1.
    EntityEvents::Invoke(NextTabMenuEvent{});
    EXPECT_EQ(settingsPage.tabs->selectedTabIndex(), 0);
    EXPECT_EQ(tasksPage.tabs->selectedTabIndex(), 1);
}

// Each press moves the floor by 0.05 and marks the label's binding dirty, so the label shows the new
// height at the next panel update.
TEST_F(SubMenuTest, TheHeightButtonsMoveTheFloorAndTheLabelFollows) {
    const TabbedPage page = MakeTabbedPage(*document->rootVisualElement(), "Settings");
    // The controls sit directly under the page's root, outside the "Settings" container, because
    // the menu searches for them from the root.
    auto lower = AddButton(*page.root, "LowerUserHeight");
    auto raise = AddButton(*page.root, "RaiseUserHeight");
    auto label = std::make_shared<Engine::UIElements::Label>();
    label->SetName("UserHeightLabel");
    page.root->Add(label);
    auto floor = std::make_shared<Verrin::Locomotion::DefaultFloorAdjustment>();
    floor->SetHeight(0.0f);
    auto source = std::make_shared<Engine::UIElements::DataSourceTable>();
    // Stands in for the editor's data source. The text has six decimals and is cut to five
    // characters, sign included: 0 gives "0.000", while -0.15 gives "-0.150000" and so "-0.15".
    source->Add("Height", [floor] { return Engine::UIElements::UIValue(std::to_string(floor->Height()).substr(0, 5)); });
    label->SetDataSource(source);
    label->SetBinding("text", std::make_shared<Engine::UIElements::DataBinding>("Height", Engine::UIElements::BindingMode::ToTarget));
    // Lets the binding fill the label once before the menu exists, so the later texts can come
    // only from an update after a press.
    Frames(1);
    EXPECT_EQ(label->text(), "0.000");

    SettingsMenu settings(page.root);
    settings.SetInitialFocusHandler(focus);
    settings.SetFloorAdjustment(floor);
    settings.Init();
    settings.Enable();
    settings.Show();
    // Three presses within one frame must add up, from 0 through -0.05 and -0.10 to -0.15, though
    // the label is updated once.
    for (int i = 0; i < 3; ++i) lower->clicked.Invoke();
    // Compared with a tolerance, as 0.05 has no exact float value and the steps add up its
    // rounding.
    EXPECT_NEAR(floor->Height(), -0.15f, 1e-5f);
    Frames(1);
    EXPECT_EQ(label->text(), "-0.15");
    raise->clicked.Invoke();
    Frames(1);
    EXPECT_NEAR(floor->Height(), -0.10f, 1e-5f);
    EXPECT_EQ(label->text(), "-0.10");

    settings.Disable();
    lower->clicked.Invoke();
    EXPECT_NEAR(floor->Height(), -0.10f, 1e-5f) << "unhooked while disabled";
}

// The buttons, the label and the floor adjustment are all absent, and the tabs must work
// regardless.
TEST_F(SubMenuTest, ASettingsPageWithoutHeightControlsStillWorks) {
    const TabbedPage page = MakeTabbedPage(*document->rootVisualElement(), "Settings");
    SettingsMenu settings(page.root);
    settings.SetInitialFocusHandler(focus);
    settings.Init();
    settings.Enable();
    settings.Show();
    EntityEvents::Invoke(NextTabMenuEvent{});
    EXPECT_EQ(page.tabs->selectedTabIndex(), 1);
    settings.Disable();
}

// The other pages open a frame after the press, even while the game is paused; the links open their
// addresses; rating is remembered before its page opens.
TEST_F(SubMenuTest, TheLandingsButtonsRaiseTheirEvents) {
    auto root = std::make_shared<VisualElement>("Landing");
    document->rootVisualElement()->Add(root);
    // The position in this list is the button number used by the cases below, so the two must be
    // kept in the same order.
    const char* names[] = {"settings-landing-button", "codex-landing-button", "tasks-landing-button",
                           "tiktok-community-button", "discord-community-button", "x-community-button",
                           "website-community-button", "rate-us-community-button"};
    std::vector<std::shared_ptr<Button>> buttons;
    for (const char* name : names) buttons.push_back(AddButton(*root, name));
    buttons[0]->AddToClassList(InitialFocusHandler::InitialFocusClass);
    LandingMenu landing(root);
    landing.SetInitialFocusHandler(focus);
    // Filled in the order of the struct's fields: the privacy policy first, which this page does
    // not use, then the four community links and the store.
    landing.SetAddresses({"https://example.org/privacy", "https://example.org/videos", "https://example.org/chat",
                          "https://example.org/news", "https://example.org/", "https://example.org/store"});
    landing.Enable();
    landing.Show();
    EXPECT_EQ(Focused(), buttons[0].get()) << "the page is the focus view";
    // The timers' host, made after the first scene in the game.
    Verrin::Common::CoroutineStarter::Initialize();
    // Stops scaled time, so a delay that counted it would never end and the first three cases
    // would fail.
    Engine::Time::SetTimeScale(0.0f);
    // Splits what a press raises into what is heard before the call returns and what arrives with
    // the next frame.
    struct Case {
        int button;
        std::vector<std::string> atOnce;
        std::vector<std::string> nextFrame;
    } const cases[] = {
        {0, {}, {"settings"}},
        {1, {}, {"codex"}},
        {2, {}, {"tasks"}},
        {3, {"url https://example.org/videos"}, {}},
        {4, {"url https://example.org/chat"}, {}},
        {5, {"url https://example.org/news"}, {}},
        {6, {"url https://example.org/"}, {}},
        {7, {"rated", "url https://example.org/store"}, {}},
    };
    for (const Case& c : cases) {
        heard.raised.clear();
        buttons[c.button]->clicked.Invoke();
        EXPECT_EQ(heard.raised, c.atOnce) << names[c.button];
        // Cleared between the two checks, so the second list holds only what the frame brought; a
        // link raised again a frame later would fail here.
        heard.raised.clear();
        Frames(1);
        EXPECT_EQ(heard.raised, c.nextFrame) << names[c.button];
    }
    landing.Disable();
    heard.raised.clear();
    for (const auto& button : buttons) button->clicked.Invoke();
    // Waits a frame so that a delayed event from a button still hooked would be caught too.
    Frames(1);
    EXPECT_TRUE(heard.raised.empty());
}

// The privacy button is pressed while hidden, shown and hidden again, and the scroll handler is
// enabled for the shown stretch alone.
TEST_F(SubMenuTest, TheTermsOpenThePrivacyPolicyAndScrollWhileShown) {
    auto root = std::make_shared<VisualElement>("Eula");
    document->rootVisualElement()->Add(root);
    auto scroll = std::make_shared<ScrollView>();
    root->Add(scroll);
    const auto privacy = AddButton(*root, "privacy-policy-button");
    const auto accept = AddButton(*root, "accept-button");
    accept->AddToClassList(InitialFocusHandler::InitialFocusClass);
    EulaMenu eula(root);
    eula.SetInitialFocusHandler(focus);
    eula.SetAddresses({.PrivacyPolicy = "https://example.org/privacy"});
    // Checked before Init, as the scroll view is already found when the page is constructed.
    EXPECT_EQ(eula.ScrollHandler().ActiveScrollView(), scroll.get());
    eula.Init();
    eula.Enable();
    privacy->clicked.Invoke();
    EXPECT_TRUE(heard.raised.empty());
    EXPECT_FALSE(eula.ScrollHandler().IsEnabled());
    eula.Show();
    EXPECT_TRUE(eula.ScrollHandler().IsEnabled());
    EXPECT_EQ(Focused(), accept.get());
    privacy->clicked.Invoke();
    EXPECT_EQ(heard.raised, std::vector<std::string>{"url https://example.org/privacy"});
    eula.Hide();
    EXPECT_FALSE(eula.ScrollHandler().IsEnabled());
    privacy->clicked.Invoke();
    // Still the one entry from the shown press, so the press after hiding added nothing.
    EXPECT_EQ(heard.raised.size(), 1u);
    eula.Disable();
}

} // namespace SubMenuTests
