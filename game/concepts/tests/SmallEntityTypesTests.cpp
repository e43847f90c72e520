// The small events and components that other folders raise, add and read: each one built from its
// fields in their listed order reaches a listener (events) or reads back from its entity (components)
// with every field intact; and a physical collision converts to the data of a simulated one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/concepts/components/CappedWordComponent.h"
#include "game/concepts/events/EntityPokedEvent.h"
#include "game/concepts/events/EntitySimulatedCollisionEvent.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/concepts/components/IsBeingWornComponent.h"
#include "game/concepts/components/MagnetizeMultiplierComponent.h"
#include "game/concepts/events/MuteBonewickForTouchTutorialEvent.h"
#include "game/concepts/events/OpenApplicationUrlEvent.h"
#include "game/concepts/events/PauseToggleEvent.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/voice/SummonedObjectComponent.h"
#include "packages/voice/SummoningClampedEvent.h"

namespace SmallEntityTypesTests {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace WildWeave;

namespace {

// The physics scene serves the collision test, which takes Box, Node and Steps from this fixture;
// the event and component tests just need entities.
class SmallEntityTypesTest : public PhysicsTest::PhysicsFixture {};

// Invoked on a target, the event reaches a listener once, on that target, equal field by field.
template <class TEvent, class Same>
void ExpectDelivered(const TEvent& event, Same same) {
    // All events share this helper, so a failure inside it would not tell which one broke; the
    // trace adds the type's name to the message.
    SCOPED_TRACE(typeid(TEvent).name());
    // Has to exist before Invoke, since it can record only what is raised while it is listening.
    Testing::EntityEventRecorder<TEvent> recorder;
    const Entity target = Entity::CreateEmpty();
    EntityEvents::Invoke(event, target, Entity::Null);
    const auto heard = recorder.On(target);
    // Fatal, because the next line reads element 0. It leaves just this helper, so the calling
    // test goes on with its next event.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(same(heard[0], event));
}

// Set on an entity, the component reads back equal field by field; a marker is simply present.
template <class TComponent, class Same>
void ExpectKept(const TComponent& component, Same same) {
    SCOPED_TRACE(typeid(TComponent).name());
    const Entity owner = Entity::CreateEmpty();
    owner.Set(component);
    // Stops the helper before Get is called for a component that was not stored.
    ASSERT_TRUE(owner.Has<TComponent>());
    // The caller supplies the comparison, so a component type needs no equality operator of its
    // own.
    EXPECT_TRUE(same(owner.Get<TComponent>(), component));
}

// A marker has no fields to compare, so its comparison accepts everything and the test rests on
// the Has check.
template <class TMarker>
void ExpectMarker() {
    ExpectKept(TMarker{}, [](const TMarker&, const TMarker&) { return true; });
}

// An inert reservation that gives the component test a real object to point at. It reports itself
// active even after Dispose and drops cancel handlers, so it does not suit a test of reservation
// behaviour.
struct HeldReservation final : FeatureReservation {
    bool IsActive() const override { return true; }
    void AddCancelledEvent(const CancelledHandler&) override {}
    void RemoveCancelledEvent(const CancelledHandler&) override {}
    void Dispose() override {}
};

} // namespace

TEST_F(SmallEntityTypesTest, EveryEventCarriesItsFieldsToItsListeners) {
    using Verrin::WildWeave::User::CameraShakeEffectSettings;
    using Verrin::WildWeave::User::CameraShakeEvent;
    const Engine::Vector3 here{1.0f, 2.0f, 3.0f};
    const Engine::Vector3 fast{0.0f, -4.0f, 0.5f};

    // The curve is compared by its value at a single sample, 0.25, and not as an object; the other
    // two settings are compared directly.
    ExpectDelivered(CameraShakeEvent(CameraShakeEffectSettings(0.75f, Engine::AnimationCurve::Linear(0, 1, 1, 0), 0.5f)),
                    [](const CameraShakeEvent& a, const CameraShakeEvent& b) {
                        const auto &x = a.CameraShakeEffectSettings, &y = b.CameraShakeEffectSettings;
                        return x.Duration == y.Duration && x.IntensityMultiplier == y.IntensityMultiplier &&
                               x.IntensityCurve.Evaluate(0.25f) == y.IntensityCurve.Evaluate(0.25f);
                    });
    ExpectDelivered(EntityPokedEvent(here), [](auto& a, auto& b) { return a.ContactPoint == b.ContactPoint; });
    ExpectDelivered(EntitySimulatedCollisionEvent(CollisionData(here, fast)), [](auto& a, auto& b) {
        return a.Collision.ContactPoint == b.Collision.ContactPoint && a.Collision.RelativeVelocity == b.Collision.RelativeVelocity;
    });
    ExpectDelivered(ExplosionCameraShakeEvent(here, 2.5f), [](auto& a, auto& b) {
        return a.ExplosionOrigin == b.ExplosionOrigin && a.ExplosionMultiplier == b.ExplosionMultiplier;
    });
    ExpectDelivered(ExplosionEvent(here, 6.0f, 40.0f), [](auto& a, auto& b) {
        return a.ExplosionOrigin == b.ExplosionOrigin && a.ExplosionRadius == b.ExplosionRadius && a.ExplosionForce == b.ExplosionForce;
    });
    ExpectDelivered(MuteBonewickForTouchTutorialEvent(true), [](auto& a, auto& b) { return a.WantToMuteBonewick == b.WantToMuteBonewick; });
    ExpectDelivered(OpenApplicationUrlEvent(std::string("https://example.org/privacy")), [](auto& a, auto& b) { return a.Url == b.Url; });
    ExpectDelivered(PauseToggleEvent(true), [](auto& a, auto& b) { return a.IsPaused == b.IsPaused; });
    ExpectDelivered(ScaleEntityEvent(0.25f), [](auto& a, auto& b) { return a.NewScale == b.NewScale; });
    ExpectDelivered(SetUserInputEvent(false), [](auto& a, auto& b) { return a.InputEnabled == b.InputEnabled; });
    ExpectDelivered(Verrin::Voice::SummoningClampedEvent(7), [](auto& a, auto& b) { return a.AmountToBeSummoned == b.AmountToBeSummoned; });
}

TEST_F(SmallEntityTypesTest, EveryComponentKeepsItsFieldsOnItsEntity) {
    const auto reservation = std::make_shared<HeldReservation>();
    const Entity wearer = Entity::CreateEmpty();

    // Exact float comparison is right here and below: values are copied and never computed with,
    // so even 0.3f, which binary cannot hold exactly, comes back with the same bits.
    ExpectKept(AudioSpatialBlendComponent(0.3f), [](auto& a, auto& b) { return a.SpatialBlend == b.SpatialBlend; });
    // Two null pointers would also compare equal, so the extra check makes sure the reservation
    // really arrived. The conversion to the base pointer shares ownership with `reservation`.
    ExpectKept(AudioWithFeatureReservationComponent(std::shared_ptr<FeatureReservation>(reservation)),
               [](auto& a, auto& b) { return a.Reservation == b.Reservation && a.Reservation != nullptr; });
    ExpectKept(CappedWordComponent(20), [](auto& a, auto& b) { return a.NumberCappedTo == b.NumberCappedTo; });
    ExpectKept(ChargingSpellComponent(WildWeavePower::Lightning, 0.6f),
               [](auto& a, auto& b) { return a.ActiveWWSpell == b.ActiveWWSpell && a.Charge == b.Charge; });
    // Compares with the captured wearer instead of the second argument, so the component must name
    // that very entity. The entity carrying the component is a different one, created inside
    // ExpectKept.
    ExpectKept(IsBeingWornComponent(wearer), [&](auto& a, auto&) { return a.Wearer == wearer; });
    ExpectKept(Verrin::Voice::SummonedObjectComponent(12.5f, true),
               [](auto& a, auto& b) { return a.TimeWhenSpawned == b.TimeWhenSpawned && a.WasFree == b.WasFree; });
    ExpectKept(MagnetizeMultiplierComponent(0.5f, 3.0f), [](auto& a, auto& b) {
        return a.StrengthMultiplierPull == b.StrengthMultiplierPull && a.StrengthMultiplierPush == b.StrengthMultiplierPush;
    });
    ExpectMarker<IsBeingInteractedWithComponent>();
    ExpectMarker<IsBeingUsedComponent>();
    ExpectMarker<IsHiddenComponent>();
    ExpectMarker<MagicBlockerComponent>();

    // Absent factors of the magnetize spell are 1, not 0, so an object without them is pulled as usual.
    EXPECT_EQ(MagnetizeMultiplierComponent{}.StrengthMultiplierPull, 1.0f);
    EXPECT_EQ(MagnetizeMultiplierComponent{}.StrengthMultiplierPush, 1.0f);
}

// A ball dropped on a floor: the converted collision is where the first contact touched and how fast
// the ball came in; the exit report, which has no contact points, falls back to the object it left.
TEST_F(SmallEntityTypesTest, APhysicalCollisionConvertsToItsFirstContactAndRelativeVelocity) {
    // Centred at y -0.5 and 1 high, the floor has its top at y 0. The ball starts with its centre
    // at 2 and radius 0.5, so it falls 1.5 before touching.
    Box("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    Engine::SceneObject* ball = Node("Ball", {0.0f, 2.0f, 0.0f});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<Engine::RigidBody>();
    auto* log = ball->AddComponent<PhysicsTest::ContactLog>();

    // Steps one at a time and stops at the first report, so the front entry is the landing. The
    // cap of 200 turns a ball that never lands into a failed assertion instead of an endless loop.
    for (int i = 0; i < 200 && log->collisions.empty(); ++i) Steps(1);
    ASSERT_FALSE(log->collisions.empty()) << "the ball never reached the floor";
    const Engine::Collision enter = log->collisions.front();
    // The comparison with GetContact(0) below needs at least one contact point.
    ASSERT_GT(enter.contactCount(), 0);

    const CollisionData data = CollisionData::ToCollisionData(enter);
    EXPECT_EQ(data.ContactPoint, enter.GetContact(0).point);
    EXPECT_EQ(data.RelativeVelocity, enter.relativeVelocity());
    // The tolerance leaves room for the small gap or overlap that a simulation in discrete steps
    // has at the moment of contact.
    EXPECT_NEAR(data.ContactPoint.y, 0.0f, 0.1f) << "on the floor's top";
    // The sign shows whose motion is meant: the ball moves down, so y is negative. With a gravity
    // of 9.81, a fall of 1.5 gives about -5.4, well past the limit.
    EXPECT_LT(data.RelativeVelocity.y, -1.0f) << "falling onto it";

    // Lift the ball away: the exit report has no points.
    log->collisions.clear();
    // A kinematic body is not moved by gravity, so the ball stays where the next line puts it, its
    // underside at 4.5, and cannot drop back onto the floor during the steps that follow.
    body->SetIsKinematic(true);
    ball->transform().SetPosition({0.0f, 5.0f, 0.0f});
    // Moving the transform reports nothing by itself; the simulation has to step before it notices
    // that the contact has ended.
    for (int i = 0; i < 5; ++i) Steps(1);
    Engine::Collision exit;
    bool exited = false;
    // The log keeps its reports in one list without a kind, so the exit is recognised by having no
    // contact points. If several match, the last one is kept.
    for (const Engine::Collision& c : log->collisions)
        if (c.contactCount() == 0) exit = c, exited = true;
    ASSERT_TRUE(exited) << "no exit report";
    const CollisionData left = CollisionData::ToCollisionData(exit);
    // The fallback is the position of an object, not a point on its surface: for this floor that
    // is its centre at y -0.5, not its top at 0.
    EXPECT_EQ(left.ContactPoint, exit.transform()->position());
    EXPECT_EQ(left.RelativeVelocity, exit.relativeVelocity());
}

} // namespace SmallEntityTypesTests
