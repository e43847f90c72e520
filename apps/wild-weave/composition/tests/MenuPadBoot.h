#pragma once
// A booted game whose menu a test drives as the runner's terminal does: menu words pressed on the
// runner's gamepad, frames played until the menu has settled. The game boots into its open menu.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"

namespace GameTest {

class MenuPadBoot : public GameBoot {
protected:
    MenuPadBoot() { leaveMenuOnBoot = false; }

    // Connects the runner's pad (so the game starts knowing one), boots, and finds the menu.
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
    Engine::UIElements::VisualElement* Root() const { return document->rootVisualElement(); }
    // The sub-menu shown, by its root's name; empty while the menu is closed.
    std::string Shown() const {
        Engine::UIElements::VisualElement* root = Root();
        if (root->display() == Engine::UIElements::DisplayStyle::None) return {};
        for (const char* page : {"Landing", "Eula", "Settings-Menu", "Compendium-Menu", "Tasks-Menu"})
            if (root->Q(page)->display() == Engine::UIElements::DisplayStyle::Flex) return page;
        return "(none)";
    }
    Engine::UIElements::VisualElement* FocusedElement() const { return document->panel()->focusController().focusedElement(); }
    std::string Focused() const {
        const Engine::UIElements::VisualElement* focused = FocusedElement();
        return focused == nullptr ? std::string() : focused->name();
    }
    // The tab view of a tabbed sub-menu, by its container's name ("Settings", "Compendium", "Tasks").
    Engine::UIElements::TabView& Tabs(const char* container) const {
        return *Root()->Q(container)->Q<Engine::UIElements::TabView>("Tab-View");
    }
    int SelectedTab(const char* container) const { return Tabs(container).selectedTabIndex(); }
    int TabCount(const char* container) const { return Tabs(container).tabCount(); }
    bool Open() const { return context.Has<Verrin::Menu::MenuOpenComponent>(); }
    bool Paused() { return Scene().Resolve<Verrin::WildWeave::PauseManager>()->GetState(); }

    WildWeave::TerminalMenu menu;
    Engine::UIElements::UIDocument* document = nullptr;
    Verrin::Entities::Entity context;
};

} // namespace GameTest
