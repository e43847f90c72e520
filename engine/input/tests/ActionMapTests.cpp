// Control schemes, binding groups and masks, phase callbacks and the map's triggered notices with the
// device that drove them, and the action asset read from its data file.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionDataAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

using Callback = Delegate<void(const InputActionContext&)>;

// Gives each test one keyboard, mouse and gamepad and an asset with three schemes and a "UI" map.
// There is no touch screen device, although a "Touch" scheme exists. The map starts disabled, so a
// test enables it before expecting input, and every triggered notice lands in the notices list.
class ActionMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        InputSystem::Reset();
        Log::SetEchoToStderr(false);
        // A manual clock keeps the tests independent of real time.
        Time::SetClock(std::make_shared<ManualClock>());
        // The input system holds the devices; the fixture keeps plain pointers to them and never
        // deletes them.
        keyboard = &InputSystem::AddDevice<Keyboard>();
        mouse = &InputSystem::AddDevice<Mouse>();
        gamepad = &InputSystem::AddDevice<Gamepad>();
        asset.AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
        asset.AddControlScheme("Gamepad", {{"Gamepad"}});
        asset.AddControlScheme("Touch", {{"Touchscreen"}});
        InputActionMap& ui = asset.AddActionMap("UI");
        // Submit has one binding per group, at index 0 for the keyboard and index 1 for the
        // gamepad, which the index and mask tests rely on.
        ui.AddAction("Submit").AddBinding("<Keyboard>/enter", {"Keyboard and Mouse"}).AddBinding("<Gamepad>/buttonSouth", {"Gamepad"});
        ui.AddAction("Navigate", InputActionType::Value)
            .AddVector2Composite("<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow",
                                 {"Keyboard and Mouse"})
            .AddBinding("<Gamepad>/leftStick", {"Gamepad"});
        // One binding in two groups, so a mask naming either of them lets the mouse button
        // through.
        ui.AddAction("Click").AddBinding("<Mouse>/leftButton", {"Keyboard and Mouse", "Touch"});
        // This binding has no group, so it drives the action only while no mask is set.
        ui.AddAction("Anything").AddBinding("<Keyboard>/space");
        ui.actionTriggered.Add(Callback::From<&ActionMapFixture::OnTriggered>(this));
    }
    void TearDown() override {
        InputSystem::Reset();
        Application::Reset();
    }
    // Input fed to a device reaches the actions at the next step, so tests feed first, call this,
    // then check.
    static void Frame() { FrameLoop::Step(0.02f); }

    // Holds copies of the names and the phase, so the checks can run after the callback's context
    // is gone.
    struct Notice {
        std::string action;
        InputActionPhase phase;
        std::string device;
    };
    void OnTriggered(const InputActionContext& context) {
        // A context may carry no device; "none" stands in for it so that a comparison fails
        // readably instead of dereferencing null.
        notices.push_back({context.action->name(), context.phase, context.device != nullptr ? context.device->layout() : "none"});
    }
    InputActionMap& ui() { return *asset.FindActionMap("UI"); }
    InputAction& action(const char* name) { return *ui().FindAction(name); }

    InputActionAsset asset;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Gamepad* gamepad = nullptr;
    std::vector<Notice> notices;
};

// Support depends on the layouts a scheme lists, not on the bindings. The mouse is therefore
// refused by "Touch", even though the Click binding belongs to that group.
TEST_F(ActionMapFixture, SchemesSupportTheDevicesTheyRequireAndMapsSeeTheAssetsSchemes) {
    const InputControlScheme* keyboardAndMouse = asset.FindControlScheme("Keyboard and Mouse");
    ASSERT_NE(keyboardAndMouse, nullptr);
    EXPECT_EQ(keyboardAndMouse->bindingGroup(), "Keyboard and Mouse");
    struct Case {
        const char* scheme;
        InputDevice* device;
        bool supported;
    } cases[] = {
        {"Keyboard and Mouse", keyboard, true}, {"Keyboard and Mouse", mouse, true}, {"Keyboard and Mouse", gamepad, false},
        {"Gamepad", gamepad, true},             {"Gamepad", keyboard, false},        {"Touch", mouse, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(asset.FindControlScheme(c.scheme)->SupportsDevice(*c.device), c.supported) << c.scheme << " / " << c.device->layout();
    EXPECT_EQ(ui().controlSchemes().size(), 3u);
    EXPECT_EQ(ui().asset(), &asset);
    // A map made outside an asset has no schemes to see.
    InputActionMap own("Own");
    EXPECT_TRUE(own.controlSchemes().empty());
    // The repeated name alone is enough to throw, even with an empty device list.
    EXPECT_THROW(asset.AddControlScheme("Gamepad", {}), std::exception);
}

// The lookup returns the position of the binding that carries the group, or -1 when none does.
// Click answers 0 for "Touch" because its single binding lists that group second, and Anything
// answers -1 because its binding has no group.
TEST_F(ActionMapFixture, BindingIndexAndGroupsPerBinding) {
    EXPECT_EQ(action("Submit").GetBindingIndex("Keyboard and Mouse"), 0);
    EXPECT_EQ(action("Submit").GetBindingIndex("Gamepad"), 1);
    EXPECT_EQ(action("Submit").GetBindingIndex("Touch"), -1);
    EXPECT_EQ(action("Click").GetBindingIndex("Touch"), 0);
    EXPECT_EQ(action("Anything").GetBindingIndex("Gamepad"), -1);
}

// Which bindings drive the actions under each mask.
TEST_F(ActionMapFixture, TheMaskDecidesWhichBindingsDriveTheActions) {
    // The four flags say whether Enter, South, the left mouse button and Space get through. An
    // absent mask and an empty one are opposites: with no mask all four work, with an empty list
    // none does. With the "Touch" mask only the click passes, as its binding is the only one in
    // that group.
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> mask;
        bool enter, south, click, space;
    } cases[] = {
        {"cleared", std::nullopt, true, true, true, true},
        {"Touch", std::vector<std::string>{"Touch"}, false, false, true, false},
        {"Gamepad", std::vector<std::string>{"Gamepad"}, false, true, false, false},
        {"two groups", std::vector<std::string>{"Gamepad", "Keyboard and Mouse"}, true, true, true, false},
        {"no group", std::vector<std::string>{}, false, false, false, false},
    };
    ui().Enable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mask) ui().SetBindingMask(*c.mask);
        else ui().ClearBindingMask();
        EXPECT_EQ(ui().bindingMask().has_value(), c.mask.has_value());
        keyboard->SetKey(Key::Enter, true);
        Frame();
        EXPECT_EQ(action("Submit").IsPressed(), c.enter);
        // Enter is released in the same feed that presses South, so at the next check only the
        // gamepad binding can hold Submit down.
        keyboard->SetKey(Key::Enter, false);
        gamepad->SetButton(GamepadButton::South, true);
        Frame();
        EXPECT_EQ(action("Submit").IsPressed(), c.south);
        gamepad->SetButton(GamepadButton::South, false);
        mouse->SetButton(MouseButton::Left, true);
        // Click and Anything are separate actions, so both inputs can be tested in one frame.
        keyboard->SetKey(Key::Space, true);
        Frame();
        EXPECT_EQ(action("Click").IsPressed(), c.click);
        EXPECT_EQ(action("Anything").IsPressed(), c.space);
        mouse->SetButton(MouseButton::Left, false);
        keyboard->SetKey(Key::Space, false);
        // A frame with everything released, so that no press carries over into the next mask.
        Frame();
    }
    // Masked while held: the action lets go at the next update.
    ui().ClearBindingMask();
    keyboard->SetKey(Key::Enter, true);
    Frame();
    // Enter stays down throughout, so only the new mask can account for the release.
    ui().SetBindingMask({"Touch"});
    Frame();
    EXPECT_FALSE(action("Submit").IsPressed());
}

TEST_F(ActionMapFixture, PhasesAndTheMapsNoticesCarryTheDrivingDevice) {
    // Declared before the subscriptions, so it is destroyed after them and the recording lambda
    // never refers to a dead list.
    std::vector<InputActionPhase> submitPhases;
    const auto record = [&](const InputActionContext& c) { submitPhases.push_back(c.phase); };
    auto submit = action("Submit").performed.Subscribe(Callback::FromLambda(this, record));
    auto submitCanceled = action("Submit").canceled.Subscribe(Callback::FromLambda(this, record));
    ui().Enable();
    using P = InputActionPhase;
    // The steps run in order on the same devices and build on each other, so moving or removing
    // one changes what later ones expect. Each lists the exact notices of its single frame. A held
    // button gives none, while the stick moving from 0.6 to 0.9 gives another Performed without a
    // new Started, because the Value action was already under way.
    struct Step {
        const char* what;
        void (*feed)(Keyboard&, Gamepad&);
        std::vector<Notice> expected;
    } steps[] = {
        {"enter down", [](Keyboard& k, Gamepad&) { k.SetKey(Key::Enter, true); },
         {{"Submit", P::Started, "Keyboard"}, {"Submit", P::Performed, "Keyboard"}}},
        {"enter held", [](Keyboard&, Gamepad&) {}, {}},
        {"enter up", [](Keyboard& k, Gamepad&) { k.SetKey(Key::Enter, false); }, {{"Submit", P::Canceled, "Keyboard"}}},
        {"stick pushed", [](Keyboard&, Gamepad& g) { g.SetStick(GamepadStick::Left, {0.0f, 0.6f}); },
         {{"Navigate", P::Started, "Gamepad"}, {"Navigate", P::Performed, "Gamepad"}}},
        {"stick further", [](Keyboard&, Gamepad& g) { g.SetStick(GamepadStick::Left, {0.0f, 0.9f}); },
         {{"Navigate", P::Performed, "Gamepad"}}},
        {"stick at rest", [](Keyboard&, Gamepad& g) { g.SetStick(GamepadStick::Left, {}); }, {{"Navigate", P::Canceled, "Gamepad"}}},
        {"arrow", [](Keyboard& k, Gamepad&) { k.SetKey(Key::LeftArrow, true); },
         {{"Navigate", P::Started, "Keyboard"}, {"Navigate", P::Performed, "Keyboard"}}},
        {"south tapped between updates",
         [](Keyboard&, Gamepad& g) {
             // Both changes arrive before one update, and the press must not be lost: that frame
             // reports Started, Performed and Canceled together.
             g.SetButton(GamepadButton::South, true);
             g.SetButton(GamepadButton::South, false);
         },
         {{"Submit", P::Started, "Gamepad"}, {"Submit", P::Performed, "Gamepad"}, {"Submit", P::Canceled, "Gamepad"}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared for each step, so the comparison covers only the frame about to run.
        notices.clear();
        s.feed(*keyboard, *gamepad);
        Frame();
        // Must be an ASSERT, since the loop below indexes the expected list by the number of
        // notices received.
        ASSERT_EQ(notices.size(), s.expected.size());
        for (std::size_t i = 0; i < notices.size(); ++i) {
            EXPECT_EQ(notices[i].action, s.expected[i].action);
            EXPECT_EQ(notices[i].phase, s.expected[i].phase);
            EXPECT_EQ(notices[i].device, s.expected[i].device);
        }
    }
    // Submit's own events saw two full presses, Enter and the South tap. Started is missing
    // because only performed and canceled were subscribed.
    EXPECT_EQ(submitPhases, (std::vector<P>{P::Performed, P::Canceled, P::Performed, P::Canceled}));

    // Disabling the map cancels what has started; nothing more follows.
    notices.clear();
    ui().Disable();
    // The left arrow is still held from the "arrow" step, so Navigate is the one action in
    // progress. Submit was already canceled by the tap.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].action, "Navigate");
    EXPECT_EQ(notices[0].phase, P::Canceled);
    notices.clear();
    Frame();
    // The arrow is still down, yet a disabled map reports nothing.
    EXPECT_TRUE(notices.empty());
}

// Started throws and performed disables the map, both in one update. The map can end up disabled
// only if performed still ran after the throw, so the first check covers both callbacks.
TEST_F(ActionMapFixture, ACallbackThatDisablesTheMapOrThrowsLeavesTheUpdateWhole) {
    ui().Enable();
    auto disabling = action("Submit").performed.Subscribe(Callback::FromLambda(this, [this](const InputActionContext&) { ui().Disable(); }));
    auto throwing = action("Submit").started.Subscribe(
        Callback::FromLambda(this, [](const InputActionContext&) { throw std::runtime_error("listener"); }));
    keyboard->SetKey(Key::Enter, true);
    // Space goes down in the same update, to show that an action listed after Submit does not stay
    // pressed once the map is disabled.
    keyboard->SetKey(Key::Space, true);
    Frame();
    EXPECT_FALSE(ui().enabled());
    EXPECT_FALSE(action("Anything").IsPressed()) << "disabled during the update";
    EXPECT_FALSE(action("Submit").IsPressed());
}

// The same South press is used twice: it must not drive Submit while the gamepad is disabled, and
// must drive it after enabling.
TEST_F(ActionMapFixture, DevicesAreFoundByIdUntilRemovedAndADisabledOneDrivesNothing) {
    const int32_t id = gamepad->deviceId();
    EXPECT_EQ(InputSystem::GetDeviceById(id), gamepad);
    EXPECT_TRUE(gamepad->enabled());
    ui().Enable();
    InputSystem::DisableDevice(*gamepad);
    gamepad->SetButton(GamepadButton::South, true);
    Frame();
    EXPECT_FALSE(action("Submit").IsPressed());
    InputSystem::EnableDevice(*gamepad);
    // The button is not pressed again here. The state set while the device was disabled has to
    // survive and show up in this frame.
    Frame();
    EXPECT_TRUE(action("Submit").IsPressed());
    EXPECT_TRUE(InputSystem::RemoveDevice(*gamepad));
    // After removal the id finds nothing, so a stored id can be looked up again to learn whether
    // its device is still there.
    EXPECT_EQ(InputSystem::GetDeviceById(id), nullptr);
}

// ---- The data file ----

nlohmann::json Description() {
    // A valid description that the parsing tests share. It mixes the forms the reader accepts: a
    // device as a plain string or as an object with "optional", actions with and without a type,
    // plain and composite bindings, and a binding with no groups.
    return nlohmann::json::parse(R"({
        "controlSchemes": [{"name": "Keyboard and Mouse", "devices": ["Keyboard", {"layout": "Mouse", "optional": true}]},
                           {"name": "Gamepad", "devices": ["Gamepad"]}],
        "maps": [{"name": "DesktopUser", "actions": [
            {"name": "Jump", "bindings": [{"path": "<Keyboard>/space", "groups": ["Keyboard and Mouse"]},
                                          {"path": "<Gamepad>/buttonSouth", "groups": ["Gamepad"]}]},
            {"name": "Move", "type": "Value", "bindings": [{"composite": "2DVector", "up": "<Keyboard>/w", "down": "<Keyboard>/s",
                                                           "left": "<Keyboard>/a", "right": "<Keyboard>/d", "groups": ["Keyboard and Mouse"]}]}]},
                 {"name": "UI", "actions": [{"name": "Point", "type": "PassThrough", "bindings": [{"path": "<Mouse>/position"}]}]}]
    })");
}

// Checks what the parser fills in as well as what it copies.
TEST(InputActionDataAssetTest, ReadsSchemesMapsActionsAndBindings) {
    const std::shared_ptr<InputActionAsset> asset = InputActionDataAsset::Parse(Description());
    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    const InputControlScheme& km = asset->controlSchemes()[0];
    EXPECT_EQ(km.name(), "Keyboard and Mouse");
    ASSERT_EQ(km.deviceRequirements().size(), 2u);
    // "Keyboard" was given as a bare string, which makes it required; the mouse object asks to be
    // optional.
    EXPECT_FALSE(km.deviceRequirements()[0].optional);
    EXPECT_TRUE(km.deviceRequirements()[1].optional);
    InputAction* jump = asset->FindAction("DesktopUser/Jump");
    ASSERT_NE(jump, nullptr);
    // Jump names no type, so Button is the default.
    EXPECT_EQ(jump->type(), InputActionType::Button);
    // The index found by group, 1 here, also indexes the bindings list.
    EXPECT_EQ(jump->bindings()[jump->GetBindingIndex("Gamepad")].path, "<Gamepad>/buttonSouth");
    InputAction* move = asset->FindAction("DesktopUser/Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->type(), InputActionType::Value);
    EXPECT_TRUE(move->bindings()[0].isComposite);
    // Composite parts are stored as up, down, left, right, so index 3 is the right key.
    EXPECT_EQ(move->bindings()[0].parts[3], "<Keyboard>/d");
    EXPECT_EQ(asset->FindAction("UI/Point")->type(), InputActionType::PassThrough);
    // Parsing leaves the maps disabled; the caller enables the ones it wants.
    EXPECT_FALSE(asset->FindActionMap("DesktopUser")->enabled());
}

// Each case breaks a single thing in the valid description, so a failure points to one rule. The
// unknown group is "Touch", which is no scheme of this description, unlike in the fixture above.
TEST(InputActionDataAssetTest, ADescriptionThatDoesNotFitIsRefusedWhole) {
    struct Case {
        const char* what;
        void (*spoil)(nlohmann::json&);
    } cases[] = {
        {"unknown control", [](nlohmann::json& j) { j["maps"][0]["actions"][0]["bindings"][0]["path"] = "<Keyboard>/nokey"; }},
        {"group without scheme", [](nlohmann::json& j) { j["maps"][0]["actions"][0]["bindings"][0]["groups"] = {"Touch"}; }},
        {"action twice", [](nlohmann::json& j) { j["maps"][0]["actions"][1]["name"] = "Jump"; }},
        {"map twice", [](nlohmann::json& j) { j["maps"][1]["name"] = "DesktopUser"; }},
        {"bad type", [](nlohmann::json& j) { j["maps"][0]["actions"][0]["type"] = "Hold"; }},
        {"unknown composite", [](nlohmann::json& j) { j["maps"][0]["actions"][1]["bindings"][0]["composite"] = "1DAxis"; }},
        {"maps not a list", [](nlohmann::json& j) { j["maps"] = "DesktopUser"; }},
        {"scheme without name", [](nlohmann::json& j) { j["controlSchemes"][0].erase("name"); }},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so one case's damage does not carry over to the next.
        nlohmann::json json = Description();
        c.spoil(json);
        InputActionDataAsset asset("Flat Screen Input");
        // A known set of actions is put in place first, so the test can tell whether a failed read
        // replaced it.
        asset.SetActions(std::make_shared<InputActionAsset>());
        const InputActionAsset* before = asset.actions().get();
        EXPECT_THROW(from_json(json, asset), std::invalid_argument) << c.what;
        // Comparing the pointer shows that the old actions stay in place after a throw, rather
        // than being swapped for a half-read set.
        EXPECT_EQ(asset.actions().get(), before) << c.what;
    }
}

} // namespace
} // namespace Engine
