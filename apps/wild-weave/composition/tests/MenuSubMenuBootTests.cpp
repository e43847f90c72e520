// The menu's tabbed pages as the runner composes them: a player walks from the landing page into the
// settings, the compendium and the tasks and back, steps through the tabs, changes the floor height,
// and plays; the game stays paused with the menu open until then.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameBoot.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/locomotion/IFloorAdjustment.h"

namespace MenuSubMenuBootTests {

using namespace GameTest;
using Engine::UIElements::Button;
using Engine::UIElements::DisplayStyle;
using Engine::UIElements::TabView;
using Engine::UIElements::VisualElement;
using Verrin::Entities::Events::EntityEvents;

namespace {

class MenuSubMenuBootTest : public GameBoot {
protected:
    MenuSubMenuBootTest() { leaveMenuOnBoot = false; }

    void SetUpMenu() {
        context = *Scene().Resolve<Verrin::Entities::Entity>();
        pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
        Engine::SceneObject* menuObject = Engine::SceneObject::Find("Menu");
        ASSERT_NE(menuObject, nullptr);
        root = menuObject->GetComponent<Engine::UIElements::UIDocument>()->rootVisualElement();
        ASSERT_NE(root, nullptr);
    }
    // The one page shown, by its root's name; empty when the menu shows none.
    std::string Shown() const {
        if (root->display() == DisplayStyle::None) return {};
        std::string shown;
        for (const char* page : {"Landing", "Eula", "Settings-Menu", "Compendium-Menu", "Tasks-Menu"})
            if (root->Q(page)->display() == DisplayStyle::Flex) shown += shown.empty() ? page : std::string(" and ") + page;
        return shown;
    }
    bool Open() const { return context.Has<Verrin::Menu::MenuOpenComponent>(); }
    void Press(const char* page, const char* button) {
        Button* pressed = root->Q(page)->Q<Button>(button);
        ASSERT_NE(pressed, nullptr) << page << " / " << button;
        pressed->clicked.Invoke();
        Frames(2);
    }
    TabView& Tabs(const char* page) const { return *root->Q(page)->Q<TabView>("Tab-View"); }

    Verrin::Entities::Entity context;
    std::shared_ptr<Verrin::WildWeave::PauseManager> pause;
    VisualElement* root = nullptr;
};

} // namespace

TEST_F(MenuSubMenuBootTest, APlayerWalksThroughEveryPageAndPlays) {
    Boot(false);
    SetUpMenu();
    ASSERT_EQ(Shown(), "Eula");
    // The menu button, as "back": the terms have no return target and keep the menu open.
    EntityEvents::Invoke(Verrin::Menu::ReturnMenuEvent{});
    For(1.0f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(), "Eula");
    Press("Eula", "accept-button");
    ASSERT_EQ(Shown(), "Landing");
    EXPECT_EQ(root->Q<Button>("back-landing-button")->Q<Engine::UIElements::Label>()->text(), "Play");

    Press("Landing", "settings-landing-button");
    ASSERT_EQ(Shown(), "Settings-Menu");
    TabView& settingsTabs = Tabs("Settings-Menu");
    // The generated tabs of the flat screen: Gameplay, Audio, Accessibility, Misc, Experimental.
    ASSERT_EQ(settingsTabs.tabCount(), 5);
    EXPECT_EQ(settingsTabs.selectedTabIndex(), 0);
    struct Step {
        bool next;
        int selected;
    } const steps[] = {{true, 1}, {false, 0}, {false, 4}, {true, 0}, {true, 1}};
    for (const Step& step : steps) {
        if (step.next)
            EntityEvents::Invoke(Verrin::Menu::NextTabMenuEvent{});
        else
            EntityEvents::Invoke(Verrin::Menu::PrevTabMenuEvent{});
        Frames(1);
        EXPECT_EQ(settingsTabs.selectedTabIndex(), step.selected);
    }
    EXPECT_EQ(Tabs("Compendium-Menu").selectedTabIndex(), 0) << "hidden pages ignore the tab events";
    const auto floor = Scene().Resolve<Verrin::Locomotion::IFloorAdjustment>();
    const float before = floor->Height();
    for (int i = 0; i < 3; ++i) Press("Settings-Menu", "LowerUserHeight");
    EXPECT_NEAR(floor->Height(), before - 0.15f, 1e-4f);

    Press("Settings-Menu", "Back-Button");
    EXPECT_EQ(Shown(), "Landing");
    Press("Landing", "codex-landing-button");
    EXPECT_EQ(Shown(), "Compendium-Menu");
    EntityEvents::Invoke(Verrin::Menu::PrevTabMenuEvent{});
    Frames(1);
    EXPECT_EQ(Tabs("Compendium-Menu").selectedTabIndex(), Tabs("Compendium-Menu").tabCount() - 1);
    Press("Compendium-Menu", "Back-Button");
    EXPECT_EQ(Shown(), "Landing");
    Press("Landing", "tasks-landing-button");
    EXPECT_EQ(Shown(), "Tasks-Menu");
    Press("Tasks-Menu", "Back-Button");
    EXPECT_EQ(Shown(), "Landing");
    // Showing a page again starts on its first tab.
    Press("Landing", "settings-landing-button");
    EXPECT_EQ(Shown(), "Settings-Menu");
    EXPECT_EQ(settingsTabs.selectedTabIndex(), 0);
    Press("Settings-Menu", "Back-Button");
    EXPECT_TRUE(Open());
    EXPECT_TRUE(pause->GetState()) << "paused all the way through the menu";

    Press("Landing", "back-landing-button");
    For(1.0f);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(pause->GetState());
    EXPECT_EQ(Shown(), "");

    EntityEvents::Invoke(Verrin::Menu::OpenMenuEvent{});
    For(0.5f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Shown(), "Landing");
    EXPECT_EQ(root->Q<Button>("back-landing-button")->Q<Engine::UIElements::Label>()->text(), "Continue");
}

} // namespace MenuSubMenuBootTests
