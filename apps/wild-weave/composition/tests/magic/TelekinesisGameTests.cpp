// Telekinesis on the headset game as the runner composes it: marking, grabbing, moving, charging, the
// force grab and the fling, on the tower's props.
#include "apps/wild-weave/composition/tests/magic/TelekinesisBoot.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/magic/TelekinesisChargeComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisVelocityComponent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/telekinesis/TelekinesisParticleEffect.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/TelekinesisForceGrabbedComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "game/magic/TelekinesisSettingsComponent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/events/EntityTouchStartedEvent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace TelekinesisTest {
namespace {

using WildWeave::HandIsBeingUsedComponent;
using WildWeave::IsBeingInteractedWithComponent;
using WildWeave::TelekinesisChargeComponent;
using WildWeave::TelekinesisForceGrabbedComponent;
using WildWeave::TelekinesisGrabbedComponent;
using WildWeave::TelekinesisHoverComponent;
using WildWeave::WildWeavePower;
using Verrin::Entities::Events::EntityEvents;

// The pushes telekinesis sends, heard before they are applied.
struct PushRecorder {
    // The listener runs before the push is applied and only copies its force, so the push still
    // takes effect. The lambda holds `this`, so a recorder stays where it was made, as a local
    // that lives through the frames it listens to.
    PushRecorder() {
        EntityEvents::SubscribeToBefore<WildWeave::EntityPushedEvent>(
            Engine::Delegate<void(WildWeave::EntityPushedEvent&, Entity)>::FromLambda(
                this, [this](WildWeave::EntityPushedEvent& pushed, Entity) { forces.push_back(pushed.Force); }));
    }
    // Clears every listener of the push event, not just this recorder's, so two recorders alive at
    // once would silence each other.
    ~PushRecorder() { EntityEvents::ClearListeners<WildWeave::EntityPushedEvent>(); }
    // In order of arrival, so back() is the push of the latest physics step.
    std::vector<Vector3> forces;
};

// Counts the telekinesis casts alone; other powers in the same list do not disturb the number.
int Casts(const std::vector<WildWeavePower>& casts) {
    return static_cast<int>(std::count(casts.begin(), casts.end(), WildWeavePower::Telekinesis));
}

// What TryGet reports is dropped, so the number alone does not tell a missing charge from a low
// one. Tests that care ask Has<TelekinesisChargeComponent>() as well.
float Charge(Entity entity) {
    TelekinesisChargeComponent charge;
    entity.TryGet(charge, true);
    return charge.Charge;
}

class TelekinesisGameTest : public TelekinesisBoot {
protected:
    // Boots, and the right hand takes the small green crate, hovering ahead, by closing on it.
    Body HeldBox(Vector3 position = Ahead) {
        // The order matters: Hover marks the crate under a fist that was already closed and leaves
        // the hand open, so closing it here is a fresh grab that finds the crate hovering in the
        // cone.
        BootHeadset();
        Body box = Hover(Prop("Small Green Crate", position));
        Close(InputSource::RightHand, true);
        Frames(2);
        return box;
    }
};

// ---- Marking -----------------------------------------------------------------------------------

TEST_F(TelekinesisGameTest, AMarkedBoxFloatsGlowsChargesAndIsTakenByTheClosingHandItPointsAt) {
    // Follows one crate through the whole cycle: marked and floating, taken, let go and still
    // hovering.
    BootHeadset();
    Body box = Hover(Prop("Small Green Crate", Ahead));
    ASSERT_TRUE(box.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_FALSE(box.RigidBody()->useGravity());
    // Hover closed the fist before the mark, and a hit that names no throwing hand gives the
    // object to nobody.
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    WildWeave::TelekinesisHoverManager::HoverDataComponent glows;
    ASSERT_TRUE(box.Entity.TryGet(glows));
    // One glow for each renderer, and the crate has a single one.
    EXPECT_EQ(glows.Effects.size(), 1u);
    WildWeave::TelekinesisHoverDurationComponent duration;
    ASSERT_TRUE(box.Entity.TryGet(duration));
    EXPECT_FLOAT_EQ(duration.DischargeDuration, 10.0f); // the shipped manager's defaults
    EXPECT_FLOAT_EQ(duration.ChargeDuration, 2.0f);

    // A new closing of the hand is what makes the grab; the second frame lets the hold, the hum
    // and the hand's velocity sample settle before they are checked.
    Close(InputSource::RightHand, true);
    Frames(2);
    TelekinesisGrabbedComponent grabbed;
    ASSERT_TRUE(box.Entity.TryGet(grabbed));
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
    EXPECT_TRUE(right.entity.Has<HandIsBeingUsedComponent>());
    EXPECT_TRUE(box.Entity.Has<IsBeingInteractedWithComponent>());
    EXPECT_TRUE(right.applier->GrabbedEntities().contains(box.Entity));
    EXPECT_TRUE(right.entity.Has<WildWeave::TelekinesisVelocityComponent>());
    EXPECT_TRUE(left.entity.Has<WildWeave::TelekinesisVelocityComponent>()); // both hands sample while anything is held
    EXPECT_TRUE(right.hum->isPlaying());
    EXPECT_EQ(Casts(casts), 1);
    // Both hands share this recording haptic, so a list of exactly one entry also shows that the
    // left hand played nothing.
    EXPECT_EQ(haptic->played, std::vector<InputSource>{InputSource::RightHand});

    Close(InputSource::RightHand, false);
    Frames(2);
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(box.Entity.Has<IsBeingInteractedWithComponent>());
    EXPECT_FALSE(right.entity.Has<HandIsBeingUsedComponent>());
    EXPECT_FALSE(right.entity.Has<WildWeave::TelekinesisVelocityComponent>());
    EXPECT_TRUE(box.Entity.Has<TelekinesisHoverComponent>()); // it hovers on until its charge runs out
    // The applier keeps its own set of held entities beside the component on the object; both have
    // to be cleared on release.
    EXPECT_TRUE(right.applier->GrabbedEntities().empty());
    // The hum fades out and stops.
    For(0.3f);
    EXPECT_FALSE(right.hum->isPlaying());
}

TEST_F(TelekinesisGameTest, OnlyAnEmptyClosedHandWithDefaultMagicMarksAMovableObject) {
    // Each case below changes one condition of marking. The Wooden Crate is the object that can be
    // marked, and it is hit again at the end to show that the refusals came from the conditions
    // and not from the setup.
    BootHeadset();
    Body free = Prop("Wooden Crate", {1.0f, 1.0f, 3.0f});
    Body kinematic = Prop("Blue Lantern", {1.5f, 1.0f, 3.0f});
    kinematic.RigidBody()->SetIsKinematic(true);
    Body bodiless = StandIn("Bodiless", {2.0f, 1.0f, 3.0f}, 0, true, 0.2f, false);
    Body immune = Prop("Large Yellow Lantern", {2.5f, 1.0f, 3.0f});
    immune.Entity.Add(WildWeave::ImmuneToExplosionForceComponent{});

    // No hand closed.
    Hit(free.Entity);
    Frames(1);
    EXPECT_FALSE(free.Entity.Has<TelekinesisHoverComponent>());

    // The right hand closed around an object it holds: not an empty hand.
    Body ball = Prop("Red Ball", Vector3(RightRest.x, RightRest.y, RightRest.z + 0.05f));
    // Kinematic, so gravity does not carry the ball off before the hand closes on it, 5 cm in
    // front of its rest position.
    ball.RigidBody()->SetIsKinematic(true);
    Close(InputSource::RightHand, true);
    Frames(3);
    // Without a real grab here the next refusal would prove nothing about a full hand.
    ASSERT_TRUE(right.grabHandler->IsGrabbing());
    Hit(free.Entity);
    Frames(1);
    EXPECT_FALSE(free.Entity.Has<TelekinesisHoverComponent>());
    Close(InputSource::RightHand, false);
    Frames(2);

    // Boosted magic marks nothing. The ball is put away first, so that the right hand closes empty.
    Prop("Red Ball", {-1.0f, 0.1f, 1.2f});
    Close(InputSource::RightHand, true);
    Frames(2);
    // The fist is closed and empty by now, so the booster settings are the only thing left that
    // can refuse the mark.
    auto* booster = new WildWeave::WildWeaveSettings("Booster");
    behavior->SetBoosterForcePushSettings(booster, false);
    Hit(free.Entity);
    Frames(1);
    EXPECT_FALSE(free.Entity.Has<TelekinesisHoverComponent>());
    behavior->RevertToDefaultForcePushSettings();
    ASSERT_TRUE(behavior->IsUsingDefaultForcePushSettings());

    // The right hand has stayed closed and empty since the booster case and the default settings
    // are back, so each refusal here is down to the object: a kinematic body, no body at all, or
    // immunity to explosion force.
    for (const Body& box : {kinematic, bodiless, immune}) {
        Hit(box.Entity);
        Frames(1);
        EXPECT_FALSE(box.Entity.Has<TelekinesisHoverComponent>()) << box.Object->name();
    }
    // The same fist marks the ordinary crate, which confirms that the hand was ready during the
    // three refusals above.
    Hit(free.Entity);
    Frames(1);
    EXPECT_TRUE(free.Entity.Has<TelekinesisHoverComponent>());
}

TEST_F(TelekinesisGameTest, AMarkWhileTheThrowingHandIsStillClosedHandsTheObjectToItOnce) {
    BootHeadset();
    Body box = Prop("Small Green Crate", Ahead);
    // The fist closes before the crate is marked, so its own grab finds nothing hovering. Only the
    // hit, which names the right hand as the thrower, can hand the crate over.
    Close(InputSource::RightHand, true);
    Frames(2);
    Hit(box.Entity, InputSource::RightHand);
    Frames(1);
    TelekinesisGrabbedComponent grabbed;
    ASSERT_TRUE(box.Entity.TryGet(grabbed));
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
    EXPECT_TRUE(right.entity.Has<HandIsBeingUsedComponent>());
    EXPECT_FALSE(left.entity.Has<HandIsBeingUsedComponent>());
    // One cast, although the closing of the hand and the hit could each have led to a grab.
    EXPECT_EQ(Casts(casts), 1);
    // The hand's sample came first, so the applier holds it and it follows the hand.
    ASSERT_TRUE(right.applier->GrabbedEntities().contains(box.Entity));
    // A hold that existed only as a component would not move the crate; its gaining speed along x
    // shows that the applier pushes it.
    Swing(InputSource::RightHand, {1.0f, 0.0f, 0.0f});
    For(0.2f);
    EXPECT_GT(box.RigidBody()->velocity().x, 0.5f);
}

// ---- The hand-in-use mark belongs to its owners ------------------------------------------------------------

TEST_F(TelekinesisGameTest, AGrabOnAHandAnotherOwnerMarksInUseTakesTheObjectAndLeavesThatMark) {
    BootHeadset();
    Body box = Hover(Prop("Small Green Crate", Ahead));
    // The mark is requested by key and stays on the hand as long as one key still asks for it.
    // This key stands for an owner other than telekinesis.
    const Verrin::Entities::ObjectKey shield("Shield");
    right.entity.WantToAdd<HandIsBeingUsedComponent>(shield);

    Close(InputSource::RightHand, true);
    Frames(2);
    // The mark on the hand is no test for whether the hand is free: the grab goes ahead although
    // the hand already carries it.
    EXPECT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_EQ(Casts(casts), 1); // the cast and the haptic are not skipped
    Close(InputSource::RightHand, false);
    Frames(2);
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_TRUE(right.entity.Has<HandIsBeingUsedComponent>()); // the shield's request stays
    // With telekinesis' own request already withdrawn on release, the shield's was the last one,
    // so the mark goes at once, without a frame in between.
    right.entity.WantToRemove<HandIsBeingUsedComponent>(shield);
    EXPECT_FALSE(right.entity.Has<HandIsBeingUsedComponent>());
}

TEST_F(TelekinesisGameTest, ReleasingTheLeftGrabLeavesWhatTheRightHandHolds) {
    // The right hand holds the crate throughout; the left hand closes and opens with nothing
    // taken, and its release must touch neither the crate's hold nor the right hand's mark.
    Body box = HeldBox();
    // The left hand points away from the gaze, so its own grab takes nothing.
    Turn(InputSource::LeftHand, Quaternion::Euler(135.0f, 0.0f, 0.0f));
    Close(InputSource::LeftHand, true);
    Frames(2);
    Close(InputSource::LeftHand, false);
    Frames(2);
    EXPECT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_TRUE(right.entity.Has<HandIsBeingUsedComponent>());
}

TEST_F(TelekinesisGameTest, TheGrabConeTakesOnlyHoveringObjectsInFrontOfAHandThatPointsWhereTheUserLooks) {
    BootHeadset();
    // Three objects for one grab: a hovering one straight ahead, a hovering one about 76° to the
    // side (2.8 m across, 0.7 m forward of the hand), and an unmarked ball on the same line as the
    // first but nearer.
    Body ahead = Hover(Prop("Small Green Crate", Ahead));
    Body aside = Hover(Prop("Blue Lantern", {3.0f, 1.2f, 1.0f}));
    Body plain = Prop("Red Ball", {0.2f, 1.2f, 2.0f});
    // The fingers and the palm both 135° from the gaze.
    Turn(InputSource::RightHand, Quaternion::Euler(135.0f, 0.0f, 0.0f));
    Frames(1);
    Close(InputSource::RightHand, true);
    Frames(2);
    // The crate hovers in front of the hand's position, yet the hand's direction alone is enough
    // to refuse it. Turned by 135° about x, the hand's forward has a z part of cos 135°, about
    // -0.71, against a gaze along +z.
    EXPECT_FALSE(ahead.Entity.Has<TelekinesisGrabbedComponent>());
    Close(InputSource::RightHand, false);
    Frames(2);

    // Only the rotation changes from the refused attempt, so the grab that now succeeds is down to
    // where the hand points.
    Turn(InputSource::RightHand, Quaternion::identity());
    Close(InputSource::RightHand, true);
    Frames(2);
    EXPECT_TRUE(ahead.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(aside.Entity.Has<TelekinesisGrabbedComponent>());
    // The ball lies in the cone and closer than the crate; it stays because it was never marked.
    EXPECT_FALSE(plain.Entity.Has<TelekinesisGrabbedComponent>());
}

// ---- Moving ------------------------------------------------------------------------------------

TEST_F(TelekinesisGameTest, AHeldBoxIsPushedWithTheHandsVelocityCappedButWithTheGainOfItsFullSpeed) {
    Body box = HeldBox();
    // The gain equals the hand's speed.
    right.applier->SetMovementSpeedCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 100.0f));
    // Made after the crate is held, so the pushes of taking it are not in the list.
    PushRecorder pushes;
    // A settings component scales it. The hand is sampled in the frame's update, the push made in the
    // next physics step.
    box.Entity.Add(WildWeave::TelekinesisSettingsComponent{0.5f, true});
    // With the linear curve the gain at 2 m/s is 2, so the push is 0.5 (settings) x 2 (gain) x 2
    // (velocity) x 10 = 20.
    Swing(InputSource::RightHand, {2.0f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_FALSE(pushes.forces.empty());
    EXPECT_NEAR(pushes.forces.back().x, 0.5f * 2.0f * 2.0f * 10.0f, 0.01f);

    // Takes the factor of 0.5 away again, so the second figure is the bare product.
    box.Entity.Remove<WildWeave::TelekinesisSettingsComponent>();
    Swing(InputSource::RightHand, {12.0f, 0.0f, 0.0f});
    Frames(2);
    // The velocity is capped at 8 while the gain is still read at the uncapped 12: 8 x 12 x 10 =
    // 960. Capping before the curve would give 8 x 8 x 10 = 640, and no cap at all 1440.
    EXPECT_NEAR(pushes.forces.back().x, 8.0f * 12.0f * 10.0f, 0.5f);
    EXPECT_NEAR(pushes.forces.back().y, 0.0f, 1e-3f);
}

TEST_F(TelekinesisGameTest, AHeldBoxFollowsTheHandAndTurnsWithIt) {
    Body box = HeldBox();
    Swing(InputSource::RightHand, {1.0f, 0.0f, 0.0f});
    For(0.3f);
    EXPECT_GT(box.Position().x, Ahead.x + 0.1f);
    // The hand reports 1 m/s and the box ends up faster, as the push is a force that goes on
    // adding speed while the hand moves.
    EXPECT_GT(box.RigidBody()->velocity().x, 1.0f);
    EXPECT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>()); // slower than a fling

    // The hand stops moving before it turns, so the turn is judged without a push from the swing.
    // Turn keeps the controller's position and replaces only its rotation.
    Swing(InputSource::RightHand, Vector3::zero());
    Turn(InputSource::RightHand, Quaternion::AngleAxis(90.0f, Vector3::up()));
    Frames(2);
    EXPECT_GT(box.RigidBody()->angularVelocity().y, 1.0f);
}

TEST_F(TelekinesisGameTest, AHandTurnedNearlyAFullCircleTurnsTheBoxTheShortWayBack) {
    Body box = HeldBox();
    // The hand starts unrotated, and 350° about up is the same pose as -10°. The box has to turn
    // by the -10°, so its angular velocity about y is negative; taking the angle as it stands
    // would spin it the positive way.
    Turn(InputSource::RightHand, Quaternion::AngleAxis(350.0f, Vector3::up()));
    Frames(2);
    EXPECT_LT(box.RigidBody()->angularVelocity().y, -0.5f);
}

TEST_F(TelekinesisGameTest, AHeldBoxWhoseObjectIsDestroyedIsDroppedQuietly) {
    Body box = HeldBox();
    // The hand is still closed, so the applier meets a held entity whose object has gone and has
    // to drop it by itself, without a release.
    Engine::Object::Destroy(box.Object);
    Frames(3);
    EXPECT_TRUE(right.applier->GrabbedEntities().empty());
}

// ---- Hover, charge and time-out ------------------------------------------------------------------

TEST_F(TelekinesisGameTest, AFreeBoxDrainsAndDropsWhileAHeldOneChargesAndDrainsAfterRelease) {
    BootHeadset();
    Body free = Hover(Prop("Wooden Crate", {-1.0f, 1.2f, 3.0f}));
    // A mark gives a charge of 0.05, and a full charge drains in 10 s. Hover runs two frames after
    // the hit, so two frames' worth of a tenth per second has already gone.
    EXPECT_NEAR(Charge(free.Entity), 0.05f - 2 * FrameDelta / 10.0f, 1e-4f);
    // 0.05 of a 10 s drain lasts 0.5 s from the mark, so the two frames already run put the end
    // within this wait.
    For(0.5f);
    EXPECT_FALSE(free.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_FALSE(free.Entity.Has<TelekinesisChargeComponent>());
    EXPECT_TRUE(free.RigidBody()->useGravity());
    For(0.6f); // the glow fades out over half a second, then goes
    // Counts glows over all objects, so it has to be read before the next crate is marked and gets
    // its own.
    EXPECT_EQ(Verrin::Entities::Components::EntityComponentsRegistry<WildWeave::TelekinesisParticleEffect::TargetEntity>::GetEntities(true).Count(), 0);

    Body held = Hover(Prop("Small Green Crate", Ahead));
    Close(InputSource::RightHand, true);
    // One frame for the grab, as charging starts only with the hold.
    Frames(1);
    For(1.9f);
    // Held, the charge rises by a half per second: about 0.05 + 1.9 / 2 = 1.0. The tolerance
    // covers the few frames of draining and grabbing before it.
    EXPECT_NEAR(Charge(held.Entity), 1.0f, 0.03f);
    Close(InputSource::RightHand, false);
    For(5.0f);
    // Released, it drains by a tenth per second: 1.0 - 5 / 10 = 0.5, which leaves enough for the
    // hover to go on.
    EXPECT_NEAR(Charge(held.Entity), 0.5f, 0.03f);
    EXPECT_TRUE(held.Entity.Has<TelekinesisHoverComponent>());
}

TEST_F(TelekinesisGameTest, AReMarkTopsAnEmptyChargeUpToTheMarkedChargeOnly) {
    BootHeadset();
    Body box = Hover(Prop("Small Green Crate", Ahead));
    // The marked charge of 0.05 is a floor: 0.03 is lifted to it, while 0.5 is left alone, neither
    // lowered nor added to.
    for (const auto& [before, after] : {std::pair{0.03f, 0.05f}, std::pair{0.5f, 0.5f}}) {
        SCOPED_TRACE(before);
        box.Entity.Set(TelekinesisChargeComponent{before});
        // Raises the change of the hover component directly, as a second mark on a hovering object
        // would. No frame runs between setting the charge and reading it, so no drain blurs the
        // comparison.
        box.Entity.ComponentChangedEvent(TelekinesisHoverComponent{}).Invoke();
        EXPECT_NEAR(Charge(box.Entity), after, 1e-6f);
    }
}

TEST_F(TelekinesisGameTest, AnObjectMayKeepItsGravityOrHaveNoGlowAndNeverRunOut) {
    BootHeadset();
    Body heavy = Prop("Wooden Crate", {1.0f, 1.2f, 3.0f});
    heavy.Entity.Add(WildWeave::TelekinesisSettingsComponent{1.0f, false});
    Body dark = StandIn("Dark", {-1.0f, 1.2f, 3.0f}, 0, true, 0.2f, true, false);
    // Closed and empty before either hit, so the same fist marks both objects.
    Close(InputSource::RightHand, true);
    Frames(2);
    Hit(heavy.Entity);
    Hit(dark.Entity);
    Frames(1);
    ASSERT_TRUE(heavy.Entity.Has<TelekinesisHoverComponent>());
    // The second value of its settings is false, which keeps gravity on. The crate hovers as a
    // mark only and is not lifted.
    EXPECT_TRUE(heavy.RigidBody()->useGravity());
    ASSERT_TRUE(dark.Entity.Has<TelekinesisHoverComponent>());
    // Without a renderer there is no glow, and with it go the lift, the duration and the charge;
    // the hover mark itself is still set.
    EXPECT_TRUE(dark.RigidBody()->useGravity());
    EXPECT_FALSE(dark.Entity.Has<WildWeave::TelekinesisHoverManager::HoverDataComponent>());
    EXPECT_FALSE(dark.Entity.Has<WildWeave::TelekinesisHoverDurationComponent>());
    // Twice the 0.5 s in which a freshly marked object with a charge would have dropped, so still
    // hovering now means that nothing counts down.
    For(1.0f);
    EXPECT_TRUE(dark.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_FALSE(dark.Entity.Has<TelekinesisChargeComponent>());
}

TEST_F(TelekinesisGameTest, AnObjectThatEndsItsHoverOnReleaseStopsHoveringWhenLetGo) {
    BootHeadset();
    // The duration component is on the crate before the mark, so the hover uses the object's own
    // values and not the manager's defaults.
    Body box = Prop("Small Green Crate", Ahead);
    box.Entity.Add(WildWeave::TelekinesisHoverDurationComponent{5.0f, 2.0f, true, true});
    Close(InputSource::RightHand, true);
    Frames(2);
    Hit(box.Entity);
    // The hand has to open and close again: it was already a fist when the crate was marked, and
    // the hit named no hand to give it to.
    Close(InputSource::RightHand, false);
    Frames(2);
    Close(InputSource::RightHand, true);
    Frames(2);
    ASSERT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
    Close(InputSource::RightHand, false);
    Frames(2);
    // An object on the manager's defaults would hover on after this release until its charge ran
    // out.
    EXPECT_FALSE(box.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_TRUE(box.Entity.Has<WildWeave::TelekinesisHoverDurationComponent>()); // its own stays
}

TEST_F(TelekinesisGameTest, EachRendererOfAnObjectGetsAGlowOnIt) {
    BootHeadset();
    // No prop of the tower has more than one renderer.
    SceneObject* object = SceneObject::Create("Three Parts");
    // Kept inactive until the collider, the body and the three renderers are in place, so that it
    // comes up as a whole object with its entity.
    object->SetActive(false);
    object->transform().SetPosition(Ahead);
    object->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    object->AddComponent<Engine::RigidBody>();
    object->AddComponent<Engine::MeshRenderer>();
    for (const char* part : {"Lid", "Handle"})
        SceneObject::Create(part, &object->transform())->AddComponent<Engine::MeshRenderer>();
    object->AddComponent<Verrin::Entities::EntityBehavior>();
    object->SetActive(true);
    Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*object, entity));
    Close(InputSource::RightHand, true);
    Frames(2);
    Hit(entity);
    WildWeave::TelekinesisHoverManager::HoverDataComponent glows;
    ASSERT_TRUE(entity.TryGet(glows));
    // One on the object itself and one each on the lid and the handle. Read straight after the
    // hit, so the glows are made while the hit is handled and not in a later frame.
    ASSERT_EQ(glows.Effects.size(), 3u);
    for (Entity glow : glows.Effects) {
        WildWeave::TelekinesisParticleEffect::TargetEntity target;
        ASSERT_TRUE(glow.TryGet(target));
        // The glow names the marked entity, not the child part it sits on, so a glow on the lid
        // still follows the charge of the whole object.
        EXPECT_EQ(target.Entity, entity);
        Engine::SceneObject* glowObject = Verrin::Entities::Components::GetGameObject(glow);
        ASSERT_NE(glowObject, nullptr);
        EXPECT_EQ(glowObject->transform().parent(), &target.Renderer->transform()); // on its renderer
    }
}

TEST_F(TelekinesisGameTest, TheGlowTakesItsSizeAndColourFromTheCharge) {
    BootHeadset();
    Body box = Hover(Prop("Small Green Crate", Ahead));
    WildWeave::TelekinesisHoverManager::HoverDataComponent glows;
    ASSERT_TRUE(box.Entity.TryGet(glows));
    Engine::SceneObject* glowObject = Verrin::Entities::Components::GetGameObject(glows.Effects.at(0));
    ASSERT_NE(glowObject, nullptr);
    auto* system = glowObject->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(system->main().maxParticles, 20); // a renderer without a mesh has no size: the smallest count
    // Emitted before the charge changes, so the check covers particles already alive and not just
    // the size of new ones.
    system->Emit(5);
    box.Entity.Set(TelekinesisChargeComponent{0.5f});
    // Room for more than the five emitted, so a count of 5 is the number alive and not the limit
    // of the buffer.
    std::array<Engine::Particle, 8> particles{};
    ASSERT_EQ(system->GetParticles(std::span<Engine::Particle>(particles)), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(particles[static_cast<std::size_t>(i)].startSize, 0.55f);
}

// ---- Force grab ---------------------------------------------------------------------------------

TEST_F(TelekinesisGameTest, AQuickPullBackDrawsTheHeldObjectIntoTheHandWhichGrabsItOnTouch) {
    BootHeadset();
    Body box = Hover(Prop("Small Green Crate", Ahead));
    Close(InputSource::RightHand, true);
    Frames(2);
    ASSERT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());

    // Too slow, then too far off the line to the body: no pull.
    Swing(InputSource::RightHand, {0.0f, 0.0f, -0.5f});
    // At 0.5 m/s straight back the direction is right and only the speed is too low.
    Frames(1);
    EXPECT_FALSE(right.forceGrab->IsGrabbing());
    // About 2.3 m/s, faster than the pull that works below, but some 31° off the line back from
    // the body (1.2 across to 2.0 back), so the angle alone refuses it.
    Swing(InputSource::RightHand, {1.2f, 0.0f, -2.0f});
    Frames(1);
    EXPECT_FALSE(right.forceGrab->IsGrabbing());

    // Measured only now, because the two refused swings also push the held box.
    const float before = (box.Position() - RightRest).magnitude();
    Swing(InputSource::RightHand, {0.0f, 0.0f, -2.0f});
    Frames(1);
    ASSERT_TRUE(right.forceGrab->IsGrabbing());
    EXPECT_TRUE(right.entity.Has<WildWeave::IsTelekinesisForceGrabbing>());
    TelekinesisForceGrabbedComponent pulled;
    ASSERT_TRUE(box.Entity.TryGet(pulled));
    EXPECT_EQ(pulled.HandEntity, right.entity);
    // The first pull measures from the grab point itself.
    EXPECT_NEAR(right.forceGrab->StartDistance(), before, 0.1f);
    // The swing only starts the pull. With the hand at rest the box keeps coming, at least 0.3 m
    // in five frames.
    Swing(InputSource::RightHand, Vector3::zero());
    Frames(5);
    EXPECT_LT((box.Position() - RightRest).magnitude(), before - 0.3f);

    // The touch is raised by hand instead of waiting for the box to arrive. It comes from the
    // hand's entity, which is how the pull knows that its own hand was reached.
    box.Entity.Event(Verrin::Entities::Events::Interaction::EntityTouchStartedEvent{}).From(right.entity).Invoke();
    Frames(1);
    // The ordinary grab takes over from telekinesis, so the pull, the hold and the hover all have
    // to end with it; one left behind would go on moving an object that the hand now carries.
    EXPECT_TRUE(right.grabHandler->IsGrabbing());
    EXPECT_FALSE(right.forceGrab->IsGrabbing());
    EXPECT_FALSE(right.entity.Has<WildWeave::IsTelekinesisForceGrabbing>());
    EXPECT_FALSE(box.Entity.Has<TelekinesisForceGrabbedComponent>());
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(box.Entity.Has<TelekinesisHoverComponent>());
}

TEST_F(TelekinesisGameTest, APullEndsWithTheHoldAndTheHandStopsPulling) {
    BootHeadset();
    Body box = Hover(Prop("Small Green Crate", Ahead));
    Close(InputSource::RightHand, true);
    Frames(2);
    Swing(InputSource::RightHand, {0.0f, 0.0f, -2.0f});
    Frames(2);
    ASSERT_TRUE(right.forceGrab->IsGrabbing());
    // Held, the applier leaves it to the pull.
    EXPECT_TRUE(box.Entity.Has<TelekinesisForceGrabbedComponent>());
    // Stopping the swing does not end a pull, so what ends it here is the hand opening.
    Swing(InputSource::RightHand, Vector3::zero());
    Close(InputSource::RightHand, false);
    Frames(2);
    EXPECT_FALSE(right.forceGrab->IsGrabbing());
    // Both sides of the pull are cleared, the component on the object and the one on the hand.
    EXPECT_FALSE(box.Entity.Has<TelekinesisForceGrabbedComponent>());
    EXPECT_FALSE(right.entity.Has<WildWeave::IsTelekinesisForceGrabbing>());
}

TEST_F(TelekinesisGameTest, AnEnemyOrAnObjectWithoutAGrabbableIsNeverPulled) {
    BootHeadset();
    Body plain = Hover(StandIn("Plain", Ahead)); // no grabbable: every prop of the tower has one
    Body enemy = Prop("Blue Lantern", {-0.2f, 1.2f, 2.5f});
    enemy.Entity.Add(WildWeave::EnemyComponent{});
    Close(InputSource::RightHand, true);
    Frames(2);
    Hit(enemy.Entity);
    Close(InputSource::RightHand, false);
    Frames(2);
    Close(InputSource::RightHand, true);
    Frames(2);
    // Both have to be held, or the missing pull would say nothing about enemies and grabbables.
    ASSERT_TRUE(plain.Entity.Has<TelekinesisGrabbedComponent>());
    ASSERT_TRUE(enemy.Entity.Has<TelekinesisGrabbedComponent>());
    Swing(InputSource::RightHand, {0.0f, 0.0f, -2.0f});
    Frames(2);
    EXPECT_FALSE(right.forceGrab->IsGrabbing());
}

// ---- Fling --------------------------------------------------------------------------------------

// A held box thrown hard toward a target off to the right, on the target layer.
class TelekinesisFlingTest : public TelekinesisGameTest {
protected:
    // Until the box is let go, and a frame more for its steered flight.
    void Throw(const Body& box) {
        // Straight ahead with no sideways part, so any speed along x after the release comes from
        // the steering. Inside this class the function hides the inherited Throw that takes a hand
        // and a position. The loop gives up after 20 frames, so callers check that the box was
        // really let go.
        Swing(InputSource::RightHand, {0.0f, 0.0f, 10.0f});
        for (int i = 0; i < 20 && box.Entity.Has<TelekinesisGrabbedComponent>(); ++i) Frame();
        Frame();
    }
};

TEST_F(TelekinesisFlingTest, AFastHeldBoxIsReleasedAndSteeredAtTheNearestTarget) {
    Body box = HeldBox();
    Body target = StandIn("Target", {1.5f, 1.2f, 7.0f}, TargetLayer, false, 0.5f);
    // Kinematic, so the target stays where the aim expects it.
    target.RigidBody()->SetIsKinematic(true);
    Throw(box);
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(box.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_EQ(flings, 1);
    const Vector3 toTarget = (target.Position() - box.Position()).normalized();
    EXPECT_GT(Vector3::Dot(box.RigidBody()->velocity().normalized(), toTarget), 0.9f);
    // From where the box was held the target is only about 16° off the straight line (1.3 m
    // across, 4.5 m on), so the direction check alone would accept an unsteered flight; the
    // sideways speed shows the turn.
    EXPECT_GT(box.RigidBody()->velocity().x, 1.0f);
}

TEST_F(TelekinesisFlingTest, AnObstacleBetweenOrADeadTargetLeavesTheFlightAlone) {
    Body box = HeldBox();
    Body target = StandIn("Target", {1.5f, 1.2f, 7.0f}, TargetLayer, false, 0.5f);
    target.RigidBody()->SetIsKinematic(true);
    // The line from the held box to the target crosses z = 4.5 at about x = 0.78, near the middle
    // of this one-metre wall.
    Body wall = StandIn("Wall", {0.8f, 1.2f, 4.5f}, ObstacleLayer, false, 1.0f);
    wall.RigidBody()->SetIsKinematic(true);
    wall.Object->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true); // blocks the aim, not the box
    Throw(box);
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_NEAR(box.RigidBody()->velocity().x, 0.0f, 0.2f);

    Body second = Hover(Prop("Red Ball", Ahead));
    // The wall goes before the second throw, so the target's zero health is the only reason left
    // not to steer.
    Engine::Object::DestroyImmediate(wall.Object);
    target.Entity.Add(WildWeave::HealthComponent{0.0f});
    // The reported speed of the last throw stays on the controller until it is replaced. Left at
    // 10 m/s, it would fling the ball as soon as the hand closed on it.
    Swing(InputSource::RightHand, Vector3::zero());
    Close(InputSource::RightHand, false);
    Frames(2);
    Close(InputSource::RightHand, true);
    Frames(2);
    ASSERT_TRUE(second.Entity.Has<TelekinesisGrabbedComponent>());
    Throw(second);
    EXPECT_FALSE(second.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_NEAR(second.RigidBody()->velocity().x, 0.0f, 0.2f);
}

TEST_F(TelekinesisFlingTest, TwoBoxesFlungInOneStepMakeOneSound) {
    BootHeadset();
    // 10 cm to either side of the hand's line, so one closing of the hand takes both.
    Body a = Hover(Prop("Red Ball", {0.1f, 1.2f, 2.5f}));
    Body b = Hover(Prop("Blue Ball", {0.3f, 1.2f, 2.6f}));
    Close(InputSource::RightHand, true);
    Frames(2);
    ASSERT_TRUE(a.Entity.Has<TelekinesisGrabbedComponent>());
    ASSERT_TRUE(b.Entity.Has<TelekinesisGrabbedComponent>());
    // Waits for the first ball only; the second has to leave in the same frames for the checks
    // below to hold.
    Throw(a);
    EXPECT_FALSE(a.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(b.Entity.Has<TelekinesisGrabbedComponent>());
    // The count is for the whole throw: two balls released, one sound spawned.
    EXPECT_EQ(flings, 1);
}

} // namespace
} // namespace TelekinesisTest
