// Leaving the program with input state alive: scene content that lets go of input as it goes must find
// the input systems still there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTracking.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/input/XRManager.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Holds enabled actions; they leave the input update when the component goes.
class Controls final : public SceneComponent {
public:
    InputActionAsset asset;
};

// Stops the controllers' vibration, ends the headset session and closes the keyboard when it goes.
class Session final : public SceneComponent {
public:
    ~Session() override {
        HeadsetRuntime::SetControllerVibration(0.0f, 0.0f, HeadsetController::All);
        XRManager::DeinitializeLoader();
        if (auto keyboard = TouchScreenKeyboard::current()) keyboard->SetActive(false);
        InputTracking::SetLocalPosition(XRNode::Head, Vector3());
    }
};

enum class Held { Actions, ProjectActions, Headset, Loader, Keyboard };

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does). The scene comes first, so the engine's state owner is made before any input.
[[noreturn]] void RunAndExit(Held held) {
    Log::SetEchoToStderr(false);
    SceneObject* player = SceneObject::Create("Player");
    switch (held) {
    case Held::Actions: {
        Keyboard& keyboard = InputSystem::AddDevice<Keyboard>();
        InputSystem::AddDevice<Gamepad>();
        InputActionMap& map = player->AddComponent<Controls>()->asset.AddActionMap("Player");
        map.AddAction("Jump").AddBinding("<Keyboard>/space");
        map.AddAction("Move", InputActionType::Value).AddVector2Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
        map.Enable();
        keyboard.SetKey(Key::Space, true);
        break;
    }
    case Held::ProjectActions: {
        // The game's own actions, set for the whole program, enabled and listened to, with a key held.
        Keyboard& keyboard = InputSystem::AddDevice<Keyboard>();
        InputSystem::AddDevice<Mouse>();
        auto actions = std::make_shared<InputActionAsset>();
        actions->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
        InputActionMap& ui = actions->AddActionMap("UI");
        ui.AddAction("Submit").AddBinding("<Keyboard>/enter", {"Keyboard and Mouse"});
        ui.AddAction("Point", InputActionType::PassThrough).AddBinding("<Mouse>/position");
        ui.actionTriggered.Add(Delegate<void(const InputActionContext&)>::From(+[](const InputActionContext&) {}));
        actions->Enable();
        InputSystem::SetActions(std::move(actions));
        keyboard.SetKey(Key::Enter, true);
        break;
    }
    case Held::Headset: {
        player->AddComponent<Session>();
        HeadsetState& feed = HeadsetRuntime::Feed();
        feed.rightTouch.connected = true;
        feed.rightTouch.buttons = HeadsetButton::PrimaryIndexTrigger;
        feed.face = FaceState{{0.5f, 0.25f}, {}, true, false, 0.0};
        InputTracking::SetLocalPosition(XRNode::Head, Vector3(0.0f, 1.7f, 0.0f));
        for (int i = 0; i < 3; ++i) HeadsetRuntime::SetControllerVibration(100.0f, 0.5f, HeadsetController::RTouch);
        break;
    }
    case Held::Loader:
        player->AddComponent<Session>();
        XRManager::AddLoader("Oculus Loader");
        XRManager::InitializeLoader();
        break;
    case Held::Keyboard:
        player->AddComponent<Session>();
        TouchScreenKeyboard::SetSupported(true);
        TouchScreenKeyboard::Open("spell name")->SimulateTyping(" fire");
        break;
    }
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02f);
    std::exit(0);
}

TEST(InputTeardownDeathTest, LeavingTheProgramWithLiveInputExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(Held::Actions), ::testing::ExitedWithCode(0), "") << "enabled actions and devices";
    EXPECT_EXIT(RunAndExit(Held::ProjectActions), ::testing::ExitedWithCode(0), "") << "enabled project-wide actions";
    EXPECT_EXIT(RunAndExit(Held::Headset), ::testing::ExitedWithCode(0), "") << "a vibrating controller";
    EXPECT_EXIT(RunAndExit(Held::Loader), ::testing::ExitedWithCode(0), "") << "a running headset loader";
    EXPECT_EXIT(RunAndExit(Held::Keyboard), ::testing::ExitedWithCode(0), "") << "an open on-screen keyboard";
}

} // namespace
} // namespace Engine
