/*
 * Checks the path of a pose from the headset runtime's feed to input devices and on to a scene
 * object. Tests write node states into the feed, start a loader so that a runtime counts as
 * running, and step frames for the rest of the engine to see the change. Poses go in with the
 * runtime's z direction and come out with the engine's, so the expected z has the opposite sign of
 * the one fed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/input/XRInputDevices.h"
#include "engine/input/XRManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Scene, loader and feed are all global; they are reset on both sides of a test, and the teardown
// undoes them in the reverse order.
class XRTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        XRManager::Reset();
        HeadsetRuntime::Reset();
    }
    void TearDown() override {
        HeadsetRuntime::Reset();
        XRManager::Reset();
        Application::Reset();
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return on failure.
    static void Start() {
        XRManager::AddLoader("Headset");
        ASSERT_TRUE(XRManager::InitializeLoader());
    }
    // A node at a pose of the runtime's convention.
    static void Feed(HeadsetNode node, bool tracked, Vector3 position, Quaternion rotation) {
        // Sets both tracking flags alike; a test that needs them to differ changes one directly in
        // the feed.
        HeadsetNodeState& state = HeadsetRuntime::Feed().node(node);
        state.positionTracked = state.orientationTracked = tracked;
        state.pose = Pose(position, rotation);
    }
    static void Frame() { FrameLoop::Step(0.02f); }
};

// Places its object at a fixed pose, or gives nothing.
class FixedProvider final : public BasePoseProvider {
public:
    // Writes a pose whatever the flags say, so it is the returned flags that tell the driver which
    // parts of it to use.
    PoseDataFlags GetPoseFromProvider(Pose& output) override {
        output = Pose({5.0f, 6.0f, 7.0f}, Quaternion::identity());
        return flags;
    }
    PoseDataFlags flags = PoseDataFlags::Position;
};

} // namespace

// The device handle is taken before the loader starts and becomes valid with it, so validity is
// looked up at each call and not fixed when the handle is made.
TEST_F(XRTrackingTest, ADeviceIsValidWhileAHeadsetRuntimeRunsAndReadsInTheEnginesConvention) {
    Feed(HeadsetNode::EyeCenter, true, {1.0f, 1.6f, 2.0f}, Quaternion(0.1f, 0.2f, 0.3f, 0.9f));
    Frame();
    const XRInputDevice eye = XRInputDevices::GetDeviceAtXRNode(XRNode::CenterEye);
    Vector3 position;
    EXPECT_FALSE(eye.isValid()) << "no runtime runs";
    EXPECT_FALSE(eye.TryGetDevicePosition(position));
    EXPECT_FALSE(XRInputDevice().isValid());
    Start();
    EXPECT_TRUE(eye.isValid());
    EXPECT_FALSE(XRInputDevices::GetDeviceAtXRNode(XRNode::GameController).isValid()) << "a node it does not track";
    bool tracked = false;
    Quaternion rotation;
    ASSERT_TRUE(eye.TryGetIsTracked(tracked) && eye.TryGetDevicePosition(position) && eye.TryGetDeviceRotation(rotation));
    EXPECT_TRUE(tracked);
    // Turning z around maps (1, 1.6, 2) to (1, 1.6, -2). For the rotation the same mirroring
    // negates x and y and keeps z and w.
    EXPECT_EQ(position, Vector3(1.0f, 1.6f, -2.0f));
    EXPECT_FLOAT_EQ(rotation.x, -0.1f);
    EXPECT_FLOAT_EQ(rotation.y, -0.2f);
    EXPECT_FLOAT_EQ(rotation.z, 0.3f);
    EXPECT_FLOAT_EQ(rotation.w, 0.9f);
    // The position flag is still true from the Feed call above.
    HeadsetRuntime::Feed().node(HeadsetNode::EyeCenter).orientationTracked = false;
    Frame();
    ASSERT_TRUE(eye.TryGetIsTracked(tracked));
    EXPECT_FALSE(tracked) << "tracked needs both position and orientation";
}

// Each step feeds or provides a different position, so the object's place shows which source won.
TEST_F(XRTrackingTest, TheDriverFollowsItsTrackedDeviceUnlessALiveEnabledProviderOverridesIt) {
    Start();
    SceneObject* hand = SceneObject::Create("Hand");
    auto* driver = hand->AddComponent<TrackedPoseDriver>();
    driver->SetPoseSource(XRNode::LeftHand);
    Feed(HeadsetNode::HandLeft, true, {0.1f, 1.0f, 0.5f}, Quaternion::identity());
    Frame();
    EXPECT_EQ(hand->transform().localPosition(), Vector3(0.1f, 1.0f, -0.5f));
    Feed(HeadsetNode::HandLeft, false, {0.3f, 1.0f, 0.5f}, Quaternion::identity());
    Frame();
    // The fed x of 0.3 must not arrive: without tracking the driver leaves the last tracked
    // position, 0.1, in place.
    EXPECT_EQ(hand->transform().localPosition(), Vector3(0.1f, 1.0f, -0.5f)) << "untracked: kept";

    auto* provider = hand->AddComponent<FixedProvider>();
    driver->SetPoseProviderComponent(provider);
    Frame();
    EXPECT_EQ(hand->transform().localPosition(), Vector3(5.0f, 6.0f, 7.0f));
    // The new device pose is fed before the provider is switched off, so it is ready for the next
    // frame to pick up.
    Feed(HeadsetNode::HandLeft, true, {0.3f, 1.0f, 0.5f}, Quaternion::identity());
    provider->SetEnabled(false);
    Frame();
    EXPECT_EQ(hand->transform().localPosition(), Vector3(0.3f, 1.0f, -0.5f)) << "a disabled provider gives way";
    provider->SetEnabled(true);
    // An enabled provider that reports no data still counts as the source, and the object stays
    // where it is.
    provider->flags = PoseDataFlags::NoData;
    Frame();
    EXPECT_EQ(hand->transform().localPosition(), Vector3(0.3f, 1.0f, -0.5f)) << "no data: nothing moves";
    // Destroyed at once, so the driver must already answer null here, before another frame has
    // run.
    Object::DestroyImmediate(provider);
    EXPECT_EQ(driver->poseProviderComponent(), nullptr);
    Feed(HeadsetNode::HandLeft, true, {0.4f, 1.0f, 0.5f}, Quaternion::identity());
    Frame();
    EXPECT_EQ(hand->transform().localPosition(), Vector3(0.4f, 1.0f, -0.5f)) << "a destroyed provider gives way";
}

} // namespace Engine
