/*
 * Follows a skeleton component from waiting for runtime data to having a hierarchy of bone
 * objects. The component looks for its skeleton as frames are stepped, so the test steps once
 * without data and once with it. Static application and runtime state is reset at both ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/HeadsetRuntime.h"
#include "engine/input/HeadsetSkeletonComponent.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

TEST(HeadsetSkeletonComponent, BuildsBoneObjectsFromTheRuntimesSkeletonOnceItHasOne) {
    Application::Reset();
    HeadsetRuntime::Reset();
    Time::SetClock(std::make_shared<ManualClock>());
    auto* skeleton = SceneObject::Create("Hand")->AddComponent<HeadsetSkeletonComponent>();
    skeleton->SetSkeletonType(SkeletonType::HandLeft);
    FrameLoop::Step(0.02f);
    EXPECT_FALSE(skeleton->IsInitialized());
    EXPECT_EQ(skeleton->BoneTransform(0), nullptr);

    HeadsetSkeleton data;
    data.type = SkeletonType::HandLeft;
    // Each entry holds a bone's index, its parent's index (-1 for a root) and its pose relative to
    // that parent.
    data.bones = {{0, -1, Pose({0, 0, 0}, Quaternion::identity())},
                  {1, 0, Pose({0.1f, 0.2f, 0.3f}, Quaternion(0.1f, 0.2f, 0.3f, 0.9f))},
                  {2, 1, Pose({0.05f, 0, 0}, Quaternion::identity())},
                  {3, 7, Pose({0, 0, 0.02f}, Quaternion::identity())}}; // parent index out of order
    HeadsetRuntime::SetSkeleton(data);
    FrameLoop::Step(0.02f);
    ASSERT_TRUE(skeleton->IsInitialized());
    EXPECT_EQ(skeleton->boneCount(), 4u);
    Transform* one = skeleton->BoneTransform(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->parent(), skeleton->BoneTransform(0));
    // Conversion mirrors across x: position x changes sign, and so do the rotation's y and z.
    EXPECT_EQ(one->localPosition(), Vector3(-0.1f, 0.2f, 0.3f));
    EXPECT_EQ(one->localRotation(), Quaternion(0.1f, -0.2f, -0.3f, 0.9f));
    EXPECT_EQ(skeleton->BoneTransform(2)->parent(), one);
    // No bone has index 7, so bone 3 hangs from the "Bones" object instead of being dropped.
    EXPECT_EQ(skeleton->BoneTransform(3)->parent()->sceneObject().name(), "Bones");
    EXPECT_EQ(skeleton->BoneTransform(4), nullptr);
    Application::Reset();
    HeadsetRuntime::Reset();
}

} // namespace
} // namespace Engine
