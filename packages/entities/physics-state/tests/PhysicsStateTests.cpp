/*
 * Runs the three physics-state handlers against simulated bodies, checking both the flags they set
 * and the motion that follows. PhysicsStateTest starts the handlers and builds levers and
 * entities; ZeroGravityTest adds a small hierarchy of balls on top of it. Most tests add a
 * component, step the physics, remove the component and step again, so a wrongly restored flag
 * shows up as a body that hangs or falls. The last test uses no fixture, because it checks that
 * the load-time hooks start the handlers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/FixedJoint.h"
#include "engine/scene/RuntimeInitialize.h"
#include "packages/entities/Entities.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/physics-state/KinematicHandler.h"
#include "packages/entities/physics-state/MassHandler.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace PhysicsStateTests {

using namespace Engine;
using namespace SceneEntityTest;
using Verrin::Common::PhysicsBody;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::KinematicComponent;
using Verrin::Entities::Components::KinematicHandler;
using Verrin::Entities::Components::MassComponent;
using Verrin::Entities::Components::MassHandler;
using Verrin::Entities::Components::ZeroGravityComponent;
using Verrin::Entities::Components::ZeroGravityHandler;
using WasKinematic = KinematicHandler::WasKinematic;
using KinematicJointComponent = KinematicHandler::KinematicJointComponent;
using DidUseGravity = ZeroGravityHandler::DidUseGravity;

namespace {

// Starts the handlers by hand, after the base fixture's own set-up, so the tests need no
// application boot. ZeroGravityTest builds on this SetUp and needs the handlers listening before
// its requests.
class PhysicsStateTest : public SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        KinematicHandler::OnInitialize();
        MassHandler::OnInitialize();
        ZeroGravityHandler::OnInitialize();
    }

    // An articulation root box at the origin with a 1 m bar hinged there about world Z; the bar lies along
    // +X (its centre at x = 0.5) and swings down under gravity.
    struct Lever {
        ArticulationBody* root;
        ArticulationBody* bar;
    };
    // The immovable argument sets only the base: with false the base can move until a kinematic
    // request holds it, with true it is fixed from the start.
    static Lever MakeLever(bool immovable) {
        SceneObject* base = Node("Base");
        base->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
        auto* root = base->AddComponent<ArticulationBody>();
        root->SetImmovable(immovable);
        SceneObject* barObject = Node("Bar", Vector3(0.5f, 0.0f, 0.0f), base);
        barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* bar = barObject->AddComponent<ArticulationBody>();
        bar->SetJointType(ArticulationJointType::Revolute);
        // The anchor is in the bar's own space: the centre at x = 0.5 plus -0.5 puts the hinge at
        // the origin, inside the base.
        bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        // A revolute joint turns about the anchor's x axis, so that axis is rotated onto world Z
        // to let the bar swing in the vertical plane.
        bar->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        return {root, bar};
    }

    // An entity that knows a body but has no scene object value and no behaviour. Destroying it
    // leaves the ball in the scene, so the ball's flags can still be read afterwards.
    static Entity BodyOnlyEntity(RigidBody* body) {
        const Entity entity = Entity::CreateEmpty();
        entity.AddOrReplaceValue(PhysicsBody(body));
        return entity;
    }
};

// Kinematic -----------------------------------------------------------------------------------------------

TEST_F(PhysicsStateTest, KinematicRequestHoldsTheBodyAndHandsItsOwnFlagBack) {
    RigidBody* falling = Ball("Falling", Vector3(0.0f, 5.0f, 0.0f));
    RigidBody* lift = Ball("Lift", Vector3(3.0f, 5.0f, 0.0f));
    // The lift is kinematic of its own accord, so it tells restoring the old flag apart from
    // simply switching kinematic off.
    lift->SetIsKinematic(true);
    const Entity fallingEntity = EntityOf(falling);
    const Entity liftEntity = EntityOf(lift);

    fallingEntity.Add<KinematicComponent>();
    liftEntity.Add<KinematicComponent>();
    EXPECT_TRUE(falling->isKinematic());
    EXPECT_FALSE(fallingEntity.Get<WasKinematic>().Kinematic);
    EXPECT_TRUE(liftEntity.Get<WasKinematic>().Kinematic);
    EXPECT_FALSE(fallingEntity.Has<KinematicJointComponent>(true));
    // At 0.02 s a step this is half a second, in which a free ball would fall more than a metre.
    Steps(25);
    EXPECT_FLOAT_EQ(falling->position().y, 5.0f);

    fallingEntity.Remove<KinematicComponent>();
    liftEntity.Remove<KinematicComponent>();
    EXPECT_FALSE(falling->isKinematic());
    // Kinematic before the request, kinematic after it.
    EXPECT_TRUE(lift->isKinematic());
    EXPECT_FALSE(fallingEntity.Has<WasKinematic>(true));
    EXPECT_FALSE(liftEntity.Has<WasKinematic>(true));
    Steps(25);
    // Under earth gravity half a second of falling is about 1.2 m, which takes the ball from 5 to
    // roughly 3.8.
    EXPECT_LT(falling->position().y, 4.0f);
}

TEST_F(PhysicsStateTest, KinematicRequestOnEntityWithoutBodyDoesNothing) {
    const Entity bare = Entity::CreateEmpty();
    const Entity withObject = EntityOf(Node("Marker"));
    // Covers both ways of having no body: an entity without a scene object, and one whose object
    // carries no physics.
    for (const Entity entity : {bare, withObject}) {
        entity.Add<KinematicComponent>();
        EXPECT_FALSE(entity.Has<WasKinematic>(true));
        EXPECT_FALSE(entity.Has<KinematicJointComponent>(true));
        // The request is an ordinary component and stays on the entity even though it had no
        // effect, so there is one to remove.
        EXPECT_TRUE(entity.Remove<KinematicComponent>());
    }
}

TEST_F(PhysicsStateTest, NonRootLinkIsPinnedByAJointObjectThatGoesWithTheRequest) {
    Lever lever = MakeLever(false);
    const Entity rootEntity = EntityOf(lever.root);
    const Entity barEntity = EntityOf(lever.bar);

    // The root itself can be kinematic (immovable): no pin.
    rootEntity.Add<KinematicComponent>();
    EXPECT_TRUE(lever.root->immovable());
    EXPECT_FALSE(rootEntity.Has<KinematicJointComponent>(true));

    barEntity.Add<KinematicComponent>();
    ASSERT_TRUE(barEntity.Has<KinematicJointComponent>());
    Joint* joint = barEntity.Get<KinematicJointComponent>().Joint.Get();
    ASSERT_NE(joint, nullptr);
    // A handle rather than a raw pointer, so that the object's destruction can be seen later as
    // IsNull.
    const Handle<SceneObject> pin(&joint->sceneObject());
    EXPECT_EQ(pin->name(), "Joint");
    // Without a parent the pin does not move with the lever it holds.
    EXPECT_EQ(pin->transform().parent(), nullptr);
    EXPECT_EQ(pin->transform().position(), Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(pin->transform().rotation(), Quaternion::identity());
    ASSERT_NE(pin->GetComponent<RigidBody>(), nullptr);
    EXPECT_TRUE(pin->GetComponent<RigidBody>()->isKinematic());
    EXPECT_NE(dynamic_cast<FixedJoint*>(joint), nullptr);
    EXPECT_EQ(joint->connectedArticulationBody(), lever.bar);

    Steps(50);
    // The base is held by its own request and the bar by the pin, so after a second the bar's
    // centre must still be at the height it started from.
    EXPECT_NEAR(lever.bar->transform().position().y, 0.0f, 0.01f);

    barEntity.Remove<KinematicComponent>();
    EXPECT_FALSE(barEntity.Has<KinematicJointComponent>(true));
    // The component goes at once, but the pin object is only expected to be gone after a step.
    Steps(1);
    EXPECT_TRUE(pin.IsNull());
    // Free again, it swings down.
    float lowest = 0.0f;
    // The minimum over all steps is kept, so the check does not depend on where in its swing the
    // bar is at the end. The centre is 0.5 m from the hinge and the base is still immovable, so
    // -0.5 is the lowest it can hang and -0.3 shows a clear swing.
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        lowest = std::min(lowest, lever.bar->transform().position().y);
    }
    EXPECT_LT(lowest, -0.3f);

    // The base was movable when the lever was made, so its own flag comes back as false.
    rootEntity.Remove<KinematicComponent>();
    EXPECT_FALSE(lever.root->immovable());
}

TEST_F(PhysicsStateTest, DestroyingTheEntityHandsTheBodyBackAndRemovesThePin) {
    RigidBody* ball = Ball("Ball", Vector3(0.0f, 5.0f, 0.0f));
    // Only the body value is stored, so whatever happens to the ball here is the handler's doing
    // and not that of a scene object being destroyed.
    const Entity ballEntity = BodyOnlyEntity(ball);
    ballEntity.Add<KinematicComponent>();
    ASSERT_TRUE(ball->isKinematic());

    // The request goes first on destruction, while the body and the old flag are still stored.
    ballEntity.Destroy();
    EXPECT_FALSE(ball->isKinematic());
    EXPECT_FALSE(ballEntity.Has<WasKinematic>(true));

    // The second half repeats the destruction with a link, where there is a pin object to clean up
    // as well as a request.
    Lever lever = MakeLever(true);
    const Entity barEntity = EntityOf(lever.bar);
    barEntity.Add<KinematicComponent>();
    // Taken before the destruction, because the component that leads to the pin goes with the
    // entity.
    const Handle<SceneObject> pin(&barEntity.Get<KinematicJointComponent>().Joint->sceneObject());
    barEntity.Destroy();
    Steps(1);
    EXPECT_TRUE(pin.IsNull());
}

TEST_F(PhysicsStateTest, PinGoesWithTheRequestEvenWhenTheLinkWentFirst) {
    Lever lever = MakeLever(true);
    const Entity barEntity = EntityOf(lever.bar);
    barEntity.Add<KinematicComponent>();
    const Handle<SceneObject> pin(&barEntity.Get<KinematicJointComponent>().Joint->sceneObject());

    // The link is gone before the request, so the pin can be reached only through the joint stored
    // on the entity, no longer through the body.
    Object::DestroyImmediate(lever.bar);
    barEntity.Remove<KinematicComponent>();
    EXPECT_FALSE(barEntity.Has<KinematicJointComponent>(true));
    EXPECT_FALSE(barEntity.Has<WasKinematic>(true));
    Steps(1);
    EXPECT_TRUE(pin.IsNull());

    // A new request starts afresh.
    RigidBody* ball = Ball("Ball", Vector3::zero(), &lever.root->sceneObject());
    // Gives the same entity a new body in place of the destroyed link. The ball is a plain rigid
    // body, so it is made kinematic directly, and anything left over from the first request would
    // show here.
    barEntity.AddOrReplaceValue(PhysicsBody(ball));
    barEntity.Add<KinematicComponent>();
    EXPECT_TRUE(ball->isKinematic());
}

// Zero gravity --------------------------------------------------------------------------------------------

class ZeroGravityTest : public PhysicsStateTest {
protected:
    // Raft (entity) > Barrel (entity, child entity of the raft) > Cork (no entity); Stowed is inactive.
    void SetUp() override {
        PhysicsStateTest::SetUp();
        raft = Ball("Raft", Vector3(0.0f, 10.0f, 0.0f));
        barrel = Ball("Barrel", Vector3(3.0f, 10.0f, 0.0f), &raft->sceneObject());
        cork = Ball("Cork", Vector3(6.0f, 10.0f, 0.0f), &barrel->sceneObject());
        stowed = Ball("Stowed", Vector3(9.0f, 10.0f, 0.0f), &raft->sceneObject());
        // Switched off before any request is made, so the search for bodies passes it over.
        stowed->sceneObject().SetActive(false);
        raftEntity = EntityOf(raft);
        barrelEntity = EntityOf(barrel);
        // Makes the raft the root parent of the barrel. Without this, a request on the barrel
        // would take the barrel as root and never reach the raft.
        barrelEntity.MakeChildOf(raftEntity);
    }

    // The body's name is added to the message because the callers check several bodies in a loop.
    void ExpectFloating(RigidBody* body) {
        EXPECT_FALSE(body->useGravity()) << body->sceneObject().name();
        EXPECT_EQ(body->sleepThreshold(), Mathf::Epsilon) << body->sceneObject().name();
    }

    RigidBody* raft = nullptr;
    RigidBody* barrel = nullptr;
    RigidBody* cork = nullptr;
    RigidBody* stowed = nullptr;
    Entity raftEntity;
    Entity barrelEntity;
};

TEST_F(ZeroGravityTest, RequestOnAnyEntityFloatsEveryActiveBodyUnderTheRoot) {
    // Read before the request, to compare both the untouched body and the restored ones with it.
    const float defaultThreshold = Physics::sleepThreshold();
    barrelEntity.Add<ZeroGravityComponent>();

    for (RigidBody* body : {raft, barrel, cork}) ExpectFloating(body);
    // The inactive body keeps both settings, so it was neither switched nor saved.
    EXPECT_TRUE(stowed->useGravity());
    EXPECT_EQ(stowed->sleepThreshold(), defaultThreshold);
    ASSERT_TRUE(raftEntity.Has<DidUseGravity>());
    // The flag comes from the raft, the first body found, as it was before being switched off.
    EXPECT_TRUE(raftEntity.Get<DidUseGravity>().UseGravity);
    // The request is on the barrel, but the state must be kept on the root alone.
    EXPECT_FALSE(barrelEntity.Has<DidUseGravity>(true));

    Steps(25);
    for (RigidBody* body : {raft, barrel, cork}) EXPECT_FLOAT_EQ(body->position().y, 10.0f);

    barrelEntity.Remove<ZeroGravityComponent>();
    for (RigidBody* body : {raft, barrel, cork}) {
        EXPECT_TRUE(body->useGravity());
        EXPECT_EQ(body->sleepThreshold(), defaultThreshold);
    }
    EXPECT_FALSE(raftEntity.Has<DidUseGravity>(true));
    Steps(25);
    // Half a second of falling takes each ball from 10 to about 8.8.
    for (RigidBody* body : {raft, barrel, cork}) EXPECT_LT(body->position().y, 9.0f);
}

// Floating without moving puts a body to sleep; when zero gravity ends it still falls.
TEST_F(ZeroGravityTest, ABodyThatFloatedStillUntilItSleptFallsWhenZeroGravityEnds) {
    barrelEntity.Add<ZeroGravityComponent>();
    // A body at rest has no motion at all, which is below even Epsilon, so the floating balls do
    // fall asleep. The assertion that follows makes sure the test really starts from sleeping
    // bodies.
    Steps(200);
    ASSERT_TRUE(raft->IsSleeping()) << "at rest for four seconds";
    barrelEntity.Remove<ZeroGravityComponent>();
    Steps(25);
    // Without the wake-up on restoring, sleeping bodies would keep hanging at 10 although their
    // gravity is on again.
    for (RigidBody* body : {raft, barrel, cork}) EXPECT_LT(body->position().y, 9.0f) << body->sceneObject().name();
}

TEST_F(ZeroGravityTest, ZeroGravityStaysWhileAnyEntityOfTheHierarchyStillAsksForIt) {
    raftEntity.Add<ZeroGravityComponent>();
    // The second request finds the state already there. If it saved the settings again, gravity
    // would be recorded as off and the checks after the last removal would fail.
    barrelEntity.Add<ZeroGravityComponent>();

    // The remaining request is on the root itself, which IsStillRequested checks first.
    barrelEntity.Remove<ZeroGravityComponent>();
    for (RigidBody* body : {raft, barrel, cork}) ExpectFloating(body);
    EXPECT_TRUE(raftEntity.Has<DidUseGravity>());

    raftEntity.Remove<ZeroGravityComponent>();
    for (RigidBody* body : {raft, barrel, cork}) EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(raftEntity.Has<DidUseGravity>(true));

    // Asked for from the root down and given up from below.
    barrelEntity.Add<ZeroGravityComponent>();
    // Now the order is turned round: the request that remains is below the root and is found only
    // by the search through the children.
    raftEntity.Add<ZeroGravityComponent>();
    raftEntity.Remove<ZeroGravityComponent>();
    ExpectFloating(cork);
    barrelEntity.Remove<ZeroGravityComponent>();
    EXPECT_TRUE(cork->useGravity());
}

TEST_F(ZeroGravityTest, EachBodyGetsItsOwnGravityFlagAndSleepThresholdBack) {
    // The first body found has gravity off; the others keep theirs on.
    raft->SetUseGravity(false);
    // The three bodies get different settings, so restoring one shared value to them all could not
    // pass.
    raft->SetSleepThreshold(0.02f);
    barrel->SetSleepThreshold(0.3f);
    const float corkThreshold = cork->sleepThreshold();

    barrelEntity.Add<ZeroGravityComponent>();
    // The single flag on the root is false here. Giving it to every body would leave the barrel
    // and the cork without gravity, so the checks below need the list of settings.
    EXPECT_FALSE(raftEntity.Get<DidUseGravity>().UseGravity);
    for (RigidBody* body : {raft, barrel, cork}) ExpectFloating(body);

    barrelEntity.Remove<ZeroGravityComponent>();
    EXPECT_FALSE(raft->useGravity());
    EXPECT_FLOAT_EQ(raft->sleepThreshold(), 0.02f);
    EXPECT_TRUE(barrel->useGravity());
    EXPECT_FLOAT_EQ(barrel->sleepThreshold(), 0.3f);
    EXPECT_TRUE(cork->useGravity());
    EXPECT_FLOAT_EQ(cork->sleepThreshold(), corkThreshold);
}

TEST_F(ZeroGravityTest, DisabledArticulatedBodyIsSwitchedOnToFloat) {
    // Added after SetUp but before the request, so it is among the bodies found under the raft. It
    // has no entity of its own.
    SceneObject* buoy = Node("Buoy", Vector3(0.0f, 10.0f, 5.0f), &raft->sceneObject());
    buoy->AddComponent<BoxCollider>();
    auto* link = buoy->AddComponent<ArticulationBody>();
    link->SetEnabled(false);

    raftEntity.Add<ZeroGravityComponent>();
    EXPECT_TRUE(link->enabled());
    EXPECT_FALSE(link->useGravity());
    raftEntity.Remove<ZeroGravityComponent>();
    // Only gravity is checked after the end, because the link's enabled state is not among the
    // saved settings.
    EXPECT_TRUE(link->useGravity());
}

TEST_F(ZeroGravityTest, BodiesDestroyedMeanwhileArePassedOverWhenZeroGravityEnds) {
    barrelEntity.Add<ZeroGravityComponent>();
    // The saved list still has an entry for the cork, whose body is now null. The barrel's request
    // must end normally despite it.
    Object::DestroyImmediate(cork);
    barrelEntity.Remove<ZeroGravityComponent>();
    EXPECT_TRUE(raft->useGravity());
    EXPECT_TRUE(barrel->useGravity());
    EXPECT_FALSE(raftEntity.Has<DidUseGravity>(true));
}

TEST_F(ZeroGravityTest, DestroyingTheLastRequesterEndsZeroGravityForTheRestOfTheHierarchy) {
    // Destroying the entity also destroys the barrel's scene object, so its body is watched
    // through a handle.
    const Handle<RigidBody> barrelHandle(barrel);
    barrelEntity.Add<ZeroGravityComponent>();
    barrelEntity.Destroy();
    // Destroying the entity removes its request, and the raft must still be reachable as its root
    // at that moment. It gets its gravity back although its own entity was never touched.
    EXPECT_TRUE(raft->useGravity());
    EXPECT_EQ(raft->sleepThreshold(), Physics::sleepThreshold());
    EXPECT_FALSE(raftEntity.Has<DidUseGravity>(true));
    Steps(1);
    EXPECT_TRUE(barrelHandle.IsNull());
}

TEST_F(PhysicsStateTest, ZeroGravityWithoutTransformOrBodiesDoesNothing) {
    const Entity bare = Entity::CreateEmpty();
    const Entity empty = EntityOf(Node("Empty"));
    // The first entity has no transform to search from; the second has one but no body under it.
    for (const Entity entity : {bare, empty}) {
        entity.Add<ZeroGravityComponent>();
        EXPECT_FALSE(entity.Has<DidUseGravity>(true));
        EXPECT_TRUE(entity.Remove<ZeroGravityComponent>());
    }
}

// Mass ----------------------------------------------------------------------------------------------------

TEST_F(PhysicsStateTest, MassComponentIsAppliedToTheBody) {
    RigidBody* ball = Ball("Ball", Vector3::zero());
    // Set before the entity is made, so that the mass is read from the body and not from a
    // default.
    ball->SetMass(2.0f);
    const Entity entity = EntityOf(ball);
    // The proxy's own MassComponent comes from the body and leaves it as it is.
    EXPECT_FLOAT_EQ(entity.Get<MassComponent>().Mass, 2.0f);
    EXPECT_FLOAT_EQ(ball->mass(), 2.0f);

    // Replacing the component raises the change event, and the handler passes the new mass on to
    // the body.
    entity.Set(MassComponent(7.5f));
    EXPECT_FLOAT_EQ(ball->mass(), 7.5f);

    const Entity bare = Entity::CreateEmpty();
    // Without a body the handler has nothing to do, but the component is still stored as given.
    bare.Set(MassComponent(3.0f));
    EXPECT_FLOAT_EQ(bare.Get<MassComponent>().Mass, 3.0f);
}

// Load-time hooks -----------------------------------------------------------------------------------------

TEST(PhysicsStateHooksTest, HandlersListenOnceTheFirstSceneHasLoaded) {
    // No fixture is used here, since PhysicsStateTest would start the handlers itself. The state
    // of the application and of physics is cleared by hand instead, both here and at the end.
    Application::Reset();
    Physics::Reset();
    Log::SetEchoToStderr(false);
    Verrin::Entities::RegisterLoadTimeHooks();
    // A superset check, so that hooks registered by others do not break the test.
    EXPECT_THAT(RuntimeInitialize::RegisteredNames(LoadType::AfterSceneLoad),
                ::testing::IsSupersetOf({"KinematicHandler.OnInitialize", "MassHandler.OnInitialize",
                                         "ZeroGravityHandler.OnInitialize"}));
    // An empty scene is enough: it only has to load for the hooks that follow it to run.
    SceneManager::RegisterScene("Main", [](Scene&) {});

    SceneObject* early = SceneObject::Create("Early");
    auto* earlyBody = early->AddComponent<RigidBody>();
    const Entity earlyEntity = Entity::CreateEmpty();
    earlyEntity.AddOrReplaceValue(PhysicsBody(earlyBody));
    // Made before the boot, when no handler listens yet, so the request goes unheard and the body
    // stays as it is.
    earlyEntity.Add<KinematicComponent>();
    EXPECT_FALSE(earlyBody->isKinematic());

    // Loads the first scene and then runs the registered hooks, which start the handlers.
    Application::Boot("Main");
    SceneObject* late = SceneObject::Create("Late");
    auto* lateBody = late->AddComponent<RigidBody>();
    const Entity lateEntity = Entity::CreateEmpty();
    lateEntity.AddOrReplaceValue(PhysicsBody(lateBody));
    // Zero gravity searches for bodies below the entity's scene object, so it needs this value as
    // well as the body. The kinematic and mass handlers make do with the body.
    lateEntity.AddOrReplaceValue(Handle<SceneObject>(late));
    lateEntity.Add<KinematicComponent>();
    lateEntity.Add<ZeroGravityComponent>();
    lateEntity.Set(MassComponent(4.0f));
    EXPECT_TRUE(lateBody->isKinematic());
    EXPECT_FALSE(lateBody->useGravity());
    EXPECT_FLOAT_EQ(lateBody->mass(), 4.0f);
    Application::Reset();
    Physics::Reset();
}

} // namespace

} // namespace PhysicsStateTests
