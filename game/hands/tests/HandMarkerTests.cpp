/*
 * These tests cover the components around a hand that turn nearby objects, grabs, tracking quality
 * and gestures into animator values or marker components on the hand's entity. Most of them set up
 * a component, change one input and then read the animator or the entity, some at once and some
 * after a few frames. One group destroys a part while the others keep running and expects an empty
 * log. The collider distance and grab offset tests work without the scene fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/hands/AboutToThrowDetection.h"
#include "game/hands/ContextHandPoseHandler.h"
#include "game/hands/GrabUnGrabArtificialGrabManager.h"
#include "game/hands/HandCollidersEntityReference.h"
#include "game/hands/HandEntityGrabManager.h"
#include "game/hands/HideHandWhenGrabbing.h"
#include "game/hands/HideHandWhenTrackingIsLost.h"
#include "game/hands/OculusGrabOffsetTypeHandler.h"
#include "game/hands/PoseNearbyHand.h"
#include "game/hands/tests/HandTestScene.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"

namespace HandMarkerTests {

namespace {

using namespace HandsTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using WildWeave::HandPose;
using WildWeave::IsHiddenComponent;

// ---- Context hand pose

struct NearbyObject {
    float distance; // along x from the hand
    HandPose pose;
    float multiplier;
};
// The last three floats are the expected animator values. Distances only mean something relative
// to triggerRadius, since an object weighs more the closer it is to the centre.
struct PoseCase {
    const char* name;
    float triggerRadius;
    std::vector<NearbyObject> objects;
    float point, smallGrab, relaxed;
};

class ContextHandPoseTest : public HandScene, public ::testing::WithParamInterface<PoseCase> {
protected:
    void TearDown() override {
        // The test creates the controller with `new`, so the fixture has to destroy it. It is
        // still null if the test stopped before creating it.
        if (controller != nullptr && !controller->IsDestroyed()) Engine::Object::DestroyImmediate(controller);
        HandScene::TearDown();
    }
    Engine::AnimatorController* controller = nullptr;
};

// An object's weight is 1 - distance / radius, times its multiplier and at most 1. Each pose takes
// its largest weight, while Relaxed is lowered by the weights of all objects, also those that did
// not win their pose.
TEST_P(ContextHandPoseTest, TheStrongestNearbyObjectPerPoseWinsAndRelaxedIsWhatIsLeft) {
    const PoseCase& c = GetParam();
    controller = new Engine::AnimatorController("Hand");
    controller->AddFloat("Relaxed").AddFloat("Point").AddFloat("SmallGrab");
    Engine::SceneObject* handObject = Prepared("hand");
    auto* sphere = handObject->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(c.triggerRadius);
    sphere->SetIsTrigger(true);
    auto* body = handObject->AddComponent<Engine::RigidBody>();
    // A kinematic body is not moved by gravity or contacts, so the distances given in the case
    // stay exact.
    body->SetIsKinematic(true);
    auto animator = std::shared_ptr<Engine::Animator>(Engine::DI::NonOwning(*handObject->AddComponent<Engine::Animator>()));
    animator->SetController(controller);
    auto* poser = handObject->AddComponent<WildWeave::ContextHandPoseHandler>();
    poser->SetCollider(sphere);
    poser->SetHandAnimator(animator);
    handObject->SetActive(true);
    int i = 0;
    for (const NearbyObject& o : c.objects) {
        // Marked objects have a small sphere of their own, so they touch the trigger (a radius-0 one too).
        Engine::SceneObject* marked = Node("marked" + std::to_string(i++), {o.distance, 0.0f, 0.0f});
        marked->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        // The object is already active when the component is added, but no frame has run yet. Pose
        // and multiplier are therefore in place before the trigger can report the object.
        auto* nearby = marked->AddComponent<WildWeave::PoseNearbyHand>();
        nearby->SetHandPose(o.pose);
        nearby->SetMultiplier(o.multiplier);
    }
    Frames(3);
    // The object in the RadiusZero case is counted as well. Its Point value of 0 therefore comes
    // from the zero radius and not from a missed contact.
    EXPECT_EQ(poser->NearbyCount(), c.objects.size());
    EXPECT_NEAR(animator->GetFloat("Point"), c.point, 1e-4f);
    EXPECT_NEAR(animator->GetFloat("SmallGrab"), c.smallGrab, 1e-4f);
    EXPECT_NEAR(animator->GetFloat("Relaxed"), c.relaxed, 1e-4f);
}

// In TwoOfOnePose the weights are 1 - 0.7 = 0.3 and 1 - 0.4 = 0.6, so Point is 0.6 and Relaxed is
// 1 - 0.3 - 0.6 = 0.1. In MultiplierSaturates, 0.5 * 4 = 2 is cut to 1, which leaves nothing for
// Relaxed. A radius of 0 gives no weight at all, so the hand stays fully relaxed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContextHandPoseTest,
    ::testing::Values(
        PoseCase{"TwoOfOnePose", 1.0f, {{0.7f, HandPose::Point, 1.0f}, {0.4f, HandPose::Point, 1.0f}}, 0.6f, 0.0f, 0.1f},
        PoseCase{"AtTheCentre", 1.0f, {{0.0f, HandPose::SmallGrab, 1.0f}}, 0.0f, 1.0f, 0.0f},
        PoseCase{"RadiusZero", 0.0f, {{0.0f, HandPose::Point, 1.0f}}, 0.0f, 0.0f, 1.0f},
        PoseCase{"MultiplierSaturates", 1.0f, {{0.5f, HandPose::Point, 4.0f}}, 1.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The hand's markers lose one part while the rest steps on: a marked object near the context poser, the
// poser's animator, or the grab handler the busy marker listens to (while it holds a ball).
enum class MarkerPart { MarkedObject, Animator, GrabHandler };
struct MarkerRow {
    const char* name;
    MarkerPart part;
};
// GoogleTest finds this overload through the namespace of MarkerRow and prints the row's name
// instead of its raw bytes.
void PrintTo(const MarkerRow& row, std::ostream* os) { *os << row.name; }

class HandMarkersTeardown : public HandScene, public ::testing::WithParamInterface<MarkerRow> {
protected:
    void TearDown() override {
        if (controller != nullptr && !controller->IsDestroyed()) Engine::Object::DestroyImmediate(controller);
        HandScene::TearDown();
    }
    Engine::AnimatorController* controller = nullptr;
};

// One hand gets both the context poser and the busy marker, so each row can take away one part and
// check that the other parts still work and log nothing.
TEST_P(HandMarkersTeardown, TheRestOfTheMarkersStepOn) {
    const MarkerRow& row = GetParam();
    controller = new Engine::AnimatorController("Hand");
    controller->AddFloat("Relaxed").AddFloat("Point").AddFloat("SmallGrab");
    MakeHand(false);
    Engine::SceneObject* poserObject = Prepared("poser");
    auto* sphere = poserObject->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetIsTrigger(true);
    poserObject->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    Engine::Animator* animator = poserObject->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    auto* poser = poserObject->AddComponent<WildWeave::ContextHandPoseHandler>();
    poser->SetCollider(sphere);
    poser->SetHandAnimator(std::shared_ptr<Engine::Animator>(Engine::DI::NonOwning(*animator)));
    poserObject->SetActive(true);
    std::vector<Engine::SceneObject*> marked;
    // Both objects ask for the same pose, with weights 0.6 and 0.3. The first one, which the
    // MarkedObject row destroys, is the stronger.
    for (float x : {0.4f, 0.7f}) {
        Engine::SceneObject* m = Node("marked" + std::to_string(marked.size()), {x, 0.0f, 0.0f});
        m->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        m->AddComponent<WildWeave::PoseNearbyHand>()->SetHandPose(HandPose::Point);
        marked.push_back(m);
    }
    auto* busy = hand->AddComponent<WildWeave::HandEntityGrabManager>();
    busy->SetHandEntity(handEntity);
    busy->SetGrabHandler(Engine::DI::NonOwning<Verrin::Interaction::Handlers::IGrabHandler>(*handler));
    busy->SetEnabled(false); // added to an active object: enable again with its data set
    busy->SetEnabled(true);
    Ball("ball", {0.05f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_EQ(poser->NearbyCount(), 2u);
    // The grab has to be in progress before anything is destroyed, so that the GrabHandler row
    // removes a handler that is holding the ball.
    grab->Set(InputSource::LeftHand, true);
    ASSERT_TRUE(handEntity.Has<WildWeave::HandIsBeingUsedComponent>());

    // The capture starts after the setup, so only messages logged from the destruction onwards can
    // fail the test.
    Engine::LogCapture log;
    switch (row.part) {
    case MarkerPart::MarkedObject: Engine::Object::Destroy(marked[0]); break;
    case MarkerPart::Animator: Engine::Object::Destroy(animator); break;
    case MarkerPart::GrabHandler: Engine::Object::Destroy(handler); break;
    }
    // Destroy, unlike DestroyImmediate, takes effect later, so a few frames pass before the
    // results are read.
    Frames(3);
    EXPECT_EQ(poser->NearbyCount(), row.part == MarkerPart::MarkedObject ? 1u : 2u) << "the gone one is dropped";
    if (row.part == MarkerPart::MarkedObject) {
        // The object at 0.7 gives 1 - 0.7 = 0.3; if the destroyed one still counted, this would be
        // 0.6. The value is read in this row only, as the animator itself is gone in the Animator
        // row.
        EXPECT_NEAR(animator->GetFloat("Point"), 0.3f, 1e-4f) << "the one left poses the hand alone";
    }
    // In the other two rows the ball is still held, so the busy marker has to stay.
    EXPECT_EQ(handEntity.Has<WildWeave::HandIsBeingUsedComponent>(), row.part != MarkerPart::GrabHandler)
        << "a handler that goes lets go first";
    // In the GrabHandler row the handler is already destroyed at this point. Disabling the marker
    // must cope with that and log nothing.
    busy->SetEnabled(false); // stops listening to what is left
    grab->Set(InputSource::LeftHand, false);
    Frames(2);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

INSTANTIATE_TEST_SUITE_P(Parts, HandMarkersTeardown,
                         ::testing::Values(MarkerRow{"MarkedObject", MarkerPart::MarkedObject},
                                           MarkerRow{"Animator", MarkerPart::Animator},
                                           MarkerRow{"GrabHandler", MarkerPart::GrabHandler}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no fixture here, so the test resets the application and the physics itself, before and
// after.
TEST(PoseNearbyHandColliderTest, MeasuresToTheCollidersClosestPointAndWithoutOneIsFarAway) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* o = Engine::SceneObject::Create("box");
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 2.0f});
    auto* nearby = o->AddComponent<WildWeave::PoseNearbyHandCollider>();
    // The component does not look for a collider by itself: the box is on the same object, yet
    // until SetCollider is called the distance is the largest float.
    EXPECT_EQ(nearby->GetDistance({3.0f, 0.0f, 0.0f}), std::numeric_limits<float>::max());
    nearby->SetCollider(box);
    // A box of size 2 around the origin has its face at x = 1, so the point at 3 is 2 away.
    // Measuring to the centre would give 3.
    EXPECT_NEAR(nearby->GetDistance({3.0f, 0.0f, 0.0f}), 2.0f, 1e-4f);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}

// ---- Markers of the hand entity

class HandMarkerTest : public HandScene {};

TEST_F(HandMarkerTest, AControllerHandIsHiddenAndBusyWhileItGrabsATrackedHandOnlyBusy) {
    MakeHand(false);
    auto* hide = hand->AddComponent<WildWeave::HideHandWhenGrabbing>();
    hide->SetHandEntity(handEntity);
    hide->SetHandTrackingInput(handTracking);
    hide->SetInputSource(InputSource::LeftHand);
    auto* busy = hand->AddComponent<WildWeave::HandEntityGrabManager>();
    busy->SetHandEntity(handEntity);
    busy->SetGrabHandler(Engine::DI::NonOwning<Verrin::Interaction::Handlers::IGrabHandler>(*handler));
    hide->SetEnabled(false); // components added to an active object: enable again with their data set
    hide->SetEnabled(true);
    busy->SetEnabled(false);
    busy->SetEnabled(true);
    Ball("ball", {0.05f, 0.0f, 0.0f});
    Frames(2);

    // The first half runs without a tracking level set for the left hand, and that is what counts
    // as a hand on a controller.
    grab->Set(InputSource::LeftHand, true);
    ASSERT_TRUE(handler->IsGrabbing());
    EXPECT_TRUE(handEntity.Has<IsHiddenComponent>());
    EXPECT_TRUE(handEntity.Has<WildWeave::HandIsBeingUsedComponent>());
    grab->Set(InputSource::LeftHand, false);
    // Both markers must be gone as soon as the button is let go, without waiting for a frame.
    EXPECT_FALSE(handEntity.Has<IsHiddenComponent>());
    EXPECT_FALSE(handEntity.Has<WildWeave::HandIsBeingUsedComponent>());

    // Tracking is switched on while the hand is empty, so it is the next grab that sees the new
    // level. A change in the middle of a grab is not covered.
    handTracking->levels[InputSource::LeftHand] = HandTrackingLevel::High;
    grab->Set(InputSource::LeftHand, true);
    ASSERT_TRUE(handler->IsGrabbing());
    EXPECT_FALSE(handEntity.Has<IsHiddenComponent>());
    EXPECT_TRUE(handEntity.Has<WildWeave::HandIsBeingUsedComponent>());
}

struct TrackingCase {
    const char* name;
    HandTrackingLevel level;
    bool poseAction; // a controller pose that reports as tracked
    bool hidden;
};

class HideWhenTrackingLostTest : public HandScene, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(HideWhenTrackingLostTest, HidesAPoorlyTrackedHand) {
    const TrackingCase& c = GetParam();
    Engine::SceneObject* o = Prepared("hand");
    Entity entity = EntityOf(o);
    auto* hide = o->AddComponent<WildWeave::HideHandWhenTrackingIsLost>();
    hide->SetHandEntity(entity);
    hide->SetInputSource(InputSource::LeftHand);
    hide->SetHandTrackingInput(handTracking);
    // Without this call the component has no controller pose at all, which is the situation in the
    // ControllerWithoutPose case.
    if (c.poseAction) hide->SetPoseAction(pose);
    o->SetActive(true);
    // The level is set after the object became active, so the component has to pick it up while
    // running and not only when it is enabled.
    handTracking->levels[InputSource::LeftHand] = c.level;
    Frames(1);
    EXPECT_EQ(entity.Has<IsHiddenComponent>(), c.hidden);
}

// The tracking level comes first: in the Lost case the hand is hidden although the controller pose
// reports as tracked. Only at level None does the pose decide, showing the hand when it is tracked
// and hiding it when there is none.
INSTANTIATE_TEST_SUITE_P(Cases, HideWhenTrackingLostTest,
                         ::testing::Values(TrackingCase{"HighTracked", HandTrackingLevel::High, false, false},
                                           TrackingCase{"LowTracked", HandTrackingLevel::Low, false, true},
                                           TrackingCase{"Lost", HandTrackingLevel::Lost, true, true},
                                           TrackingCase{"ControllerTracked", HandTrackingLevel::None, true, false},
                                           TrackingCase{"ControllerWithoutPose", HandTrackingLevel::None, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandMarkerTest, AboutToThrowIsOnlyMarkedWhileGrabbing) {
    // Throughout the test, 1.5 is a hand height that fulfils this graph and 0.5 is one that does
    // not.
    Verrin::Gestures::BehaviorGraph* graph = GestureTest::HandAboveGraph(1.0f);
    auto history = std::make_shared<GestureTest::ScriptedUserHistory>();
    Engine::SceneObject* o = Prepared("hand");
    Entity entity = EntityOf(o);
    auto* detection = o->AddComponent<WildWeave::AboutToThrowDetection>();
    detection->SetBehaviorGraph(graph);
    detection->SetHand(Verrin::Common::Hand::Right);
    detection->SetUserHistory(history);
    detection->SetHandEntity(entity);
    o->SetActive(true);

    history->SetHandHeight(Verrin::Common::Hand::Right, 1.5f); // the gesture, but nothing held
    Frames(2);
    EXPECT_FALSE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());
    // The hand has been at 1.5 all along, so the grab is the only change that can bring the
    // marker. The grabbed entity may be empty, because only the component's presence matters.
    entity.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    Frames(1);
    EXPECT_TRUE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());
    history->SetHandHeight(Verrin::Common::Hand::Left, 0.0f);
    history->SetHandHeight(Verrin::Common::Hand::Right, 0.5f);
    Frames(1);
    EXPECT_FALSE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());
    history->SetHandHeight(Verrin::Common::Hand::Right, 1.5f);
    Frames(1);
    EXPECT_TRUE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());
    // The hand is still at 1.5, so the marker has to go because the grab ended, not because the
    // gesture did.
    entity.Remove<IsGrabbingComponent>();
    Frames(1);
    EXPECT_FALSE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());

    // Disabling withdraws the request and destroys the instance.
    entity.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    Frames(1);
    ASSERT_TRUE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());
    // Grab and gesture both still hold here. The marker must disappear within this call, since a
    // disabled component gets no later step in which to remove it.
    detection->SetEnabled(false);
    EXPECT_FALSE(entity.Has<WildWeave::AboutToThrowDetectedComponent>());
    // The graph is destroyed last, after the detection has been switched off and a frame has
    // passed, so that nothing is still running it.
    Frames(1);
    Engine::Object::DestroyImmediate(graph);
}

TEST_F(HandMarkerTest, ArtificialGrabHandlersFollowTheGrabbedComponent) {
    Engine::SceneObject* manager = Prepared("manager");
    manager->AddComponent<WildWeave::GrabUnGrabArtificialGrabManager>();
    manager->SetActive(true);
    Engine::SceneObject* holderObject = Prepared("holder");
    auto* holder = holderObject->AddComponent<Verrin::Interaction::Handlers::ArtificialGrabHandler>();
    holderObject->SetActive(true);
    Entity holderEntity = EntityOf(holderObject);
    auto* ball = Ball("ball", {1.0f, 0.0f, 0.0f});
    Entity ballEntity = EntityOf(&ball->sceneObject());

    // The manager was given no reference to the holder. The grabber named in this component is the
    // only link, so the manager has to reach the handler through that entity.
    ballEntity.Add(IsGrabbedComponent(holderEntity));
    EXPECT_EQ(holder->Grabbed(), ball);
    // Kinematic movement is switched on for as long as the grab lasts. It must be off again after
    // the release, or the handler would keep it for later grabs.
    EXPECT_TRUE(holder->KinematicMovement());
    ballEntity.Remove<IsGrabbedComponent>();
    EXPECT_FALSE(holder->IsGrabbing());
    EXPECT_FALSE(holder->KinematicMovement());

    // A grabber that is no artificial handler is left alone.
    ballEntity.Add(IsGrabbedComponent(Entity::CreateEmpty()));
    EXPECT_FALSE(holder->IsGrabbing());
}

TEST_F(HandMarkerTest, ContactsWithTheHandCollidersResolveToTheHandsEntity) {
    Engine::SceneObject* o = Prepared("hand");
    Entity entity = EntityOf(o);
    auto* handColliders = o->AddComponent<Verrin::Interaction::Hand::HandColliders>();
    auto* reference = o->AddComponent<WildWeave::HandCollidersEntityReference>();
    // The reference takes the entity behavior of the same object without owning it; the object
    // keeps it alive.
    reference->SetUserEntity(Engine::DI::NonOwning<Verrin::Entities::EntityProxy>(*o->GetComponent<Verrin::Entities::EntityBehavior>()));
    o->SetActive(true);
    // The container is read only after the object has become active and one frame has run.
    Frames(1);
    Engine::Transform* container = handColliders->CollidersContainerParent();
    ASSERT_NE(container, nullptr);
    Entity found;
    // The lookup starts from the colliders container, the object that contacts will report, and
    // must end at the hand's own entity.
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*handColliders->CollidersContainer(), found));
    EXPECT_EQ(found, entity);
}

TEST(OculusGrabOffsetTypeHandlerTest, ControllersUntilTheHandIsTracked) {
    auto tracking = std::make_shared<ScriptedHandTracking>();
    Verrin::Interaction::GrabOffset::GrabOffsetType leftHand("lh"), rightHand("rh"), leftController("lc"),
        rightController("rc");
    WildWeave::OculusGrabOffsetTypeHandler types(tracking, &leftHand, &rightHand, &leftController, &rightController);
    // No level has been set yet, so both hands get their controller type. The four types differ in
    // address, and the checks compare addresses.
    EXPECT_EQ(types.GetGrabOffsetType(InputSource::LeftHand), &leftController);
    EXPECT_EQ(types.GetGrabOffsetType(InputSource::RightHand), &rightController);
    // Even Lost selects the hand type: as soon as any of these levels is reported the hand counts
    // as tracked here, however poor the tracking is.
    for (HandTrackingLevel level : {HandTrackingLevel::Lost, HandTrackingLevel::Low, HandTrackingLevel::High}) {
        tracking->levels[InputSource::LeftHand] = level;
        tracking->levels[InputSource::RightHand] = level;
        EXPECT_EQ(types.GetGrabOffsetType(InputSource::LeftHand), &leftHand);
        EXPECT_EQ(types.GetGrabOffsetType(InputSource::RightHand), &rightHand);
    }
}

} // namespace

} // namespace HandMarkerTests
