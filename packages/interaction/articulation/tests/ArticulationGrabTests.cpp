#include <gtest/gtest.h>

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "packages/interaction/articulation/ArticulationBodyGrabProcessor.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace ArticulationGrabTests {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Processors::ArticulationBodyGrabProcessor;
using Verrin::Interaction::Processors::BaseGrabProcessor;
using Verrin::Interaction::Processors::SpringAngularJointSettings;
using Verrin::Interaction::Processors::SpringPositionJointSettings;
using Verrin::WildWeave::Platform;

namespace {

class FixedPlatform final : public Verrin::Scene::IPlatformProvider {
public:
    explicit FixedPlatform(Platform platform) : platform(platform) {}
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Platform platform;
};

float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

class ArticulationGrabTest : public InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        hand = Hand("Hand", Vector3::zero());
        hand->raiseEvents = false;
    }
    void TearDown() override {
        project.reset();
        InteractionScene::TearDown();
    }
    // The platform is read once per process, so a test picks it before anything asks.
    void OnHeadset() {
        project = std::make_unique<DI::ProjectContext>();
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(
            std::make_shared<FixedPlatform>(Platform::Quest2));
    }

    // A root box with a 1 m arm hinged at the root's origin; the arm's centre sits 0.5 m along the root's
    // x, bent by `bend` relative to the root. The arm carries the grabbable.
    struct Chain {
        ArticulationBody* root;
        ArticulationBody* arm;
        ArticulationBodyGrabProcessor* processor;
        Grabbable* grabbable;
    };
    static Chain MakeChain(Vector3 rootPosition, Quaternion rootRotation, Quaternion bend, bool immovable) {
        SceneObject* base = Box("Base", rootPosition, Vector3(0.2f, 0.2f, 0.2f));
        base->transform().SetRotation(rootRotation);
        auto* root = base->AddComponent<ArticulationBody>();
        root->SetImmovable(immovable);
        root->SetUseGravity(false);
        SceneObject* armObject = SceneObject::Create("Arm", &base->transform());
        armObject->SetActive(false);
        armObject->transform().SetLocalRotation(bend);
        armObject->transform().SetLocalPosition(bend * Vector3(0.5f, 0.0f, 0.0f));
        armObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* arm = armObject->AddComponent<ArticulationBody>();
        arm->SetUseGravity(false);
        arm->SetJointType(ArticulationJointType::Revolute);
        arm->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        arm->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        auto* processor = armObject->AddComponent<ArticulationBodyGrabProcessor>();
        auto* grabbable = armObject->AddComponent<Grabbable>();
        armObject->SetActive(true);
        return {root, arm, processor, grabbable};
    }
    // The hand placed on the arm's centre, so the grab offset is the identity.
    void GrabAtArm(Chain& chain) {
        hand->transform().SetPosition(chain.arm->transform().position());
        hand->transform().SetRotation(chain.arm->transform().rotation());
        ASSERT_TRUE(hand->Grab(*chain.grabbable));
        ASSERT_NE(chain.processor->HandRigidbody(), nullptr);
    }
    void MoveHandBy(Vector3 delta) { hand->transform().SetPosition(hand->transform().position() + delta); }

    TestGrabHandler* hand = nullptr;
    std::unique_ptr<DI::ProjectContext> project;
};

TEST_F(ArticulationGrabTest, RootFoundByClimbingAndHandBodyMadePerGrab) {
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), true);
    chain.processor->GrabForceMultiplier = 2.0f;
    chain.processor->SetSpringPositionJointSettings(SpringPositionJointSettings{100.0f, 10.0f, 50.0f});
    chain.processor->SetAngularJointSettings(SpringAngularJointSettings{30.0f, 3.0f, 20.0f});
    chain.processor->SetMassScale(4.0f);
    Steps(1);
    EXPECT_EQ(chain.processor->ArticulationBody(), chain.arm);
    EXPECT_EQ(chain.processor->ParentBody(), chain.root);

    GrabAtArm(chain);
    RigidBody* body = chain.processor->HandRigidbody();
    ConfigurableJoint* joint = chain.processor->ConfigurableJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), 1000.0f);
    EXPECT_LT((body->transform().position() - chain.arm->transform().position()).magnitude(), 1e-5f);
    EXPECT_EQ(joint->connectedArticulationBody(), chain.arm);
    EXPECT_FALSE(joint->enablePreprocessing());
    EXPECT_FLOAT_EQ(joint->massScale(), 4.0f);
    for (const JointDrive& d : {joint->xDrive(), joint->yDrive(), joint->zDrive()}) {
        EXPECT_FLOAT_EQ(d.positionSpring, 200.0f);
        EXPECT_FLOAT_EQ(d.positionDamper, 20.0f);
        EXPECT_FLOAT_EQ(d.maximumForce, 100.0f);
    }
    for (const JointDrive& d : {joint->angularXDrive(), joint->angularYZDrive()}) {
        EXPECT_FLOAT_EQ(d.positionSpring, 60.0f);
        EXPECT_FLOAT_EQ(d.positionDamper, 6.0f);
        EXPECT_FLOAT_EQ(d.maximumForce, 40.0f);
    }

    Handle<RigidBody> handBody(body);
    hand->Release();
    EXPECT_EQ(chain.processor->HandRigidbody(), nullptr);
    FrameLoop::Step(0.0f);
    EXPECT_TRUE(handBody.IsNull()) << "the hand body goes with the grab";
}

TEST_F(ArticulationGrabTest, RigMotionPutsTheGrabbedPartOnItsTargetThroughTheRoot) {
    OnHeadset();
    // The root turned about y and the arm bent about z: the two rotations do not commute, so the root's
    // new rotation must be target * inverse(part) * root for the part to land on the target.
    Chain chain = MakeChain(Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 0, 50), false);
    Steps(1);
    GrabAtArm(chain);
    hand->transform().SetPosition(Vector3(2.0f, 1.5f, 0.5f));
    hand->transform().SetRotation(Quaternion::Euler(20, -40, 30));
    hand->parentMoved = true;
    hand->RaiseFixedUpdate();

    const auto target = BaseGrabProcessor<>::GetTargetTransform(*hand, *chain.grabbable);
    EXPECT_LT((chain.arm->transform().position() - target.position()).magnitude(), 1e-3f);
    EXPECT_LT(AngleBetween(chain.arm->transform().rotation(), target.rotation()), 0.1f);
    // The arm keeps its place in the articulation.
    const Vector3 hinge = chain.arm->transform().TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_LT((hinge - chain.root->transform().position()).magnitude(), 1e-3f);
    EXPECT_EQ(hand->forceStops, 0) << "a moving rig never lets go";
}

TEST_F(ArticulationGrabTest, ADeeperLinkFindsTheRootOverEveryLevelAndLandsOnTheTarget) {
    OnHeadset();
    // Root -> arm -> (a plain pivot object) -> forearm; the forearm is grabbed.
    Chain chain = MakeChain(Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 0, 50), false);
    SceneObject* pivot = SceneObject::Create("Pivot", &chain.arm->transform());
    pivot->transform().SetLocalPosition(Vector3(0.5f, 0, 0));
    SceneObject* forearmObject = SceneObject::Create("Forearm", &pivot->transform());
    forearmObject->SetActive(false);
    const Quaternion bend = Quaternion::Euler(30, 0, -70);
    forearmObject->transform().SetLocalRotation(bend);
    forearmObject->transform().SetLocalPosition(bend * Vector3(0.4f, 0, 0));
    forearmObject->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f, 0.1f, 0.1f));
    auto* forearm = forearmObject->AddComponent<ArticulationBody>();
    forearm->SetUseGravity(false);
    forearm->SetJointType(ArticulationJointType::Revolute);
    forearm->SetAnchorPosition(Vector3(-0.4f, 0, 0));
    auto* processor = forearmObject->AddComponent<ArticulationBodyGrabProcessor>();
    auto* grabbable = forearmObject->AddComponent<Grabbable>();
    forearmObject->SetActive(true);
    Steps(1);
    ASSERT_EQ(forearm->index(), 2);
    EXPECT_EQ(processor->ParentBody(), chain.root);

    hand->transform().SetPosition(forearm->transform().position());
    hand->transform().SetRotation(forearm->transform().rotation());
    ASSERT_TRUE(hand->Grab(*grabbable));
    const Vector3 elbow = forearm->transform().TransformPoint(Vector3(-0.4f, 0, 0)) - chain.root->transform().position();
    hand->transform().SetPosition(Vector3(-1.0f, 2.0f, 1.5f));
    hand->transform().SetRotation(Quaternion::Euler(-35, 60, 15));
    hand->parentMoved = true;
    hand->RaiseFixedUpdate();

    const auto target = BaseGrabProcessor<>::GetTargetTransform(*hand, *grabbable);
    EXPECT_LT((forearm->transform().position() - target.position()).magnitude(), 1e-3f);
    EXPECT_LT(AngleBetween(forearm->transform().rotation(), target.rotation()), 0.1f);
    // The whole chain moved rigidly: the elbow is as far from the root as before.
    const Vector3 elbowNow = forearm->transform().TransformPoint(Vector3(-0.4f, 0, 0)) - chain.root->transform().position();
    EXPECT_NEAR(elbowNow.magnitude(), elbow.magnitude(), 1e-3f);
}

TEST_F(ArticulationGrabTest, OnTheHeadsetFarHandsLetGoUnlessTheRigMoves) {
    OnHeadset();
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), false);
    Steps(1);
    GrabAtArm(chain);
    const Vector3 start = chain.root->transform().position();

    // Rig moving: below 0.2 m nothing moves, from 0.2 m the articulation is brought along.
    hand->parentMoved = true;
    MoveHandBy(Vector3(0, 0.19f, 0));
    hand->RaiseFixedUpdate();
    EXPECT_LT((chain.root->transform().position() - start).magnitude(), 1e-5f);
    MoveHandBy(Vector3(0, 0.02f, 0));
    hand->RaiseFixedUpdate();
    EXPECT_NEAR(chain.root->transform().position().y, start.y + 0.21f, 1e-4f);

    // Rig still: 0.99 m keeps the grab, 1 m lets go.
    hand->parentMoved = false;
    MoveHandBy(Vector3(0, 0.99f, 0));
    hand->RaiseFixedUpdate();
    EXPECT_EQ(hand->forceStops, 0);
    MoveHandBy(Vector3(0, 0.01f, 0));
    hand->RaiseFixedUpdate();
    EXPECT_EQ(hand->forceStops, 1);
    EXPECT_FALSE(hand->IsGrabbing());
}

TEST_F(ArticulationGrabTest, AnImmovableRootStaysWhileTheRigMoves) {
    OnHeadset();
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), true);
    Steps(1);
    GrabAtArm(chain);
    hand->parentMoved = true;
    MoveHandBy(Vector3(0, 3, 0));
    hand->RaiseFixedUpdate();
    EXPECT_TRUE(chain.root->transform().position() == Vector3::zero());
    EXPECT_EQ(hand->forceStops, 0);
}

TEST_F(ArticulationGrabTest, OnTheFlatScreenTheHandBodyLagsAndHoldsOnDuringTheGracePeriod) {
    // No platform provider: the unknown platform counts as the flat screen.
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), true);
    chain.processor->SetDistanceAllowedFromGrabbable(5.0f);
    Steps(1);
    GrabAtArm(chain);
    RigidBody* body = chain.processor->HandRigidbody();
    const float step = Time::fixedDeltaTime();

    MoveHandBy(Vector3(0, 0, 3.0f));
    float before = body->position().z;
    hand->RaiseFixedUpdate();
    Steps(1);
    EXPECT_NEAR(body->position().z - before, 3.0f * step, 1e-4f) << "3 m/s during the grace period";

    clock->Advance(0.5);
    before = body->position().z;
    hand->RaiseFixedUpdate();
    Steps(1);
    EXPECT_NEAR(body->position().z - before, 6.0f * step, 1e-4f) << "6 m/s after it";
}

TEST_F(ArticulationGrabTest, OnTheFlatScreenNoDistanceLetsGoInTheFirstHalfSecond) {
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), true);
    Steps(1);
    GrabAtArm(chain);
    MoveHandBy(Vector3(0, 0, 10.0f));
    hand->RaiseFixedUpdate();
    clock->Advance(0.45);
    hand->RaiseFixedUpdate();
    EXPECT_EQ(hand->forceStops, 0);
    clock->Advance(0.1);
    hand->RaiseFixedUpdate();
    EXPECT_EQ(hand->forceStops, 1);
}

TEST_F(ArticulationGrabTest, DistanceBreakEventIsRaisedInEveryStepAtTheThreshold) {
    OnHeadset();
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), true);
    chain.processor->SetDistanceAllowedFromGrabbable(10.0f);
    chain.processor->SetDistanceEventThreshold(0.5f);
    int raised = 0;
    chain.processor->DistanceBreakEvent().Add(Delegate<void()>::FromLambda(this, [&raised] { ++raised; }));
    Steps(1);
    GrabAtArm(chain);
    MoveHandBy(Vector3(0, 0, 0.49f));
    hand->RaiseFixedUpdate();
    EXPECT_EQ(raised, 0);
    MoveHandBy(Vector3(0, 0, 0.01f));
    for (int i = 0; i < 3; ++i) hand->RaiseFixedUpdate();
    EXPECT_EQ(raised, 3);

    // The step that lets go still raises it, and a released part does nothing more.
    chain.processor->SetDistanceAllowedFromGrabbable(0.5f);
    hand->RaiseFixedUpdate();
    EXPECT_EQ(hand->forceStops, 1);
    EXPECT_EQ(raised, 4);
    hand->RaiseFixedUpdate();
    EXPECT_EQ(raised, 4);
}

TEST_F(ArticulationGrabTest, TheSpringJointDragsTheLeverAfterTheHand) {
    OnHeadset();
    Chain chain = MakeChain(Vector3::zero(), Quaternion::identity(), Quaternion::identity(), true);
    chain.processor->SetSpringPositionJointSettings(SpringPositionJointSettings{2000.0f, 100.0f, 1e6f});
    chain.processor->SetAngularJointSettings(SpringAngularJointSettings{0.0f, 0.0f, 0.0f});
    Steps(1);
    GrabAtArm(chain);
    hand->raiseEvents = true;
    // Lift the free end's centre toward 30 degrees about the hinge.
    const Vector3 goal(0.5f * 0.8660254f, 0.25f, 0.0f);
    for (int i = 0; i < 100; ++i) {
        hand->transform().SetPosition(Vector3::Lerp(Vector3(0.5f, 0, 0), goal, static_cast<float>(i) / 50.0f));
        Steps(1);
    }
    EXPECT_LT((chain.arm->transform().position() - goal).magnitude(), 0.03f);
    EXPECT_EQ(hand->forceStops, 0);
}

} // namespace

} // namespace ArticulationGrabTests
