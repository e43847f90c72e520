// The flat screen's input as the runner composes it: the shipped action asset is the project-wide
// actions and the flat screen's installer's, its keyboard and gamepad drive the last used device, and
// the menu switches the "UI" map's mask as it opens and closes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "game/desktop/DesktopLastUsedInputDevice.h"
#include "game/desktop/types/IInputActionBindingInfo.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input-monitor/Monitor_InputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputActionIds.h"

namespace InputBootTests {

using namespace GameTest;
using Verrin::WildWeave::DesktopLastUsedInputDevice;

namespace {

class InputBootTest : public GameBoot {
protected:
    InputBootTest() { leaveMenuOnBoot = false; }

    static void Tap(Engine::Keyboard& keyboard, Engine::Key key) {
        keyboard.SetKey(key, true);
        Frame();
        keyboard.SetKey(key, false);
        Frame();
    }
    static void Tap(Engine::Gamepad& gamepad, Engine::GamepadButton button) {
        gamepad.SetButton(button, true);
        Frame();
        gamepad.SetButton(button, false);
        Frame();
    }
};

} // namespace

TEST_F(InputBootTest, TheFlatScreensKeysDriveTheLastUsedDeviceAndTheMenuMasksTheUIMap) {
    Boot(false);
    const std::shared_ptr<Engine::InputActionAsset>& actions = Engine::InputSystem::actions();
    ASSERT_NE(actions, nullptr) << "the project-wide actions";
    Engine::InputActionMap* ui = actions->FindActionMap("UI");
    Engine::InputActionMap* gameplay = actions->FindActionMap("DesktopUser");
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(gameplay, nullptr);
    for (const char* scheme : {"Keyboard and Mouse", "Gamepad", "Touch", "XR"}) EXPECT_NE(actions->FindControlScheme(scheme), nullptr) << scheme;
    for (const char* action : {"Navigate", "Submit", "Cancel", "Point", "Click", "RightClick", "MiddleClick", "ScrollWheel",
                               "NextTab", "PrevTab", "Scroll Stick"})
        EXPECT_NE(ui->FindAction(action), nullptr) << action;

    // The installer's actions are the project-wide ones.
    const auto menuAction = Scene().Resolve<Verrin::Input::IInputAction_Boolean>(Verrin::Input::InputActionIds::Menu);
    const auto* flat = dynamic_cast<const Verrin::Input::Monitor_InputAction_Boolean*>(menuAction.get());
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(flat->InputAction(), nullptr);
    EXPECT_EQ(flat->InputAction()->actionMap(), actions->FindActionMap("Menu")) << "a map the open menu leaves on";

    Engine::Keyboard* keyboard = Engine::InputSystem::Current<Engine::Keyboard>();
    Engine::Gamepad* gamepad = Engine::InputSystem::Current<Engine::Gamepad>();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(gamepad, nullptr);
    const auto device = Scene().Resolve<DesktopLastUsedInputDevice>();
    EXPECT_EQ(Scene().Resolve<Verrin::WildWeave::LastUsedInputDevice>(), device);
    const auto group = [&device] { return device->BindingGroup().value_or("none"); };
    EXPECT_EQ(group(), "Gamepad") << "a connected gamepad is the first choice";

    // In the open menu: every "UI" binding applies, the gameplay map is off.
    const Verrin::Entities::Entity context = *Scene().Resolve<Verrin::Entities::Entity>();
    ASSERT_TRUE(context.Has<Verrin::Menu::MenuOpenComponent>());
    EXPECT_TRUE(ui->enabled());
    EXPECT_FALSE(ui->bindingMask().has_value());
    EXPECT_FALSE(gameplay->enabled());
    Tap(*keyboard, Engine::Key::DownArrow);
    EXPECT_EQ(group(), "Keyboard and Mouse");
    EXPECT_TRUE(device->IsMouseOrKeyboard());
    std::string glyph;
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::IInputActionBindingInfo>()->TryGetInputActionSprite(*menuAction, glyph));
    EXPECT_EQ(glyph, "key-escape");
    Tap(*gamepad, Engine::GamepadButton::DpadDown);
    EXPECT_EQ(group(), "Gamepad");
    EXPECT_TRUE(device->IsGamepad());

    // Closed: the "UI" map keeps only its touch bindings; the gameplay map's keys drive the game.
    LeaveMenu();
    EXPECT_EQ(ui->bindingMask(), (std::optional<std::vector<std::string>>{std::vector<std::string>{"Touch"}}));
    EXPECT_TRUE(gameplay->enabled());
    Tap(*gamepad, Engine::GamepadButton::DpadDown);
    EXPECT_EQ(group(), "Gamepad");
    EXPECT_FALSE(context.Has<Verrin::Menu::MenuOpenComponent>());

    // Escape is the menu button: opened again, the mask is cleared once the menu counts as open.
    keyboard->SetKey(Engine::Key::Escape, true);
    Frames(1);
    EXPECT_TRUE(menuAction->GetState(Verrin::Input::InputSource::Any));
    keyboard->SetKey(Engine::Key::Escape, false);
    for (int frame = 0; frame < 60 && !context.Has<Verrin::Menu::MenuOpenComponent>(); ++frame) Frame();
    ASSERT_TRUE(context.Has<Verrin::Menu::MenuOpenComponent>());
    EXPECT_FALSE(ui->bindingMask().has_value());
    EXPECT_FALSE(gameplay->enabled());
}

} // namespace InputBootTests
