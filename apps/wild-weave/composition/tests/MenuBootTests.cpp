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
#include "engine/uitk/VisualTreeAsset.h"
#include "game/menu/MenuEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace MenuBootTests {

using namespace GameTest;
using Engine::UIElements::Button;
using Engine::UIElements::TemplateContainer;
using Engine::UIElements::VisualElement;

namespace {

class MenuBootTest : public GameBoot {};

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
        {"Settings", "LowerUserHeight", "", &Is<Button>},
        {"Settings", "RaiseUserHeight", "", &Is<Button>},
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

} // namespace MenuBootTests
