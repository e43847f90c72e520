/*
 * Checks how a user reports its head, hands, scale, gaze and body colliders once a rig has been
 * handed to it. The fixture builds a small rig whose root is moved and turned, so that a mix-up of
 * world space and root space changes the numbers. Most of the work goes through Load, which sets
 * the root and then gives the user new head and hand parts. Tests that need a pose action or a
 * gaze input bind it in a container before they install and resolve the user.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/user/EmptyUserColliders.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserHeadExtensions.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserInfoExtensions.h"
#include "packages/scene/user/UserInfoInstaller.h"

namespace UserInfoTests {

using namespace Verrin::Scene::User;
using Verrin::Common::PoseData;
using Verrin::Common::RayData;
using Verrin::Input::InputSource;

namespace {

// Gives the same pose for every source and reports the left hand alone as untracked, so a test can
// tell whether the source was passed on.
class FakePose final : public Verrin::Input::Base_InputAction_Pose {
public:
    PoseData GetState(InputSource) const override { return pose; }
    bool IsTracked(InputSource source) const override { return source != InputSource::LeftHand; }
    InputSource LastSource() const override { return InputSource::None; }
    // The position is far from where the rig's parts stand, so a pose that took it from the action
    // would be noticed. The two velocities point along different axes, so they can't be swapped
    // unseen.
    PoseData pose = PoseData(Engine::Vector3(9, 9, 9), Engine::Quaternion::identity(), Engine::Vector3(1, 0, 0),
                             Engine::Vector3(0, 0, 2), false);
};

::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b) {
    // Compares by distance, since rotating through the root leaves small rounding errors.
    if ((a - b).magnitude() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// A rig: root, head under a scene parent of its own, two hands with their reference points.
class UserRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::XRManager::Reset();
        Engine::Log::SetEchoToStderr(false);
        root = Engine::SceneObject::Create("Rig");
        // With the root at (10, 0, 0) and turned 90 degrees about up, root-space +z points along
        // world +x and root-space +x along world -z.
        root->transform().SetPosition({10, 0, 0});
        root->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        Engine::SceneObject* offset = Engine::SceneObject::Create("Offset", &root->transform());
        // This 0.5 and the head's own 1.0 put the head 1.5 above the root, while its scene-local
        // height is only 1.0.
        offset->transform().SetLocalPosition({0, 0.5f, 0});
        head = Engine::SceneObject::Create("Head", &offset->transform());
        head->transform().SetLocalPosition({0, 1.0f, 0});
        camera = head->AddComponent<Engine::Camera>();
        for (int i = 0; i < 2; ++i)
            hands[i] = Engine::SceneObject::Create(i == 0 ? "Left" : "Right", &root->transform());
    }

    // Each call makes new parts and passes their ownership to the user, so a test can load the
    // same user twice. One transform serves as all four reference points of a hand.
    void Load(UserInfo& user) {
        user.SetRootTransform(&root->transform());
        auto hand = [&](int i) {
            Engine::Transform& t = hands[i]->transform();
            return std::make_unique<UserInfo::UserHand>(user, i == 0 ? InputSource::LeftHand : InputSource::RightHand,
                                                        *hands[i], t, t, t, t, nullptr);
        };
        user.SetReferences(std::make_unique<UserInfo::UserHead>(user, *head, camera), hand(0), hand(1));
    }

    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* head = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* hands[2] = {};
};

} // namespace

// The late listener subscribes after the first load and is not called even by the second one,
// which shows that the event belongs to the first load only.
TEST_F(UserRigTest, LoadedEventRunsOnceForEarlySubscribersOnly) {
    UserInfo user;
    int early = 0;
    int late = 0;
    user.SubscribeLoadedEvent(Engine::Action::FromLambda(&early, [&] { ++early; }));
    EXPECT_FALSE(user.IsLoaded());
    EXPECT_EQ(user.Head(), nullptr);
    Load(user);
    EXPECT_TRUE(user.IsLoaded());
    user.SubscribeLoadedEvent(Engine::Action::FromLambda(&late, [&] { ++late; }));
    Load(user);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(user.Head()->Camera(), camera);
    EXPECT_EQ(user.GameObject(), root);
    EXPECT_EQ(user.Name(), "User");
    // No height was set, so this is the value a new user starts with.
    EXPECT_EQ(user.Height(), 1.7f);
}

TEST_F(UserRigTest, ScaleEveryTimeAndOnlyTouchesAnExistingRoot) {
    UserInfo user;
    std::vector<float> seen;
    user.SubscribeScaleChangedEvent(ScaleChangedHandler::FromLambda(&seen, [&](float s) { seen.push_back(s); }));
    // The event is raised even without a root, so 2.0 is the first value seen. The root that
    // arrives next keeps its scale of one: the earlier value is not applied to it afterwards.
    user.SetScale(2.0f); // no root yet
    user.SetRootTransform(&root->transform());
    EXPECT_TRUE(root->transform().localScale().ExactlyEquals(Engine::Vector3::one()));
    user.SetScale(1.5f);
    // Setting an unchanged scale still raises the event, hence the second 1.5 in the list.
    user.SetScale(1.5f);
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 1.5f, 1.5f}));
    EXPECT_TRUE(root->transform().localScale().ExactlyEquals(Engine::Vector3(1.5f, 1.5f, 1.5f)));
    EXPECT_EQ(user.PoseScale().Scale, 1.5f);
}

TEST_F(UserRigTest, PartsAreMeasuredAgainstTheRoot) {
    UserInfo user;
    Load(user);
    // The head sits 1.5 above the root, under a parent of its own.
    EXPECT_TRUE(Near(user.Head()->Transform().localPosition(), {0, 1.5f, 0}));
    // The root's turn is about up, so it leaves the head straight above (10, 0, 0).
    EXPECT_TRUE(Near(user.Head()->Transform().position(), {10, 1.5f, 0}));
    // The part's local position is meant relative to the root, not to the Offset parent. Height
    // 2.0 therefore ends at world height 2.0; taken as scene-local it would end at 2.5.
    user.Head()->Transform().SetLocalPosition({0, 2.0f, 0});
    EXPECT_TRUE(Near(head->transform().position(), {10, 2.0f, 0}));
    EXPECT_EQ(UserInfoExtensions::GetHand(user, InputSource::LeftHand), user.LeftHand());
    // Sources that name neither hand fall back to the right hand here, unlike GetPoseData, which
    // throws for None.
    EXPECT_EQ(UserInfoExtensions::GetHand(user, InputSource::Head), user.RightHand());
    EXPECT_EQ(UserInfoExtensions::GetHand(user, InputSource::None), user.RightHand());
}

TEST_F(UserRigTest, WithoutAPoseActionPartsAreTrackedStillAndPosedRelativeToTheRoot) {
    UserInfo user;
    Load(user);
    // With no pose action bound there is nothing to ask about tracking or speed, so the parts
    // count as tracked and at rest.
    for (IUserPart* part : std::vector<IUserPart*>{user.Head(), user.LeftHand(), user.RightHand()}) {
        EXPECT_TRUE(part->IsTracked());
        EXPECT_TRUE(part->Velocity().ExactlyEquals(Engine::Vector3::zero()));
    }
    // Relative to the root, which stands at (10, 0, 0) turned 90 degrees about up.
    const PoseData headPose = user.HeadPose();
    EXPECT_TRUE(Near(headPose.Position, {0, 1.5f, 0}));
    EXPECT_LT(Engine::Quaternion::Angle(headPose.Rotation, Engine::Quaternion::identity()), 1e-3f);
    EXPECT_FALSE(headPose.LostTracking);
    // The hand is (0, 1, 1) away from the root in world space. Undoing the 90 degree turn takes +z
    // to -x and gives (-1, 1, 0).
    hands[1]->transform().SetPosition({10, 1, 1}); // world +z is root-space -x
    EXPECT_TRUE(Near(user.RightHandPose().Position, {-1, 1, 0}));
    EXPECT_TRUE(user.RightHandPose().Velocity.AsVector3().ExactlyEquals(Engine::Vector3::zero()));
    // Any and None name no single part to measure, so they are refused instead of falling back to
    // a hand.
    EXPECT_THROW(user.GetPoseData(InputSource::Any), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(user.GetPoseData(InputSource::None), Engine::ArgumentOutOfRangeException);
}

// A hand whose object or any reference point is destroyed is unloaded for good; the rest stays.
TEST_F(UserRigTest, AHandWhoseTransformsAreGoneIsUnloaded) {
    UserInfo user;
    user.SetRootTransform(&root->transform());
    // The palm is a separate child, so it can be destroyed while the left hand's object and its
    // other three reference points live on.
    Engine::SceneObject* palm = Engine::SceneObject::Create("Palm", &hands[0]->transform());
    auto hand = [&](int i, Engine::Transform& palmTransform) {
        Engine::Transform& t = hands[i]->transform();
        return std::make_unique<UserInfo::UserHand>(user, i == 0 ? InputSource::LeftHand : InputSource::RightHand,
                                                    *hands[i], palmTransform, t, t, t, nullptr);
    };
    user.SetReferences(std::make_unique<UserInfo::UserHead>(user, *head, camera), hand(0, palm->transform()),
                       hand(1, hands[1]->transform()));
    ASSERT_NE(user.LeftHand(), nullptr);

    Engine::Object::DestroyImmediate(palm); // only a reference point
    EXPECT_EQ(user.LeftHand(), nullptr);
    EXPECT_EQ(UserInfoExtensions::GetHand(user, InputSource::LeftHand), nullptr);
    // Asking for the pose of an unloaded hand does not throw; the pose is marked as lost instead.
    EXPECT_TRUE(user.LeftHandPose().LostTracking);
    // Losing a hand does not undo the load, so code that waits on IsLoaded must still check each
    // hand for null.
    EXPECT_TRUE(user.IsLoaded());
    ASSERT_NE(user.RightHand(), nullptr);
    EXPECT_FALSE(user.RightHandPose().LostTracking);

    Engine::Object::DestroyImmediate(hands[1]); // the hand's object
    EXPECT_EQ(user.RightHand(), nullptr);
    EXPECT_TRUE(user.RightHandPose().LostTracking);
    EXPECT_NE(user.Head(), nullptr);
    EXPECT_TRUE(user.IsLoaded());
}

TEST_F(UserRigTest, APoseActionGivesVelocitiesInWorldSpaceAndRootRelativePoses) {
    auto container = Engine::DI::DiContainer::Create();
    auto pose = std::make_shared<FakePose>();
    // The pose action is bound under this id, which is how the installed user comes to receive it.
    container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(pose);
    container->Install<UserInfoInstaller>();
    auto user = container->Resolve<UserInfo>();
    // Both the interface and the class must resolve to one object, or listeners and the rig would
    // deal with different users.
    EXPECT_EQ(container->Resolve<IUserInfo>().get(), user.get());
    // No colliders were bound here, so the installer supplies the empty ones rather than null.
    EXPECT_NE(std::dynamic_pointer_cast<EmptyUserColliders>(container->Resolve<IUserColliders>()), nullptr);
    Load(*user);

    const PoseData headPose = user->HeadPose();
    EXPECT_TRUE(Near(headPose.Position, {0, 1.5f, 0})); // local to the root, not the action's position
    EXPECT_TRUE(Near(headPose.Velocity, {1, 0, 0}));    // as the action reports it
    // The root is turned 90 degrees about up: root-space +x is world -z.
    EXPECT_TRUE(Near(user->Head()->Velocity(), {0, 0, -1}));
    // The action's angular velocity (0, 0, 2) lies along root-space +z, which the root's turn
    // carries to world +x with its length kept.
    EXPECT_TRUE(Near(user->RightHand()->AngularVelocity(), {2, 0, 0}));
    EXPECT_FALSE(user->LeftHand()->IsTracked());
    EXPECT_TRUE(user->Head()->IsTracked());
}

TEST_F(UserRigTest, GazeRaysGoThroughTheRoot) {
    UserInfo withoutGaze;
    Load(withoutGaze);
    // The ray and the level start with values of their own, so the test can see that a failed call
    // resets both.
    RayData ray(Engine::Vector3(1, 1, 1), Engine::Vector3(1, 1, 1));
    Verrin::Input::GazeRayTrackingLevel level = Verrin::Input::GazeRayTrackingLevel::Full;
    EXPECT_FALSE(withoutGaze.Head()->TryGetGazeRay(ray, level));
    EXPECT_EQ(level, Verrin::Input::GazeRayTrackingLevel::None);
    EXPECT_TRUE(ray == RayData());

    auto container = Engine::DI::DiContainer::Create();
    auto gaze = std::make_shared<Verrin::Input::Tests::ScriptedGaze>();
    gaze->available = true;
    gaze->ray = RayData(Engine::Vector3(0, 1, 0), Engine::Vector3(0, 0, 1));
    container->Bind<Verrin::Input::IGazeRayInput>().FromInstance(gaze);
    container->Install<UserInfoInstaller>();
    auto user = container->Resolve<UserInfo>();
    Load(*user);
    user->SetScale(2.0f);
    ASSERT_TRUE(user->Head()->TryGetGazeRay(ray, level));
    EXPECT_EQ(level, Verrin::Input::GazeRayTrackingLevel::Estimated);
    // The origin (0, 1, 0) is doubled to (0, 2, 0), its direction off the axis is unaffected by
    // the turn, and the root's position is added: (10, 2, 0). The direction goes from +z to +x and
    // keeps length 1 despite the scale.
    EXPECT_TRUE(Near(ray.Origin, {10, 2, 0}));   // scaled by the root
    EXPECT_TRUE(Near(ray.Direction, {1, 0, 0})); // turned only
    // The gaze input stays bound but has nothing to offer, so the call fails just as it does
    // without one.
    gaze->available = false;
    EXPECT_FALSE(UserHeadExtensions::TryGetGazeRay(*user->Head(), ray));
}

// One user answers differently before and after the loader starts, so the answer is read when
// asked and not stored at construction.
TEST_F(UserRigTest, IsVRFollowsTheActiveLoader) {
    UserInfo user;
    EXPECT_FALSE(user.IsVR());
    Engine::XRManager::AddLoader("Headset Loader");
    Engine::XRManager::InitializeLoader();
    EXPECT_TRUE(user.IsVR());
}

TEST_F(UserRigTest, TheBodyBoxReachesFromTheFloorToBelowTheHead) {
    auto user = std::make_shared<UserInfo>();
    Load(*user);
    // With the root's turn removed, the yaw of the body below comes from the head alone.
    root->transform().SetRotation(Engine::Quaternion::identity());
    // The offset's 0.5 plus 1.3 gives 1.8. The box ends 0.23 below that, so its height is 1.8 -
    // 0.23 = 1.57 and its centre lies at 0.785.
    head->transform().SetLocalPosition({0, 1.3f, 0}); // 1.8 above the rig
    // Both pitch and yaw are set, because the body must follow the yaw of 45 and ignore the pitch
    // of 20: the box stays upright when the user looks down.
    head->transform().SetRotation(Engine::Quaternion::Euler(20, 45, 0));

    Engine::SceneObject* collidersObject = Engine::SceneObject::Create("Colliders", &root->transform());
    Engine::SceneObject* bodyObject = Engine::SceneObject::Create("Body", &collidersObject->transform());
    Engine::SceneObject* headObject = Engine::SceneObject::Create("HeadCollider", &collidersObject->transform());
    auto* body = bodyObject->AddComponent<Engine::BoxCollider>();
    body->SetSize({0.3f, 1.0f, 0.3f});
    auto* headCollider = headObject->AddComponent<Engine::SphereCollider>();
    auto* colliders = collidersObject->AddComponent<UserColliders>();
    colliders->SetColliders(body, headCollider, nullptr);
    colliders->SetUserInfo(user);
    // The colliders are fitted to the head during a frame, so the sizes and positions are checked
    // only after one step.
    Engine::FrameLoop::Step(0.02f);

    EXPECT_NEAR(body->size().y, 1.57f, 1e-4f);
    EXPECT_NEAR(body->size().x, 0.3f, 1e-6f);
    const Engine::Vector3 centre = bodyObject->transform().position();
    EXPECT_NEAR(centre.y - body->size().y / 2, 0.0f, 1e-4f);         // the colliders' level
    EXPECT_NEAR(centre.y + body->size().y / 2, 1.8f - 0.23f, 1e-4f); // 0.23 below the head
    EXPECT_NEAR(bodyObject->transform().rotation().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(bodyObject->transform().rotation().eulerAngles().x, 0.0f, 1e-2f);
    EXPECT_TRUE(Near(headObject->transform().position(), head->transform().position()));

    // Ignoring a collider pairs it with each of the user's colliders and tells the listeners.
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    auto* otherCollider = other->AddComponent<Engine::SphereCollider>();
    // Counts a call only if it names this collider and asks to ignore it, so a wrong argument
    // leaves the count at zero.
    int told = 0;
    colliders->SubscribeSetIgnoreCollisionWithEvent(SetIgnoreCollisionWithHandler::FromLambda(
        &told, [&](IUserColliders&, Engine::Collider* c, bool ignore) { told += (c == otherCollider && ignore); }));
    colliders->SetIgnoreCollisionWith(otherCollider, true);
    EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(otherCollider, body));
    EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(otherCollider, headCollider));
    EXPECT_EQ(told, 1);
    // Switching the colliders off disables the components, both body and head.
    colliders->SetActive(false);
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(headCollider->enabled());
}

} // namespace UserInfoTests
