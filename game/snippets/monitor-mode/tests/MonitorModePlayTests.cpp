/*
 * Boots the whole game and plays one level through scripted keyboard and mouse input, so that
 * project install, scene install, injection and frame loop are checked together. SetUp clears the
 * engine's global state and adds the devices; Boot registers the installers and the scene builder,
 * then starts the game, which calls Build to lay out the level. A reload calls Build again, and
 * its counter is how the test sees that. Time moves only when Frames steps the loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/desktop/DesktopCharacterController.h"
#include "game/desktop/DesktopInputInstaller.h"
#include "game/flow/DefaultCursor.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/snippets/monitor-mode/CameraFreeLook.h"
#include "game/snippets/monitor-mode/MonitorModeController.h"
#include "game/snippets/monitor-mode/MonitorModeFlyCamera.h"
#include "game/snippets/monitor-mode/ResetSceneOnMenuHold.h"
#include "packages/input/screen/ICursor.h"
#include "packages/scene/user/UserInfo.h"

using Engine::Key;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Scene::User::UserInfo;

namespace {

constexpr const char* SceneName = "Monitor Level";
constexpr float FrameDelta = 0.02f;

// The scene's user, and a scene float for the flat-screen body's speed.
class LevelInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        // Bound under both the class and its interface as one instance, so the user that RigLoader
        // fills is the one handed to components asking for the interface.
        Container().Bind<UserInfo, Verrin::Scene::User::IUserInfo>().To<UserInfo>().AsSingle();
        Container().Bind<float>().WithId(Verrin::WildWeave::DesktopCharacterController::MoveSpeedId).FromInstance(3.6f);
    }
};

// Hands the rig's objects to the scene's user once injected, as the rig manager does.
class RigLoader final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(user); }
    // Relies on user being injected and on Build having set root and head, since it dereferences
    // all three.
    void Start() override {
        user->SetRootTransform(&root->transform());
        // Both hands reuse the head's object and transforms, because Build makes no hand objects.
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, Verrin::Input::InputSource::LeftHand, *head,
                                                                 head->transform(), head->transform(), head->transform(),
                                                                 head->transform(), nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, Verrin::Input::InputSource::RightHand, *head,
                                                                 head->transform(), head->transform(), head->transform(),
                                                                 head->transform(), nullptr));
    }
    std::shared_ptr<UserInfo> user;
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
};

// The game booted on the flat screen: the root installer with the flat screen's input ("default/Menu" on
// M), its default cursor, and a level whose rig walks (MonitorModeController), looks (CameraFreeLook on
// the root, the head pitching), flies (MonitorModeFlyCamera, off at first) and reloads on a held menu.
class MonitorModePlayTest : public ::testing::Test {
protected:
    // The resets come first so that nothing an earlier test left in the engine's global state
    // reaches this one; the log capture, clock and devices are put in place after them and before
    // Boot.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::InputSystem::Reset();
        Engine::Cursor::Reset();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
        Verrin::WildWeave::MainInstaller::ResetState();
        Engine::Log::SetEchoToStderr(false);
        log = std::make_unique<Engine::LogCapture>();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Time::SetFixedDeltaTime(FrameDelta);
        keyboard = &Engine::InputSystem::AddDevice<Engine::Keyboard>();
        mouse = &Engine::InputSystem::AddDevice<Engine::Mouse>();
        actions->AddActionMap("Menu").AddAction("Menu").AddBinding("<Keyboard>/m");
    }
    void TearDown() override {
        // What the game logs as an error fails the test.
        EXPECT_EQ(log->Count(Engine::LogType::Error) + log->Count(Engine::LogType::Exception), 0u);
        // Released after the count and before the shutdown, so messages logged during the shutdown
        // are not part of the check.
        log.reset();
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::InputSystem::Reset();
        Engine::Cursor::Reset();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
    }

    // The arguments, hooks, scene and installers must be in place before Application::Boot, which
    // uses them as it starts.
    void Boot() {
        Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-monitormode"});
        Verrin::WildWeave::RegisterLoadTimeHooks();
        Engine::SceneManager::RegisterScene(SceneName, [this](Engine::Scene& scene) { Build(scene); });
        auto inputActions = actions;
        Engine::GameRuntime::AddProjectInstaller([inputActions] {
            auto desktop = std::make_shared<Verrin::WildWeave::DesktopInputInstaller>();
            desktop->SetInputActions(inputActions);
            auto main = std::make_shared<Verrin::WildWeave::MainInstaller>();
            main->SetVRSpecificInstallers({desktop});
            return main;
        });
        Engine::GameRuntime::AddSceneInstaller(SceneName, [] { return std::make_shared<LevelInstaller>(); });
        Engine::Application::Boot(SceneName);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        Frames(10); // the body settles on the floor
    }

    // Runs on the first load and again on the reload, each time making fresh objects and pointing
    // the fixture's handles at them, so the handles name the latest build.
    void Build(Engine::Scene& scene) {
        ++builds;
        SceneObject* floor = scene.CreateSceneObject("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. It reaches 20 units
        // each way, which leaves room for the 3 units walked and for the second body at (10, 10).
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});

        SceneObject* playSpace = scene.CreateSceneObject("Play Space");
        SceneObject* root = SceneObject::Create("User Root", &playSpace->transform());
        SceneObject* head = SceneObject::Create("Head", &root->transform());
        head->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        auto* loader = playSpace->AddComponent<RigLoader>();
        // The loader's Start needs both pointers, so they are set right after the component is
        // added, before any frame runs.
        loader->root = root;
        loader->head = head;

        SceneObject* body = SceneObject::Create("Body", &root->transform());
        body->SetLayer(8);
        // With the capsule centred on the body, half its 1.8 height puts its lower end at 0.98 -
        // 0.9 = 0.08 above the floor, a gap it closes during Boot's ten frames.
        body->transform().SetLocalPosition({0.0f, 0.98f, 0.0f});
        auto* capsule = body->AddComponent<Engine::CharacterController>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        auto* walker = body->AddComponent<Snippets::MonitorModeController>();
        walker->SetCharacterController(capsule);
        walker->SetGroundLayerMask(1 << 0);
        auto* look = root->AddComponent<Snippets::CameraFreeLook>();
        look->SetCameraTransform(&head->transform());
        SceneObject* flying = SceneObject::Create("Fly Camera", &root->transform());
        // Switched off before the component is added, so the fly camera takes no part until the
        // test activates it and the walker alone moves the rig.
        flying->SetActive(false);
        flying->AddComponent<Snippets::MonitorModeFlyCamera>()->SetCameraTransform(&head->transform());
        root->AddComponent<Snippets::ResetSceneOnMenuHold>();

        // The flat-screen body elsewhere on the floor, to see the scene's speed reach it.
        SceneObject* other = scene.CreateSceneObject("Desktop Body");
        other->transform().SetPosition({10.0f, 1.0f, 10.0f});
        other->AddComponent<Verrin::WildWeave::DesktopCharacterController>()->SetCharacterController(
            other->AddComponent<Engine::CharacterController>());

        this->playSpace = playSpace;
        this->root = root;
        this->head = head;
        this->walker = walker;
        this->look = look;
        this->flying = flying;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(FrameDelta);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.2 / 0.02 may come out just under
    // 60, and plain truncation would then step 59 frames.
    static void For(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    std::shared_ptr<Engine::InputActionAsset> actions = std::make_shared<Engine::InputActionAsset>();
    Engine::Keyboard* keyboard = nullptr;
    Engine::Mouse* mouse = nullptr;
    std::unique_ptr<Engine::LogCapture> log;
    int builds = 0;
    Engine::Handle<SceneObject> playSpace, root, head, flying;
    Engine::Handle<Snippets::MonitorModeController> walker;
    Engine::Handle<Snippets::CameraFreeLook> look;
};

} // namespace

// A click captures the mouse through the root install's default cursor; looking 90 degrees right and
// holding W walks the rig along +x on the floor; the fly camera then flies it up; Escape frees the
// cursor, which stops both the look and the flight's input; holding M a second reloads the level.
TEST_F(MonitorModePlayTest, TheLevelIsPlayedWithTheKeyboardAndMouse) {
    Boot();
    // This container and desktopBody belong to the first load, so they are used only before the
    // reload at the end.
    Engine::DI::DiContainer& scene = *Engine::GameRuntime::ActiveSceneContainer();
    auto cursor = scene.Resolve<Verrin::Input::ICursor>();
    // LevelInstaller binds no cursor, so getting the default one from the scene's container shows
    // that it reaches the project's bindings.
    EXPECT_NE(std::dynamic_pointer_cast<Verrin::WildWeave::DefaultCursor>(cursor), nullptr);
    auto* desktopBody = Engine::SceneManager::FindObjectOfType<Verrin::WildWeave::DesktopCharacterController>();
    ASSERT_NE(desktopBody, nullptr);
    EXPECT_FLOAT_EQ(desktopBody->MaxStableMoveSpeed, 3.6f);

    // Click and movement fall in the same frame, so the look has to count movement from the very
    // frame that locks the cursor; the walk along +x below depends on the full 90 degrees.
    mouse->SetButton(Engine::MouseButton::Left, true);
    mouse->MoveBy({6.0f, 0.0f}); // 0.6 of "Mouse X" at 150: 90 degrees
    Frames(1);
    mouse->SetButton(Engine::MouseButton::Left, false);
    EXPECT_TRUE(cursor->IsLocked());
    EXPECT_FALSE(Engine::Cursor::visible());
    EXPECT_TRUE(look->IsMouseLocked());

    const Vector3 start = root->transform().position();
    keyboard->SetKey(Key::W, true);
    For(1.0f);
    keyboard->SetKey(Key::W, false);
    const Vector3 walked = root->transform().position() - start;
    EXPECT_NEAR(walked.x, 3.0f, 0.15f);
    EXPECT_NEAR(walked.z, 0.0f, 0.05f);
    EXPECT_NEAR(walked.y, 0.0f, 0.02f);

    // The walker goes off before the flight starts, so the two do not move the rig at once.
    walker->sceneObject().SetActive(false);
    flying->SetActive(true);
    const float spaceY = playSpace->transform().position().y;
    keyboard->SetKey(Key::E, true);
    For(0.5f);
    keyboard->SetKey(Key::E, false);
    EXPECT_GT(playSpace->transform().position().y, spaceY + 0.5f);

    keyboard->SetKey(Key::Escape, true);
    Frames(1);
    keyboard->SetKey(Key::Escape, false);
    EXPECT_FALSE(cursor->IsLocked());
    EXPECT_TRUE(Engine::Cursor::visible());

    // One build so far rules out an earlier reload, so the count of 2 below can only come from
    // holding M.
    ASSERT_EQ(builds, 1);
    keyboard->SetKey(Key::M, true);
    // 60 frames, or 1.2 s, pass the one-second hold with 0.2 s to spare, too little for a second
    // hold to complete in the new level.
    For(1.2f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), SceneName);
}
