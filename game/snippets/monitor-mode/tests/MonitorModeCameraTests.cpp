#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MonitorModeTestSupport.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/desktop/types/DisableMouseLookComponent.h"
#include "game/snippets/monitor-mode/CameraFreeLook.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "game/snippets/monitor-mode/MonitorModeFlyCamera.h"
#include "game/snippets/monitor-mode/ResetSceneOnMenuHold.h"
#include "game/snippets/monitor-mode/TestEyeTracking.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/eye-tracking/EmptyEyeTrackingInput.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"

using Engine::Cursor;
using Engine::CursorLockMode;
using Engine::Key;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.05f); }

using FlyCameraTest = MonitorTest::MonitorFixture;
using FreeLookTest = MonitorTest::MonitorFixture;

} // namespace

// The fly camera takes the camera's yaw and pitch (a pitch stored as 330 reads -30); it flies only while
// the cursor is locked (here by an owner of the default cursor), along the camera, carrying the rig's
// play space; the mouse turns it with the pitch held within 90; let go, the flight dies down.
TEST_F(FlyCameraTest, FliesTheRigAlongTheCameraWhileTheCursorIsLocked) {
    Engine::Transform& head = rig.head->transform();
    head.SetLocalRotation(Quaternion::Euler(-30.0f, 45.0f, 0.0f));
    auto* fly = Make<Snippets::MonitorModeFlyCamera>("Fly Camera");
    fly->SetCameraTransform(&head);
    Wake(fly);
    EXPECT_NEAR(fly->RotationX(), -30.0f, 1e-3f);
    EXPECT_NEAR(fly->RotationY(), 45.0f, 1e-3f);

    const Vector3 start = rig.playSpace->transform().position();
    Hold(Key::W);
    For(0.2f);
    EXPECT_EQ(fly->Velocity(), Vector3::zero()); // the cursor is free
    ExpectNear(rig.playSpace->transform().position(), start);

    ASSERT_TRUE(cursor->WantToSetLock("game", 0, true, false));
    For(0.2f);
    const Vector3 moved = rig.playSpace->transform().position() - start;
    EXPECT_GT(moved.magnitude(), 0.5f);
    EXPECT_GT(Vector3::Dot(moved.normalized(), head.forward()), 0.999f);
    ExpectNear(rig.root->transform().localPosition(), Vector3::zero()); // the play space carries the root

    // Space and E each add world up.
    Hold(Key::W, false);
    fly->SetEnabled(false);
    fly->SetEnabled(true);
    Hold(Key::Space);
    Hold(Key::E);
    const float y = rig.playSpace->transform().position().y;
    For(0.1f);
    EXPECT_GT(rig.playSpace->transform().position().y, y);
    ExpectNear(fly->Velocity().normalized(), Vector3::up());
    Hold(Key::Space, false);
    Hold(Key::E, false);

    mouse->MoveBy({10.0f, 0.0f}); // "Mouse X" 1: 20 degrees of yaw
    Frames(1);
    EXPECT_NEAR(fly->RotationY(), 65.0f, 1e-3f);
    mouse->MoveBy({0.0f, -100.0f}); // far past straight down
    Frames(1);
    EXPECT_FLOAT_EQ(fly->RotationX(), 90.0f);
    ExpectSameRotation(head.localRotation(), Quaternion::Euler(90.0f, 65.0f, 0.0f));

    cursor->RemoveLock("game");
    For(2.0f);
    EXPECT_LT(fly->Velocity().magnitude(), 0.01f);
    mouse->MoveBy({50.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(fly->RotationY(), 65.0f, 1e-3f); // a free cursor turns nothing

    fly->SetEnabled(false);
    EXPECT_EQ(fly->Velocity(), Vector3::zero());
    ExpectSameRotation(head.localRotation(), Quaternion::Euler(90.0f, 65.0f, 0.0f));
}

// A click captures the mouse through the default cursor (locked and hidden); the mouse then turns the
// object's yaw and the camera's pitch, within 75; Escape lets go and shows the cursor again.
TEST_F(FreeLookTest, AClickCapturesTheMouseAndEscapeLetsGo) {
    auto* look = Make<Snippets::CameraFreeLook>("Look");
    Engine::SceneObject* camera = Engine::SceneObject::Create("Camera", &look->transform());
    look->SetCameraTransform(&camera->transform());
    Wake(look);

    mouse->MoveBy({20.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(look->IsMouseLocked());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    ExpectSameRotation(look->transform().rotation(), Quaternion::identity());

    mouse->SetButton(Engine::MouseButton::Left, true);
    mouse->MoveBy({2.0f, 1.0f});
    Frames(1);
    EXPECT_TRUE(look->IsMouseLocked());
    EXPECT_TRUE(cursor->IsLocked());
    EXPECT_FALSE(Cursor::visible());
    ExpectSameRotation(look->transform().rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_FLOAT_EQ(look->VerticalRotation(), -15.0f);
    ExpectSameRotation(camera->transform().localRotation(), Quaternion::AngleAxis(-15.0f, Vector3::right()));

    mouse->SetButton(Engine::MouseButton::Left, false);
    mouse->MoveBy({0.0f, -10.0f}); // captured without the button: still turns, the pitch stops at 75
    Frames(1);
    EXPECT_FLOAT_EQ(look->VerticalRotation(), 75.0f);

    Hold(Key::Escape);
    mouse->MoveBy({20.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(look->IsMouseLocked());
    EXPECT_FALSE(cursor->IsLocked());
    EXPECT_TRUE(Cursor::visible());
    ExpectSameRotation(look->transform().rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Hold(Key::Escape, false);

    // The right button held looks without capturing for good.
    mouse->SetButton(Engine::MouseButton::Right, true);
    mouse->MoveBy({2.0f, 0.0f});
    Frames(1);
    ExpectSameRotation(look->transform().rotation(), Quaternion::Euler(0.0f, 60.0f, 0.0f));
    EXPECT_FALSE(look->IsMouseLocked());
    mouse->SetButton(Engine::MouseButton::Right, false);
    Frames(1);
    EXPECT_FALSE(cursor->IsLocked());
}

// An owner asking for a free pointer at a higher priority (a menu) wins over the look: a click captures
// nothing and turns nothing; once the menu lets go a click captures again. Disabling withdraws the
// look's request.
TEST_F(FreeLookTest, AHigherOwnersFreeCursorWinsOverTheLook) {
    auto* look = Wake(Make<Snippets::CameraFreeLook>("Look"));
    cursor->WantToSetLock("menu", 5, false, false);
    mouse->SetButton(Engine::MouseButton::Left, true);
    mouse->MoveBy({2.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(look->IsMouseLocked());
    EXPECT_FALSE(cursor->IsLocked());
    ExpectSameRotation(look->transform().rotation(), Quaternion::identity());

    cursor->RemoveLock("menu");
    mouse->SetButton(Engine::MouseButton::Left, false);
    Frames(1);
    mouse->SetButton(Engine::MouseButton::Left, true);
    mouse->MoveBy({0.0f, 1.0f});
    Frames(1);
    EXPECT_TRUE(cursor->IsLocked());
    // Without a camera the object pitches itself, keeping its yaw.
    ExpectSameRotation(look->transform().localRotation(), Quaternion::Euler(-15.0f, 0.0f, 0.0f));

    look->SetEnabled(false);
    EXPECT_FALSE(cursor->IsLocked());
}

// While the user's entity carries an enabled DisableMouseLookComponent (a dialog needs the pointer)
// the mouse turns nothing and a captured mouse is let go; withdrawing the last request brings it back.
TEST_F(FreeLookTest, TheUsersDisableMouseLookComponentStopsTheLookUntilWithdrawn) {
    const Verrin::Entities::Entity user = Verrin::Entities::Entity::CreateEmpty();
    auto* look = Make<Snippets::CameraFreeLook>("Look");
    look->SetUserEntity(user);
    Wake(look);
    mouse->SetButton(Engine::MouseButton::Left, true);
    mouse->MoveBy({2.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(look->IsMouseLocked());
    ExpectSameRotation(look->transform().rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f));

    int dialog = 0;
    user.WantToAdd<Verrin::WildWeave::DisableMouseLookComponent>(&dialog);
    mouse->MoveBy({2.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(look->IsMouseLocked());
    EXPECT_FALSE(cursor->IsLocked());
    ExpectSameRotation(look->transform().rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f));

    user.WantToRemove<Verrin::WildWeave::DisableMouseLookComponent>(&dialog);
    mouse->SetButton(Engine::MouseButton::Left, false);
    Frames(1);
    mouse->SetButton(Engine::MouseButton::Left, true);
    mouse->MoveBy({2.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(look->IsMouseLocked()) << "a click captures again";
    ExpectSameRotation(look->transform().rotation(), Quaternion::Euler(0.0f, 60.0f, 0.0f));
}

TEST_F(FreeLookTest, WithoutACursorServiceTheEnginesCursorIsLockedDirectly) {
    auto* look = Make<Snippets::CameraFreeLook>("Look");
    look->sceneObject().SetActive(true); // never injected
    mouse->SetButton(Engine::MouseButton::Left, true);
    Frames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    Hold(Key::Escape);
    Frames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

// ---- Reloading by holding the menu ----

namespace {

class ResetSceneTest : public MonitorTest::MonitorFixture {
protected:
    void SetUp() override {
        MonitorFixture::SetUp();
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Verrin::Input::InputActionIds::Menu).FromInstance(menu);
        Engine::SceneManager::RegisterScene("Tower", [this](Engine::Scene& scene) {
            ++builds;
            Engine::SceneObject* object = scene.CreateSceneObject("Reset");
            container->Inject(*object->AddComponent<Snippets::ResetSceneOnMenuHold>());
        });
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Tower"));
        Frames(1);
        ASSERT_EQ(builds, 1);
    }
    std::shared_ptr<InputTest::TestBoolean> menu = std::make_shared<InputTest::TestBoolean>();
    int builds = 0;
};

} // namespace

TEST_F(ResetSceneTest, HoldingTheMenuASecondReloadsTheSceneAndLettingGoStartsAgain) {
    menu->Set(Verrin::Input::InputSource::Any, true);
    For(0.8f);
    menu->Set(Verrin::Input::InputSource::Any, false);
    Frames(1);
    menu->Set(Verrin::Input::InputSource::Any, true);
    For(0.8f); // 0.8 again from zero: not yet
    EXPECT_EQ(builds, 1);
    // Unscaled time: a stopped clock does not stop the count.
    Engine::Time::SetTimeScale(0.0f);
    For(0.3f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Tower");
}

// ---- The eye-tracking debug view ----

namespace {

class ScriptedEyes final : public Verrin::Input::IEyeTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const Verrin::Input::GazeTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const Verrin::Input::GazeTrackingLevelChangedHandler&) override {}
    bool IsSupported() const override { return true; }
    bool SupportsConvergence() const override { return true; }
    bool IsActive() const override { return active; }
    bool StartEyeTracking() override {
        active = starts;
        return starts;
    }
    bool StopEyeTracking() override {
        ++stops;
        active = false;
        return true;
    }
    const Verrin::Input::EyeTrackingDataReadOnly& GetData(Verrin::Input::Eye eye) const override {
        return empty.GetData(eye);
    }
    Verrin::Input::GazeTrackingLevel GetGazeTrackingLevel(Verrin::Input::Eye) const override {
        return Verrin::Input::GazeTrackingLevel::None;
    }
    bool starts = true;
    bool active = false;
    int stops = 0;
    Verrin::Input::EmptyEyeTrackingInput empty;
};

class EyeTrackingTest : public MonitorTest::MonitorFixture {
protected:
    void SetUp() override {
        MonitorFixture::SetUp();
        Engine::CommandLine::Reset();
        Engine::DeveloperConsole::Reset();
        Engine::DeveloperConsole::SetEnabled(true);
        container->Bind<Verrin::Input::IEyeTrackingInput>().FromInstance(eyes);
        container->Bind<Verrin::Input::IGazeRayInput>().FromInstance(gaze);
        container->Inject(*user);
        gaze->available = true;
        gaze->ray = Verrin::Common::RayData({0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f});
        Engine::Debug::SetRecording(true);
    }
    void TearDown() override {
        Engine::Debug::SetRecording(false);
        Engine::Debug::ClearRecordedLines();
        Engine::DeveloperConsole::Reset();
        Engine::CommandLine::Reset();
        MonitorFixture::TearDown();
    }
    Snippets::TestEyeTracking* View() {
        auto* view = Make<Snippets::TestEyeTracking>("Eye Debug");
        left = Engine::SceneObject::Create("Left Marker");
        right = Engine::SceneObject::Create("Right Marker");
        view->SetTargets(&left->transform(), &right->transform());
        return Wake(view);
    }
    // The game's start-up: the command line, then the load-time hook that registers the command.
    static void Boot(std::vector<std::string> args) {
        Engine::CommandLine::SetCommandLineArgs(std::move(args));
        Snippets::TestEyeTracking::RegisterLoadTimeHooks();
        Engine::RuntimeInitialize::Run(Engine::LoadType::SubsystemRegistration);
    }

    std::shared_ptr<ScriptedEyes> eyes = std::make_shared<ScriptedEyes>();
    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> gaze = std::make_shared<Verrin::Input::Tests::ScriptedGaze>();
    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
};

} // namespace

// Unsafe input: without the development switch "toggle_eye_debug" does not exist, so a typed line can
// never reach the view; the flag stays off and the markers are left as they are.
TEST_F(EyeTrackingTest, WithoutTheDevelopmentSwitchTheToggleCommandDoesNotExist) {
    Boot({"wild-weave", "-monitormode"});
    View();
    EXPECT_FALSE(Engine::DeveloperConsole::HasCommand(Snippets::TestEyeTracking::ToggleCommand));
    EXPECT_EQ(Engine::DeveloperConsole::Execute("toggle_eye_debug"), Engine::ConsoleResult::UnknownCommand);
    Frames(1);
    EXPECT_FALSE(Snippets::TestEyeTracking::DebugEyeTracking());
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(Engine::Debug::recordedLines().empty());
}

// With the switch the command flips the process-wide flag: the markers show where the gaze meets the
// world (a wall 3 m ahead; 5 m along the ray once the wall is gone), scaled to a hundredth of the
// distance, with the ray drawn green; flipped again they hide.
TEST_F(EyeTrackingTest, TheToggleShowsWhereTheGazeMeetsTheWorld) {
    Boot({"wild-weave", "-monitormode", "-development"});
    Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
    wall->transform().SetPosition({0.0f, 1.6f, 3.5f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
    View();
    EXPECT_TRUE(eyes->active);
    ASSERT_EQ(Engine::DeveloperConsole::Execute("toggle_eye_debug"), Engine::ConsoleResult::Ran);
    Frames(1);
    EXPECT_TRUE(left->activeSelf() && right->activeSelf());
    ExpectNear(left->transform().position(), {0.0f, 1.6f, 3.0f});
    ExpectNear(right->transform().localScale(), Vector3::one() * 0.03f);
    ASSERT_FALSE(Engine::Debug::recordedLines().empty());
    EXPECT_EQ(Engine::Debug::recordedLines().back().color, Engine::Color::green());

    Engine::Object::DestroyImmediate(wall);
    Frames(1);
    ExpectNear(left->transform().position(), {0.0f, 1.6f, 5.0f});

    Engine::DeveloperConsole::Execute("toggle_eye_debug");
    Frames(1);
    EXPECT_FALSE(left->activeSelf() || right->activeSelf());
}

TEST_F(EyeTrackingTest, EyeTrackingThatCannotStartDisablesTheView) {
    eyes->starts = false;
    Engine::LogCapture log;
    Snippets::TestEyeTracking* view = View();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Couldn't start eye tracking!"));
    EXPECT_FALSE(view->enabled());
    EXPECT_EQ(eyes->stops, 1);
}
