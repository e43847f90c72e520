// The settings view in the game as the runner composes it: the builder makes the registered tabs on
// the menu's object when the scene starts, each opening reloads them, the height buttons of the
// added-height row work in the built view, the microphone list follows the devices, and a setting a
// player changes from the pad is in its record, also after the game has quit and started again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuPadBoot.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/audio/Microphone.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/testing/TempFolder.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/settings/ISettings.h"
#include "game/menu/settings/SettingsUIGenerator.h"
#include "game/menu/settings/SettingsUIRefresher.h"
#include "game/save/TouchScreenSaveData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/locomotion/IFloorAdjustment.h"

namespace MenuSettingsBootTests {

using namespace GameTest;
using Engine::UIElements::TabView;
using Engine::UIElements::VisualElement;
using Verrin::Menu::Settings::ISettings;
using Verrin::Menu::Settings::SettingsUIGenerator;
using Verrin::Menu::Settings::SettingsUIRefresher;

namespace {

class MenuSettingsBootTest : public MenuPadBoot {
protected:
    MenuSettingsBootTest() { leaveMenuOnBoot = true; }
    static Engine::UIElements::UIDocument* Document() {
        Engine::SceneObject* menu = Engine::SceneObject::Find("Menu");
        return menu != nullptr ? menu->GetComponent<Engine::UIElements::UIDocument>() : nullptr;
    }
    static TabView* SettingsTabs() {
        auto* document = Document();
        if (document == nullptr || document->rootVisualElement() == nullptr) return nullptr;
        auto* settings = document->rootVisualElement()->Q("Settings");
        return settings != nullptr ? settings->Q<TabView>("Tab-View") : nullptr;
    }
    static std::vector<std::string> TabLabels() {
        std::vector<std::string> labels;
        if (TabView* tabs = SettingsTabs())
            for (int i = 0; i < tabs->tabCount(); ++i) labels.push_back(tabs->GetTab(i)->label());
        return labels;
    }
    static bool MenuOpen() { return Scene().Resolve<Verrin::Entities::Entity>()->Has<Verrin::Menu::MenuOpenComponent>(); }
};

// The data folder outlives a restart (TearDown and SetUp), where the boot's own folder would go.
class MenuSettingsRestartTest : public MenuSettingsBootTest {
protected:
    MenuSettingsRestartTest() { leaveMenuOnBoot = false; }
    void SetUp() override {
        MenuSettingsBootTest::SetUp();
        Engine::Folders::SetPersistentDataPath(_persistent.path());
    }
    // From the terms (a new player) or the landing page to the settings.
    void OpenSettings() {
        VisualElement* terms = Document()->rootVisualElement()->Q("Eula");
        if (terms->display() == Engine::UIElements::DisplayStyle::Flex) Say("submit");
        Say("down");
        Say("submit");
    }
private:
    EngineTesting::TempFolder _persistent{"ww-settings-game"};
};

} // namespace

TEST_F(MenuSettingsBootTest, TheRegisteredTabsAreBuiltOnTheMenuAndReloadedOnOpening) {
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
    EXPECT_EQ(Engine::TypeRegistry::DerivedTypes(Engine::TypeId::Of<ISettings>()).size(), 6u);
    // The flat screen runs on no platform the masks name, so every row is built; debug mode is off.
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"Gameplay", "Audio", "Accessibility", "Misc", "Experimental"}));
    TabView* tabs = SettingsTabs();
    ASSERT_NE(tabs, nullptr);

    // Boot has left the menu; a change made elsewhere shows once the menu opens again.
    auto floor = Scene().Resolve<Verrin::Locomotion::IFloorAdjustment>();
    floor->SetHeight(-0.1f);
    ASSERT_FALSE(MenuOpen());
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Menu::OpenMenuEvent{});
    For(1.0f);
    ASSERT_TRUE(MenuOpen());
    ASSERT_EQ(SettingsTabs(), tabs);
    EXPECT_EQ(tabs->tabCount(), 5);
    auto* label = tabs->Q<Engine::UIElements::Label>("UserHeightLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "-0.10");

    // The added-height row's template holds the settings menu's height buttons, found in the built view.
    auto* raise = tabs->Q<Engine::UIElements::Button>("RaiseUserHeight");
    ASSERT_NE(raise, nullptr);
    raise->clicked.Invoke();
    Frames(1);
    EXPECT_NEAR(floor->Height(), -0.05f, 1e-5f);
    EXPECT_EQ(label->text(), "-0.05");

    // The microphone list follows the devices, polled by the scene's container also while paused.
    auto* microphones = tabs->Q<Engine::UIElements::DropdownField>("Microphone-Settings-ActiveMicrophone");
    ASSERT_NE(microphones, nullptr);
    ASSERT_FALSE(microphones->choices().empty());
    EXPECT_EQ(microphones->choices().front().rfind("Default Device", 0), 0u);
    std::vector<std::string> devices = Engine::Microphone::devices();
    devices.push_back("USB Mic");
    Engine::Microphone::SetDevices(devices);
    For(0.6f);
    EXPECT_EQ(microphones->choices().back(), "USB Mic");
    EXPECT_EQ(microphones->choices().size(), devices.size() + 1);
}

TEST_F(MenuSettingsRestartTest, ASettingChangedFromThePadIsInItsRecordAfterARestart) {
    BootWithPad();
    OpenSettings();
    TabView* tabs = SettingsTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->selectedTabIndex(), 0);
    // The pad's focus starts on the tab's first field: the first row of "Controls".
    auto* toggle = tabs->GetTab(0)->Q("Controls-Settings-VirtualJoystick")->Q<Engine::UIElements::Toggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(FocusedElement(), toggle);
    auto touch = Scene().Resolve<Verrin::WildWeave::Save::TouchScreenSaveData>();
    ASSERT_FALSE(touch->VirtualJoystickEnabled());
    Say("submit");
    EXPECT_TRUE(toggle->value());
    EXPECT_TRUE(touch->VirtualJoystickEnabled());
    touch.reset();

    // The game quits and starts again on the same data.
    TearDown();
    SetUp();
    BootWithPad();
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::TouchScreenSaveData>()->VirtualJoystickEnabled());
    OpenSettings();
    auto* shown = SettingsTabs()->GetTab(0)->Q("Controls-Settings-VirtualJoystick")->Q<Engine::UIElements::Toggle>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->value()) << "the rebuilt view reads the stored value";
}

} // namespace MenuSettingsBootTests
