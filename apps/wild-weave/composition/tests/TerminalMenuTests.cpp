// The menu driven as the runner's terminal drives it: menu words pressed on the runner's gamepad go
// through the game's own input to the menu, which a new player walks through from the terms to play.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"

namespace TerminalMenuTests {

using namespace GameTest;
using Engine::UIElements::VisualElement;

namespace {

class TerminalMenuTest : public GameBoot {
protected:
    TerminalMenuTest() { leaveMenuOnBoot = false; }

    void BootWithPad() {
        WildWeave::TerminalMenu::ConnectGamepad();
        Boot(false);
        Engine::SceneObject* menuObject = Engine::SceneObject::Find("Menu");
        ASSERT_NE(menuObject, nullptr);
        document = menuObject->GetComponent<Engine::UIElements::UIDocument>();
        ASSERT_NE(document, nullptr);
        context = *Scene().Resolve<Verrin::Entities::Entity>();
    }
    // Presses the word and plays frames, as the runner does, until the menu has settled.
    void Say(const char* word) {
        ASSERT_EQ(menu.Press(word), "");
        for (int frame = 0; frame < 200; ++frame) {
            Frame();
            menu.BeforeFrame();
            if (menu.Settled()) return;
        }
        FAIL() << "the menu did not settle after \"" << word << "\"";
    }
    // The sub-menu shown, by its root's name; empty while the menu is closed.
    std::string Shown() const {
        VisualElement* root = document->rootVisualElement();
        if (root->display() == Engine::UIElements::DisplayStyle::None) return {};
        for (const char* page : {"Landing", "Eula", "Settings-Menu", "Compendium-Menu", "Tasks-Menu"})
            if (root->Q(page)->display() == Engine::UIElements::DisplayStyle::Flex) return page;
        return "(none)";
    }
    std::string Focused() const {
        const VisualElement* focused = document->panel()->focusController().focusedElement();
        return focused == nullptr ? std::string() : focused->name();
    }
    int SelectedTab(const char* page) const {
        return document->rootVisualElement()->Q(page)->Q<Engine::UIElements::TabView>("Tab-View")->selectedTabIndex();
    }
    int TabCount(const char* page) const {
        return document->rootVisualElement()->Q(page)->Q<Engine::UIElements::TabView>("Tab-View")->tabCount();
    }
    bool Open() const { return context.Has<Verrin::Menu::MenuOpenComponent>(); }
    bool Paused() { return Scene().Resolve<Verrin::WildWeave::PauseManager>()->GetState(); }

    WildWeave::TerminalMenu menu;
    Engine::UIElements::UIDocument* document = nullptr;
    Verrin::Entities::Entity context;
};

} // namespace

TEST_F(TerminalMenuTest, ANewPlayerWalksEverySubMenuFromThePadAndPlays) {
    BootWithPad();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Shown(), "Eula");
    EXPECT_EQ(Focused(), "accept-button") << "the pad focuses the terms' initial focus";
    Say("menu");
    EXPECT_EQ(Shown(), "Eula") << "the menu button cannot close the terms";

    Say("submit");
    EXPECT_EQ(Shown(), "Landing");
    EXPECT_EQ(Focused(), "back-landing-button");

    struct Page {
        const char* button;
        int downs;
        const char* page;
        const char* container;
    };
    for (const Page& page : {Page{"settings-landing-button", 1, "Settings-Menu", "Settings"},
                             Page{"codex-landing-button", 2, "Compendium-Menu", "Compendium"},
                             Page{"tasks-landing-button", 3, "Tasks-Menu", "Tasks"}}) {
        SCOPED_TRACE(page.page);
        for (int i = 0; i < page.downs; ++i) Say("down");
        EXPECT_EQ(Focused(), page.button);
        Say("submit");
        EXPECT_EQ(Shown(), page.page);
        EXPECT_EQ(SelectedTab(page.container), 0);
        EXPECT_EQ(document->rootVisualElement()->Q(page.container)->Q<Engine::UIElements::Image>("back-glyph")->sprite(),
                  "gamepad-buttonEast")
            << "the back glyph shows the pad's button";
        Say("next tab");
        // A view of one tab (the tasks) stays on it.
        EXPECT_EQ(SelectedTab(page.container), 1 % TabCount(page.container));
        Say("previous tab");
        EXPECT_EQ(SelectedTab(page.container), 0);
        Say("back");
        EXPECT_EQ(Shown(), "Landing");
        EXPECT_TRUE(Open());
        EXPECT_TRUE(Paused());
        for (int i = 0; i < page.downs; ++i) Say("up");
        if (Focused().empty()) Say("down"); // back on the landing the pad's focus starts anew
    }

    Say("submit");
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Paused());

    Say("menu");
    EXPECT_EQ(Shown(), "Landing");
    EXPECT_TRUE(Paused());
    Say("menu");
    EXPECT_FALSE(Open()) << "the menu button on the landing closes the menu";
    EXPECT_FALSE(Paused());
}

} // namespace TerminalMenuTests
