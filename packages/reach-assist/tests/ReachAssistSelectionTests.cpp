// Which objects the hand selects and how long a selection lasts, on the real physics.
#include <gtest/gtest.h>

#include <functional>

#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/interaction/attributes/AttachedAttribute.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/locomotion/IFloorAdjustment.h"
#include "packages/reach-assist/DisableReachAssistAttribute.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/reach-assist/ReachAssistGazeTrigger.h"
#include "packages/reach-assist/testing/ReachAssistTestScene.h"

namespace ReachAssistSelectionTests {

namespace {

using namespace Verrin::ReachAssist;
using namespace Verrin::ReachAssist::Tests;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Interaction::Interactables::Grabbable;

// Reads the marker component on the entity rather than the trigger's or the behaviour's own state,
// so a true result means the selection has reached the entity. Where both matter, the tests also
// compare CurrentGrabbable.
bool IsSelected(Grabbable* g) { return ReachAssistScene::EntityOf(g).Has<ReachAssistSelectedComponent>(); }

// The two rejected directions come first on purpose. A selection survives pointing away for 0.1 s
// and three steps last 0.06 s, so starting with the accepted direction would leave the ball still
// selected when the rejections are checked.
TEST(ReachAssistSelection, OnlyAPointingRayThatReachesBelowTheFloorPlaneSelects) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    scene.PointAt({0, 1.2f, 3}); // level
    scene.Step(3);
    EXPECT_FALSE(IsSelected(ball));
    scene.PointAt({0, 2.5f, 3}); // upwards
    scene.Step(3);
    EXPECT_FALSE(IsSelected(ball));
    scene.PointAt(Ahead);
    scene.Step(3);
    EXPECT_TRUE(IsSelected(ball));
    // The marker on the entity and the trigger's own record are separate state; both have to name
    // the ball.
    EXPECT_EQ(scene.trigger->CurrentGrabbable(), ball);
}

// The hand points at the ball throughout, so each phase changes one condition: first the user's
// scale, then where the head looks.
TEST(ReachAssistSelection, ASmallPlayerOrAHeadLookingAwaySelectsNothing) {
    auto settings = ReachAssistScene::DefaultConeSettings();
    // The limit sits between the two scales used below: 0.5 is under 0.8 and must block selection,
    // 1.0 is over it and must not.
    settings._minimumUserScaleToReachAssist = 0.8f;
    ReachAssistScene scene(settings);
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    scene.PointAt(Ahead);
    scene.user->SetScale(0.5f);
    scene.Step(3);
    EXPECT_FALSE(IsSelected(ball));

    scene.user->SetScale(1.0f);
    // Until here the scene offers no gaze ray, which keeps the scale check apart from the head
    // check.
    scene.gaze->available = true;
    scene.gaze->ray = {Vector3(0, 1.6f, 0), Vector3::up()}; // 90 degrees off the pointing direction
    scene.Step(3);
    EXPECT_FALSE(IsSelected(ball));

    // The ray takes a direction, not a target point, so the head position is subtracted from the
    // ball's position before normalising.
    scene.gaze->ray = {Vector3(0, 1.6f, 0), (Ahead - Vector3(0, 1.6f, 0)).normalized()};
    scene.Step(3);
    EXPECT_TRUE(IsSelected(ball));
}

// The same ball, pointing ray and gaze ray serve both halves. With the tracking level as the sole
// change, the different outcome can come only from the wider cone: 15 x 2.5 = 37.5 degrees, which
// takes in the ball at about 31.
TEST(ReachAssistSelection, EyeTrackingWidensTheCone) {
    ReachAssistScene scene;
    // About 31 degrees off the cone axis seen from its apex: outside 15 degrees, inside 2.5 times it.
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0.7f, 0.1f, 3});
    scene.PointAt(Ahead);
    scene.gaze->available = true;
    // The head looks straight at the ball from the start, so the first rejection is not caused by
    // looking away.
    scene.gaze->ray = {Vector3(0, 1.6f, 0), (Vector3(0.7f, 0.1f, 3) - Vector3(0, 1.6f, 0)).normalized()};
    scene.Step(3);
    EXPECT_FALSE(IsSelected(ball));
    scene.gaze->level = Verrin::Input::GazeRayTrackingLevel::Full;
    scene.Step(3);
    EXPECT_TRUE(IsSelected(ball));
}

// One row of the takeover test. The expected outcome is given as a single flag, from which the
// test works out both who is current and whether the newcomer is marked.
struct IncumbentCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    Verrin::Input::GazeRayTrackingLevel level;
    float incumbentOffset; // sideways from the pointing ray, metres
    bool newcomerTakesOver;
};

class ReachAssistIncumbent : public ::testing::TestWithParam<IncumbentCase> {};

// The incumbent is selected alone; then a newcomer appears right on the pointing ray, where the head
// also looks. Without eye tracking the incumbent yields only to a candidate 1 nearer in normalised cone
// distance (never, while it stays in the cone); with eye tracking to one 0.1 nearer, measured from the
// gaze ray's wider cone.
TEST_P(ReachAssistIncumbent, YieldsOnlyToACandidateNearerByTheReleaseFactor) {
    const IncumbentCase& c = GetParam();
    ReachAssistScene scene;
    scene.gaze->available = true;
    scene.gaze->level = c.level;
    scene.gaze->ray = {Vector3(0, 1.6f, 0), (Ahead - Vector3(0, 1.6f, 0)).normalized()};
    // Created before the newcomer exists, so it is selected without competition although it lies
    // off the pointing ray.
    Grabbable* incumbent = ReachAssistScene::Ball("Incumbent", {c.incumbentOffset, 0.1f, 3});
    scene.PointAt(Ahead);
    scene.Step(3);
    // Stops the test here if there is no incumbent, since the takeover check below would then pass
    // or fail for the wrong reason.
    ASSERT_EQ(scene.behaviour->CurrentGrabbable(), incumbent);

    // Lying on both rays, the newcomer has a normalised distance of about 0, so the incumbent's
    // own distance is the margin. With eye tracking 0.085 is under 0.1 and the incumbent stays,
    // while 0.19 is over it and the newcomer wins; without eye tracking 0.8 is under 1 and the
    // incumbent stays.
    Grabbable* newcomer = ReachAssistScene::Ball("Newcomer", Ahead);
    scene.Step(3);
    EXPECT_EQ(scene.behaviour->CurrentGrabbable(), c.newcomerTakesOver ? newcomer : incumbent);
    EXPECT_EQ(IsSelected(newcomer), c.newcomerTakesOver);
}

// Normalised distances of the incumbent: 0.8 in the plain cone at 0.25 m; from the gaze ray 0.085 at
// 0.22 m and 0.19 at 0.5 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachAssistIncumbent,
    ::testing::Values(
        IncumbentCase{"WithoutEyeTrackingItStays", Verrin::Input::GazeRayTrackingLevel::Estimated, 0.25f, false},
        IncumbentCase{"WithEyeTrackingItStaysForLessThanATenth", Verrin::Input::GazeRayTrackingLevel::Full, 0.22f,
                      false},
        IncumbentCase{"WithEyeTrackingItYieldsToANearerOne", Verrin::Input::GazeRayTrackingLevel::Full, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the exclusion test: a change to the settings, a change to the finished scene, and the
// expected result. Either function may be null, which leaves that part at its default.
struct ExclusionCase {
    const char* name;
    std::function<void(ReachAssistOverlapConeTrigger::Settings&)> settings;
    std::function<void(ReachAssistScene&, Grabbable*)> prepare;
    bool selected;
};

class ReachAssistExclusion : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(ReachAssistExclusion, ObjectsThatMustNotBePulledAreNeverSelected) {
    const ExclusionCase& c = GetParam();
    auto settings = ReachAssistScene::DefaultConeSettings();
    // Has to run before the scene is built, because the settings are handed to its constructor. An
    // empty std::function tests false; calling it would throw.
    if (c.settings) c.settings(settings);
    ReachAssistScene scene(settings);
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    // Runs before the hand points at the ball, so the object is already excluded when the search
    // first reaches it and no earlier selection can linger into the check.
    if (c.prepare) c.prepare(scene, ball);
    scene.PointAt(Ahead);
    scene.Step(3);
    EXPECT_EQ(IsSelected(ball), c.selected);
    // Compares two booleans, so a row expecting no selection also accepts a behaviour that holds
    // nothing at all.
    EXPECT_EQ(scene.behaviour->CurrentGrabbable() == ball, c.selected);
}

// "Plain" is the control: the unchanged scene selects the ball, so a rejection in another row
// comes from that row's one change. The two wall rows use the same wall and differ only in the
// linecast layers; with none included the wall no longer hides the ball.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachAssistExclusion,
    ::testing::Values(
        ExclusionCase{"Plain", nullptr, nullptr, true},
        ExclusionCase{"NearerThanTheRange", [](auto& s) { s._distanceRange.min = 3.5f; }, nullptr, false},
        ExclusionCase{"BeyondThePlanarLimit", [](auto& s) { s._maxPlanarDistance = 2.5f; }, nullptr, false},
        ExclusionCase{"BehindAWall", nullptr,
                      [](ReachAssistScene&, Grabbable*) { ReachAssistScene::Wall({0, 0.6f, 2.5f}, {2, 1.2f, 0.1f}); },
                      false},
        ExclusionCase{"BehindAnUnlistedWall", [](auto& s) { s._layersToIncludeForLinecast = 0; },
                      [](ReachAssistScene&, Grabbable*) { ReachAssistScene::Wall({0, 0.6f, 2.5f}, {2, 1.2f, 0.1f}); },
                      true},
        ExclusionCase{"Kinematic", nullptr,
                      [](ReachAssistScene&, Grabbable* g) {
                          ReachAssistScene::EntityOf(g).Add<Verrin::Entities::Components::KinematicComponent>();
                      },
                      false},
        ExclusionCase{"AttachedEntity", nullptr,
                      [](ReachAssistScene&, Grabbable* g) {
                          ReachAssistScene::EntityOf(g).Add<Verrin::Entities::Components::IsAttachedComponent>();
                      },
                      false},
        ExclusionCase{"AttachedAttribute", nullptr,
                      [](ReachAssistScene&, Grabbable* g) {
                          // Unlike the two rows above, this puts the mark on the scene object and
                          // not on the entity, so both places have to be looked at.
                          g->sceneObject().AddComponent<Verrin::Interaction::Attributes::AttachedAttribute>();
                      },
                      false},
        ExclusionCase{"DisableAttribute", nullptr,
                      [](ReachAssistScene&, Grabbable* g) { g->sceneObject().AddComponent<DisableReachAssistAttribute>(); },
                      false},
        ExclusionCase{"HeldElsewhere", nullptr,
                      [](ReachAssistScene&, Grabbable* g) {
                          // A grab handler on an object of its own holds the ball, so the hand
                          // under test meets something already grabbed by another.
                          auto* other = Engine::SceneObject::Create("Other")->AddComponent<InteractionTests::TestGrabHandler>();
                          other->Grab(*g);
                      },
                      false},
        ExclusionCase{"TooLarge", nullptr, [](ReachAssistScene& s, Grabbable*) { s.behaviour->SetMaxScale(0.0f); },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// Sight outranks nearness to the axis: the best placed ball loses while it is hidden, and a
// blocked candidate must not end the search for others.
TEST(ReachAssistSelection, ABallOutOfSightYieldsToOneFartherOffTheAxisInSight) {
    ReachAssistScene scene;
    Grabbable* hidden = ReachAssistScene::Ball("Hidden", Ahead);
    Grabbable* seen = ReachAssistScene::Ball("Seen", {0.3f, 0.1f, 3});
    // Narrow enough to cover the ball on the axis and leave the one 0.3 m to the side visible. The
    // pointer is kept because the same wall is moved later.
    Engine::SceneObject* wall = ReachAssistScene::Wall({0, 0.6f, 2.5f}, {0.2f, 1.2f, 0.1f});
    scene.PointAt(Ahead);
    scene.Step(3);
    EXPECT_FALSE(IsSelected(hidden));
    EXPECT_TRUE(IsSelected(seen));

    // The wall moved to hide the incumbent instead: the other is taken.
    wall->transform().SetPosition({0.25f, 0.6f, 2.5f});
    // A straight line from x = 0, z = 0 to the seen ball at x = 0.3, z = 3 passes z = 2.5 at x =
    // 0.25, which is where the wall's centre now stands. The hand still points the same way, so
    // the wall alone causes the switch.
    scene.Step(3);
    EXPECT_TRUE(IsSelected(hidden));
    EXPECT_FALSE(IsSelected(seen));
}

// Order matters to anything listening for the marker's removal: at that moment the new object
// already carries the marker, so there is no gap in which nothing is selected.
TEST(ReachAssistSelection, MovingTheSelectionMarksTheNewObjectFirstAndDropsTheOldAtOnce) {
    ReachAssistScene scene;
    Grabbable* a = ReachAssistScene::Ball("A", Ahead);
    // Far enough to the side that pointing at A cannot pick it, and pointing at it leaves A out.
    Grabbable* b = ReachAssistScene::Ball("B", {1.6f, 0.1f, 3});
    const Entity entityA = ReachAssistScene::EntityOf(a);
    const Entity entityB = ReachAssistScene::EntityOf(b);
    scene.PointAt(Ahead);
    scene.Step(3);
    ASSERT_TRUE(IsSelected(a));

    // Starts false, so the test also fails if the removal event is never raised.
    bool bWasMarkedWhenADropped = false;
    // The handler gets no argument and cannot tell which entity lost the marker. It therefore
    // samples B at the moment of removal, and the check that A is unmarked afterwards shows whose
    // removal it was.
    auto watcher = Verrin::Entities::Events::EntityEvents::SubscribeTo<
        Verrin::Entities::Events::EntityComponentRemovedEvent<ReachAssistSelectedComponent>>(
        Engine::Delegate<void()>::FromLambda(&bWasMarkedWhenADropped,
                                             [&] { bWasMarkedWhenADropped = entityB.Has<ReachAssistSelectedComponent>(); }));
    scene.PointAt({1.6f, 0.1f, 3});
    // A single step of 0.02 s: a direct move to another object must not wait for the 0.1 s
    // deselect buffer.
    scene.Step(1);
    EXPECT_TRUE(bWasMarkedWhenADropped);
    EXPECT_FALSE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_EQ(scene.behaviour->CurrentGrabbable(), b);
    EXPECT_FALSE(scene.handEntity.Has<HandTriggeringHighlightComponent>()); // went with A
    // The hand's highlight component lags the selection by a step: it is absent right after the
    // move and is back, naming B, one step later.
    scene.Step(1);
    HandTriggeringHighlightComponent highlight;
    // TryGet fills the local only on success, so a failure has to stop the test before the entity
    // is compared.
    ASSERT_TRUE(scene.handEntity.TryGet(highlight));
    EXPECT_EQ(highlight.HighlightedEntity, entityB);
    (void)entityA;
}

// The countdown is used up by time spent pointing away, and pointing back pauses it without
// refilling it. Only an actual deselection restores the full 0.1 s.
TEST(ReachAssistSelection, ASelectionOutlastsPointingAwayByTheBufferWhichResumesWhereItStood) {
    ReachAssistScene scene; // 0.1 s buffer, 0.02 s frames
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    scene.PointAt(Ahead);
    scene.Step(3);
    ASSERT_TRUE(IsSelected(ball));

    scene.PointAt({0, 2.5f, 3});
    scene.Step(2); // 0.06 s left
    EXPECT_TRUE(IsSelected(ball));
    scene.PointAt(Ahead);
    scene.Step(3);
    EXPECT_TRUE(IsSelected(ball));
    // Two steps away cost 2 x 0.02 = 0.04 s of the 0.1 s, and the three steps back on the ball
    // neither drained nor refilled the rest. The tolerance absorbs rounding from repeated
    // subtraction.
    EXPECT_NEAR(scene.behaviour->DeselectCountdown(), 0.06f, 1e-4f);

    scene.PointAt({0, 2.5f, 3});
    scene.Step(2);
    EXPECT_TRUE(IsSelected(ball));
    // Four steps in this stretch take 0.08 s, more than the 0.06 s that was left but less than a
    // fresh 0.1 s, so losing the ball here proves that the countdown resumed.
    scene.Step(2); // a full countdown would still run
    EXPECT_FALSE(IsSelected(ball));
    EXPECT_EQ(scene.behaviour->CurrentGrabbable(), nullptr);
    EXPECT_NEAR(scene.behaviour->DeselectCountdown(), 0.1f, 1e-4f);
}

// The ball is selected normally first, so the press has a target and what stops the pull is the
// other hand's claim.
TEST(ReachAssistSelection, GrabOnAnObjectTheOtherHandPullsDoesNothing) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    scene.PointAt(Ahead);
    scene.Step(3);
    // Only the address is used, as an identity different from this hand's; the value is never
    // read.
    int otherHand = 0;
    ReachAssistScene::EntityOf(ball).WantToAdd<IsBeingReachAssisted>(&otherHand);
    scene.Press();
    scene.Step(1);
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
    EXPECT_FALSE(scene.behaviour->IsReachAssistGrabbing());
}

// A grab candidate close to the hand switches the whole trigger off, and it comes back by itself
// once the candidate is gone.
TEST(ReachAssistSelection, NothingIsSelectedWhileTheHandHasAGrabCandidate) {
    ReachAssistScene scene;
    Grabbable* far = ReachAssistScene::Ball("Far", Ahead);
    Grabbable* near = ReachAssistScene::Ball("Near", {0, 1.2f, 0.12f});
    // A kinematic body ignores gravity, so the ball stays beside the hand for the whole run
    // instead of falling out of reach.
    near->sceneObject().GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
    scene.PointAt(Ahead);
    // Ten steps are 0.2 s, twice the deselect buffer, so the result does not depend on what
    // happens in the first few frames.
    scene.Step(10);
    EXPECT_FALSE(scene.trigger->IsEnabled());
    EXPECT_FALSE(IsSelected(far));

    // The near pointer must not be used after this.
    Engine::Object::Destroy(&near->sceneObject());
    scene.Step(3);
    EXPECT_TRUE(scene.trigger->IsEnabled());
    EXPECT_TRUE(IsSelected(far));
}

// Drives a trigger of its own by hand through FixedTick, apart from the one in the scene, to pin
// down exactly which events each tick raises.
TEST(ReachAssistSelection, TheGazeTriggerSelectsWhatTheHeadLooksAt) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    ReachAssistGazeTrigger trigger({{0, 10}, -1}, scene.user);
    // Both lists keep every call in order, including nulls and repeats, because the number of
    // events is part of what is tested.
    std::vector<Verrin::Interaction::Interactables::IGrabbable*> entered, exited;
    trigger.SubscribeEnterEvent(ReachAssistTriggerEnterEventHandler::FromLambda(
        &entered, [&](Verrin::Interaction::Interactables::IGrabbable* g) { entered.push_back(g); }));
    trigger.SubscribeExitEvent(ReachAssistTriggerExitEventHandler::FromLambda(
        &exited, [&](Verrin::Interaction::Interactables::IGrabbable* g) { exited.push_back(g); }));
    scene.Step(1);
    trigger.FixedTick(); // off: nothing
    EXPECT_TRUE(entered.empty() && exited.empty());

    trigger.SetIsEnabled(true);
    trigger.FixedTick(); // no gaze ray
    // An enabled tick with nothing to look at still raises an exit event, with null since nothing
    // was current. The size is asserted first so that the index below is valid.
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_EQ(exited[0], nullptr);

    scene.gaze->available = true;
    scene.gaze->ray = {Vector3(0, 1.6f, 0), (Ahead - Vector3(0, 1.6f, 0)).normalized()};
    trigger.FixedTick();
    trigger.FixedTick();
    ASSERT_EQ(entered.size(), 2u); // every step while it stays
    EXPECT_EQ(entered[0], ball);
    EXPECT_EQ(trigger.CurrentGrabbable(), ball);

    trigger.SetIsEnabled(false);
    // The first exit was the null one above; the other two come from the gaze ticks and the
    // switch-off, and the last one carries the ball. Switching off therefore reports the loss at
    // once, without waiting for a tick.
    ASSERT_EQ(exited.size(), 3u);
    EXPECT_EQ(exited.back(), ball);
    EXPECT_EQ(trigger.CurrentGrabbable(), nullptr);
}

// A floor adjustment with a height set by the test. It ignores subscribers, so a later SetHeight
// would be seen only by code that reads Height again.
class FixedFloorAdjustment final : public Verrin::Locomotion::IFloorAdjustment {
public:
    explicit FixedFloorAdjustment(float height) : _height(height) {}
    float Height() const override { return _height; }
    void SetHeight(float value) override { _height = value; }
    void SubscribeHeightChangedEvent(const Verrin::Locomotion::FloorAdjustmentHeightEventHandler&) override {}
    void UnsubscribeHeightChangedEvent(const Verrin::Locomotion::FloorAdjustmentHeightEventHandler&) override {}

private:
    float _height;
};

TEST(ReachAssistSelection, TheFloorAdjustmentMovesTheSearchPlane) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Floating", {0, 1.2f, 3});
    // Without this the ball would drop to the floor and leave the level ray.
    ball->sceneObject().GetComponent<Engine::RigidBody>()->SetUseGravity(false);
    scene.PointAt({0, 1.2f, 3}); // level: never reaches the plane 0.5 m up
    scene.Step(3);
    EXPECT_FALSE(IsSelected(ball));
    // A floor adjustment of -1 m lifts the plane above the hand, so the whole ray is searched.
    scene.trigger->SetFloorAdjustment(std::make_shared<FixedFloorAdjustment>(-1.0f));
    // The plane moves from 0.5 m to 0.5 - (-1) = 1.5 m, above the level ray at 1.2 m. Ray and ball
    // are unchanged, so the plane alone makes the difference.
    scene.Step(3);
    EXPECT_TRUE(IsSelected(ball));
}

} // namespace

} // namespace ReachAssistSelectionTests
