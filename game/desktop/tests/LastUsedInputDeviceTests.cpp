// The last used input device and the binding glyphs that follow its group.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/EngineFixture.h"
#include "game/desktop/DesktopInputActionBindingInfo.h"
#include "game/desktop/DesktopLastUsedInputDevice.h"
#include "packages/input-monitor/Monitor_InputAction_Boolean.h"
#include "packages/input-monitor/Monitor_InputAction_Vector2.h"

namespace LastUsedInputDeviceTests {

using Engine::InputSystem;
using Verrin::WildWeave::DesktopInputActionBindingInfo;
using Verrin::WildWeave::DesktopLastUsedInputDevice;

namespace {

// A device of no class the service knows (a joystick that is no gamepad).
class Joystick final : public Engine::InputDevice {
public:
    // The layout is only a label; the service has to refuse the device by its class.
    const char* layout() const noexcept override { return "Joystick"; }
    // Nothing can be read from it, so no binding is ever driven by it. A test that wants an event
    // from a joystick raises it by hand.
    bool ReadControl(std::string_view, Engine::ControlValue&) const override { return false; }
    void Latch() override {}
};

// The service watches a gameplay map and a UI map from two separate assets, whose schemes differ,
// and its three events are written to one list of strings, which keeps their order across events.
// Tests add devices, call Make, feed input, run a frame and compare the list.
class LastUsedInputDeviceTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InputSystem::Reset();
        gameplayAsset = std::make_shared<Engine::InputActionAsset>();
        gameplayAsset->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
        gameplayAsset->AddControlScheme("Gamepad", {{"Gamepad"}});
        Engine::InputActionMap& gameplay = gameplayAsset->AddActionMap("DesktopUser");
        // Each binding names its group, which is how an input leads to a binding group.
        gameplay.AddAction("Jump").AddBinding("<Keyboard>/space", {"Keyboard and Mouse"}).AddBinding("<Gamepad>/buttonSouth", {"Gamepad"});
        gameplay.AddAction("Interact").AddBinding("<Mouse>/leftButton", {"Keyboard and Mouse"});
        gameplay.AddAction("Move", Engine::InputActionType::Value)
            .AddVector2Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d", {"Keyboard and Mouse"})
            .AddBinding("<Gamepad>/leftStick", {"Gamepad"});
        // A map whose asset knows no gamepad scheme.
        uiAsset = std::make_shared<Engine::InputActionAsset>();
        uiAsset->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
        uiAsset->AddActionMap("UI").AddAction("Submit").AddBinding("<Keyboard>/enter").AddBinding("<Gamepad>/start");
        // Maps that are off trigger no actions, and the service would then hear nothing.
        gameplayAsset->Enable();
        uiAsset->Enable();
    }
    void TearDown() override {
        // The service goes first, while the devices and maps it refers to still exist.
        service.reset();
        InputSystem::Reset();
        EngineFixture::TearDown();
    }

    // Devices must be added before this call, since the constructor already makes the first
    // choice. The listeners are attached after it, so that first choice is not in the heard list.
    // The maps are looked up here, which lets a test replace an asset beforehand.
    void Make(std::shared_ptr<DesktopLastUsedInputDevice::SessionSave> save = nullptr) {
        service = std::make_shared<DesktopLastUsedInputDevice>(
            std::vector<DesktopLastUsedInputDevice::WatchedMap>{{gameplayAsset, gameplayAsset->FindActionMap("DesktopUser")},
                                                                {uiAsset, uiAsset->FindActionMap("UI")}},
            std::move(save));
        service->LastUsedBindingGroupChanged.Add(Engine::Delegate<void(const std::string&)>::FromLambda(
            this, [this](const std::string& group) { heard.push_back("group " + group); }));
        service->InputDeviceChangedEvent.Add(Engine::Delegate<void(Engine::InputDevice*)>::FromLambda(
            this, [this](Engine::InputDevice* device) { heard.push_back(std::string("device ") + (device ? device->layout() : "none")); }));
        service->LastUsedKeyboardOrMouseChanged.Add(Engine::Delegate<void(bool)>::FromLambda(
            this, [this](bool keyboardOrMouse) { heard.push_back(keyboardOrMouse ? "keyboard or mouse" : "other"); }));
    }
    // No group reads as "none", which keeps it apart from a group that has a name.
    std::string Group() const { return service->BindingGroup().value_or("none"); }

    std::shared_ptr<Engine::InputActionAsset> gameplayAsset, uiAsset;
    std::shared_ptr<DesktopLastUsedInputDevice> service;
    std::vector<std::string> heard;
};

} // namespace

// The first choice, before anything was pressed.
TEST_F(LastUsedInputDeviceTest, TheFirstChoiceFollowsTheRecordTheGamepadOrTheKeyboard) {
    // Each row gives the connected devices and the state of the saved record, then the device and
    // group expected from them. A usable record comes first, then a supported gamepad, then the
    // keyboard, then the mouse.
    struct Case {
        const char* what;
        bool keyboard, mouse, gamepad;
        bool gamepadScheme;  // the first map's schemes support a gamepad
        enum { NoRecord, RecordGamepad, RecordRemoved, RecordDisabled } record;
        const char* device;
        const char* group;
    } cases[] = {
        {"keyboard and mouse", true, true, false, true, Case::NoRecord, "Keyboard", "Keyboard and Mouse"},
        {"mouse only", false, true, false, true, Case::NoRecord, "Mouse", "Keyboard and Mouse"},
        {"a gamepad", true, true, true, true, Case::NoRecord, "Gamepad", "Gamepad"},
        {"a gamepad no scheme supports", true, true, true, false, Case::NoRecord, "Keyboard", "Keyboard and Mouse"},
        {"nothing at all", false, false, false, true, Case::NoRecord, "none", "none"},
        {"the remembered gamepad", true, true, true, true, Case::RecordGamepad, "Gamepad", "Remembered"},
        {"a remembered device unplugged", true, false, false, true, Case::RecordRemoved, "Keyboard", "Keyboard and Mouse"},
        {"a remembered device disabled", true, false, true, true, Case::RecordDisabled, "Keyboard", "Keyboard and Mouse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts without devices, so those of the case before cannot be chosen.
        InputSystem::Reset();
        auto save = std::make_shared<DesktopLastUsedInputDevice::SessionSave>();
        if (c.keyboard) InputSystem::AddDevice<Engine::Keyboard>();
        if (c.mouse) InputSystem::AddDevice<Engine::Mouse>();
        Engine::Gamepad* gamepad = c.gamepad ? &InputSystem::AddDevice<Engine::Gamepad>() : nullptr;
        if (c.record != Case::NoRecord) {
            // A record needs a real device id. If the case has no gamepad, one is added just for
            // the id and removed again below, which leaves a record of a device that is gone.
            Engine::Gamepad& remembered = gamepad != nullptr ? *gamepad : InputSystem::AddDevice<Engine::Gamepad>();
            save->LastUsedDevice = remembered.deviceId();
            // No scheme has this name, so finding it in the result proves that the group came from
            // the record and was not worked out from the device.
            save->LastUsedBindingGroup = "Remembered";
            if (c.record == Case::RecordRemoved) InputSystem::RemoveDevice(remembered);
            // The disabled gamepad is still connected, yet the keyboard is expected: disabled, it
            // serves neither as the remembered device nor as the gamepad that would otherwise come
            // first.
            if (c.record == Case::RecordDisabled) InputSystem::DisableDevice(remembered);
        }
        // With a gamepad connected but no scheme for it, the choice has to pass over it to the
        // keyboard. The new asset still needs a DesktopUser map, because Make looks it up by name.
        if (!c.gamepadScheme) {
            gameplayAsset = std::make_shared<Engine::InputActionAsset>();
            gameplayAsset->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
            gameplayAsset->AddActionMap("DesktopUser");
        }
        Make(save);
        EXPECT_EQ(std::string(service->Device() ? service->Device()->layout() : "none"), c.device);
        EXPECT_EQ(Group(), c.group);
        const std::string device = c.device;
        EXPECT_EQ(service->IsGamepad(), device == "Gamepad");
        EXPECT_EQ(service->IsMouseOrKeyboard(), device == "Keyboard" || device == "Mouse");
        EXPECT_FALSE(service->IsTouchscreen());
        // Dropped before the next case resets the input system under it.
        service.reset();
    }
}

TEST_F(LastUsedInputDeviceTest, ActionsOnTheWatchedMapsChooseTheDeviceAndItsGroup) {
    Engine::Keyboard& keyboard = InputSystem::AddDevice<Engine::Keyboard>();
    Engine::Mouse& mouse = InputSystem::AddDevice<Engine::Mouse>();
    Engine::Gamepad& gamepad = InputSystem::AddDevice<Engine::Gamepad>();
    auto save = std::make_shared<DesktopLastUsedInputDevice::SessionSave>();
    // Starting from the mouse lets the first step change the device without changing the group.
    save->LastUsedDevice = mouse.deviceId();
    save->LastUsedBindingGroup = "Keyboard and Mouse";
    Make(save);
    ASSERT_EQ(service->Device(), &mouse);
    using Heard = std::vector<std::string>;
    // The steps build on each other: each begins with the device, group and pressed keys the one
    // before left. The expected list is exact, so an extra event or another order fails as well.
    struct Step {
        const char* what;
        // A plain function pointer cannot capture, so the devices are handed in as arguments.
        void (*feed)(Engine::Keyboard&, Engine::Mouse&, Engine::Gamepad&);
        Heard expected;
        const char* group;
    } steps[] = {
        {"mouse to keyboard: the device only", [](auto& k, auto&, auto&) { k.SetKey(Engine::Key::Space, true); },
         {"device Keyboard"}, "Keyboard and Mouse"},
        {"the same key held", [](auto&, auto&, auto&) {}, {}, "Keyboard and Mouse"},
        {"released: cancelled", [](auto& k, auto&, auto&) { k.SetKey(Engine::Key::Space, false); }, {}, "Keyboard and Mouse"},
        {"the stick", [](auto&, auto&, auto& g) { g.SetStick(Engine::GamepadStick::Left, {0.0f, 0.5f}); },
         {"device Gamepad", "other", "group Gamepad"}, "Gamepad"},
        {"the stick at rest: cancelled", [](auto&, auto&, auto& g) { g.SetStick(Engine::GamepadStick::Left, {}); }, {}, "Gamepad"},
        {"a key", [](auto& k, auto&, auto&) { k.SetKey(Engine::Key::W, true); },
         {"device Keyboard", "keyboard or mouse", "group Keyboard and Mouse"}, "Keyboard and Mouse"},
        {"the mouse button", [](auto& k, auto& m, auto&) { k.SetKey(Engine::Key::W, false); m.SetButton(Engine::MouseButton::Left, true); },
         {"device Mouse"}, "Keyboard and Mouse"},
        {"a gamepad button on a map with no gamepad scheme", [](auto&, auto& m, auto& g) { m.SetButton(Engine::MouseButton::Left, false); g.SetButton(Engine::GamepadButton::Start, true); },
         {"device Gamepad", "other", "group "}, "none"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared before the input, so the list holds only what this step caused.
        heard.clear();
        s.feed(keyboard, mouse, gamepad);
        Frames(1);
        // A change within a group is heard as the device alone. Across groups the device comes
        // first, then keyboard or mouse, then the group. In the last step the pressed button has
        // no group in its asset, so the event carries an empty name while BindingGroup has no
        // value.
        EXPECT_EQ(heard, s.expected);
        EXPECT_EQ(Group(), s.group);
        // The saved record has to follow after every step, including those that change nothing,
        // because a later service starts from it.
        EXPECT_EQ(save->LastUsedDevice, service->DeviceId());
        EXPECT_EQ(save->LastUsedBindingGroup, service->BindingGroup());
    }
}

TEST_F(LastUsedInputDeviceTest, OtherDeviceClassesAndCancelledActionsChangeNothing) {
    Engine::Keyboard& keyboard = InputSystem::AddDevice<Engine::Keyboard>();
    Engine::Gamepad& gamepad = InputSystem::AddDevice<Engine::Gamepad>();
    Joystick& joystick = InputSystem::AddDevice<Joystick>();
    // The mask leaves only keyboard and mouse bindings active, so the gamepad cannot drive Jump
    // through the real input path.
    gameplayAsset->FindActionMap("DesktopUser")->SetBindingMask({"Keyboard and Mouse"});
    Make();
    keyboard.SetKey(Engine::Key::Space, true);
    Frames(1);
    ASSERT_EQ(service->Device(), &keyboard);
    // The move to the keyboard is set aside, so that the list must stay empty from here on.
    heard.clear();
    Engine::InputActionMap& map = *gameplayAsset->FindActionMap("DesktopUser");
    // The events are raised by hand, since neither the joystick nor the masked gamepad can cause
    // them. One context is reused for all three, with a single reason to be ignored in each.
    Engine::InputActionContext context;
    context.action = map.FindAction("Jump");
    context.phase = Engine::InputActionPhase::Performed;
    context.device = &joystick;
    // The phase would count, but the device is of no known class.
    map.actionTriggered.Invoke(context);
    // Here the device is of a known class, but the phase is a cancel: letting go of a control does
    // not make its device the last used one.
    context.device = &gamepad;
    context.phase = Engine::InputActionPhase::Canceled;
    map.actionTriggered.Invoke(context);
    // An event without a device must be passed over and must not clear the current one.
    context.device = nullptr;
    context.phase = Engine::InputActionPhase::Started;
    map.actionTriggered.Invoke(context);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(service->Device(), &keyboard);
    EXPECT_EQ(Group(), "Keyboard and Mouse");

    // A masked-out gamepad binding drives nothing; after Dispose nothing is heard.
    gamepad.SetButton(Engine::GamepadButton::South, true);
    Frames(1);
    EXPECT_EQ(service->Device(), &keyboard);
    service->Dispose();
    // South is still held, so without the mask the gamepad could drive Jump again. That the device
    // stays the keyboard shows that Dispose ended the listening.
    map.ClearBindingMask();
    Frames(2);
    EXPECT_EQ(service->Device(), &keyboard);
    EXPECT_TRUE(heard.empty());
}

// ---- The binding glyphs ----

TEST_F(LastUsedInputDeviceTest, GlyphsComeFromTheFirstBindingOfTheGroupAndTheLaterEntry) {
    Engine::Keyboard& keyboard = InputSystem::AddDevice<Engine::Keyboard>();
    Engine::Gamepad& gamepad = InputSystem::AddDevice<Engine::Gamepad>();
    Make();
    DesktopInputActionBindingInfo::InputActionBindingInfos infos;
    // The space path is listed twice on purpose; the later entry, key-space, must win over
    // old-space.
    infos.InputBindingSprites = {{"<Keyboard>/space", "old-space"}, {"<Gamepad>/buttonSouth", "button-a"},
                                 {"<Keyboard>/space", "key-space"}};
    const DesktopInputActionBindingInfo glyphs(infos, service);
    Engine::InputActionMap& map = *gameplayAsset->FindActionMap("DesktopUser");
    Verrin::Input::Monitor_InputAction_Boolean jump(map.FindAction("Jump"));
    Verrin::Input::Monitor_InputAction_Boolean interact(map.FindAction("Interact"));
    // Wraps no engine action, and a lookup on it must fail quietly.
    Verrin::Input::Monitor_InputAction_Boolean empty;
    Verrin::Input::Monitor_InputAction_Vector2 move(map.FindAction("Move"));
    // An empty optional means the lookup must return false. The vector action has bindings in both
    // groups and still gives no path, and Interact has a path but no sprite, so the two lookups
    // can differ.
    struct Case {
        const char* what;
        const Verrin::Input::IInputAction* action;
        bool gamepad;
        std::optional<std::string> path, sprite;
    } cases[] = {
        {"keyboard: the later entry", &jump, false, "<Keyboard>/space", "key-space"},
        {"gamepad", &jump, true, "<Gamepad>/buttonSouth", "button-a"},
        {"a path without glyph", &interact, false, "<Mouse>/leftButton", std::nullopt},
        {"no binding in the group", &interact, true, std::nullopt, std::nullopt},
        {"a vector action", &move, false, std::nullopt, std::nullopt},
        {"an empty action", &empty, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The group is chosen by real input: South and space both drive Jump, each from its own
        // group.
        if (c.gamepad) gamepad.SetButton(Engine::GamepadButton::South, true);
        else keyboard.SetKey(Engine::Key::Space, true);
        Frames(1);
        // Both are let go, so that the next case begins with a fresh press. Letting go does not
        // change the group, which the assertion below confirms.
        gamepad.SetButton(Engine::GamepadButton::South, false);
        keyboard.SetKey(Engine::Key::Space, false);
        Frames(1);
        ASSERT_EQ(Group(), c.gamepad ? "Gamepad" : "Keyboard and Mouse");
        // The marker shows that a failed lookup leaves the caller's string as it was.
        std::string path = "untouched", sprite = "untouched";
        EXPECT_EQ(glyphs.TryGetBindingPath(*c.action, path), c.path.has_value());
        EXPECT_EQ(path, c.path.value_or("untouched"));
        EXPECT_EQ(glyphs.TryGetInputActionSprite(*c.action, sprite), c.sprite.has_value());
        EXPECT_EQ(sprite, c.sprite.value_or("untouched"));
    }
    std::string sprite;
    // This variant takes the engine's action directly, without a wrapper. The last case left the
    // keyboard group in force, hence the key's glyph.
    EXPECT_TRUE(glyphs.TryGetInputActionSpriteVanticInput(*map.FindAction("Jump"), sprite));
    EXPECT_EQ(sprite, "key-space");
    // Without the service, nothing has a group.
    const DesktopInputActionBindingInfo alone(infos, nullptr);
    // Jump has glyphs in both groups, so the lookup fails only for want of a group to choose from.
    EXPECT_FALSE(alone.TryGetInputActionSprite(jump, sprite));
}

} // namespace LastUsedInputDeviceTests
