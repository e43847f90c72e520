// The menu's layout classes and its developer mode in the game as the runner composes it: the classes
// on "Main-Menu" follow the platform, the rig, the microphone and the screen; seven quick presses on the
// version label in a development run restart the scene (and do nothing without the switch); the menu's
// scene reset reloads the scene.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/MenuOptionEvent.h"
#include "game/menu/classes/MenuDebugHandler.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace MenuClassesBootTests {

using namespace GameTest;
using Engine::UIElements::VisualElement;
using Verrin::Menu::MenuDebugHandler;

namespace {

class MenuClassesBootTest : public GameBoot {
protected:
    MenuClassesBootTest() { leaveMenuOnBoot = false; }

    static Engine::UIElements::UIDocument* Document() {
        Engine::SceneObject* menu = Engine::SceneObject::Find("Menu");
        return menu != nullptr ? menu->GetComponent<Engine::UIElements::UIDocument>() : nullptr;
    }
    static VisualElement& MainMenu() { return *Document()->rootVisualElement()->Q("Main-Menu"); }
    static bool Has(const char* className) { return MainMenu().ClassListContains(className); }
    static Engine::Handle<Engine::SceneObject> MenuObject() { return Engine::Handle<Engine::SceneObject>(Engine::SceneObject::Find("Menu")); }
    static bool MenuOpen() { return Scene().Resolve<Verrin::Entities::Entity>()->Has<Verrin::Menu::MenuOpenComponent>(); }

    // Presses the version label where it stands on the menu's panel, as a mouse does, a frame each.
    static void PressVersion(int times) {
        for (int i = 0; i < times; ++i) {
            VisualElement* label = Document()->rootVisualElement()->Q("Version");
            Engine::UIElements::Panel* panel = Document()->panel();
            panel->PointerDownAtPanel(label->worldBound().center());
            panel->PointerUpAtPanel(label->worldBound().center());
            Frames(10);
        }
    }
};

} // namespace

TEST_F(MenuClassesBootTest, TheFlatScreensMenuCarriesItsPlatformRigMicrophoneAndScreenClasses) {
    Engine::Screen::SetResolution(1280, 720);
    Boot(false);
    // The runner's microphone is in use from the start, and its pad is the device it knows first. Off
    // the headset the platform is unknown, which lies in no platform group.
    for (const char* className : {"non-vr", "mic-permission-granted", "landscape", "gamepad"})
        EXPECT_TRUE(Has(className)) << className;
    for (const char* className : {"desktop", "pc", "steam-store", "playstation-store", "vr", "steam-deck",
                                  "mic-permission-not-granted", "portrait", "has-rated-in-menu"})
        EXPECT_FALSE(Has(className)) << className;
    Scene().Resolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>()->SetMicrophoneCanBeUsed(false);
    EXPECT_TRUE(Has("mic-permission-not-granted"));
    EXPECT_FALSE(Has("mic-permission-granted"));
    Engine::Screen::SetResolution(720, 1280);
    Frames(1);
    EXPECT_TRUE(Has("portrait"));
    EXPECT_FALSE(Has("landscape"));
    auto* label = Document()->rootVisualElement()->Q<Engine::UIElements::Label>("Version");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().rfind("Version ", 0), 0u) << label->text();
}

TEST_F(MenuClassesBootTest, TheHeadsetsMenuCarriesTheVRClass) {
    Boot(true);
    EXPECT_TRUE(Has("vr"));
    EXPECT_FALSE(Has("non-vr"));
}

TEST_F(MenuClassesBootTest, SevenQuickPressesInADevelopmentRunRestartTheScene) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    const Engine::Handle<Engine::SceneObject> menu = MenuObject();
    ASSERT_TRUE(MenuOpen());
    PressVersion(6);
    EXPECT_FALSE(MenuDebugHandler::MenuDebugModeEnabled());
    EXPECT_NE(menu.Get(), nullptr) << "six presses restart nothing";
    PressVersion(1);
    // The scene transitions fade out in real time before they load.
    For(3.0f);
    EXPECT_TRUE(MenuDebugHandler::MenuDebugModeEnabled());
    EXPECT_EQ(menu.Get(), nullptr) << "the scene was loaded again";
    ASSERT_NE(MenuObject().Get(), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::MainSceneName);
    EXPECT_FALSE(MenuOpen()) << "a later scene starts with the menu closed";
}

TEST_F(MenuClassesBootTest, OutsideADevelopmentRunThePressesDoNothing) {
    Boot(false);
    const Engine::Handle<Engine::SceneObject> menu = MenuObject();
    PressVersion(14);
    For(3.0f);
    EXPECT_FALSE(MenuDebugHandler::MenuDebugModeEnabled());
    EXPECT_NE(menu.Get(), nullptr) << "the scene stays";
    EXPECT_TRUE(MenuOpen());
}

TEST_F(MenuClassesBootTest, TheMenusSceneResetReloadsTheScene) {
    leaveMenuOnBoot = true;
    Boot(false);
    const Engine::Handle<Engine::SceneObject> menu = MenuObject();
    using Verrin::Menu::MenuOptionEvent;
    Verrin::Entities::Events::EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Open});
    Verrin::Entities::Events::EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Close});
    For(3.0f);
    EXPECT_NE(menu.Get(), nullptr) << "opening and closing reload nothing";
    Verrin::Entities::Events::EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::ResetScene});
    For(3.0f);
    EXPECT_EQ(menu.Get(), nullptr) << "the scene was loaded again";
    ASSERT_NE(MenuObject().Get(), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::MainSceneName);
}

} // namespace MenuClassesBootTests
