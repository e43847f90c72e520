// The neutron orb of the held magic template on the booted headset: the shipped forming and explosion
// gestures made with the controllers, the charge between the hands, the throw, the thrown orb's pull and
// burst and the burst in place, with the shipped orb templates, on real physics and entity queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/data/FieldTable.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrbEffect.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/scene/user/UserColliders.h"

namespace NeutronOrbGameTests {

using SpellTest::Vector3;
using Verrin::Common::RayData;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::MagicThrowType;
using WildWeave::WildWeaveNeutronOrbEffect;
using WildWeave::WildWeavePower;

namespace {

// The fixture drives the orb through the controllers and reads the result back from `orb`,
// `behavior`, `casts` and `probes`. The order of calls matters: the hands are placed and a few
// frames run before particles are held, because the ball's position is read once, at the moment of
// holding.
class NeutronOrbGameTest : public SpellTest::ChargedSpellBoot {
protected:
    // The user's own layer among the game's entity layers.
    static constexpr int UserLayer = 12;
    Vector3 Ball() const { return orb->transform().Find("Ball")->position(); }
    // Particles at the ball: more than the settings' 50 form it.
    void HoldAtBall(int count) {
        HoldParticlesAt(Ball(), count);
        Frames(3);
    }
    // Charges with the forming gesture until the charge reaches at least `charge`.
    void ChargeTo(float charge) {
        // The loop ends on the first frame at or above the wanted charge, so the result may
        // overshoot by one frame's growth. The cap of 200 frames turns a charge that never builds
        // into a failure instead of a hang.
        for (int i = 0; i < 200 && orb->Charge() < charge; ++i) Frame();
        ASSERT_GE(orb->Charge(), charge);
    }
    static void PlaceHands(float halfDistance) { OrbPose(halfDistance); }
    // The ring of voice the game gives the player stays with the left hand, and a closing left fist
    // takes it: a hand that holds something is no empty fist. Put away for the fists' cases.
    static void PutAwayTheRing() {
        Engine::SceneObject* ring = Engine::SceneObject::Find("Ring Of Voice");
        ASSERT_NE(ring, nullptr);
        ring->SetActive(false);
    }
    static std::vector<WildWeaveNeutronOrbEffect*> Orbs() { return All<WildWeaveNeutronOrbEffect>(); }

    // A stored field of a component, as its template set it.
    template <class Value, class T>
    static Value Field(const T& component, const char* name) {
        // The cast must name the exact type the field table stores, or std::any_cast throws; that
        // is why OrbLook asks for a Handle and not for a raw pointer. The name must exist in T's
        // table, since the found field is dereferenced unchecked.
        return std::any_cast<Value>(Engine::FieldTables::Find<T>()->FindField(name)->get(&component));
    }
    WildWeave::WildWeaveSettings* OrbLook() const {
        return Field<Engine::Handle<WildWeave::WildWeaveSettings>>(*orb, "_WWSetting").Get();
    }
};

// Charge grows by about one a second and drains twice as fast, and the waits are chosen around the
// 0.75 at which the orb becomes active: 0.68 s stays below it, 0.78 s is above it and 1.02 s is
// full.
TEST_F(NeutronOrbGameTest, FormsBetweenTheHandsOnlyAboveFiftyParticlesAndDrainsWhenTheHandsPart) {
    BootSpells();
    PlaceHands(0.15f);
    Frames(3);
    HoldAtBall(50);
    For(0.5f);
    EXPECT_EQ(orb->Charge(), 0.0f) << "exactly 50 particles: the gesture is not judged";

    // Without this the 51 particles would join the 50 already held, and the case would no longer
    // test the first count above the limit.
    behavior->ClearSimulatedParticles();
    HoldAtBall(51);
    // Waits for the first trace of charge, so that the times below run from the start of charging
    // and not from the placing of the particles.
    for (int i = 0; i < 10 && orb->Charge() == 0.0f; ++i) Frame();
    ASSERT_GT(orb->Charge(), 0.0f);
    For(0.68f);
    EXPECT_FALSE(orb->IsActive()) << "not yet at 0.75";
    EXPECT_TRUE(behavior->CanEatParticles());
    For(0.1f);
    EXPECT_TRUE(orb->IsActive());
    EXPECT_EQ(behavior->GetSettings(), OrbLook()) << "the held magic wears the orb's look";
    EXPECT_FALSE(behavior->CanEatParticles());
    EXPECT_TRUE(orb->transform().Find("Ball")->sceneObject().activeSelf()) << "the ball shows between the hands";
    For(0.24f);
    EXPECT_EQ(orb->Charge(), 1.0f) << "full after a second";

    // The hands go a metre apart, which ends the forming gesture. From 1.0 the charge is near 0.6
    // after 0.2 s, and 0.52 s is just past the half second it needs to empty.
    PlaceHands(0.5f);
    For(0.2f);
    EXPECT_FALSE(orb->IsActive()) << "below 0.75 a quarter of the way down";
    EXPECT_EQ(behavior->GetSettings(), behavior->GetDefaultCastSettings());
    EXPECT_TRUE(behavior->CanEatParticles());
    For(0.32f);
    EXPECT_EQ(orb->Charge(), 0.0f) << "empty in half a second";
}

TEST_F(NeutronOrbGameTest, AThrownOrbFliesPullsInAndBurstsOnWhatIsInRange) {
    BootSpells();
    PlaceHands(0.15f);
    Frames(3);
    HoldAtBall(60);
    ChargeTo(1.0f);
    // Forgets whatever was cast while the orb formed, so the counts below belong to the swing and
    // release.
    casts.clear();

    SwingAndRelease(InputSource::RightHand, {0.15f, 1.2f, 0.3f}, {0.0f, 0.0f, 2.5f});
    ASSERT_EQ(Orbs().size(), 1u);
    // The closing fist among the held particles may gather first, as in play.
    EXPECT_EQ(Count(WildWeavePower::NeutronOrb), 1);
    // One orb plus however many gathers were heard: a cast of another power breaks the sum.
    EXPECT_EQ(casts.size(), 1u + static_cast<std::size_t>(Count(WildWeavePower::Gather)));
    EXPECT_TRUE(probes.empty()) << "the orb took the throw";
    EXPECT_LT(orb->Charge(), 0.05f) << "emptied by the throw";
    EXPECT_EQ(behavior->GetParticlesCount(), 0);

    WildWeaveNeutronOrbEffect* thrown = Orbs().front();
    // The limits come from the thrown orb itself, so the case follows its template when the
    // numbers are tuned. The assertions below state what the case needs of them: time to watch the
    // flight, a real burst radius and a pull.
    const float lifeTime = Field<float>(*thrown, "_LifeTime");
    const float endDamage = Field<float>(*thrown, "_ExplosionEndDamage");
    const WildWeaveNeutronOrbEffect::Forces forces = thrown->CurrentForces();
    ASSERT_GT(lifeTime, 0.5f);
    ASSERT_GT(forces.ExplosionEndRadius, 1.0f);
    ASSERT_LT(forces.ImplosionConstantForce, 0.0f) << "the template's orb pulls in";
    const Engine::Collider* collider = thrown->sceneObject().GetComponent<Engine::Collider>();
    EXPECT_FALSE(collider->enabled()) << "no collisions in its first quarter second";
    const Vector3 velocity = thrown->sceneObject().GetComponent<Engine::RigidBody>()->velocity();
    EXPECT_GT(Vector3::Dot(velocity.normalized(), Vector3::forward()), 0.9f);
    EXPECT_GT(velocity.magnitude(), 2.5f) << "faster than the hand";
    // Beside its path, within the pull's radius, where it passes in half a second.
    Target& pulled = AddTarget(thrown->transform().position() + velocity * 0.5f +
                               Vector3{forces.ImplosionConstantRadius * 0.6f, 0.0f, 0.0f});
    // Longer than the quarter second without collisions, so the collider must be on again by the
    // end of it.
    For(0.3f);
    EXPECT_TRUE(collider->enabled());

    std::vector<Vector3> shakes;
    Ext::SubscribeTo<WildWeave::ExplosionCameraShakeEvent>(
        Verrin::Entities::Entity(thrown->sceneObject().GetComponent<Verrin::Entities::EntityBehavior>()->Entity()),
        Engine::Delegate<void(WildWeave::ExplosionCameraShakeEvent&)>::FromLambda(
            &shakes, [&](WildWeave::ExplosionCameraShakeEvent& e) { shakes.push_back(e.ExplosionOrigin); }));
    // Shortly before the burst, one target within its radius and one beyond it, beside where it will be.
    while (thrown->TimeAlive() < lifeTime - 0.1f) Frame();
    // The targets for the burst have to stand before it happens, so the loop above stops a tenth
    // of a second early.
    ASSERT_FALSE(thrown->HasExploded());
    // Extends the present flight in a straight line over the time left. With a life time of 3 s
    // the loop stops at about 2.9 s, and the burst is put 0.1 s of travel ahead.
    const Vector3 burst = thrown->transform().position() +
                          thrown->sceneObject().GetComponent<Engine::RigidBody>()->velocity() * (lifeTime - thrown->TimeAlive());
    // Both targets are offset along +x, so the sign of a push's x tells its direction. `pulled`
    // and `near` are read after later AddTarget calls, so whatever stores the targets must keep
    // them in place as it grows.
    Target& near = AddTarget(burst + Vector3{forces.ExplosionEndRadius * 0.5f, 0.0f, 0.0f});
    Target& far = AddTarget(burst + Vector3{forces.ExplosionEndRadius * 1.75f, 0.0f, 0.0f});
    For(0.3f);
    ASSERT_TRUE(thrown->HasExploded());
    EXPECT_EQ(shakes.size(), 1u);

    ASSERT_FALSE(pulled.pushes.empty()) << "pulled while it flew past";
    // Squared lengths give the same order as lengths. The result is dereferenced below, which is
    // valid because the list was just asserted not to be empty.
    const auto strongest = std::max_element(pulled.pushes.begin(), pulled.pushes.end(), [](const auto& a, const auto& b) {
        return a.Force.sqrMagnitude() < b.Force.sqrMagnitude();
    });
    EXPECT_EQ(strongest->ForceMode, Engine::ForceMode::Force) << "a steady pull, step by step";
    // The target stands on the +x side of the path, so a pull toward the orb has a negative x.
    EXPECT_LT(strongest->Force.x, -0.5f) << "toward the orb";

    // Comparing the whole list also shows that the burst struck once, and that at half the radius
    // the damage is still the full end damage, unlike the force.
    ASSERT_EQ(near.damage, std::vector<float>{endDamage});
    ASSERT_FALSE(near.pushes.empty());
    // The orb's pull may have pushed this target before the burst, so the last push is the one to
    // judge.
    const WildWeave::EntityPushedEvent& push = near.pushes.back();
    EXPECT_EQ(push.ForceMode, Engine::ForceMode::Impulse);
    EXPECT_GT(push.Force.x, 0.0f) << "away from the burst";
    EXPECT_LT(push.Force.magnitude(), forces.ExplosionEndForce) << "falls off with distance";
    EXPECT_TRUE(far.pushes.empty() && far.damage.empty()) << "out of range";
}

TEST_F(NeutronOrbGameTest, AThrowIsTakenAboveAQuarterChargeAndGoesOnBelowIt) {
    struct Case {
        float charge;
        bool taken;
    };
    BootSpells();
    // The two charges lie on either side of 0.25. ChargeTo can overshoot by a frame, so 0.22
    // leaves 0.03 of room before the throw would be taken.
    for (const Case c : {Case{0.3f, true}, Case{0.22f, false}}) {
        SCOPED_TRACE(c.charge);
        behavior->ClearSimulatedParticles();
        PlaceHands(0.15f);
        Frames(3);
        HoldAtBall(60);
        ChargeTo(c.charge);
        ASSERT_LT(orb->Charge(), 0.75f) << "not active";
        probes.clear();
        // The orb thrown in the first round may still exist in the second, so the check compares
        // with the count before the throw.
        const std::size_t orbs = Orbs().size();
        // The case runs no frame between this throw and its checks, so the gesture, still held,
        // cannot add charge before the comparison with exactly zero.
        RaiseThrow(MagicThrowType::Both, Ball(), {0.0f, 0.0f, 4.0f});
        EXPECT_EQ(probes.empty(), c.taken);
        EXPECT_EQ(Orbs().size(), orbs + (c.taken ? 1u : 0u));
        if (c.taken) {
            EXPECT_EQ(orb->Charge(), 0.0f);
        }
        // Brings the next round back to an empty charge: with the hands apart even a full orb
        // drains in half a second, and this waits 0.6 s.
        behavior->ClearSimulatedParticles();
        PlaceHands(0.5f);
        For(0.6f);
    }
}

TEST_F(NeutronOrbGameTest, TearingBothFistsApartBurstsItInPlace) {
    BootSpells();
    // The user's body on the user's own layer, where the entity queries see it (the rig's colliders
    // keep the default layer), so that sparing it is the burst's doing.
    for (auto* colliders : All<Verrin::Scene::User::UserColliders>()) {
        colliders->sceneObject().SetLayer(UserLayer);
        for (std::size_t i = 0; i < colliders->transform().childCount(); ++i)
            colliders->transform().GetChild(i).sceneObject().SetLayer(UserLayer);
    }
    PutAwayTheRing();
    // Apart by more than the shield gesture's 25 cm, which would take the closing fists.
    PlaceHands(0.13f);
    Frames(3);
    HoldAtBall(60);
    // Well above the explosion charge: it drains as the hands leave the forming distance.
    ChargeTo(0.5f);
    // The burst in place needs the quarter charge but not an active orb, and this keeps the case
    // on that side of 0.75.
    ASSERT_FALSE(orb->IsActive());
    // The fists close while the hands are still at the forming distance, and a frame passes, so
    // the pull apart starts from fists already closed.
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    Frame();
    // Taken before the hands move; the target and the burst's expected place are both measured
    // from it.
    const Vector3 point = Ball();
    Target& near = AddTarget(point + Vector3{0.0f, 0.0f, 1.0f});
    int userHits = 0;
    // Damage and pushes raise the same counter, so zero at the end rules out both.
    Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
        entities->User, Engine::Delegate<void(WildWeave::EntityDamagedEvent&)>::FromLambda(
                            &userHits, [&](WildWeave::EntityDamagedEvent&) { ++userHits; }));
    Ext::SubscribeTo<WildWeave::EntityPushedEvent>(
        entities->User, Engine::Delegate<void(WildWeave::EntityPushedEvent&)>::FromLambda(
                            &near, [&](WildWeave::EntityPushedEvent&) { ++userHits; }));
    casts.clear();
    float half = 0.13f;
    for (int i = 0; i < 12 && casts.empty(); ++i) {
        // Each hand moves at 1 m/s, so the gap widens by 2 m/s. The loop stops at the first cast,
        // or after twelve frames if none comes.
        half += 1.0f * FrameDelta;
        PlaceHands(half);
        Frame();
    }
    ASSERT_EQ(casts, std::vector<WildWeavePower>{WildWeavePower::NeutronOrbExplosion});
    EXPECT_EQ(orb->Charge(), 0.0f);
    EXPECT_EQ(behavior->GetParticlesCount(), 0);
    Frames(3);
    ASSERT_EQ(Orbs().size(), 1u);
    EXPECT_LT(Vector3::Distance(Orbs().front()->transform().position(), point), 0.2f) << "at the hands";
    EXPECT_EQ(near.damage, std::vector<float>{Field<float>(*Orbs().front(), "_ExplosionEndDamage")}) << "the burst template's damage";
    EXPECT_FALSE(near.pushes.empty());
    EXPECT_EQ(userHits, 0) << "the caster's own body is spared";
}

// Makes the same fists and the same pull as the burst case but holds no particles, so the forming
// gesture is not judged and the charge has nothing to grow from.
TEST_F(NeutronOrbGameTest, FistsTornApartBelowAQuarterChargeOrWithoutTheGestureBurstNothing) {
    BootSpells();
    PutAwayTheRing();
    PlaceHands(0.13f);
    Frames(2);
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    float half = 0.13f;
    for (int i = 0; i < 12; ++i) {
        half += 1.0f * FrameDelta;
        PlaceHands(half);
        Frame();
    }
    // The list was not cleared since the start, so a gather made by the closing fists would fail
    // this too.
    EXPECT_TRUE(casts.empty()) << "uncharged";
}

TEST_F(NeutronOrbGameTest, AnOrbNamedWhileUnchargedLeavesTheChargeToTheGesture) {
    BootSpells();
    PlaceHands(0.15f);
    Frames(3);
    Say(WildWeavePower::NeutronOrb);
    EXPECT_FALSE(orb->IsVoiceActivated()) << "the spoken orb holds the charge only while it is carried out";
    // About 0.3 of charge is due after this wait; asking for more than 0.15 leaves room for a late
    // start but not for a charge still held by the spoken orb.
    HoldAtBall(60);
    For(0.3f);
    EXPECT_GT(orb->Charge(), 0.15f) << "the gesture charges it again";

    casts.clear();
    Say(WildWeavePower::NeutronOrbExplosion);
    EXPECT_EQ(casts, std::vector<WildWeavePower>{WildWeavePower::NeutronOrbExplosion});
    EXPECT_EQ(orb->Charge(), 0.0f);
    Frames(2);
    // The orb from the first spoken command may still exist, so the case does not count them and
    // looks at the last one.
    ASSERT_FALSE(Orbs().empty());
    EXPECT_LT(Vector3::Distance(Orbs().back()->transform().position(), user->Head()->Transform().position()), 0.05f)
        << "at the head";
}

TEST_F(NeutronOrbGameTest, APauseStopsTheOrbAndItDoesNotComeBackOnResume) {
    BootSpells();
    PlaceHands(0.15f);
    Frames(3);
    HoldAtBall(60);
    ChargeTo(1.0f);
    ASSERT_TRUE(orb->IsActive());
    Pause(true);
    EXPECT_FALSE(orb->IsActive());
    EXPECT_EQ(orb->Charge(), 0.0f);
    EXPECT_EQ(behavior->GetSettings(), behavior->GetDefaultCastSettings());
    EXPECT_TRUE(behavior->CanEatParticles());
    Frames(3);
    Pause(false);
    bool cameBack = false;
    // Remembers a return in any of the frames, even a brief one. The window must stay shorter than
    // the 0.75 s in which a fresh charge would make the orb active, should the gesture still hold.
    for (int i = 0; i < 20; ++i) {
        Frame();
        cameBack = cameBack || orb->IsActive();
    }
    EXPECT_FALSE(cameBack);
}

TEST_F(NeutronOrbGameTest, OnTheFlatScreenTheChargingSpellChargesItAndItsThrowsAreSharedWithLaterListeners) {
    BootSpells();
    // Hands a metre apart make no forming gesture, so the charge measured below comes from the
    // component alone.
    PlaceHands(0.5f);
    entities->User.Add(WildWeave::ChargingSpellComponent{WildWeavePower::NeutronOrb, 0.0f});
    For(0.5f);
    EXPECT_NEAR(orb->Charge(), 0.5f, 0.03f) << "charging without gesture or particles";
    entities->User.Remove<WildWeave::ChargingSpellComponent>();
    // Draining at two a second takes about 0.2 off the half charge, well below the 0.45 asked for.
    For(0.1f);
    EXPECT_LT(orb->Charge(), 0.45f) << "drains once it stops";

    const RayData ray({0.0f, 1.2f, 1.0f}, {0.0f, 0.0f, 4.0f});
    casts.clear();
    entities->User.Event(WildWeave::DesktopMagicThrownEvent{WildWeavePower::NeutronOrb, ray, true}).Invoke();
    entities->User.Event(WildWeave::DesktopMagicThrownEvent{WildWeavePower::NeutronOrbExplosion, ray, true}).Invoke();
    // The same orb with the last argument false: the listener hears it, which makes three probes,
    // but it adds neither a cast nor an orb to the two before it.
    entities->User.Event(WildWeave::DesktopMagicThrownEvent{WildWeavePower::NeutronOrb, ray, false}).Invoke();
    EXPECT_EQ(casts, (std::vector<WildWeavePower>{WildWeavePower::NeutronOrb, WildWeavePower::NeutronOrbExplosion}));
    EXPECT_EQ(probes.size(), 3u) << "never consumed";
    Frames(2);
    EXPECT_EQ(Orbs().size(), 2u);
}

} // namespace

} // namespace NeutronOrbGameTests
