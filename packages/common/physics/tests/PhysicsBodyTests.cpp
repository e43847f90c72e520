/*
 * Checks PhysicsBody, which wraps either a rigid body or an articulation body behind one set of
 * calls, together with the functions that find such bodies and a test for points inside a
 * collider. The tests build small scenes from fixture helpers, act through the wrapper and then
 * read the engine component behind it, or the other way round. Forces, and moves of a rigid body,
 * show only after a physics step, so those tests call Steps before they compare. Several tests
 * fill an out value before a call that must fail, to prove that the failure clears it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/testing/PhysicsFixture.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/physics/PhysicsUtil.h"
#include "packages/common/scene-objects/VanticComponentWrapperExtensions.h"

namespace PhysicsBodyTests {

using namespace Engine;
using namespace PhysicsTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Verrin::Common::PhysicsBody;
using Verrin::Common::PhysicsUtil;

namespace Common = Verrin::Common;

namespace {

class PhysicsBodyTest : public PhysicsFixture {
protected:
    // A lone floating articulation root: a unit box, no gravity, no damping.
    static ArticulationBody* FloatingLink(const std::string& name, Vector3 position, float mass) {
        SceneObject* o = Box(name, position, Vector3::one());
        auto* link = o->AddComponent<ArticulationBody>();
        link->SetMass(mass);
        // With gravity and damping off, the applied force alone changes the velocity, so a test
        // can predict it as force * dt / mass.
        link->SetUseGravity(false);
        link->SetLinearDamping(0.0f);
        link->SetAngularDamping(0.0f);
        // Set by hand so that angular results do not depend on a tensor worked out from the
        // collider and the mass.
        link->SetInertiaTensor(Vector3::one());
        return link;
    }

    // An immovable root with one revolute child link (one degree of freedom).
    struct Lever {
        // Both links belong to the scene; the struct only points at them.
        ArticulationBody* root;
        ArticulationBody* bar;
    };
    static Lever MakeLever(Vector3 at = Vector3::zero()) {
        SceneObject* base = Box("Base", at, Vector3(0.2f, 0.2f, 0.2f));
        auto* root = base->AddComponent<ArticulationBody>();
        root->SetImmovable(true);
        SceneObject* barObject = Node("Bar", at + Vector3(0.5f, 0.0f, 0.0f), base);
        barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* bar = barObject->AddComponent<ArticulationBody>();
        bar->SetJointType(ArticulationJointType::Revolute);
        // The bar's object lies 0.5 along x from the base, and the anchor goes back by the same
        // 0.5, so the hinge sits at the base and not in the middle of the bar.
        bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        return {root, bar};
    }

    // Keeps the order of the list, so that tests can check the order of a search as well as its
    // result.
    static std::vector<std::string> Names(const std::vector<PhysicsBody>& bodies) {
        std::vector<std::string> names;
        for (const PhysicsBody& b : bodies) names.push_back(b.name());
        return names;
    }
};

// Identity, equality and failure of empty and destroyed bodies ------------------------------------------------

TEST_F(PhysicsBodyTest, EmptyBodyIsNullHashesToZeroAndFailsEveryForward) {
    const PhysicsBody empty;
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.5f);

    EXPECT_TRUE(empty.IsNull());
    EXPECT_FALSE(static_cast<bool>(empty));
    // An empty body prints its type name, while a body whose component was destroyed prints
    // "null".
    EXPECT_EQ(empty.ToString(), "Verrin.Common.PhysicsBody");
    EXPECT_EQ(empty.GetHashCode(), 0);
    EXPECT_TRUE(empty.Equals(PhysicsBody()));
    EXPECT_FALSE(empty.Equals(PhysicsBody(ball)));
    // Against no reference at all it is equal; against any object, not.
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty == static_cast<const Object*>(nullptr));
    EXPECT_FALSE(empty == static_cast<const Object*>(ball));
    EXPECT_TRUE(empty != ball);
    // Equals and == differ here: == treats a null object as equal to the empty body, Equals does
    // not. The cast selects the overload that takes an object.
    EXPECT_FALSE(empty.Equals(static_cast<const Object*>(nullptr)));

    // Starts out non-null so that the check below proves the failed call wrote null.
    RigidBody* rigidbody = ball;
    EXPECT_FALSE(empty.TryGetRigidbody(rigidbody));
    EXPECT_EQ(rigidbody, nullptr);
    EXPECT_THROW(empty.velocity(), NullReferenceException);
    EXPECT_THROW(empty.AddForce(Vector3::up()), NullReferenceException);
    EXPECT_THROW(empty.gameObject(), NullReferenceException);
    EXPECT_THROW(empty.Teleport(Vector3::zero(), Quaternion::identity()), NullReferenceException);
}

TEST_F(PhysicsBodyTest, DestroyedBodyIsNullAndEqualsTheEmptyBody) {
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.5f);
    const PhysicsBody body(ball);
    // Taken while the ball is alive, to compare with the hash after its destruction.
    const int32_t hash = body.GetHashCode();
    EXPECT_EQ(body.ToString(), "Ball (Engine::RigidBody)");
    EXPECT_NE(hash, 0);
    EXPECT_TRUE(body == ball);
    EXPECT_TRUE(ball == body);

    Object::DestroyImmediate(ball);

    EXPECT_TRUE(body.IsNull());
    EXPECT_FALSE(static_cast<bool>(body));
    EXPECT_TRUE(body.Equals(PhysicsBody()));
    EXPECT_TRUE(body == nullptr);
    EXPECT_EQ(body.ToString(), "null");
    // The hash does not change when the component is destroyed, so it differs from the 0 of the
    // empty body that this one now equals.
    EXPECT_EQ(body.GetHashCode(), hash);
    RigidBody* rigidbody = nullptr;
    EXPECT_FALSE(body.TryGetRigidbody(rigidbody));
    // FAIL() normally returns from the test instead of throwing, so the handler below sees only
    // the exception raised by the body.
    try {
        body.mass();
        FAIL() << "no error on a destroyed body";
    } catch (const NullReferenceException& e) {
        // The message tells a destroyed component apart from a body that never had one, although
        // both raise the same exception type.
        EXPECT_THAT(e.what(), HasSubstr("destroyed"));
    }
}

TEST_F(PhysicsBodyTest, EqualityFollowsTheWrappedComponent) {
    RigidBody* a = Ball("A", Vector3::zero(), 0.5f);
    RigidBody* b = Ball("B", Vector3(3.0f, 0.0f, 0.0f), 0.5f);
    const PhysicsBody bodyA = Common::AsPhysicsBody(a);

    EXPECT_TRUE(bodyA.Equals(PhysicsBody(a)));
    EXPECT_FALSE(bodyA.Equals(PhysicsBody(b)));
    // Two wrappers made separately around one component must hash alike, because they compare as
    // equal.
    EXPECT_EQ(bodyA.GetHashCode(), PhysicsBody(a).GetHashCode());
    EXPECT_TRUE(bodyA.Equals(static_cast<const Object*>(a)));
    // Another component of the same object, and the object itself, are not the body.
    EXPECT_FALSE(bodyA.Equals(static_cast<const Object*>(a->GetComponent<SphereCollider>())));
    EXPECT_FALSE(bodyA.Equals(static_cast<const Object*>(&a->sceneObject())));
    EXPECT_TRUE(bodyA != b);
    EXPECT_TRUE(bodyA != nullptr);
}

TEST_F(PhysicsBodyTest, TypedAccessorsFollowTheFlagButTheRawOnesDoNot) {
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.5f);
    ArticulationBody* link = FloatingLink("Link", Vector3(5.0f, 0.0f, 0.0f), 1.0f);
    const PhysicsBody rigid(ball);
    const PhysicsBody articulated(link);

    RigidBody* r = nullptr;
    ArticulationBody* a = nullptr;
    EXPECT_TRUE(rigid.TryGetRigidbody(r));
    EXPECT_EQ(r, ball);
    EXPECT_FALSE(rigid.TryGetArticulationBody(a));
    EXPECT_TRUE(articulated.TryGetArticulationBody(a));
    EXPECT_EQ(a, link);
    // r still points at the ball from the successful call above, so the null afterwards shows that
    // a failed call clears its out value.
    EXPECT_FALSE(articulated.TryGetRigidbody(r));
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(rigid.rigidbody(), ball);
    // Asking a rigid body for its articulation body gives null and does not throw.
    EXPECT_EQ(rigid.articulationBody(), nullptr);
    EXPECT_EQ(articulated.articulationBody(), link);
}

// Forwarding ----------------------------------------------------------------------------------------------------

TEST_F(PhysicsBodyTest, ComponentWrapperForwardsToTheSceneObject) {
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.5f);
    SceneObject& o = ball->sceneObject();
    o.SetTag("Prop");
    o.SetHideFlags(HideFlags::DontSave);
    SceneObject* child = Node("Child", Vector3::zero(), &o);
    child->AddComponent<BoxCollider>();
    const PhysicsBody body(ball);

    EXPECT_EQ(body.gameObject(), &o);
    // The addresses are compared, since the wrapper must hand out the object's own transform and
    // not a copy.
    EXPECT_EQ(&body.transform(), &o.transform());
    EXPECT_EQ(body.tag(), "Prop");
    EXPECT_EQ(body.hideFlags(), HideFlags::DontSave);
    EXPECT_EQ(body.name(), "Ball");
    std::vector<Collider*> colliders;
    Common::GetComponentsInChildren<Collider>(body, colliders);
    // The search includes the object itself: one sphere collider on the ball and one box collider
    // on the child.
    EXPECT_EQ(colliders.size(), 2u);
}

TEST_F(PhysicsBodyTest, PropertiesReachTheArticulatedBodyUnderItsOwnNames) {
    ArticulationBody* link = FloatingLink("Link", Vector3::zero(), 1.0f);
    const PhysicsBody body(link);
    // The wrapper is const and can still be written through, because the setters change the
    // wrapped component and not the wrapper.
    body.SetDrag(0.3f);
    body.SetAngularDrag(0.4f);
    body.SetMass(3.0f);
    body.SetUseGravity(true);
    body.SetExcludeLayers(LayerMask(1 << 5));
    // Drag and linear damping are the same setting under two names, and so are angular drag and
    // angular damping.
    EXPECT_FLOAT_EQ(link->linearDamping(), 0.3f);
    EXPECT_FLOAT_EQ(link->angularDamping(), 0.4f);
    EXPECT_FLOAT_EQ(body.mass(), 3.0f);
    EXPECT_TRUE(link->useGravity());
    EXPECT_EQ(link->excludeLayers(), 1 << 5);
    EXPECT_FLOAT_EQ(body.drag(), 0.3f);
}

// An articulated body takes a plain force: the mode is converted first. Seen through the velocity one step
// later: dv = force * dt / mass.
TEST_F(PhysicsBodyTest, ForceModesAreConvertedToAPlainForceOnArticulatedBodies) {
    Time::SetFixedDeltaTime(0.02f);
    struct Case {
        ForceMode mode;
        float mass;
        float plainForce; // what (0, 10, 0) becomes
    };
    // With a step of 0.02 an impulse of 10 becomes 10 / 0.02 = 500. A velocity change is also
    // multiplied by the mass, 2 * 10 / 0.02 = 1000, and an acceleration only by the mass, 2 * 10 =
    // 20.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 10.0f},
        {ForceMode::Impulse, 1.0f, 500.0f},
        {ForceMode::VelocityChange, 2.0f, 1000.0f},
        {ForceMode::Acceleration, 2.0f, 20.0f},
    };
    std::vector<ArticulationBody*> links;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The unit boxes stand 3 apart, so no contact between them can disturb the velocities.
        ArticulationBody* link = FloatingLink("Link" + std::to_string(i), Vector3(3.0f * i, 0.0f, 0.0f), cases[i].mass);
        PhysicsBody(link).AddForce(Vector3(0.0f, 10.0f, 0.0f), cases[i].mode);
        links.push_back(link);
    }
    // A single step serves all the links, since each one has received its own force by now.
    Steps(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The four expected speeds are 0.1, 10, 10 and 0.2. A mode that was passed on without
        // conversion would give 10 * 0.02 / mass instead.
        const float expected = cases[i].plainForce * 0.02f / cases[i].mass;
        EXPECT_NEAR(links[i]->velocity().y, expected, 1e-4f) << "mode " << static_cast<int>(cases[i].mode);
    }
}

TEST_F(PhysicsBodyTest, TorqueInAccelerationModeIsScaledByMassNotInertia) {
    Time::SetFixedDeltaTime(0.02f);
    ArticulationBody* link = FloatingLink("Link", Vector3::zero(), 2.0f);
    // An inertia of 4 differs from the mass of 2, so the two ways of scaling can be told apart: by
    // mass the torque is 2 * 10 = 20, by inertia it would be 40 and the resulting spin twice as
    // fast.
    link->SetInertiaTensor(Vector3(4.0f, 4.0f, 4.0f));
    PhysicsBody(link).AddTorque(Vector3(0.0f, 10.0f, 0.0f), ForceMode::Acceleration);
    Steps(1);
    // Torque 20 on inertia 4 for one step.
    EXPECT_NEAR(link->angularVelocity().y, 20.0f / 4.0f * 0.02f, 1e-4f);
}

TEST_F(PhysicsBodyTest, RigidBodiesTakeTheModeUnchanged) {
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.5f, 2.0f);
    ball->SetUseGravity(false);
    PhysicsBody(ball).AddForce(Vector3(0.0f, 10.0f, 0.0f), ForceMode::Impulse);
    Steps(1);
    // An impulse of 10 on a mass of 2 gives a speed of 5 whatever the length of the step, so this
    // test sets no fixed delta time.
    EXPECT_NEAR(ball->velocity().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, UnknownForceModeIsRefusedOnArticulatedBodiesAndReachesTheEngineOnRigidOnes) {
    ArticulationBody* link = FloatingLink("Link", Vector3::zero(), 1.0f);
    const auto bogus = static_cast<ForceMode>(3);
    try {
        PhysicsBody(link).AddForceAtPosition(Vector3::up(), Vector3::zero(), bogus);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        // The parameter name shows who refused the mode: "forceMode" comes from the wrapper's own
        // conversion, while the rigid body further down reports "mode" from the engine.
        EXPECT_EQ(e.ParamName(), "forceMode");
        EXPECT_THAT(e.what(), HasSubstr("3"));
    }
    // Stepping after the refusal proves that no part of the force was applied. The link has no
    // gravity, so its velocity can be compared with exact zero.
    Steps(1);
    EXPECT_TRUE(link->velocity().ExactlyEquals(Vector3::zero()));

    RigidBody* ball = Ball("Ball", Vector3(5.0f, 0.0f, 0.0f), 0.5f);
    try {
        PhysicsBody(ball).AddRelativeTorque(Vector3::up(), bogus);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "mode");
    }
}

TEST_F(PhysicsBodyTest, ArticulatedBodiesIgnoreWritesTheyCannotTake) {
    const Lever lever = MakeLever();
    const PhysicsBody root(lever.root);
    const PhysicsBody bar(lever.bar);

    // A link below the root cannot be made immovable through the wrapper: the write is dropped
    // without an error and the flag still reads false.
    bar.SetIsKinematic(true);
    EXPECT_FALSE(lever.bar->immovable());
    EXPECT_FALSE(bar.isKinematic());
    // The root does take the write. It began as immovable in MakeLever, so false is a real change
    // here.
    root.SetIsKinematic(false);
    EXPECT_FALSE(lever.root->immovable());
    EXPECT_FALSE(root.isKinematic());

    // For an articulated body this write has no effect, and collision detection still reads as on.
    bar.SetDetectCollisions(false);
    EXPECT_TRUE(bar.detectCollisions());

    RigidBody* ball = Ball("Ball", Vector3(5.0f, 0.0f, 0.0f), 0.5f);
    const PhysicsBody rigid(ball);
    // The same two writes do take effect on a rigid body, which shows that the wrapper tells the
    // kinds apart.
    rigid.SetDetectCollisions(false);
    rigid.SetIsKinematic(true);
    EXPECT_FALSE(rigid.detectCollisions());
    EXPECT_TRUE(ball->isKinematic());
}

TEST_F(PhysicsBodyTest, RootAndHierarchyFlags) {
    const Lever lever = MakeLever();
    ArticulationBody* lone = FloatingLink("Lone", Vector3(5.0f, 0.0f, 0.0f), 1.0f);
    RigidBody* ball = Ball("Ball", Vector3(-5.0f, 0.0f, 0.0f), 0.5f);
    Steps(1);

    EXPECT_TRUE(PhysicsBody(ball).isRoot());
    EXPECT_FALSE(PhysicsBody(ball).isInHierarchy());
    EXPECT_TRUE(PhysicsBody(lever.root).isRoot());
    // Only the top link counts as a root; the bar has an articulation above it.
    EXPECT_FALSE(PhysicsBody(lever.bar).isRoot());
    EXPECT_FALSE(PhysicsBody(lever.bar).isInHierarchy());
    // The lever's joint forces (one value for the bar's hinge) outnumber the root's own degrees of freedom.
    EXPECT_FALSE(PhysicsBody(lever.root).isInHierarchy());
    // A lone link has no joints below it whose forces could outnumber its own degrees of freedom.
    EXPECT_TRUE(PhysicsBody(lone).isInHierarchy());
}

TEST_F(PhysicsBodyTest, WorldCenterOfMassOfAnInactiveBodyIsTheTransformedLocalCentre) {
    RigidBody* ball = Ball("Ball", Vector3(0.0f, 5.0f, 0.0f), 0.5f);
    ball->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ball->SetCenterOfMass(Vector3(1.0f, 0.0f, 0.0f));
    const PhysicsBody body(ball);
    // While the body is active the wrapper must agree with the engine's own value.
    EXPECT_TRUE(body.worldCenterOfMass() == ball->worldCenterOfMass());

    ball->transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    ball->sceneObject().SetActive(false);
    // The local centre (1, 0, 0) is doubled by the scale to (2, 0, 0), turned by 90 degrees about
    // y to (0, 0, -2) and moved by the position (0, 5, 0), which gives (0, 5, -2).
    EXPECT_TRUE(body.worldCenterOfMass() == Vector3(0.0f, 5.0f, -2.0f)) << body.worldCenterOfMass().ToString();

    ArticulationBody* link = FloatingLink("Link", Vector3(3.0f, 0.0f, 0.0f), 1.0f);
    link->SetCenterOfMass(Vector3(0.0f, 1.0f, 0.0f));
    // Here only the component is disabled and its object stays active. The local centre is still
    // transformed: (3, 0, 0) + (0, 1, 0) = (3, 1, 0).
    link->SetEnabled(false);
    EXPECT_TRUE(PhysicsBody(link).worldCenterOfMass() == Vector3(3.0f, 1.0f, 0.0f));
}

TEST_F(PhysicsBodyTest, TeleportMovesARigidBodyAtTheNextStepAndAnArticulationAtOnce) {
    RigidBody* ball = Ball("Ball", Vector3::zero(), 0.5f);
    // A kinematic ball is not moved by gravity, so a change of position can come only from the
    // teleport.
    ball->SetIsKinematic(true);
    const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    PhysicsBody(ball).Teleport(Vector3(2.0f, 0.0f, 0.0f), turned);
    // The move of a rigid body is only requested at this point; the old position holds until the
    // step below.
    EXPECT_TRUE(ball->position() == Vector3::zero());
    Steps(1);
    EXPECT_TRUE(ball->position() == Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_LT(Quaternion::Angle(ball->rotation(), turned), 0.01f);

    const Lever lever = MakeLever();
    Steps(1);
    PhysicsBody(lever.root).Teleport(Vector3(0.0f, 3.0f, 0.0f), Quaternion::identity());
    // No step lies between the teleport and this check, because an articulation moves at once.
    EXPECT_TRUE(lever.root->transform().position() == Vector3(0.0f, 3.0f, 0.0f));
    // Writing a link's position teleports its root, keeping the link's current rotation.
    PhysicsBody(lever.root).SetPosition(Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_TRUE(PhysicsBody(lever.root).position() == Vector3(0.0f, 4.0f, 0.0f));
}

// Finders ------------------------------------------------------------------------------------------------------

TEST_F(PhysicsBodyTest, FindersPreferTheRigidBodyExceptForAColliderAttachment) {
    SceneObject* both = Box("Both", Vector3::zero(), Vector3::one());
    auto* rigid = both->AddComponent<RigidBody>();
    // With both kinds on one object, the finder must choose the rigid body even though the
    // articulation body would fit too.
    both->AddComponent<ArticulationBody>();
    PhysicsBody found;
    ASSERT_TRUE(Common::TryGetPhysicsBody(*both, found));
    EXPECT_TRUE(found == rigid);
    EXPECT_FALSE(found.isArticulationBody());

    // A collider on a link below a rigid body attaches to the link.
    SceneObject* holder = Node("Holder", Vector3(5.0f, 0.0f, 0.0f));
    holder->AddComponent<RigidBody>();
    SceneObject* linkObject = Box("LinkObject", Vector3(5.0f, 0.0f, 0.0f), Vector3::one());
    linkObject->transform().SetParent(&holder->transform());
    auto* link = linkObject->AddComponent<ArticulationBody>();
    const PhysicsBody attached = Common::GetAttachedPhysicsBody(*linkObject->GetComponent<Collider>());
    EXPECT_TRUE(attached == link);
    EXPECT_TRUE(attached.isArticulationBody());
    // ... while a collider of the rigid body finds the rigid body.
    EXPECT_TRUE(Common::GetAttachedPhysicsBody(*both->GetComponent<Collider>()) == rigid);

    // A collider without a body finds nothing, and the out value is cleared.
    SceneObject* wall = Box("Wall", Vector3(-5.0f, 0.0f, 0.0f), Vector3::one());
    // Filled with a valid body first, so that the null check below proves the failed search
    // cleared it.
    found = PhysicsBody(rigid);
    EXPECT_FALSE(Common::TryGetAttachedPhysicsBody(*wall->GetComponent<Collider>(), found));
    EXPECT_TRUE(found.IsNull());
    EXPECT_FALSE(Common::TryGetPhysicsBody(*wall, found));
}

TEST_F(PhysicsBodyTest, RaycastHitsAndCollisionsFindTheirBodies) {
    RigidBody* ball = Ball("Ball", Vector3(0.0f, 0.0f, 5.0f), 0.5f);
    RaycastHit hit;
    // The ray runs from the origin along z and meets the ball, whose centre lies 5 away.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    PhysicsBody found;
    EXPECT_TRUE(Common::TryGetPhysicsBody(hit, found));
    EXPECT_TRUE(found == ball);

    // A default hit has no collider, so the search fails and overwrites the ball still held from
    // the successful call.
    EXPECT_FALSE(Common::TryGetPhysicsBody(RaycastHit(), found));
    EXPECT_TRUE(found.IsNull());
    // Filled again, because the previous failure has already cleared it and the next check would
    // otherwise prove nothing.
    found = PhysicsBody(ball);
    EXPECT_FALSE(Common::TryGetPhysicsBody(Collision(), found));
    EXPECT_TRUE(found.IsNull());
}

TEST_F(PhysicsBodyTest, InParentTakesAnyRigidBodyAboveBeforeANearerArticulatedBody) {
    SceneObject* top = Node("Top");
    auto* rigid = top->AddComponent<RigidBody>();
    SceneObject* middle = Node("Middle", Vector3::zero(), top);
    middle->AddComponent<ArticulationBody>();
    SceneObject* leaf = Node("Leaf", Vector3::zero(), middle);

    // The link on Middle is nearer to the leaf, but the rigid body on Top wins: distance matters
    // only among bodies of the same kind.
    EXPECT_TRUE(Common::GetPhysicsBodyInParent(*leaf) == rigid);
    // Inactive ancestors do not count.
    top->SetActive(false);
    // Switching off Top makes Middle inactive in the hierarchy as well, so its link is not found
    // either and the result is empty.
    EXPECT_TRUE(Common::GetPhysicsBodyInParent(leaf->transform()).IsNull());
    top->SetActive(true);
    // Once the rigid body is gone and Top is active again, the same search falls back to the link
    // on Middle.
    Object::DestroyImmediate(rigid);
    const PhysicsBody link = Common::GetPhysicsBodyInParent(*leaf);
    EXPECT_TRUE(link == middle->GetComponent<ArticulationBody>());
    EXPECT_TRUE(link.isArticulationBody());
}

TEST_F(PhysicsBodyTest, InChildrenSearchesDepthFirstInChildOrder) {
    SceneObject* root = Node("Root");
    SceneObject* first = Node("First", Vector3::zero(), root);
    SceneObject* second = Node("Second", Vector3::zero(), root);
    auto* secondBody = second->AddComponent<RigidBody>();

    PhysicsBody found;
    ASSERT_TRUE(Common::TryGetPhysicsBodyInChildren(*root, found));
    // First has no body in its subtree yet, so the search goes on to its sibling.
    EXPECT_TRUE(found == secondBody);

    // A body below the first child comes before the second child's.
    SceneObject* deep = Node("Deep", Vector3::zero(), first);
    auto* deepLink = deep->AddComponent<ArticulationBody>();
    // The order of visits is Root, First, Deep, Second. Deep lies one level lower than Second and
    // still comes first, which a search level by level would not give.
    EXPECT_TRUE(Common::GetPhysicsBodyInChildren(root->transform()) == deepLink);
    // The object's own body first.
    auto* own = root->AddComponent<RigidBody>();
    EXPECT_TRUE(Common::GetPhysicsBodyInChildren(*root) == own);
    EXPECT_FALSE(Common::TryGetPhysicsBodyInChildren(*Node("Empty"), found));
}

TEST_F(PhysicsBodyTest, RootSearchWalksUpToTheArticulationRoot) {
    SceneObject* base = Node("Base");
    auto* root = base->AddComponent<ArticulationBody>();
    SceneObject* middle = Node("Middle", Vector3(1.0f, 0.0f, 0.0f), base);
    middle->AddComponent<ArticulationBody>()->SetJointType(ArticulationJointType::Revolute);
    // A plain object between two links.
    SceneObject* spacer = Node("Spacer", Vector3(1.0f, 0.0f, 0.0f), middle);
    SceneObject* tip = Node("Tip", Vector3(2.0f, 0.0f, 0.0f), spacer);
    tip->AddComponent<ArticulationBody>()->SetJointType(ArticulationJointType::Revolute);

    PhysicsBody found;
    // The walk starts at the tip's link, passes the spacer without a body and the middle link,
    // which is not a root, and ends at the base.
    ASSERT_TRUE(Common::TryGetRootPhysicsBody(*tip, found));
    EXPECT_TRUE(found == root);
    EXPECT_TRUE(found.isArticulationBody());
    EXPECT_TRUE(Common::GetRootPhysicsBody(*base) == root);

    // A rigid body is its own root, whatever lies above it.
    auto* rigid = spacer->AddComponent<RigidBody>();
    // Middle and Base above the spacer both carry links, yet the search stops at the rigid body on
    // the object itself.
    EXPECT_TRUE(Common::GetRootPhysicsBody(*spacer) == rigid);
    EXPECT_FALSE(Common::TryGetRootPhysicsBody(*Node("Nothing"), found));
    EXPECT_TRUE(found.IsNull());
}

TEST_F(PhysicsBodyTest, CollectingBodiesSkipsDisabledSubtreesUnlessAsked) {
    SceneObject* root = Node("Root");
    root->AddComponent<RigidBody>();
    SceneObject* off = Node("Off", Vector3::zero(), root);
    off->AddComponent<RigidBody>();
    Node("OffChild", Vector3::zero(), off)->AddComponent<ArticulationBody>();
    SceneObject* on = Node("On", Vector3::zero(), root);
    on->AddComponent<ArticulationBody>();
    Node("OnChild", Vector3::zero(), on)->AddComponent<RigidBody>();
    // OffChild is still switched on itself but has an inactive parent, so it must drop out
    // together with Off.
    off->SetActive(false);

    std::vector<PhysicsBody> bodies;
    EXPECT_TRUE(Common::TryGetPhysicsBodiesInChildren(root->transform(), bodies, false));
    // Parents come before their children, and siblings follow in child order.
    EXPECT_THAT(Names(bodies), ElementsAre("Root", "On", "OnChild"));
    // The call appends to the list it is given, so the earlier results have to be removed by hand.
    bodies.clear();
    EXPECT_TRUE(Common::TryGetPhysicsBodiesInChildren(root->transform(), bodies, true));
    EXPECT_THAT(Names(bodies), ElementsAre("Root", "Off", "OffChild", "On", "OnChild"));

    // An inactive root adds nothing; the answer counts what the list already held.
    root->SetActive(false);
    std::vector<PhysicsBody> held{PhysicsBody(on->GetComponent<ArticulationBody>())};
    // Returns true although nothing is added, because the answer depends on whether the list holds
    // anything at the end. The empty list below gives false for the same root.
    EXPECT_TRUE(Common::TryGetPhysicsBodiesInChildren(root->transform(), held, false));
    EXPECT_EQ(held.size(), 1u);
    std::vector<PhysicsBody> none;
    EXPECT_FALSE(Common::TryGetPhysicsBodiesInChildren(root->transform(), none, false));
}

TEST_F(PhysicsBodyTest, ChildrenIteratorWalksAPooledListAndGivesItBack) {
    SceneObject* root = Node("Root");
    root->AddComponent<RigidBody>();
    SceneObject* off = Node("Off", Vector3::zero(), root);
    off->AddComponent<RigidBody>();
    off->SetActive(false);
    Node("On", Vector3::zero(), root)->AddComponent<ArticulationBody>();

    // Counted before the iterator exists, so that the check after Dispose can compare against it.
    const std::size_t idleBefore = Common::ListPool<PhysicsBody>::Pool::IdleCount();
    auto iterator = Common::GetPhysicsBodiesInChildren(root->transform());
    // Before the first MoveNext there is no current element, and an empty body stands in for it.
    EXPECT_TRUE(iterator.Current().IsNull());
    std::vector<std::string> names;
    for (const PhysicsBody& body : iterator) names.push_back(body.name());
    // Called without a flag for inactive objects, the search leaves out Off.
    EXPECT_THAT(names, ElementsAre("Root", "On"));
    // The range-for walked a copy: the iterator itself still starts at the beginning.
    ASSERT_TRUE(iterator.MoveNext());
    EXPECT_EQ(iterator.Current().name(), "Root");

    iterator.Dispose();
    // Dispose hands the list to the pool, where it shows up as one idle list more than at the
    // start.
    EXPECT_EQ(Common::ListPool<PhysicsBody>::Pool::IdleCount(), idleBefore + 1);
    // After Dispose the iterator must not read the list any more, so MoveNext answers false.
    EXPECT_FALSE(iterator.MoveNext());
}

// Point penetration -----------------------------------------------------------------------------------------

TEST_F(PhysicsBodyTest, ComputePenetrationTellsWhetherAPointIsInsideAndHowToGetOut) {
    SceneObject* box = Box("Crate", Vector3(10.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    const Collider& collider = *box->GetComponent<Collider>();
    Vector3 direction;
    float distance = 0.0f;

    // The box reaches from x = 9 to x = 11, so a point at 10.8 is nearest to the right face and
    // leaves it by moving 11 - 10.8 = 0.2 along +x.
    ASSERT_TRUE(PhysicsUtil::ComputePenetration(Vector3(10.8f, 0.0f, 0.0f), collider, direction, distance));
    EXPECT_TRUE(direction == Vector3::right()) << direction.ToString();
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
    // At x = 13 the point lies 2 outside the face, which counts as no penetration.
    EXPECT_FALSE(PhysicsUtil::ComputePenetration(Vector3(13.0f, 0.0f, 0.0f), collider, direction, distance));

    // The probe is made once, stays where it was made, and is made again after it was destroyed.
    SceneObject* probe = SceneObject::Find("Temp Sphere Collider");
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->survivesSceneLoads());
    // As a trigger the probe does not push other bodies while it remains in the scene.
    EXPECT_TRUE(probe->GetComponent<SphereCollider>()->isTrigger());
    // The point queried above was at x = 10.8, yet the probe is still at the origin, so a query
    // does not move it there.
    EXPECT_TRUE(probe->transform().position() == Vector3::zero());
    Object::DestroyImmediate(probe);
    // This point is also inside, but 0.5 away from both the left and the top face. The way out is
    // therefore not unique, and only the answer itself is checked.
    EXPECT_TRUE(PhysicsUtil::ComputePenetration(Vector3(9.5f, 0.5f, 0.0f), collider, direction, distance));
    EXPECT_NE(SceneObject::Find("Temp Sphere Collider"), nullptr);
}

} // namespace

} // namespace PhysicsBodyTests
