// The menu driven as the runner's terminal drives it: menu words pressed on the runner's gamepad go
// through the game's own input to the menu, which a new player walks through from the terms to play.
#include <gtest/gtest.h>

#include <string>

#include "MenuPadBoot.h"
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

class TerminalMenuTest : public MenuPadBoot {};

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
