/*
 * Drives simulated keyboard and mouse devices and checks what the flat-screen input actions report
 * when polled and when ticked. Device state reaches an action in a fixed order: set it on the
 * device, step the frame loop, then tick the action. The pose tests build a small rig in the
 * scene, which the pose action finds through a callback, and the gaze input reads its ray through
 * that same pose action. The haptics test checks a stored multiplier and the error log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/input-monitor/MonitorGazeRayInput.h"
#include "packages/input-monitor/Monitor_HapticsExecutor.h"
#include "packages/input-monitor/Monitor_InputAction_Boolean.h"
#include "packages/input-monitor/Monitor_InputAction_Pose.h"
#include "packages/input-monitor/Monitor_InputAction_Vector1.h"
#include "packages/input-monitor/Monitor_InputAction_Vector2.h"

namespace Verrin::Input {
namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// The application and the input system are static state shared by all the tests, so both are reset
// before and after each one.
class MonitorInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::InputSystem::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // The devices are added after the reset and belong to the input system; the fixture only
        // borrows these pointers and never deletes them.
        keyboard = &Engine::InputSystem::AddDevice<Engine::Keyboard>();
        mouse = &Engine::InputSystem::AddDevice<Engine::Mouse>();
    }
    void TearDown() override {
        Engine::InputSystem::Reset();
        Engine::Application::Reset();
    }
    // Steps the frame loop once by 0.02. The tests then tick the actions by hand, as no container
    // is set up here to do it.
    static void Frame() { Engine::FrameLoop::Step(0.02f); }

    Engine::Keyboard* keyboard = nullptr;
    Engine::Mouse* mouse = nullptr;
    Engine::InputActionAsset asset;
};

// Notifications name RightHand as the source, while polling gives the same answer whichever source
// is asked for.
TEST_F(MonitorInputTest, AKeyIsHeardForTheRightHandAndPolledForAnySource) {
    Engine::InputAction& jump = asset.AddActionMap("desktop").AddAction("Jump");
    jump.AddBinding("<Keyboard>/space");
    asset.Enable();
    Monitor_InputAction_Boolean action(&jump);
    EXPECT_EQ(action.InputAction(), &jump);
    std::vector<std::string> heard;
    int owner = 0;
    action.SubscribeOnChange(
        BooleanInputChangeHandler::FromLambda(&owner, [&](IInputAction_Boolean&, InputSource s, bool on) {
            heard.push_back(std::string(on ? "on " : "off ") + (s == InputSource::RightHand ? "R" : "?"));
        }));
    action.SubscribeOnDown(BooleanInputEventHandler::FromLambda(&owner, [&](IInputAction_Boolean&, InputSource s) {
        heard.push_back(std::string("down ") + (s == InputSource::RightHand ? "R" : "?"));
    }));
    // This listener must stay silent: changes are raised for the right hand, so its text is absent
    // from both expected lists below.
    action.AddListenerOnChange(
        BooleanInputChangeHandler::FromLambda(
            &owner, [&](IInputAction_Boolean&, InputSource, bool) { heard.push_back("left listener"); }),
        InputSource::LeftHand);
    action.AddListenerOnChange(
        BooleanInputChangeHandler::FromLambda(
            &owner, [&](IInputAction_Boolean&, InputSource, bool) { heard.push_back("any listener"); }),
        InputSource::Any);

    keyboard->SetKey(Engine::Key::Space, true);
    Frame();
    action.Tick();
    // The order is part of the check: the change subscriber, then the listener for Any, then the
    // down event.
    EXPECT_EQ(heard, (std::vector<std::string>{"on R", "any listener", "down R"}));
    for (InputSource s : {InputSource::LeftHand, InputSource::RightHand, InputSource::Head, InputSource::Any}) {
        EXPECT_TRUE(action.GetDown(s));
        EXPECT_TRUE(action.GetState(s));
    }
    EXPECT_EQ(action.LastSource(), InputSource::RightHand);

    // The key is still held, so the second frame brings no change, and GetDown was true for the
    // frame of the press only.
    heard.clear();
    Frame();
    action.Tick();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(action.GetDown(InputSource::LeftHand));

    keyboard->SetKey(Engine::Key::Space, false);
    Frame();
    action.Tick();
    // The release is a change too, but it raises no down event, so just the two change handlers
    // are heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"off R", "any listener"}));
    EXPECT_TRUE(action.GetUp(InputSource::LeftHand));
}

// The three actions are built without an input action, so the key pressed below has nothing to
// reach them through. Only the button has a counting handler; the axis and the stick are ticked to
// show that a null action is tolerated.
TEST_F(MonitorInputTest, EmptyActionsReadNothingAndNeverNotify) {
    Monitor_InputAction_Boolean button;
    Monitor_InputAction_Vector1 axis;
    Monitor_InputAction_Vector2 stick;
    int calls = 0;
    int owner = 0;
    button.SubscribeOnChange(
        BooleanInputChangeHandler::FromLambda(&owner, [&](IInputAction_Boolean&, InputSource, bool) { ++calls; }));
    keyboard->SetKey(Engine::Key::Space, true);
    Frame();
    button.Tick();
    axis.Tick();
    stick.Tick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button.InputAction(), nullptr);
    for (InputSource s : {InputSource::LeftHand, InputSource::RightHand, InputSource::Any}) {
        EXPECT_FALSE(button.GetState(s));
        EXPECT_FALSE(button.GetDown(s));
        EXPECT_FALSE(button.GetUp(s));
        EXPECT_EQ(axis.GetState(s), 0.0f);
        EXPECT_EQ(stick.GetState(s), Vector2());
    }
}

TEST_F(MonitorInputTest, SmallMovesAreReadButNotNotified) {
    Engine::InputAction& look = asset.AddActionMap("desktop").AddAction("Look", Engine::InputActionType::Value);
    look.AddBinding("<Mouse>/delta");
    // The map made above is looked up by name, so both actions sit in one map and the asset is
    // enabled after both are bound.
    Engine::InputAction& zoom = asset.FindActionMap("desktop")->AddAction("Zoom", Engine::InputActionType::Value);
    zoom.AddBinding("<Mouse>/scroll/y");
    asset.Enable();
    Monitor_InputAction_Vector2 lookAction(&look);
    Monitor_InputAction_Vector1 zoomAction(&zoom);
    std::vector<Vector2> looks;
    std::vector<float> zooms;
    int owner = 0;
    lookAction.SubscribeOnChange(
        Vector2InputChangeHandler::FromLambda(&owner, [&](IInputAction_Vector2&, InputSource s, Vector2 v) {
            EXPECT_EQ(s, InputSource::RightHand);
            looks.push_back(v);
        }));
    zoomAction.SubscribeOnChange(Vector1InputChangeHandler::FromLambda(
        &owner, [&](IInputAction_Vector1&, InputSource, float v) { zooms.push_back(v); }));
    const auto frame = [&] {
        Frame();
        lookAction.Tick();
        zoomAction.Tick();
    };

    // Both moves stay just below the threshold of 1e-7: the look gives 2e-4² + 2e-4² = 8e-8, and
    // the scroll gives 5e-8.
    mouse->MoveBy(Vector2(2e-4f, 2e-4f)); // 8e-8 squared
    mouse->Scroll(Vector2(0, 5e-8f));
    frame();
    EXPECT_TRUE(looks.empty());
    EXPECT_TRUE(zooms.empty());
    // Polling applies no threshold, so the small values are still returned, for sources that are
    // never notified as well.
    EXPECT_EQ(lookAction.GetState(InputSource::LeftHand), Vector2(2e-4f, 2e-4f));
    EXPECT_FLOAT_EQ(zoomAction.GetState(InputSource::Head), 5e-8f);

    // The small moves were not stored as notified, so these are compared with zero: the look gives
    // 3² = 9 and the scroll 1, both far above the threshold.
    mouse->MoveBy(Vector2(3, 0));
    mouse->Scroll(Vector2(0, 1));
    frame();
    // Comparing the whole lists also proves that each action notified exactly once, and with this
    // frame's movement alone, not added to the earlier one.
    EXPECT_EQ(looks, std::vector<Vector2>{Vector2(3, 0)});
    EXPECT_EQ(zooms, std::vector<float>{1.0f});
    frame(); // the mouse rests: back to zero, a change as well
    EXPECT_EQ(looks.back(), Vector2());
    EXPECT_EQ(zooms.back(), 0.0f);
}

// Leaves the rig unbuilt until a test calls MakeRig, so a test can ask for a pose both before and
// after the rig exists.
class MonitorPoseTest : public MonitorInputTest {
protected:
    void MakeRig() {
        rig = &Engine::SceneObject::Create("Rig")->transform();
        camera = &Engine::SceneObject::Create("Camera", rig)->transform();
        // The rig is moved and turned away from the origin so that a camera pose in world space
        // would differ from the expected one in the rig's space.
        rig->SetPosition({10, 0, 5});
        rig->SetRotation(Quaternion::Euler(0, 90, 0));
        camera->SetLocalPosition({0, 1.7f, 0.2f});
        camera->SetLocalRotation(Quaternion::Euler(15, 20, 0));
    }

    Engine::Transform* rig = nullptr;
    Engine::Transform* camera = nullptr;
    int resolves = 0;
    // The callback reads rig and camera when it is called, not when it is made, so it returns
    // nulls until MakeRig has run. It also counts its calls, which lets a test see whether the
    // references are kept.
    Monitor_InputAction_Pose pose{[this] {
        ++resolves;
        return CameraRigReferences{rig, camera};
    }};
};

TEST_F(MonitorPoseTest, TheCameraInTheRigsSpaceStandsInForEverySource) {
    MakeRig();
    for (InputSource s : {InputSource::LeftHand, InputSource::Head, InputSource::Any}) {
        const Common::PoseData state = pose.GetState(s);
        const Vector3 p = state.Position;
        EXPECT_NEAR(p.x, 0, 1e-5f);
        EXPECT_NEAR(p.y, 1.7f, 1e-5f);
        EXPECT_NEAR(p.z, 0.2f, 1e-5f);
        EXPECT_LT(Quaternion::Angle(state.Rotation, Quaternion::Euler(15, 20, 0)), 0.01f);
        EXPECT_EQ(state.Velocity.AsVector3(), Vector3::zero());
        EXPECT_FALSE(state.LostTracking);
    }
    EXPECT_EQ(resolves, 1); // resolved once, at the first request
    // Both hands and the head count as tracked, while Any does not, although GetState above
    // answers for Any as well.
    EXPECT_TRUE(pose.IsTracked(InputSource::LeftHand));
    EXPECT_TRUE(pose.IsTracked(InputSource::RightHand));
    EXPECT_TRUE(pose.IsTracked(InputSource::Head));
    EXPECT_FALSE(pose.IsTracked(InputSource::Any));
    EXPECT_FALSE(pose.IsTracked(InputSource::None));
    EXPECT_EQ(pose.LastSource(), InputSource::LeftHand);
    // Both vectors start at ones, so the zeros below prove that the call wrote them.
    Vector3 velocity(1, 1, 1), angular(1, 1, 1);
    pose.GetEstimatedPeakVelocities(InputSource::RightHand, velocity, angular);
    EXPECT_EQ(velocity, Vector3::zero());
    EXPECT_EQ(angular, Vector3::zero());
}

TEST_F(MonitorPoseTest, BeforeTheRigExistsThePoseIsLostAndTheGazeHasNoRay) {
    // The empty deleter lets a shared pointer refer to the fixture's member without destroying it.
    // The gaze input is local to the test, so the member outlives it.
    auto poseAction = std::shared_ptr<Monitor_InputAction_Pose>(&pose, [](Monitor_InputAction_Pose*) {});
    MonitorGazeRayInput gaze(poseAction);
    EXPECT_TRUE(pose.GetState(InputSource::Head).LostTracking);
    // The ray starts with other values, so the comparison below shows that a failed call sets it
    // back to the default.
    Common::RayData ray(Vector3(1, 1, 1), Vector3(1, 1, 1));
    EXPECT_FALSE(gaze.TryGetData(ray));
    EXPECT_EQ(ray, Common::RayData());

    // The pose has already been asked for without a rig. The same object must find the rig now, so
    // an unsuccessful lookup must not be kept as the final answer.
    MakeRig();
    ASSERT_TRUE(gaze.TryGetData(ray));
    EXPECT_EQ(gaze.GetTrackingLevel(), GazeRayTrackingLevel::Full);
    // The expected direction is the camera's forward in the rig's space times 5, so the ray's
    // direction is not a unit vector.
    const Vector3 forward = Quaternion::Euler(15, 20, 0) * Vector3::forward();
    EXPECT_NEAR(ray.Direction.x, forward.x * 5, 1e-4f);
    EXPECT_NEAR(ray.Direction.y, forward.y * 5, 1e-4f);
    EXPECT_NEAR(ray.Direction.z, forward.z * 5, 1e-4f);
    EXPECT_NEAR(ray.Origin.y, 1.7f, 1e-5f);
    EXPECT_THROW(MonitorGazeRayInput(nullptr), Engine::ArgumentNullException);
}

// It drives nothing, but the multiplier it reports is read by the game as any executor's.
TEST_F(MonitorInputTest, HapticsMultiplierThatIsNotFiniteIsRefusedWithAnError) {
    Monitor_HapticsExecutor executor;
    executor.SetAmplitudeMultiplier(0.5f);
    // Capturing starts after the valid 0.5 is set, so the count of three covers just the NaN and
    // the two infinities, one error for each.
    Engine::LogCapture log;
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) executor.SetAmplitudeMultiplier(bad);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_FLOAT_EQ(executor.AmplitudeMultiplier(), 0.5f);
}

} // namespace
} // namespace Verrin::Input
