// Darts: when a hit sticks (speed on either platform, the tip, never the player), the joint that holds
// it and where it holds, the release's speed-up, what frees a stuck dart, a pooled dart, and the
// bullseye's one hit per half second from far enough away.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/darts/DartBehaviour.h"
#include "game/courtyard/darts/DartBoardCenter.h"
#include "game/courtyard/darts/DartEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Engine::ConfigurableJointMotion;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::DartBehaviour;

// The handler is a free function and cannot reach the fixture, so the count lives here. It
// outlasts a single test, which is why SetUp puts it back to zero.
int& Bullseyes() {
    static int count = 0;
    return count;
}
void OnBullseye(WildWeave::DartBoardCenterHitEntityEvent&) { ++Bullseyes(); }
using BullseyeHandler = Engine::Delegate<void(WildWeave::DartBoardCenterHitEntityEvent&)>;

// Gives each test a user with a loaded rig, no headset, and a listener that counts bullseye
// events.
class DartTest : public InteractionTests::InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        Engine::XRManager::Reset();
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        Bullseyes() = 0;
        // No entity is named here, so the count does not depend on which bullseye raised the
        // event.
        EntityEvents::SubscribeTo<WildWeave::DartBoardCenterHitEntityEvent>(BullseyeHandler::From(&OnBullseye));
    }
    void TearDown() override {
        // The delegate is built again from the same function to match the one from SetUp. Left
        // subscribed, it would be added a second time by the next test and count hits twice.
        EntityEvents::UnsubscribeFrom<WildWeave::DartBoardCenterHitEntityEvent>(BullseyeHandler::From(&OnBullseye));
        user.reset();
        // The loader state is global; a headset left running would raise the speed that later
        // tests need to stick from 0.4 to 5.
        Engine::XRManager::Reset();
        InteractionScene::TearDown();
    }
    static void PlayInHeadset() {
        Engine::XRManager::AddLoader("Headset Loader");
        // A failed ASSERT_TRUE leaves this helper but not the test that called it.
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    }
    // A 0.2 m dart without gravity, its tip 0.1 ahead along its forward axis, flying at `velocity`.
    // Marked as a dart unless `marked` is false.
    DartBehaviour* MakeDart(Vector3 at, Quaternion rotation, Vector3 velocity, bool marked = true) {
        SceneObject* o = Prepared("Dart", at);
        o->transform().SetRotation(rotation);
        // Half of the 0.2 length is 0.1, so the tip lies on the box's front face. A head-on
        // contact is then at most about 0.018 from the tip, well within the default threshold of
        // 0.1.
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.025f, 0.025f, 0.2f});
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetMass(0.05f);
        // Sweeps the small, fast body along its path, so that it does not skip through a thin
        // target between two steps.
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
        // As the template: a stuck tip eases out of the surface instead of tearing the joint.
        body->SetMaxDepenetrationVelocity(0.5f);
        o->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        SceneObject* tip = Node("Tip", Vector3::zero(), o);
        tip->transform().SetLocalPosition({0, 0, 0.1f});
        auto* dart = o->AddComponent<DartBehaviour>();
        dart->_jointPosition = &tip->transform();
        dart->SetUserInfo(user);
        // Switched on after the components, the tip and the user info are in place, so that
        // OnEnable finds them.
        o->SetActive(true);
        if (marked) EntityOf(*o).Add(WildWeave::DartEntityComponent{});
        body->SetVelocity(velocity);
        return dart;
    }
    // Ignores whether the lookup succeeded, so pass an object that carries an EntityBehavior.
    static Entity EntityOf(const SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
};

TEST_F(DartTest, AHitSticksOnlyFastEnoughForThePlatformTipFirstAndNotInThePlayer) {
    enum class Into { Wall, Player };
    struct Case {
        const char* what;
        float speed;
        bool headset, tailFirst;
        Into into;
        bool sticks;
    };
    // The speeds lie around the two default thresholds, 0.4 on the flat screen and 5 in the
    // headset: 4 passes the first but not the second, 6 passes both, 0.3 neither. The last two
    // cases are fast enough, so the tip or the player alone decides them.
    const std::vector<Case> cases = {
        {"4 m/s on the flat screen", 4.0f, false, false, Into::Wall, true},
        {"4 m/s in the headset", 4.0f, true, false, Into::Wall, false},
        {"6 m/s in the headset", 6.0f, true, false, Into::Wall, true},
        {"0.3 m/s on the flat screen", 0.3f, false, false, Into::Wall, false},
        {"tail first", 4.0f, false, true, Into::Wall, false},
        {"into the player's body", 6.0f, false, false, Into::Player, false},
    };
    for (const Case& c : cases) {
        // Clears the headset that an earlier case may have started.
        Engine::XRManager::Reset();
        if (c.headset) PlayInHeadset();
        SceneObject* wall = Box("Wall", {0, 1, 1}, {2, 2, 0.1f});
        SceneObject* player = nullptr;
        if (c.into == Into::Player) {
            player = Node("Player");
            player->AddComponent<Verrin::Entities::EntityBehavior>();
            EntityOf(*player).Add(Verrin::Entities::Components::UserComponent{});
            // The wall carries no user mark itself; it belongs to the player through its parent
            // entity, which is what the dart has to find out.
            wall->AddComponent<Verrin::Entities::EntityBehavior>();
            EntityOf(*wall).MakeChildOf(EntityOf(*player));
        }
        // Half a turn about the vertical leaves the flight as it is but puts the tip behind. The
        // tail then hits 0.2 from the tip, twice the threshold.
        const Quaternion facing = c.tailFirst ? Quaternion::Euler({0, 180, 0}) : Quaternion::identity();
        DartBehaviour* dart = MakeDart({0, 1, 0.5f}, facing, {0, 0, c.speed});
        Steps(40);
        EXPECT_EQ(dart->Joint() != nullptr, c.sticks) << c.what;
        // A joint alone is not enough: the dart must also have come to rest.
        if (c.sticks) {
            EXPECT_LT(dart->sceneObject().GetComponent<Engine::RigidBody>()->velocity().magnitude(), 0.05f) << c.what;
        }
        // Removed at once, because the next case builds its wall and dart in the same places.
        Engine::Object::DestroyImmediate(&dart->sceneObject());
        Engine::Object::DestroyImmediate(wall);
        if (player != nullptr) Engine::Object::DestroyImmediate(player);
    }
}

TEST_F(DartTest, TheJointHoldsTheTipAtTheContactOnAMovingBodyWithALittleWobble) {
    // A board with a body of its own, away from the origin: the joint must hold in the board's space.
    SceneObject* board = Box("Board", {3, 1, 1}, {1, 1, 0.1f});
    auto* boardBody = board->AddComponent<Engine::RigidBody>();
    // Kinematic, so the hit does not push the board and the point computed below stays valid for
    // the later distance check.
    boardBody->SetIsKinematic(true);
    DartBehaviour* dart = MakeDart({3, 1, 0.5f}, Quaternion::identity(), {0, 0, 6});
    // The tip starts at z 0.6 and the board's face is at 0.95, so at 6 m/s the contact comes after
    // about 0.06 s.
    Steps(30);
    Engine::ConfigurableJoint* joint = dart->Joint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), boardBody);
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    EXPECT_NEAR((joint->anchor() - Vector3(0, 0, 0.1f)).magnitude(), 0.0f, 1e-4f) << "at the tip";
    // The connected anchor is in the board's local space and must be brought to world space first.
    // The face is then at 1 - 0.1 / 2 = 0.95.
    const Vector3 held = board->transform().TransformPoint(joint->connectedAnchor());
    EXPECT_NEAR(held.z, 0.95f, 0.03f) << "on the board's face";
    EXPECT_NEAR(held.x, 3.0f, 0.03f);
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->yMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->zMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularYMotion(), ConfigurableJointMotion::Locked);
    EXPECT_FLOAT_EQ(joint->lowAngularXLimit().limit, -5.0f);
    EXPECT_FLOAT_EQ(joint->highAngularXLimit().limit, 5.0f);
    EXPECT_FLOAT_EQ(joint->highAngularXLimit().bounciness, 0.5f);
    EXPECT_EQ(joint->rotationDriveMode(), Engine::RotationDriveMode::Slerp);
    // The spring and both break values are DartBehaviour's defaults, as MakeDart sets none of
    // them; a changed default has to be changed here too.
    EXPECT_FLOAT_EQ(joint->slerpDrive().positionSpring, 1000.0f);
    EXPECT_FLOAT_EQ(joint->breakForce(), 50.0f);
    EXPECT_FLOAT_EQ(joint->breakTorque(), 50.0f);

    // It stays where it stuck, and a firm pull breaks the joint.
    Steps(50);
    auto* body = dart->sceneObject().GetComponent<Engine::RigidBody>();
    EXPECT_LT((dart->transform().TransformPoint({0, 0, 0.1f}) - held).magnitude(), 0.03f);
    // The force of 200 is four times the break force of 50, and is applied again before every
    // step.
    for (int i = 0; i < 10; ++i) {
        body->AddForce({0, 0, -200});
        Steps(1);
    }
    Steps(2);
    // Asks the object for the component, since Joint() would only tell what the dart itself
    // remembers.
    EXPECT_EQ(dart->sceneObject().GetComponent<Engine::ConfigurableJoint>(), nullptr);
}

TEST_F(DartTest, AReleaseScalesTheHandsThrowBySpeedAndAGrabOrThePullOfTheReachAssistLetsGo) {
    DartBehaviour* dart = MakeDart({0, 1, 0}, Quaternion::identity(), Vector3::zero());
    // With these ranges a speed of 6 lies at (6 - 2) / (10 - 2) = 0.5, which gives 1 + 0.5 * (2 -
    // 1) = 1.5. A speed of 20 is beyond the range and is held at the upper end, 2.
    dart->_throwVelocityRange = {2, 10};
    dart->_velocityModificationRange = {1, 2};
    EXPECT_FLOAT_EQ(dart->ThrowFactor(6.0f), 1.5f);
    EXPECT_FLOAT_EQ(dart->ThrowFactor(20.0f), 2.0f);
    // With equal ends the interpolation has no width to divide by. The default range {0, 0} is
    // such a case too.
    dart->_throwVelocityRange = {3, 3};
    EXPECT_FLOAT_EQ(dart->ThrowFactor(6.0f), 1.0f) << "an empty range gives the low end";
    dart->_throwVelocityRange = {2, 10};

    auto* hand = Hand("Hand", {0, 1, 0});
    auto* grabbable = dart->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    ASSERT_TRUE(hand->Grab(*grabbable));
    hand->throwVelocity = {0, 0, 6};
    hand->Release();
    auto* body = dart->sceneObject().GetComponent<Engine::RigidBody>();
    EXPECT_NEAR((body->velocity() - Vector3(0, 0, 9)).magnitude(), 0.0f, 1e-3f) << "the hand's 6 m/s, sped up by 1.5";

    // Stuck, then grabbed: the joint is forgotten but stays until it breaks.
    SceneObject* wall = Box("Wall", {0, 1, 1.5f}, {2, 2, 0.1f});
    // The dart is still flying at 9 m/s from the release: from the tip at 0.1 to the wall's face
    // at 1.45 takes 0.15 s.
    Steps(20);
    ASSERT_NE(dart->Joint(), nullptr);
    ASSERT_TRUE(hand->Grab(*grabbable));
    EXPECT_EQ(dart->Joint(), nullptr);
    EXPECT_NE(dart->sceneObject().GetComponent<Engine::ConfigurableJoint>(), nullptr);
    // Replaces the 6 m/s left from the first throw, so that this release does not throw the dart.
    hand->throwVelocity = Vector3::zero();
    hand->Release();
    // The forgotten joint still ties the dart to the wall; removing it here takes the place of the
    // pull that would break it.
    Engine::Object::DestroyImmediate(dart->sceneObject().GetComponent<Engine::ConfigurableJoint>());

    // Stuck again, then pulled by the reach assist: the joint goes.
    body->SetVelocity({0, 0, 4});
    Steps(20);
    ASSERT_NE(dart->Joint(), nullptr);
    EntityOf(dart->sceneObject()).Add(Verrin::ReachAssist::IsBeingReachAssisted{});
    Steps(1);
    EXPECT_EQ(dart->Joint(), nullptr);
    // Unlike after the grab, the component itself is gone and not just the dart's handle to it.
    EXPECT_EQ(dart->sceneObject().GetComponent<Engine::ConfigurableJoint>(), nullptr);
    (void)wall;
}

TEST_F(DartTest, APooledDartComesBackLooseAndDoesNotStickUntilGrabbed) {
    DartBehaviour* dart = MakeDart({0, 1, 0}, Quaternion::identity(), Vector3::zero());
    dart->OnSpawned(true);
    EXPECT_EQ(dart->Joint(), nullptr) << "nothing on its first spawn";
    dart->OnSpawned(false);
    ASSERT_NE(dart->Joint(), nullptr);
    // Free linear motion lets the dart move, yet the joint still counts as one it has, and that is
    // what blocks sticking.
    EXPECT_EQ(dart->Joint()->xMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(dart->Joint()->zMotion(), ConfigurableJointMotion::Free);
    Engine::ConfigurableJoint* loose = dart->Joint();
    Box("Wall", {0, 1, 0.5f}, {2, 2, 0.1f});
    // Fast enough and tip first, so the existing joint is the one reason left not to stick.
    dart->sceneObject().GetComponent<Engine::RigidBody>()->SetVelocity({0, 0, 6});
    Steps(20);
    // Compares the pointer, because a non-null joint was there before the hit as well.
    EXPECT_EQ(dart->Joint(), loose) << "no new joint: it did not stick";
}

TEST_F(DartTest, TheBullseyeCountsOneDartPerHalfSecondFromFarEnoughAway) {
    // The head stands 1.6 m above the rig's root at the origin; the bullseye 3 m away.
    SceneObject* centre = Prepared("Bullseye", {0, 1.6f, 3});
    auto* trigger = centre->AddComponent<Engine::SphereCollider>();
    trigger->SetRadius(0.1f);
    trigger->SetIsTrigger(true);
    centre->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* bullseye = centre->AddComponent<WildWeave::DartBoardCenter>();
    bullseye->SetUserInfo(user);
    centre->SetActive(true);

    // The trigger's near side is at z 2.9 and the tips start at 2.8 and 2.7, so at 3 m/s they
    // enter after about 0.03 s and 0.07 s. The sideways offset of 0.03 exceeds the dart's width of
    // 0.025, so the two do not touch.
    MakeDart({0, 1.6f, 2.7f}, Quaternion::identity(), {0, 0, 3});
    MakeDart({0.03f, 1.6f, 2.6f}, Quaternion::identity(), {0, 0, 3});
    Steps(15);
    EXPECT_EQ(Bullseyes(), 1) << "two darts within half a second";

    // Not a dart: a ball in the bullseye.
    Steps(30);
    Engine::RigidBody* ball = Ball("Ball", {0, 1.6f, 2.8f}, 0.02f, 0.1f);
    ball->SetUseGravity(false);
    // With an entity of its own the ball gets past the entity lookup, and the missing mark
    // decides.
    ball->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>();
    ball->SetVelocity({0, 0, 2});
    Steps(15);
    EXPECT_EQ(Bullseyes(), 1);

    // A dart whose mark is off does not count either.
    DartBehaviour* unmarked = MakeDart({-0.03f, 1.6f, 2.7f}, Quaternion::identity(), {0, 0, 3});
    // Turned off before the first step. The component stays on the entity, so this covers the
    // enabled check and not the check for its presence.
    EntityOf(unmarked->sceneObject()).SetEnabled<WildWeave::DartEntityComponent>(false);
    Steps(15);
    EXPECT_EQ(Bullseyes(), 1);

    // Pushed in by hand from closer than a metre.
    rig.root->transform().SetPosition({0, 0, 2.5f});
    MakeDart({0, 1.6f, 2.8f}, Quaternion::identity(), {0, 0, 1});
    Steps(15);
    EXPECT_EQ(Bullseyes(), 1);

    // From afar again, later: counted.
    rig.root->transform().SetPosition(Vector3::zero());
    // Starts 0.1 higher, yet still enters: its underside is at 1.6875, which is 0.0875 above the
    // centre and inside the radius of 0.1.
    MakeDart({0, 1.7f, 2.7f}, Quaternion::identity(), {0, 0, 3});
    Steps(15);
    EXPECT_EQ(Bullseyes(), 2);
}

} // namespace
