/*
 * Drives a scripted grab handler by direct calls through grabs, takeovers and releases, then
 * checks how a hand's input runs the second action of the object it holds. The first fixture
 * writes grab starts and stops from its handlers into one shared log, so a test can compare the
 * exact order of events, even across two handlers. The second fixture builds on it and injects the
 * handler, a test input and the right hand into a component before activating it. Time moves only
 * when a test steps the frame loop, so a check made without a step proves that the effect was
 * immediate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/SceneManager.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/artificial/GrabInteractHandler.h"
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/attributes/GrabInteractAttribute.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace ArtificialGrabHandlerTests {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Input::InputSource;
using Verrin::Interaction::Attributes::GrabInteractAttribute;
using Verrin::Interaction::Attributes::IGrabInteractAttribute;
using Verrin::Interaction::Attributes::IIsGrabbableAttribute;
using Verrin::Interaction::Handlers::ArtificialGrabHandler;
using Verrin::Interaction::Handlers::GrabEventHandler;
using Verrin::Interaction::Handlers::GrabHandlerEventHandler;
using Verrin::Interaction::Handlers::GrabInteractHandler;
using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Interactables::IGrabbable;

namespace {

// Refuses every grab.
class Veto : public Verrin::Interaction::Attributes::BaseAttributeComponent<IIsGrabbableAttribute, IGrabbable> {
public:
    // Awake registers this object under IIsGrabbableAttribute, which is the kind the grab rules
    // look up.
    IIsGrabbableAttribute& Attribute() override { return *this; }
    // One refusal is enough: AttributeUtil::IsGrabbable ends its walk at the first false,
    // whichever handler is asking.
    bool IsGrabbable(IGrabHandler&) const override { return false; }
};

// One handler at the origin and a ball 0.2 along z from it. A test that needs a rival calls
// Scripted again, and both handlers then write to the same log, told apart by name.
class ScriptedGrabTest : public InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        handler = Scripted("Scripted");
        ball = GrabbableBall("Ball", Vector3(0, 0, 0.2f));
        body = ball->GetComponent<RigidBody>();
    }
    void TearDown() override {
        FrameLoop::Step(0.0f);
        // The materials are reached through their colliders, so this has to run before the base
        // fixture takes its scene down.
        for (Collider* c : SceneManager::FindObjectsOfType<Collider>(true))
            if (PhysicMaterial* m = c->sharedMaterial()) Object::DestroyImmediate(m);
        Object::DestroyImmediate(Verrin::Common::PhysicMaterialOverrides::DefaultPhysicMaterial());
        InteractionScene::TearDown();
    }
    // A scripted handler whose grab starts and stops are written to the log as "start:<object>".
    ArtificialGrabHandler* Scripted(const std::string& name) {
        // The lambdas below copy the name, because the parameter is only a reference and the
        // events are raised long after this call has returned.
        auto* h = Node(name, Vector3::zero())->AddComponent<ArtificialGrabHandler>();
        h->SubscribeStartGrabEvent(GrabEventHandler::FromLambda(this, [this, name](IGrabHandler&, IGrabbable& g) {
            log.push_back(name + " start:" + GrabbedName(g));
        }));
        h->SubscribeStopGrabEvent(GrabEventHandler::FromLambda(&log, [this, name](IGrabHandler&, IGrabbable& g) {
            log.push_back(name + " stop:" + GrabbedName(g));
        }));
        return h;
    }
    // A cross-cast from the interface to the component behind it; it would throw std::bad_cast for
    // a grabbable that is not a component.
    static std::string GrabbedName(IGrabbable& g) { return dynamic_cast<Component&>(g).sceneObject().name(); }

    ArtificialGrabHandler* handler = nullptr;
    Grabbable* ball = nullptr;
    RigidBody* body = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ScriptedGrabTest, HeldBallFollowsTheHandlerInTheFrameLoopAndIsLetGoWithoutAThrow) {
    handler->ForceStartGrab(*ball);
    EXPECT_TRUE(handler->IsGrabbing());
    EXPECT_EQ(handler->Grabbed(), ball);
    EXPECT_EQ(ball->GrabbedBy(), handler);
    // The last pass has i = 29, so the handler ends at x = 0.01 * 29 = 0.29. The tolerance of 0.02
    // lets the physics-driven ball trail by up to two frames of movement, while z has to keep the
    // 0.2 it had when grabbed.
    for (int i = 0; i < 30; ++i) {
        handler->transform().SetPosition(Vector3(0.01f * static_cast<float>(i), 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(body->position().x, 0.29f, 0.02f);
    EXPECT_NEAR(body->position().z, 0.2f, 0.02f);

    EXPECT_TRUE(handler->ForceStopGrab());
    EXPECT_FALSE(handler->IsGrabbing());
    EXPECT_FALSE(ball->IsGrabbed());
    // The handler moved in every frame up to here, yet the ball is left at rest, as a scripted
    // handler reports zero throwing velocities.
    EXPECT_TRUE(body->velocity() == Vector3::zero());
    EXPECT_EQ(log, (Log{"Scripted start:Ball", "Scripted stop:Ball"}));

    // Nothing held: false, nothing raised.
    EXPECT_FALSE(handler->ForceStopGrab());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ScriptedGrabTest, AskingForTheHeldObjectAgainLetsGoAndGrabsItAnew) {
    handler->ForceStartGrab(*ball);
    // The object already held gets no shortcut: a handler that returned early here would leave a
    // single start in the log.
    handler->ForceStartGrab(*ball);
    EXPECT_EQ(log, (Log{"Scripted start:Ball", "Scripted stop:Ball", "Scripted start:Ball"}));
    EXPECT_EQ(ball->GrabbedBy(), handler);
}

TEST_F(ScriptedGrabTest, ARefusedGrabLeavesTheHandlerEmptyAfterLettingGoOfTheOldObject) {
    handler->ForceStartGrab(*ball);
    Grabbable* stuck = GrabbableBall("Stuck", Vector3(1, 0, 0));
    stuck->sceneObject().AddComponent<Veto>();
    // The ball is let go before the new object is asked, so the refusal does not bring it back:
    // the log shows no second start and no entry for Stuck.
    handler->ForceStartGrab(*stuck);
    EXPECT_EQ(log, (Log{"Scripted start:Ball", "Scripted stop:Ball"}));
    EXPECT_FALSE(handler->IsGrabbing());
    EXPECT_FALSE(ball->IsGrabbed());
    EXPECT_FALSE(stuck->IsGrabbed());
}

TEST_F(ScriptedGrabTest, AnotherHandlerTakesTheObjectOverAndADestroyedObjectIsLetGo) {
    ArtificialGrabHandler* other = Scripted("Other");
    handler->ForceStartGrab(*ball);
    other->ForceStartGrab(*ball);
    // The first handler's stop comes before the second one's start, so listeners do not see the
    // ball held by both at once.
    EXPECT_EQ(log, (Log{"Scripted start:Ball", "Scripted stop:Ball", "Other start:Ball"}));
    EXPECT_FALSE(handler->IsGrabbing());
    EXPECT_EQ(ball->GrabbedBy(), other);

    Object::Destroy(&ball->sceneObject());
    Steps(1);
    EXPECT_FALSE(other->IsGrabbing());
    EXPECT_EQ(other->Grabbed(), nullptr);
    // The log entry is built from the scene object's name, so the stop event has to be raised
    // while the destroyed ball can still be read.
    EXPECT_EQ(log.back(), "Other stop:Ball");
}

TEST_F(ScriptedGrabTest, UpdateEventsReportKinematicMovementWithZeroVelocityAndDisablingLetsGo) {
    struct Call {
        bool moved;
        Vector3 velocity;
    };
    // The lambdas refer to these locals, and TearDown steps one more frame after they are gone.
    // The handler is left disabled at the end of the test, so it raises no update event then.
    std::vector<Call> frames, steps;
    handler->SubscribeUpdateEvent(GrabHandlerEventHandler::FromLambda(
        &frames, [&frames](IGrabHandler&, bool moved, Vector3 velocity) { frames.push_back({moved, velocity}); }));
    handler->SubscribeFixedUpdateEvent(GrabHandlerEventHandler::FromLambda(
        &steps, [&steps](IGrabHandler&, bool moved, Vector3 velocity) { steps.push_back({moved, velocity}); }));
    Steps(1);
    ASSERT_EQ(frames.size(), 1u);
    // One step is one frame, but it may hold more than one physics step, so only a lower bound is
    // checked here.
    ASSERT_GE(steps.size(), 1u);
    EXPECT_FALSE(frames[0].moved);

    // The transform stays where it is: the flag alone makes both events report movement, and the
    // velocity remains zero.
    handler->SetKinematicMovement(true);
    frames.clear();
    steps.clear();
    Steps(1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_GE(steps.size(), 1u);
    EXPECT_TRUE(frames[0].moved);
    EXPECT_TRUE(steps[0].moved);
    EXPECT_TRUE(frames[0].velocity == Vector3::zero());
    EXPECT_TRUE(steps[0].velocity == Vector3::zero());

    handler->ForceStartGrab(*ball);
    // Disabling lets go at once: the ball is checked before another step runs.
    handler->SetIsEnabled(false);
    EXPECT_FALSE(handler->IsEnabled());
    EXPECT_FALSE(ball->IsGrabbed());
    EXPECT_EQ(log.back(), "Scripted stop:Ball");
    frames.clear();
    steps.clear();
    Steps(2);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(steps.empty());
}

TEST_F(ScriptedGrabTest, ReportsNoInputCandidatesMirroringOrThrowAndKeepsItsOwnTransforms) {
    handler->AddGrabInput(this);
    handler->RemoveGrabInput(this);
    EXPECT_FALSE(handler->HasGrabInput());
    EXPECT_FALSE(handler->HasGrabCandidate());
    EXPECT_FALSE(handler->IsMirrored());
    // Starting from ones shows that the call really writes zeros and does not just leave its
    // arguments alone.
    Vector3 velocity(1, 1, 1), angular(1, 1, 1);
    handler->GetThrowingVelocities(velocity, angular);
    EXPECT_TRUE(velocity == Vector3::zero());
    EXPECT_TRUE(angular == Vector3::zero());
    handler->transform().SetPosition(Vector3(1, 2, 3));
    EXPECT_TRUE(handler->Transform().position() == Vector3(1, 2, 3));
    EXPECT_TRUE(handler->GrabTransform().position() == Vector3(1, 2, 3));
    EXPECT_EQ(handler->GrabOffsetType(), nullptr);
}

// Adds the hand's side to the scripted grab: the ball gets a grab-interact attribute, and a
// component listens to a test input for the right hand.
class GrabInteractTest : public ScriptedGrabTest {
protected:
    void SetUp() override {
        ScriptedGrabTest::SetUp();
        interact = ball->sceneObject().AddComponent<GrabInteractAttribute>();
        action = std::make_shared<InputTest::TestBoolean>();
        container = DI::DiContainer::Create();
        container->Bind<IGrabHandler>().FromInstance(static_cast<IGrabHandler*>(handler));
        container->Bind<Verrin::Input::IInputAction_Boolean>()
            .WithId(Verrin::Interaction::InputActions::GrabInteract)
            .FromInstance(action);
        container->Bind<InputSource>().FromInstance(InputSource::RightHand);
        SceneObject* object = Prepared("GrabInteract");
        grabInteract = object->AddComponent<GrabInteractHandler>();
        // Injection has to come before activation, because OnEnable subscribes to whatever was
        // injected by then.
        container->Inject(*grabInteract);
        object->SetActive(true);
        interact->SubscribeStopInteractEvent(
            Verrin::Interaction::Attributes::GrabInteractEventHandler::FromLambda(this, [this](IGrabInteractAttribute&) {
                // Notes whether the attribute still counts as current at the moment of the stop
                // event; the release test needs this to check the order of the two steps.
                stopsWhileCurrent.push_back(grabInteract->CurrentGrabInteract() == interact);
            }));
    }
    void TearDown() override {
        // The container goes first, while the handler it is bound to still exists.
        container.reset();
        ScriptedGrabTest::TearDown();
    }
    void Press(InputSource source = InputSource::RightHand) { action->Set(source, true); }
    void Release(InputSource source = InputSource::RightHand) { action->Set(source, false); }

    GrabInteractAttribute* interact = nullptr;
    GrabInteractHandler* grabInteract = nullptr;
    std::shared_ptr<InputTest::TestBoolean> action;
    std::shared_ptr<DI::DiContainer> container;
    std::vector<bool> stopsWhileCurrent;
};

TEST_F(GrabInteractTest, TheHandsInputRunsTheHeldObjectsInteractionOnlyWhileHeld) {
    Press();
    EXPECT_FALSE(interact->IsInteracting()) << "nothing with the attribute grabbed yet";
    Release();

    handler->ForceStartGrab(*ball);
    EXPECT_EQ(grabInteract->CurrentGrabInteract(), interact);
    // The attribute is already current here, so only the check of the input's source can keep the
    // interaction from starting.
    Press(InputSource::LeftHand);
    EXPECT_FALSE(interact->IsInteracting()) << "the other hand's input";
    Press();
    EXPECT_TRUE(interact->IsInteracting());
    Release();
    EXPECT_FALSE(interact->IsInteracting());
}

TEST_F(GrabInteractTest, LettingGoStopsTheRunningInteractionBeforeTheHandlerForgetsIt) {
    handler->ForceStartGrab(*ball);
    Press();
    ASSERT_TRUE(interact->IsInteracting());
    handler->ForceStopGrab();
    EXPECT_FALSE(interact->IsInteracting());
    // A single true covers two rules: the stop event came exactly once, and it came before the
    // attribute was forgotten.
    EXPECT_EQ(stopsWhileCurrent, std::vector<bool>{true});
    EXPECT_EQ(grabInteract->CurrentGrabInteract(), nullptr);
    Release();
    Press();
    EXPECT_FALSE(interact->IsInteracting());
}

TEST_F(GrabInteractTest, ADisabledAttributeIsNotTakenAndADestroyedOneIsForgotten) {
    interact->SetIsEnabled(false);
    // The ball's only grab-interact attribute is disabled when the grab starts, so none is taken,
    // although the grab itself goes ahead.
    handler->ForceStartGrab(*ball);
    EXPECT_EQ(grabInteract->CurrentGrabInteract(), nullptr);
    handler->ForceStopGrab();

    interact->SetIsEnabled(true);
    handler->ForceStartGrab(*ball);
    ASSERT_EQ(grabInteract->CurrentGrabInteract(), interact);
    // No frame runs between this and the next check, so the handler's reference has to read as
    // null at once. From here on the pointer in the fixture must not be dereferenced.
    Object::DestroyImmediate(interact);
    EXPECT_EQ(grabInteract->CurrentGrabInteract(), nullptr);
    // With the ball still held but its attribute gone, both input changes have to find nothing to
    // call.
    Press();
    Release();
}

TEST_F(GrabInteractTest, DisablingStopsListeningWithoutStoppingTheInteraction) {
    handler->ForceStartGrab(*ball);
    Press();
    grabInteract->SetEnabled(false);
    EXPECT_TRUE(interact->IsInteracting());
    Release();
    EXPECT_TRUE(interact->IsInteracting()) << "not listening";
    grabInteract->SetEnabled(true);
    // The ball was held all along, so the component has to know its attribute again without a new
    // grab. This press starts an interaction that is already running, and the release then ends
    // it.
    Press();
    Release();
    EXPECT_FALSE(interact->IsInteracting());
}

} // namespace

} // namespace ArtificialGrabHandlerTests
