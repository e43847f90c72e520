// The menu as the runner composes it so far: the shipped document is read as a data asset and builds
// the tree the menu's flow and sub-menus look up by name, the menu's scene components can be read from
// scene files, and the sub-menu events are entered for dispatch by type once the first scene loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameBoot.h"
#include "engine/base/TypeId.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace MenuBootTests {

using namespace GameTest;
using Engine::UIElements::Button;
using Engine::UIElements::TemplateContainer;
using Engine::UIElements::VisualElement;

namespace {

class MenuBootTest : public GameBoot {
protected:
    MenuBootTest() { leaveMenuOnBoot = false; }
};

// Where one looked-up element must stand: under the named root, of the expected kind.
struct Lookup {
    const char* root;
    const char* name;
    const char* className;
    bool (*isKind)(VisualElement*);
};

template <class T>
bool Is(VisualElement* element) {
    return dynamic_cast<T*>(element) != nullptr;
}

} // namespace

TEST_F(MenuBootTest, TheShippedDocumentHoldsWhatTheMenuLooksUp) {
    Boot(false);
    const std::shared_ptr<TemplateContainer> document = Engine::UIElements::UITemplates::Instantiate("Main Menu");
    ASSERT_NE(document, nullptr);
    VisualElement* menu = document->Q("Main-Menu");
    ASSERT_NE(menu, nullptr);
    const Lookup lookups[] = {
        {"Landing", "back-landing-button", "initial-focus", &Is<Button>},
        {"Landing", "settings-landing-button", "", &Is<Button>},
        {"Landing", "codex-landing-button", "", &Is<Button>},
        {"Landing", "tasks-landing-button", "", &Is<Button>},
        {"Landing", "quit-landing-button", "", &Is<Button>},
        {"Landing", "tiktok-community-button", "", &Is<Button>},
        {"Landing", "discord-community-button", "", &Is<Button>},
        {"Landing", "x-community-button", "", &Is<Button>},
        {"Landing", "website-community-button", "", &Is<Button>},
        {"Landing", "rate-us-community-button", "", &Is<Button>},
        {"Eula", "privacy-policy-button", "", &Is<Button>},
        {"Eula", "accept-button", "initial-focus", &Is<Button>},
        {"Eula", "", "", &Is<Engine::UIElements::ScrollView>},
        {"Settings", "Tab-View", "", &Is<Engine::UIElements::TabView>},
        {"Settings", "Back-Button", "", &Is<Button>},
        {"Compendium", "Tab-View", "", &Is<Engine::UIElements::TabView>},
        {"Compendium", "Back-Button", "", &Is<Button>},
        {"Tasks", "Tab-View", "", &Is<Engine::UIElements::TabView>},
        {"Tasks", "Back-Button", "", &Is<Button>},
    };
    for (const Lookup& l : lookups) {
        VisualElement* root = menu->Q(l.root);
        ASSERT_NE(root, nullptr) << l.root;
        VisualElement* found = nullptr;
        if (*l.name != '\0') {
            found = root->Q(l.name, l.className);
        } else {
            for (VisualElement* e : root->Query())
                if (l.isKind(e)) found = found == nullptr ? e : found;
        }
        ASSERT_NE(found, nullptr) << l.root << " / " << l.name;
        EXPECT_TRUE(l.isKind(found)) << l.root << " / " << l.name;
    }
    // The settings' height buttons and label come with the added-height row's template.
    const std::shared_ptr<TemplateContainer> height = Engine::UIElements::UITemplates::Instantiate("UserHeight");
    ASSERT_NE(height, nullptr);
    EXPECT_NE(height->Q<Button>("LowerUserHeight"), nullptr);
    EXPECT_NE(height->Q<Button>("RaiseUserHeight"), nullptr);
    ASSERT_NE(height->Q("UserHeightLabel"), nullptr);
    EXPECT_NE(height->Q("UserHeightLabel")->GetBinding("text"), nullptr);
}

TEST_F(MenuBootTest, TheMenusPartsAreKnownToScenesAndToDispatchByType) {
    Boot(false);
    for (const char* type : {"Verrin.Menu.MenuHandler", "Verrin.Menu.MenuFlowManager", "Verrin.Menu.MenuActivate",
                             "Verrin.Menu.OpenMenu", "Engine.UIDocument"})
        EXPECT_NE(Engine::FieldTables::Find(std::string_view(type)), nullptr) << type;
    using Verrin::Entities::Events::EntityEvents;
    // A return target is raised by its type alone, so it must be entered before anything raised it.
    EXPECT_TRUE(EntityEvents::MakeDefaultNonGeneric(Engine::TypeId::Of<Verrin::Menu::OpenLandingMenuEvent>()).HasValue());
    EXPECT_TRUE(EntityEvents::MakeDefaultNonGeneric(Engine::TypeId::Of<Verrin::Menu::OpenSettingsMenuEvent>()).HasValue());
    EXPECT_TRUE(EntityEvents::MakeDefaultNonGeneric(Engine::TypeId::Of<Verrin::Menu::OpenCodexMenuEvent>()).HasValue());
}

// A new player's first boot: the game starts in the open menu on the terms, which hold it open until
// accepted; the landing then offers to play, playing closes the menu and the game runs, and a later
// opening pauses it again.
TEST_F(MenuBootTest, ANewPlayerAcceptsTheTermsPlaysAndOpensTheMenuAgain) {
    Boot(false);
    using Verrin::Entities::Entity;
    using Verrin::Entities::Events::EntityEvents;
    const Entity context = *Scene().Resolve<Entity>();
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    Engine::SceneObject* menuObject = Engine::SceneObject::Find("Menu");
    ASSERT_NE(menuObject, nullptr);
    VisualElement* root = menuObject->GetComponent<Engine::UIElements::UIDocument>()->rootVisualElement();
    ASSERT_NE(root, nullptr);
    auto shown = [root](const char* page) {
        return root->display() == Engine::UIElements::DisplayStyle::Flex &&
               root->Q(page)->display() == Engine::UIElements::DisplayStyle::Flex;
    };
    auto open = [&] { return context.Has<Verrin::Menu::MenuOpenComponent>(); };
    ASSERT_TRUE(open());
    EXPECT_TRUE(pause->GetState());
    EXPECT_TRUE(shown("Eula"));

    EntityEvents::Invoke(Verrin::Menu::CloseMenuEvent{});
    For(1.0f);
    EXPECT_TRUE(open()) << "the terms hold the menu open";

    root->Q<Button>("accept-button")->clicked.Invoke();
    Frames(1);
    EXPECT_TRUE(shown("Landing"));
    EXPECT_FALSE(shown("Eula"));
    Button* back = root->Q<Button>("back-landing-button");
    EXPECT_EQ(back->Q<Engine::UIElements::Label>()->text(), "Play");

    back->clicked.Invoke();
    For(1.0f);
    EXPECT_FALSE(open());
    EXPECT_FALSE(pause->GetState());
    EXPECT_EQ(root->display(), Engine::UIElements::DisplayStyle::None);

    EntityEvents::Invoke(Verrin::Menu::OpenMenuEvent{});
    For(0.5f);
    EXPECT_TRUE(open());
    EXPECT_TRUE(pause->GetState());
    EXPECT_TRUE(shown("Landing")) << "accepted terms are not shown again";
    EXPECT_EQ(back->Q<Engine::UIElements::Label>()->text(), "Continue");
}

} // namespace MenuBootTests
