// Pins, the default push, drag, interpolation, magnetized objects, manual velocity and the held marks,
// on real rigid and articulated bodies in a stepped frame loop.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/concepts/physics-effects/DefaultPhysicallyPinnedImplementation.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/concepts/physics-effects/DerivedInteractionComponents.h"
#include "game/concepts/physics-effects/DragEffectHandler.h"
#include "game/concepts/physics-effects/EntityRigidbodyInterpolation.h"
#include "game/concepts/physics-effects/IsBeingMagnetizedManager.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/concepts/physics-effects/ManualVelocity.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/damage/UserCollisionDamage.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "packages/entities/Entities.h"

namespace PhysicsEffectsTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::IsAttachedComponent;
using Verrin::Entities::Components::KinematicComponent;
using Verrin::Entities::Components::VelocityComponent;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using namespace WildWeave;
using namespace PhysicsEffectsTest;

namespace {

class PhysicsEffectsTest : public PhysicsEffectsWorld {};

// BodyKind::None is left out because the loops over this array call Body() on what they make.
constexpr BodyKind BothKinds[] = {BodyKind::Rigid, BodyKind::Articulated};

// Runs four rounds: each kind of body, with and without a source point. The impulse of 2 points
// along x. Applied 0.1 above the centre it has the turning moment (0, 0.1, 0) × (2, 0, 0) = (0, 0,
// -0.2); with no source it must leave no spin.
TEST_F(PhysicsEffectsTest, APushMovesRigidAndArticulatedBodiesAndTurnsThemWhenOffCentre) {
    Implementation<DefaultPushedEventImplementation>();
    for (BodyKind kind : BothKinds) {
        for (bool offCentre : {false, true}) {
            SCOPED_TRACE(std::string(ToString(kind)) + (offCentre ? ", off centre" : ", at the centre"));
            const Thing thing = MakeThing("Crate", {offCentre ? 3.0f : 0.0f, 0, 0}, kind);
            const std::optional<Vector3> source =
                offCentre ? std::optional<Vector3>(thing.Position() + Vector3(0, 0.1f, 0)) : std::nullopt;
            const bool consumed =
                Verrin::Entities::Events::EntityEvents::Invoke(EntityPushedEvent{{2, 0, 0}, Engine::ForceMode::Impulse, source},
                                                               thing.Entity, Entity::Null);
            EXPECT_TRUE(consumed);
            // One step lets the physics turn the impulse into velocity before it is read.
            Steps(1);
            EXPECT_GT(thing.Body().velocity().x, 0.5f);
            if (offCentre)
                EXPECT_GT(thing.Body().angularVelocity().magnitude(), 0.1f) << "an off-centre push turns it";
            else
                EXPECT_NEAR(thing.Body().angularVelocity().magnitude(), 0.0f, 1e-4f);
            // The next kind is built at the same coordinates, so the finished thing is switched
            // off first to keep two active bodies from overlapping there.
            thing.Object->SetActive(false);
        }
    }
}

TEST_F(PhysicsEffectsTest, APushOnAnEntityWithoutABodyIsLeftToOthers) {
    Implementation<DefaultPushedEventImplementation>();
    const Thing thing = MakeThing("Ghost", {}, BodyKind::None);
    EXPECT_FALSE(Verrin::Entities::Events::EntityEvents::Invoke(
        EntityPushedEvent{{1, 0, 0}, Engine::ForceMode::Impulse, std::nullopt}, thing.Entity, Entity::Null));
}

// A held object that gets pinned is dropped and frozen, moves again while grabbed, freezes on release,
// and is free once unpinned; for both kinds of body.
TEST_F(PhysicsEffectsTest, APinnedObjectIsDroppedFrozenAndMovableOnlyWhileHeld) {
    // The implementation has to be in place before the component is added, because it acts on
    // components being added and removed.
    Implementation<DefaultPhysicallyPinnedImplementation>();
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing thing = MakeThing("Lantern", {}, kind);
        const Entity hand = Entity::CreateEmpty();
        thing.Entity.Add(IsGrabbedComponent(hand));

        // The results of the pin are checked with no step in between: dropping, freezing and
        // attaching must all be done when Add returns.
        thing.Entity.Add(PhysicallyPinnedComponent{});
        EXPECT_FALSE(thing.Entity.Has<IsGrabbedComponent>()) << "dropped";
        EXPECT_TRUE(thing.Entity.Has<KinematicComponent>());
        EXPECT_TRUE(thing.Entity.Has<IsAttachedComponent>());
        EXPECT_TRUE(thing.Body().isKinematic());

        // Grabbing while pinned lifts the kinematic state but leaves the attachment, which lasts
        // as long as the pin.
        thing.Entity.Add(IsGrabbedComponent(hand));
        EXPECT_FALSE(thing.Body().isKinematic()) << "movable while held";
        EXPECT_TRUE(thing.Entity.Has<IsAttachedComponent>());
        thing.Entity.Remove<IsGrabbedComponent>();
        EXPECT_TRUE(thing.Body().isKinematic()) << "frozen again on release";

        thing.Entity.Remove<PhysicallyPinnedComponent>();
        EXPECT_FALSE(thing.Body().isKinematic());
        EXPECT_FALSE(thing.Entity.Has<IsAttachedComponent>());
        // Repeats the grab and release after the unpin: a handler still listening for grabs would
        // freeze the body on release.
        thing.Entity.Add(IsGrabbedComponent(hand));
        thing.Entity.Remove<IsGrabbedComponent>();
        EXPECT_FALSE(thing.Body().isKinematic()) << "no grab listener is left after unpinning";
        thing.Object->SetActive(false);
    }
}

// A pinned child pins its root; another owner's kinematic request survives the unpin.
TEST_F(PhysicsEffectsTest, PinningAPartFreezesItsRootAndKeepsOtherRequests) {
    Implementation<DefaultPhysicallyPinnedImplementation>();
    const Thing root = MakeThing("Cart", {});
    // The wheel has no body of its own, so the freeze has to show on the cart's body.
    const Thing wheel = MakeThing("Wheel", {0.5f, 0, 0}, BodyKind::None, root.Object);
    wheel.Entity.MakeChildOf(root.Entity);
    // Its address serves as the owner key of the request below; the value plays no part.
    const char other = 0;
    root.Entity.WantToAdd<KinematicComponent>(&other);
    wheel.Entity.Add(PhysicallyPinnedComponent{});
    EXPECT_TRUE(root.Entity.Has<IsAttachedComponent>());
    wheel.Entity.Remove<PhysicallyPinnedComponent>();
    // Two owners asked for KinematicComponent, the pin and this case. The unpin withdraws one
    // request, so the component stays, while IsAttachedComponent was requested here by the pin
    // alone and goes.
    EXPECT_TRUE(root.Body().isKinematic()) << "the other request holds";
    EXPECT_FALSE(root.Entity.Has<IsAttachedComponent>());
}

// The unpin effect is not left behind: each pin and unpin effect goes after 5 s of real time, also
// when the implementation has gone meanwhile.
TEST_F(PhysicsEffectsTest, PinAndUnpinEffectsAreGoneAfterFiveSeconds) {
    auto* pins = Implementation<DefaultPhysicallyPinnedImplementation>();
    pins->SetPinOn(nullptr, EffectTemplate("Pin On"));
    pins->SetPinOff(nullptr, EffectTemplate("Pin Off"));
    const Thing thing = MakeThing("Lantern", {});
    // Pin, unpin, pin makes two pin-on effects and one pin-off effect, the 3 counted below.
    thing.Entity.Add(PhysicallyPinnedComponent{});
    thing.Entity.Remove<PhysicallyPinnedComponent>();
    thing.Entity.Add(PhysicallyPinnedComponent{});
    Steps(1);
    EXPECT_EQ(LiveEffects(), 3);
    // Destroying the implementation while its effects are still alive shows that their clean-up
    // does not depend on it.
    Engine::Object::DestroyImmediate(&pins->sceneObject());
    thing.Entity.Remove<PhysicallyPinnedComponent>(); // heard by nobody: no effect
    // The division is cut to whole steps, and two more are added to get past the five-second mark.
    // At a fixed step of 0.02 s that is 250 + 2 = 252 steps.
    Steps(static_cast<int>(5.0f / Engine::Time::fixedDeltaTime()) + 2);
    EXPECT_EQ(LiveEffects(), 0);
}

// Each kind runs twice, once with the handler's own record of the earlier drag and once with that
// record taken away, to cover both ways of restoring.
TEST_F(PhysicsEffectsTest, DragIsAppliedAndRestoredOnBothKindsOfBody) {
    Implementation<DragEffectHandler>();
    for (BodyKind kind : BothKinds) {
        for (bool recorded : {true, false}) {
            SCOPED_TRACE(std::string(ToString(kind)) + (recorded ? "" : ", nothing recorded"));
            const Thing thing = MakeThing("Leaf", {}, kind);
            // These starting values differ from the effect's 4 and 2 and from the fallback 0 and
            // 0.05, so each check can tell which source was used.
            thing.Body().SetDrag(0.3f);
            thing.Body().SetAngularDrag(0.7f);
            thing.Entity.Add(DragEffectComponent(4.0f, 2.0f));
            EXPECT_FLOAT_EQ(thing.Body().drag(), 4.0f);
            EXPECT_FLOAT_EQ(thing.Body().angularDrag(), 2.0f);
            if (!recorded) thing.Entity.Remove<DragEffectHandler::PreviousDragComponent>();
            thing.Entity.Remove<DragEffectComponent>();
            // With a record, 0.3 and 0.7 return; without one, the handler falls back to 0 and
            // 0.05.
            EXPECT_FLOAT_EQ(thing.Body().drag(), recorded ? 0.3f : 0.0f);
            EXPECT_FLOAT_EQ(thing.Body().angularDrag(), recorded ? 0.7f : 0.05f);
            EXPECT_FALSE(thing.Entity.Has<DragEffectHandler::PreviousDragComponent>());
            thing.Object->SetActive(false);
        }
    }
}

// Interpolate is among the starting modes too: there the mark changes nothing visible, yet its
// removal must still leave Interpolate and not some fixed default.
TEST_F(PhysicsEffectsTest, InterpolationIsSetWhileMarkedAndTheEarlierModeComesBack) {
    Implementation<EntityRigidbodyInterpolation>();
    using Mode = Engine::RigidbodyInterpolation;
    for (Mode before : {Mode::None, Mode::Extrapolate, Mode::Interpolate}) {
        SCOPED_TRACE(static_cast<int>(before));
        const Thing thing = MakeThing("Cup", {});
        thing.Body().rigidbody()->SetInterpolation(before);
        thing.Entity.Add(PhysicsInterpolatedComponent{});
        EXPECT_EQ(thing.Body().rigidbody()->interpolation(), Mode::Interpolate);
        thing.Entity.Remove<PhysicsInterpolatedComponent>();
        EXPECT_EQ(thing.Body().rigidbody()->interpolation(), before);
        EXPECT_FALSE(thing.Entity.Has<EntityRigidbodyInterpolation::PrevInterpolation>());
        thing.Object->SetActive(false);
    }
    const Thing link = MakeThing("Link", {}, BodyKind::Articulated);
    link.Entity.Add(PhysicsInterpolatedComponent{});
    EXPECT_FALSE(link.Entity.Has<EntityRigidbodyInterpolation::PrevInterpolation>()) << "articulated bodies are left alone";
}

// Held by hand or by telekinesis, an object is used and interpolated; its own extrapolation returns.
TEST_F(PhysicsEffectsTest, AHeldObjectIsUsedAndInterpolatedWhileHeld) {
    // Called twice so that a double registration would show: a mark added twice but removed once
    // could outlast the release below.
    DerivedInteractionComponents::OnInitialize();
    DerivedInteractionComponents::OnInitialize();
    Implementation<EntityRigidbodyInterpolation>();
    for (bool telekinesis : {false, true}) {
        SCOPED_TRACE(telekinesis ? "telekinesis" : "hand");
        const Thing thing = MakeThing("Cup", {});
        // Extrapolate differs from the Interpolate expected during the hold, so the last check
        // fails if the earlier mode is not restored.
        thing.Body().rigidbody()->SetInterpolation(Engine::RigidbodyInterpolation::Extrapolate);
        if (telekinesis)
            thing.Entity.Add(TelekinesisGrabbedComponent{});
        else
            thing.Entity.Add(IsGrabbedComponent(Entity::CreateEmpty()));
        // The whole chain, from the grab to both marks and on to the body's interpolation, runs
        // within Add, so no step comes before the checks.
        EXPECT_TRUE(thing.Entity.Has<IsBeingInteractedWithComponent>());
        EXPECT_TRUE(thing.Entity.Has<IsBeingUsedComponent>());
        EXPECT_EQ(thing.Body().rigidbody()->interpolation(), Engine::RigidbodyInterpolation::Interpolate);
        if (telekinesis)
            thing.Entity.Remove<TelekinesisGrabbedComponent>();
        else
            thing.Entity.Remove<IsGrabbedComponent>();
        EXPECT_FALSE(thing.Entity.Has<IsBeingInteractedWithComponent>());
        EXPECT_FALSE(thing.Entity.Has<IsBeingUsedComponent>());
        EXPECT_FALSE(thing.Entity.Has<PhysicsInterpolatedComponent>()) << "registered once though initialised twice";
        EXPECT_EQ(thing.Body().rigidbody()->interpolation(), Engine::RigidbodyInterpolation::Extrapolate);
        thing.Object->SetActive(false);
    }
}

TEST_F(PhysicsEffectsTest, AnObjectMovedWithoutPhysicsReportsItsVelocity) {
    // The step is set to 0.02 s to make the expected speed a known number: 1 unit per step is 1 /
    // 0.02 = 50 units per second.
    Engine::Time::SetFixedDeltaTime(0.02f);
    const Thing thing = MakeThing("Platform", {}, BodyKind::None);
    auto* manual = thing.Object->AddComponent<ManualVelocity>();
    // A first step at rest gives ManualVelocity a position to measure the later moves from.
    Steps(1);
    for (int i = 0; i < 5; ++i) {
        thing.Object->transform().SetPosition(thing.Position() + Vector3(1, 0, 0));
        Steps(1);
    }
    Vector3 velocity;
    ASSERT_TRUE(thing.Entity.TryGetVelocity(velocity));
    EXPECT_NEAR(velocity.x, 50.0f, 1e-3f);
    EXPECT_NEAR(manual->Velocity().x, 50.0f, 1e-3f);
    // After disabling, TryGetVelocity still has to succeed, but its value must no longer be the 50
    // supplied by ManualVelocity.
    manual->SetEnabled(false);
    ASSERT_TRUE(thing.Entity.TryGetVelocity(velocity));
    EXPECT_NE(velocity.x, 50.0f) << "no override once disabled";
}

TEST_F(PhysicsEffectsTest, AMagnetizedObjectDoesNoCollisionDamageToTheUser) {
    Implementation<IsBeingMagnetizedManager>();
    const Thing thing = MakeThing("Anvil", {});
    auto* own = thing.Object->AddComponent<Verrin::WildWeave::Damage::UserCollisionDamage>();
    Engine::SceneObject* child = Engine::SceneObject::Create("Spike", &thing.Object->transform());
    // The child is inactive, so the manager must reach inactive objects below the entity as well
    // as the object itself.
    child->SetActive(false);
    auto* inChild = child->AddComponent<Verrin::WildWeave::Damage::UserCollisionDamage>();
    thing.Entity.Add(IsBeingMagnetizedComponent{});
    // The flag must be set on both components while the mark is there and cleared on both when it
    // goes, again without a step.
    EXPECT_TRUE(own->DONotRunCode());
    EXPECT_TRUE(inChild->DONotRunCode());
    thing.Entity.Remove<IsBeingMagnetizedComponent>();
    EXPECT_FALSE(own->DONotRunCode());
    EXPECT_FALSE(inChild->DONotRunCode());
}

} // namespace

} // namespace PhysicsEffectsTests
