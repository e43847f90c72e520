/*
 * Drives the input stack from simulated devices and a simulated headset feed through to what game
 * code reads. Most tests follow one pattern: write raw state, step a frame so it is latched, then
 * check values and one-frame edges. Actions read the latched devices through their bindings, while
 * the camera rig places its anchors from the latched headset nodes. The loader and touch keyboard
 * tests act on static state directly and need no frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/input/XRManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// The subsystems under test are static, so SetUp clears each of them before a test. TearDown
// resets just the input system and the application; headset, loader and touch keyboard state is
// cleared by the next SetUp. The manual clock makes recorded times depend on the steps taken, not
// on real time.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        InputSystem::Reset();
        HeadsetRuntime::Reset();
        XRManager::Reset();
        TouchScreenKeyboard::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override {
        InputSystem::Reset();
        Application::Reset();
    }
    // One 0.02 second step, which latches pending device and headset state before component
    // updates run.
    static void Frame() { FrameLoop::Step(0.02f); }
};

TEST_F(InputFixture, KeysAreLatchedAtTheStartOfEachFrame) {
    Keyboard& kb = InputSystem::AddDevice<Keyboard>();
    EXPECT_EQ(Keyboard::current(), &kb);
    const ButtonControl& space = kb.key(Key::Space);

    // SetKey records a pending state; the control obtained above keeps its old value until a frame
    // latches the new one.
    kb.SetKey(Key::Space, true);
    EXPECT_FALSE(space.isPressed()); // not before the next update
    Frame();
    EXPECT_TRUE(space.isPressed());
    EXPECT_TRUE(space.wasPressedThisFrame());
    // A second frame with no change keeps the key held but ends the pressed edge, which lasts a
    // single frame.
    Frame();
    EXPECT_TRUE(space.isPressed());
    EXPECT_FALSE(space.wasPressedThisFrame());
    kb.SetKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(space.wasReleasedThisFrame());
    EXPECT_FALSE(space.isPressed());

    // A tap between two frames is seen as pressed and released in the next one.
    kb.SetKey(Key::E, true);
    kb.SetKey(Key::E, false);
    Frame();
    EXPECT_FALSE(kb.key(Key::E).isPressed());
    EXPECT_TRUE(kb.key(Key::E).wasPressedThisFrame());
    EXPECT_TRUE(kb.key(Key::E).wasReleasedThisFrame());
    Frame();
    EXPECT_FALSE(kb.key(Key::E).wasPressedThisFrame());

    // Typed text is also per frame: it appears in the next frame and is empty again in the one
    // after.
    kb.Type("hi");
    Frame();
    EXPECT_EQ(kb.textThisFrame(), "hi");
    Frame();
    EXPECT_EQ(kb.textThisFrame(), "");
}

// Reads input in its callbacks, as game code does.
class Reader : public SceneComponent {
public:
    InputAction* action = nullptr;
    std::vector<std::string> seen;
    void Update() override {
        // Storing the frame number lets the test prove which frame's Update saw the press, not
        // merely that one did.
        if (action->WasPressedThisFrame()) seen.push_back("pressed@" + std::to_string(Time::frameCount()));
    }
};

TEST_F(InputFixture, ActionsCombineTheirBindingsAndScriptsSeeThemInTheSameFrame) {
    Keyboard& kb = InputSystem::AddDevice<Keyboard>();
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    InputActionAsset asset;
    InputActionMap& map = asset.AddActionMap("DesktopUser");
    InputAction& jump = map.AddAction("Jump").AddBinding("<Keyboard>/space").AddBinding("<Gamepad>/buttonSouth");
    // An action can be looked up by "map/action" or by its bare name, and both give the same
    // object.
    EXPECT_EQ(asset.FindAction("DesktopUser/Jump"), &jump);
    EXPECT_EQ(asset.FindAction("Jump"), &jump);
    EXPECT_EQ(jump.actionMap(), &map);
    map.Enable();

    auto* reader = SceneObject::Create("Reader")->AddComponent<Reader>();
    reader->action = &jump;
    Frame();
    kb.SetKey(Key::Space, true);
    Frame();
    // The first Frame is number 1 and the key goes down after it, so the press must be seen by
    // Update in frame 2. A single entry also shows that the edge was reported once.
    EXPECT_EQ(reader->seen, std::vector<std::string>{"pressed@2"});
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_FLOAT_EQ(jump.ReadFloat(), 1.0f);

    // The pad button goes down in the same frame as the key comes up. Edges are taken from the
    // combined action, which never drops to zero here, so neither a press nor a release is
    // reported.
    pad.SetButton(GamepadButton::South, true);
    kb.SetKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(jump.IsPressed()); // still held through the pad
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_FALSE(jump.WasReleasedThisFrame());
    pad.SetButton(GamepadButton::South, false);
    Frame();
    EXPECT_TRUE(jump.WasReleasedThisFrame());

    // Disabled: released and zero, whatever the devices do.
    kb.SetKey(Key::Space, true);
    map.Disable();
    Frame();
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());
}

TEST_F(InputFixture, VectorCompositesSticksAndTriggers) {
    Keyboard& kb = InputSystem::AddDevice<Keyboard>();
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    InputAction move("Move", InputActionType::Value);
    // The composite's parts are given in the order up, down, left, right.
    move.AddVector2Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d").AddBinding("<Gamepad>/leftStick");
    InputAction trigger("Throw", InputActionType::Value);
    trigger.AddBinding("<Gamepad>/rightTrigger");
    move.Enable();
    trigger.Enable();

    kb.SetKey(Key::W, true);
    kb.SetKey(Key::D, true);
    pad.SetButtonValue(GamepadButton::RightTrigger, 0.3f);
    Frame();
    // W and D together give (1, 1), which is scaled to length 1, so each component is the square
    // root of 0.5, about 0.707. Diagonal movement is therefore no faster than straight movement.
    EXPECT_NEAR(move.ReadVector2().x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(move.ReadVector2().y, std::sqrt(0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(trigger.ReadFloat(), 0.3f);
    // The value and the pressed state are separate: 0.3 can be read but does not count as a press,
    // while 0.8 below crosses the press point and raises the edge.
    EXPECT_FALSE(trigger.IsPressed()); // below the press point

    kb.SetKey(Key::W, false);
    kb.SetKey(Key::D, false);
    pad.SetStick(GamepadStick::Left, Vector2(0.0f, -0.4f));
    pad.SetButtonValue(GamepadButton::RightTrigger, 0.8f);
    Frame();
    // With the keys up the composite gives zero, so the stick binding supplies the value, and -0.4
    // comes through unchanged.
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0.0f, -0.4f));
    EXPECT_TRUE(trigger.WasPressedThisFrame());
}

TEST_F(InputFixture, MouseDeltaAndScrollAddUpPerFrame) {
    Mouse& mouse = InputSystem::AddDevice<Mouse>();
    InputAction scroll("GrabDistance", InputActionType::Value);
    scroll.AddBinding("<Mouse>/scroll/y");
    scroll.Enable();
    // Movement within a frame accumulates. From the origin, MoveTo adds (10, 10) and MoveBy adds
    // (5, 0), so both position and delta end at (15, 10).
    mouse.MoveTo(Vector2(10, 10));
    mouse.MoveBy(Vector2(5, 0));
    mouse.Scroll(Vector2(0, 120));
    Frame();
    EXPECT_EQ(mouse.position(), Vector2(15, 10));
    EXPECT_EQ(mouse.delta(), Vector2(15, 10));
    EXPECT_FLOAT_EQ(scroll.ReadFloat(), 120.0f);
    // A warp changes the position without counting as movement, so delta stays zero even though
    // the cursor jumps from (15, 10) to (100, 100).
    mouse.WarpCursorPosition(Vector2(100, 100));
    Frame();
    EXPECT_EQ(mouse.delta(), Vector2());
    EXPECT_EQ(mouse.position(), Vector2(100, 100));
    EXPECT_FLOAT_EQ(scroll.ReadFloat(), 0.0f);
}

TEST_F(InputFixture, BadPathsAndUnknownActionsAreClearErrors) {
    InputAction a("A");
    // Paths are checked when the binding is added, so a misspelled key, an unknown device or a
    // path without a device part fails there and not as an action that silently never fires.
    EXPECT_THROW(a.AddBinding("<Keyboard>/spaec"), ArgumentException);
    EXPECT_THROW(a.AddBinding("<Joystick>/trigger"), ArgumentException);
    EXPECT_THROW(a.AddBinding("space"), ArgumentException);
    // One bad part is enough to refuse the whole composite, even when the other three are valid.
    EXPECT_THROW(a.AddVector2Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Mouse>/wheel"), ArgumentException);
    EXPECT_NO_THROW(a.AddBinding("<Mouse>/delta/x"));

    InputActionAsset asset;
    InputActionMap& map = asset.AddActionMap("default");
    map.AddAction("Grab");
    EXPECT_THROW(map.AddAction("Grab"), ArgumentException);
    EXPECT_THROW(asset.AddActionMap("default"), ArgumentException);
    // Lookups return null for a missing name by default; passing true turns the miss into an
    // exception that names the path asked for.
    EXPECT_EQ(asset.FindAction("default/Nope"), nullptr);
    try {
        asset.FindAction("default/Nope", true);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Cannot find action 'default/Nope'.");
    }
    EXPECT_THROW(asset.FindActionMap("UI", true), ArgumentException);
    EXPECT_THROW(map.FindAction("Jump", true), ArgumentException);
    // Without a device of the binding's kind an action is simply zero.
    InputAction pad("Pad");
    pad.AddBinding("<Gamepad>/buttonNorth").Enable();
    Frame();
    EXPECT_FALSE(pad.IsPressed());
}

TEST_F(InputFixture, HeadsetControllersButtonsAxesAndEdges) {
    HeadsetState& feed = HeadsetRuntime::Feed();
    feed.leftTouch.connected = true;
    feed.rightTouch.connected = true;
    // Button One means a different raw button on each hand: set on the right controller it reads
    // as raw A, while raw X stays up.
    feed.rightTouch.buttons = HeadsetButton::One;
    feed.leftTouch.handTrigger = 0.2f;
    feed.rightTouch.handTrigger = 0.7f;
    feed.leftTouch.touches = HeadsetTouch::PrimaryThumbstick;
    Frame();
    using C = HeadsetController;
    EXPECT_EQ(HeadsetRuntime::GetConnectedControllers(), C::LTouch | C::RTouch);
    EXPECT_TRUE(HeadsetRuntime::Get(HeadsetButton::One, C::RTouch));
    EXPECT_FALSE(HeadsetRuntime::Get(HeadsetButton::One, C::LTouch));
    // GetDown is an edge: true in the frame that latched the press and false in the next, although
    // the button is still held.
    EXPECT_TRUE(HeadsetRuntime::GetDown(HeadsetButton::One));
    EXPECT_TRUE(HeadsetRuntime::Get(HeadsetRawButton::A));
    EXPECT_FALSE(HeadsetRuntime::Get(HeadsetRawButton::X));
    EXPECT_FLOAT_EQ(HeadsetRuntime::Get(HeadsetAxis1D::PrimaryHandTrigger, C::LTouch), 0.2f);
    // With no controller named, the trigger reads 0.7, the larger of the two hands' 0.2 and 0.7.
    EXPECT_FLOAT_EQ(HeadsetRuntime::Get(HeadsetAxis1D::PrimaryHandTrigger), 0.7f);
    EXPECT_TRUE(HeadsetRuntime::GetTouch(HeadsetTouch::PrimaryThumbstick, C::LTouch));
    Frame();
    EXPECT_FALSE(HeadsetRuntime::GetDown(HeadsetButton::One));
    feed.rightTouch.buttons = 0;
    Frame();
    EXPECT_TRUE(HeadsetRuntime::GetUp(HeadsetRawButton::A));
    // A disconnected controller reports nothing.
    feed.rightTouch.connected = false;
    // The button is set on purpose after disconnecting, to show that the connection flag outranks
    // the rest of the controller's state.
    feed.rightTouch.buttons = HeadsetButton::Two;
    Frame();
    EXPECT_FALSE(HeadsetRuntime::Get(HeadsetButton::Two));
    EXPECT_FALSE(HeadsetRuntime::IsControllerConnected(C::RTouch));
}

// The mute switch is read like the rest of the feed: latched at the frame's start, Unknown until told.
TEST_F(InputFixture, HeadsetMicrophoneMuteIsUnknownUntilTheFeedSaysAndLatchesPerFrame) {
    EXPECT_EQ(HeadsetRuntime::microphoneMute(), HeadsetMicrophoneMute::Unknown);
    Frame();
    EXPECT_EQ(HeadsetRuntime::microphoneMute(), HeadsetMicrophoneMute::Unknown);
    for (const auto mute : {HeadsetMicrophoneMute::MutedByUser, HeadsetMicrophoneMute::MutedOther, HeadsetMicrophoneMute::Unmuted}) {
        HeadsetRuntime::Feed().microphoneMute = mute;
        // This check works because each value in the list differs from the one latched before it,
        // starting from Unknown. Repeating a value in a row would make it fail.
        EXPECT_NE(HeadsetRuntime::microphoneMute(), mute) << "not before the next frame";
        Frame();
        EXPECT_EQ(HeadsetRuntime::microphoneMute(), mute);
    }
    // Reset acts at once on the latched value, unlike a write to the feed, so no frame is needed
    // here.
    HeadsetRuntime::Reset();
    EXPECT_EQ(HeadsetRuntime::microphoneMute(), HeadsetMicrophoneMute::Unknown);
}

TEST_F(InputFixture, HeadsetNodesHandsSkeletonsEyesAndFace) {
    HeadsetState& feed = HeadsetRuntime::Feed();
    // This is a reference into the feed, so the later change to head.pose is picked up by the
    // following frame without storing the node again.
    HeadsetNodeState& head = feed.node(HeadsetNode::Head);
    head.positionTracked = head.orientationTracked = true;
    head.pose = Pose(Vector3(0, 1.6f, 0), Quaternion::Euler(0, -90, 0));
    head.velocity = Vector3(0.5f, 0, 0);
    HeadsetHandState hand;
    hand.status = HeadsetHandState::HandTracked;
    hand.handConfidence = HandConfidence::High;
    feed.leftHandState = hand;
    Frame();
    EXPECT_TRUE(HeadsetRuntime::GetNodePositionTracked(HeadsetNode::Head));
    EXPECT_EQ(HeadsetRuntime::GetNodePoseStateRaw(HeadsetNode::Head).velocity, Vector3(0.5f, 0, 0));
    EXPECT_THROW(HeadsetRuntime::GetNodePoseStateRaw(HeadsetNode::None), ArgumentOutOfRangeException);
    HeadsetHandState out;
    // The hand state has been latched, but reading it also needs handTrackingEnabled. The right
    // hand was never fed, so it still returns false after tracking is switched on.
    EXPECT_FALSE(HeadsetRuntime::GetHandState(HeadsetHand::HandLeft, out)); // hand tracking is off
    feed.handTrackingEnabled = true;
    Frame();
    EXPECT_TRUE(HeadsetRuntime::GetHandState(HeadsetHand::HandLeft, out));
    EXPECT_EQ(out.status & HeadsetHandState::HandTracked, 1u);
    EXPECT_FALSE(HeadsetRuntime::GetHandState(HeadsetHand::HandRight, out));

    HeadsetSkeleton skeleton;
    EXPECT_FALSE(HeadsetRuntime::GetSkeleton(SkeletonType::HandLeft, skeleton));
    skeleton.type = SkeletonType::HandLeft;
    skeleton.bones.resize(24);
    // SetSkeleton bypasses the feed, so the skeleton can be read back without stepping a frame.
    HeadsetRuntime::SetSkeleton(skeleton);
    HeadsetSkeleton read;
    EXPECT_TRUE(HeadsetRuntime::GetSkeleton(SkeletonType::HandLeft, read));
    EXPECT_EQ(read.bones.size(), 24u);

    // Eyes need supported tracking that was started.
    EyeGazesState gazes;
    gazes.eyeGazes[0] = {Pose(Vector3(-0.03f, 1.6f, 0.1f), Quaternion::identity()), 0.9f, true};
    feed.eyeGazes = gazes;
    feed.face = FaceState{std::vector<float>(70, 0.0f), {1, 1}, true, false, 0.0};
    Frame();
    EyeGazesState readGazes;
    // Starting fails while the latched state says tracking is unsupported. Support flags are part
    // of the feed, so they need a frame before the second attempt can succeed.
    EXPECT_FALSE(HeadsetRuntime::StartEyeTracking());
    EXPECT_FALSE(HeadsetRuntime::GetEyeGazesState(readGazes));
    feed.eyeTrackingSupported = true;
    feed.faceTrackingSupported = true;
    Frame();
    EXPECT_TRUE(HeadsetRuntime::StartEyeTracking());
    EXPECT_TRUE(HeadsetRuntime::StartFaceTracking());
    EXPECT_TRUE(HeadsetRuntime::GetEyeGazesState(readGazes));
    EXPECT_FLOAT_EQ(readGazes.eyeGazes[0].confidence, 0.9f);
    FaceState face;
    EXPECT_TRUE(HeadsetRuntime::GetFaceState(face));
    EXPECT_EQ(face.expressionWeights.size(), 70u);
    // Head space: relative to the head's pose, read in the runtime's mirrored convention (a raw turn
    // of -90 degrees about y is +90 in the engine's). The head's raw z is mirrored too.
    const Pose local = HeadsetRuntime::ToHeadSpacePose(Pose(Vector3(1, 1.6f, 0), Quaternion::Euler(0, 90, 0)));
    EXPECT_LT(Vector3::Distance(local.position, Vector3(0, 0, 1)), 1e-5f); // straight ahead of the turned head
    // The absolute value is needed because a quaternion and its negation describe the same
    // rotation.
    EXPECT_GT(std::abs(Quaternion::Dot(local.rotation, Quaternion::identity())), 0.99999f);
    head.pose = Pose(Vector3(0, 1.6f, -2), Quaternion::Euler(0, -90, 0));
    Frame();
    // Raw z of -2 is engine z of 2, so the head and the point have both moved by the same amount
    // and the local result must not change.
    const Pose away = HeadsetRuntime::ToHeadSpacePose(Pose(Vector3(1, 1.6f, 2), Quaternion::Euler(0, 90, 0)));
    EXPECT_LT(Vector3::Distance(away.position, Vector3(0, 0, 1)), 1e-5f);
    // The gaze data is still in the feed; stopping the tracking is what makes it unreadable.
    EXPECT_TRUE(HeadsetRuntime::StopEyeTracking());
    EXPECT_FALSE(HeadsetRuntime::GetEyeGazesState(readGazes));
}

TEST_F(InputFixture, VibrationIsRecordedPerControllerWithItsTime) {
    // The recorder is attached before the calls, and its records keep the order in which they were
    // made.
    const auto recorder = HeadsetRuntime::vibration().AttachRecorder();
    Frame();
    HeadsetRuntime::SetControllerVibration(100.0f, 0.5f, HeadsetController::RTouch);
    // A call for All reaches both controllers. The left is then set again, so the current
    // amplitudes end at 0.25 on the left and 0 on the right, while the recorder still holds all
    // three calls.
    HeadsetRuntime::SetControllerVibration(0.0f, 0.0f, HeadsetController::All);
    HeadsetRuntime::SetControllerVibration(100.0f, 0.25f, HeadsetController::LTouch);
    const auto records = recorder->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_FLOAT_EQ(records[0].call.frequency, 100.0f);
    EXPECT_FLOAT_EQ(records[0].call.amplitude, 0.5f);
    EXPECT_EQ(records[0].call.controllerMask, 2u);
    EXPECT_EQ(records[0].frame, 1);
    // One step of 0.02 seconds has passed on the manual clock, hence frame 1 and a real time of
    // 0.02.
    EXPECT_NEAR(records[0].realtime, 0.02, 1e-9);
    EXPECT_FLOAT_EQ(HeadsetRuntime::vibration().Current(ControllerVibration::LeftController).amplitude, 0.25f);
    EXPECT_FLOAT_EQ(HeadsetRuntime::vibration().Current(ControllerVibration::RightController).amplitude, 0.0f);
    EXPECT_THROW(HeadsetRuntime::SetControllerVibration(NAN, 0.5f, 1), ArgumentException);
}

TEST_F(InputFixture, CameraRigPlacesTrackedAnchorsAndAnnouncesIt) {
    HeadsetState& feed = HeadsetRuntime::Feed();
    HeadsetNodeState& hand = feed.node(HeadsetNode::HandRight);
    hand.positionTracked = true;
    hand.pose = Pose(Vector3(0.2f, 1.0f, 0.3f), Quaternion::identity());
    auto* rig = SceneObject::Create("Rig")->AddComponent<HeadsetCameraRig>();
    int updates = 0;
    rig->updatedAnchors().Add(Delegate<void(HeadsetCameraRig&)>::FromLambda(&updates, [&updates](HeadsetCameraRig&) { ++updates; }));
    Frame();
    // The runtime's z axis is mirrored on the way into the scene, so raw 0.3 becomes -0.3 while x
    // and y are kept.
    EXPECT_EQ(rig->rightHandAnchor()->localPosition(), Vector3(0.2f, 1.0f, -0.3f));
    EXPECT_EQ(rig->leftHandAnchor()->localPosition(), Vector3()); // not tracked: left alone
    EXPECT_EQ(&rig->rightHandAnchor()->parent()->sceneObject(), &rig->trackingSpace()->sceneObject());
    EXPECT_EQ(updates, 1);
}

TEST_F(InputFixture, ACameraRigCopyKeepsItsAuthoredAnchorsAndMakesTheOthers) {
    ObjectTemplate* rigTemplate = ObjectTemplate::Create("Rig");
    SceneObject& root = rigTemplate->root();
    SceneObject* space = SceneObject::Create("Space", &root.transform());
    SceneObject* eye = SceneObject::Create("Eye", &space->transform());
    SceneObject::Create("Camera", &eye->transform());
    // Only the tracking space and the centre eye are authored; the two null hand anchors are left
    // for the rig to make in the copy.
    root.AddComponent<HeadsetCameraRig>()->SetAnchors(&space->transform(), &eye->transform(), nullptr, nullptr);
    SceneObject* copy = Instantiate(*rigTemplate);
    auto* rig = copy->GetComponent<HeadsetCameraRig>();
    ASSERT_NE(rig, nullptr);
    // The copied rig must point at the copy's own objects. References still aimed at the template
    // would move the template's anchors when tracking runs.
    EXPECT_EQ(rig->trackingSpace(), copy->transform().Find("Space"));
    EXPECT_EQ(rig->centerEyeAnchor(), copy->transform().Find("Space")->Find("Eye"));
    ASSERT_NE(rig->leftHandAnchor(), nullptr);
    EXPECT_EQ(rig->leftHandAnchor()->parent(), rig->trackingSpace());

    HeadsetNodeState& node = HeadsetRuntime::Feed().node(HeadsetNode::EyeCenter);
    node.positionTracked = true;
    node.pose = Pose(Vector3(0, 1.5f, 0), Quaternion::identity());
    Frame();
    EXPECT_EQ(rig->centerEyeAnchor()->localPosition(), Vector3(0, 1.5f, 0));
    EXPECT_EQ(eye->transform().localPosition(), Vector3()) << "the template's anchor stays";
}

TEST_F(InputFixture, LoadersStartInOrderAndCanBeRemoved) {
    EXPECT_FALSE(XRManager::InitializeLoader());
    EXPECT_EQ(XRManager::activeLoader(), nullptr);
    XRManager::AddLoader("Open VR Loader", false);
    XRManager::AddLoader("Oculus Loader");
    XRManager::AddLoader("Monitor Mode Loader");
    EXPECT_THROW(XRManager::AddLoader("Oculus Loader"), ArgumentException);
    // Loaders are tried in the order added. The first, added with false, does not start, so the
    // second becomes active and the third is not used.
    EXPECT_TRUE(XRManager::InitializeLoader());
    ASSERT_NE(XRManager::activeLoader(), nullptr);
    EXPECT_EQ(XRManager::activeLoader()->name, "Oculus Loader");
    EXPECT_TRUE(XRManager::isDeviceActive());
    XRManager::SetEnabled(false);
    EXPECT_FALSE(XRManager::isDeviceActive());
    // Removing the active loader also clears activeLoader; no other loader takes its place. A
    // second removal finds nothing and returns false, leaving two of the three.
    EXPECT_TRUE(XRManager::TryRemoveLoader("Oculus Loader"));
    EXPECT_EQ(XRManager::activeLoader(), nullptr);
    EXPECT_FALSE(XRManager::TryRemoveLoader("Oculus Loader"));
    EXPECT_EQ(XRManager::loaders().size(), 2u);
}

TEST_F(InputFixture, TouchScreenKeyboardOpensTypesAndCloses) {
    EXPECT_EQ(TouchScreenKeyboard::Open("x"), nullptr); // unsupported
    TouchScreenKeyboard::SetSupported(true);
    TouchScreenKeyboardOptions options;
    options.characterLimit = 5;
    auto first = TouchScreenKeyboard::Open("ab", options);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    // The limit counts characters, not bytes: "ab" plus "cdé" fills all five, although é takes two
    // bytes in UTF-8, and "fg" is dropped.
    first->SimulateTyping("cdéfg");
    EXPECT_EQ(first->text(), "abcdé");
    // Only one keyboard is open at a time, so opening the second cancels the first. The caller's
    // pointer to the first stays usable for reading its status.
    auto second = TouchScreenKeyboard::Open("");
    EXPECT_FALSE(first->active());
    EXPECT_EQ(first->status(), TouchScreenKeyboardStatus::Canceled);
    EXPECT_EQ(TouchScreenKeyboard::current(), second);
    second->SimulateTyping("make me bigger");
    second->SimulateSubmit();
    EXPECT_EQ(second->status(), TouchScreenKeyboardStatus::Done);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    // A submitted keyboard is finished, and typing into it is an error instead of being ignored.
    EXPECT_THROW(second->SimulateTyping("more"), InvalidOperationException);
    EXPECT_THROW(TouchScreenKeyboard::Open("", {TouchScreenKeyboardType::Default, true, false, false, false, "", -1}),
                 ArgumentOutOfRangeException);
}

} // namespace
} // namespace Engine
