// The settings view's builder and refresher in the game as the runner composes it: both run on the
// menu's object; with no settings class registered they add no tab, the file's tabs stay walkable, and
// each opening reloads the view without disturbing it.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/settings/ISettings.h"
#include "game/menu/settings/SettingsUIGenerator.h"
#include "game/menu/settings/SettingsUIRefresher.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace MenuSettingsBootTests {

using namespace GameTest;
using Engine::UIElements::TabView;
using Verrin::Menu::Settings::ISettings;
using Verrin::Menu::Settings::SettingsUIGenerator;
using Verrin::Menu::Settings::SettingsUIRefresher;

namespace {

class MenuSettingsBootTest : public GameBoot {
protected:
    static TabView* SettingsTabs() {
        Engine::SceneObject* menu = Engine::SceneObject::Find("Menu");
        auto* document = menu != nullptr ? menu->GetComponent<Engine::UIElements::UIDocument>() : nullptr;
        if (document == nullptr || document->rootVisualElement() == nullptr) return nullptr;
        auto* settings = document->rootVisualElement()->Q("Settings");
        return settings != nullptr ? settings->Q<TabView>("Tab-View") : nullptr;
    }
    static bool MenuOpen() { return Scene().Resolve<Verrin::Entities::Entity>()->Has<Verrin::Menu::MenuOpenComponent>(); }
};

} // namespace

TEST_F(MenuSettingsBootTest, TheBuilderAndRefresherRunOnTheMenuWithTheShippedTabs) {
    Boot(false);
    EXPECT_NE(Engine::FieldTables::Find(std::string_view("Verrin.Menu.Settings.SettingsUIGenerator")), nullptr);
    Engine::SceneObject* menu = Engine::SceneObject::Find("Menu");
    ASSERT_NE(menu, nullptr);
    auto* generator = menu->GetComponent<SettingsUIGenerator>();
    auto* refresher = menu->GetComponent<SettingsUIRefresher>();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(refresher, nullptr);
    EXPECT_TRUE(generator->isActiveAndEnabled());
    EXPECT_TRUE(refresher->isActiveAndEnabled());
    // The shipped game registers no settings class yet: the view keeps the document's own tabs.
    EXPECT_NE(Engine::TypeRegistry::Get<ISettings>(), nullptr);
    EXPECT_TRUE(Engine::TypeRegistry::DerivedTypes(Engine::TypeId::Of<ISettings>()).empty());
    TabView* tabs = SettingsTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->tabCount(), 3);
    EXPECT_EQ(tabs->GetTab(0)->label(), "General");

    // Boot has left the menu; opening it again runs the refresher over the view, which stays as it was.
    ASSERT_FALSE(MenuOpen());
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Menu::OpenMenuEvent{});
    For(1.0f);
    EXPECT_TRUE(MenuOpen());
    ASSERT_EQ(SettingsTabs(), tabs);
    EXPECT_EQ(tabs->tabCount(), 3);
}

} // namespace MenuSettingsBootTests
