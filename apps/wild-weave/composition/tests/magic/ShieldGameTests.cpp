// The shield spell of the held magic template, played on the booted headset: formed by the shipped
// shield gesture or by voice, struck by bodies on the physics world, broken and released. The shipped
// settings name no clips, no hit or dissolve effect and no shield haptic yet: the loaded settings are
// handed named clips, effect templates and recording haptics so that what plays and spawns can be counted.
#include <gtest/gtest.h>

#include <memory>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/shield/WildWeaveShield.h"
#include "game/magic/shield/WildWeaveShieldHit.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/magic/shield/WildWeaveSpectralShield.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"

namespace ShieldGameTests {

using Engine::SceneObject;
using SpellTest::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::Input::Tests::RecordingHapticAction;
using WildWeave::HandIsBeingUsedComponent;
using WildWeave::WildWeavePower;

namespace {

// Boots the game on the scripted headset and drives the shield from outside: controller poses,
// grips and spoken powers go in, and the recorder, the two haptic recorders and the shield entity
// show what came out. BootShield has to run first, since the other helpers read the shield it
// finds. RaiseShield then brings a shield up on the right hand, and Throw sends a ball at the
// raised shield's collider, so Throw needs a shield that is up.
class ShieldGame : public SpellTest::SpellBoot {
protected:
    // Swaps named sounds, haptics and effects into the loaded settings before a shield is raised,
    // so the first cast already uses them. The assertions here leave this helper, not the calling
    // test, when they fail.
    void BootShield() {
        BootHeadset();
        const auto shields = All<WildWeave::WildWeaveShield>();
        ASSERT_EQ(shields.size(), 1u);
        shield = shields.front();
        auto* settings = Verrin::Common::AssetRegistry::Find<WildWeave::WildWeaveShieldSettings>("Shield Settings");
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->ShieldPrefab().GameObject() != nullptr) << "the composition hands the settings the shield template";
        settings->SetAudio(Sound("Shield Cast"), Sound("Shield Hit"), Sound("Shield Break"), Sound("Shield Stop"));
        settings->SetHaptics(shieldHaptics, hitHaptics);
        // The shipped collision mask is read back and handed in again, so the effect changes but
        // the layers it reacts to stay as shipped.
        settings->SetHitEffect(Verrin::Common::Prefab(Effect("Hit Effect")), settings->HitEffectCollisionMask());
        settings->SetDissolveEffect(Verrin::Common::Prefab(Effect("Dissolve")));
    }

    // Raises the shield on the right hand by the gesture and lets it come up.
    void RaiseShield() {
        // The pose comes before the grip, and the closed grip is what raises the shield. The wait
        // after the checks gives the shield time to come up before a test throws something at it.
        ShieldPose();
        Close(InputSource::RightHand, true);
        Frames(4);
        ASSERT_NE(Spectral(), nullptr);
        ASSERT_TRUE(Spectral()->ShieldActive());
        For(0.2f);
    }

    // Null until a shield has been raised, which is why tests assert on it after the first raise.
    // ShieldCollider dereferences it unchecked and so needs a raised shield.
    WildWeave::WildWeaveSpectralShield* Spectral() const { return shield->SpectralShield(); }
    Engine::SceneObject* ShieldCollider() const {
        Engine::Transform* collider = Spectral()->sceneObject().transform().Find("Collider");
        return collider != nullptr ? &collider->sceneObject() : nullptr;
    }

    // A 5 cm ball without gravity that starts `gap` metres from the shield's front face (the side its
    // forward axis points to) and flies at it at `speed`.
    Engine::SceneObject* Throw(float speed, float gap = 0.1f) {
        // The ball's centre starts half the collider's depth, plus the ball's 0.05 m radius, plus
        // the gap in front of the collider's centre, so the gap is the free way between the
        // surfaces. With a gap of 0.1 m, a ball at 3 m/s arrives after about 0.033 s and one at 10
        // m/s after 0.01 s.
        const Engine::Transform& face = ShieldCollider()->transform();
        const float depth = ShieldCollider()->GetComponent<Engine::BoxCollider>()->size().z;
        const Vector3 start = face.position() + face.forward() * (depth * 0.5f + 0.05f + gap);
        SceneObject* ball = SceneObject::Create("Ball");
        // Kept inactive while it is put together, so that the collider, body and entity wake with
        // the position and radius already set.
        ball->SetActive(false);
        ball->transform().SetPosition(start);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        auto* body = ball->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        ball->AddComponent<Verrin::Entities::EntityBehavior>();
        ball->SetActive(true);
        ball->GetComponent<Engine::RigidBody>()->SetVelocity(-face.forward() * speed);
        return ball;
    }

    WildWeave::WildWeaveShield* shield = nullptr;
    // Shared with the settings: the shield plays into these objects and the tests read the counts
    // from the same ones. shieldHaptics plays once when a shield rises and once when it goes;
    // hitHaptics plays at counted strikes.
    std::shared_ptr<RecordingHapticAction> shieldHaptics = std::make_shared<RecordingHapticAction>();
    std::shared_ptr<RecordingHapticAction> hitHaptics = std::make_shared<RecordingHapticAction>();

private:
    // The particle system is there for the colour test, which reads the start colour from the
    // spawned dissolve.
    static Engine::ObjectTemplate* Effect(const char* name) {
        Engine::ObjectTemplate* effect = Engine::ObjectTemplate::Create(name);
        effect->root().AddComponent<Verrin::Entities::EntityBehavior>();
        effect->root().AddComponent<Engine::ParticleSystem>();
        return effect;
    }
};

// Walks through one whole life of a shield: the pose alone, the grab, holding on, letting go and
// the fade.
TEST_F(ShieldGame, TheGestureRaisesOneShieldOnTheGrabbingHandUntilTheGrabIsLetGo) {
    BootShield();
    ShieldPose();
    Frames(5);
    EXPECT_TRUE(shield->ShieldEntity().IsNull()) << "the gesture alone, without the grab, raises nothing";

    Close(InputSource::RightHand, true);
    Frames(4);
    ASSERT_NE(Spectral(), nullptr);
    EXPECT_TRUE(Spectral()->ShieldActive());
    EXPECT_EQ(Spectral()->CurrentHand(), InputSource::RightHand) << "hands as near: the right one";
    EXPECT_TRUE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>());
    Engine::Transform* hand = nullptr;
    ASSERT_TRUE(Verrin::Entities::Components::TryGetTransform(HandEntity(InputSource::RightHand), hand));
    EXPECT_EQ(Spectral()->transform().parent(), hand);
    EXPECT_EQ(recorder->Sounds("Shield Cast"), 1);
    EXPECT_EQ(shieldHaptics->Played(InputSource::RightHand), 1);
    EXPECT_EQ(recorder->Spawned("Shield Start"), 1);

    // Pose and grip are held for half a second more, long enough for a second shield to be raised
    // if the hand's mark did not prevent it.
    For(0.5f);
    EXPECT_EQ(recorder->Spawned("Shield"), 1) << "the marked hand takes no second shield";
    // Kept before the release, so that the end of this very entity can be checked once the shield
    // has let go of it.
    const Entity raised = shield->ShieldEntity();

    Close(InputSource::RightHand, false);
    Rest();
    Frames(2);
    // The stop sound, the dissolve and the second haptic come at the release, before the entity is
    // gone. The counts are read again after the fade to show that the destruction does not play
    // them a second time.
    EXPECT_EQ(recorder->Sounds("Shield Stop"), 1);
    EXPECT_EQ(recorder->Spawned("Dissolve"), 1);
    EXPECT_EQ(shieldHaptics->Played(InputSource::RightHand), 2);
    EXPECT_FALSE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>(true));
    For(0.3f);
    EXPECT_TRUE(raised.IsDestroyed()) << "gone after the fade";
    EXPECT_EQ(recorder->Spawned("Dissolve"), 1);
    EXPECT_EQ(shieldHaptics->Played(InputSource::RightHand), 2);
}

// Both hands grab here, so the distance alone decides. The right hand stays unmarked and remains
// free for other uses.
TEST_F(ShieldGame, TheHandNearerTheShieldPointTakesItUnlessItIsInUse) {
    BootShield();
    ShieldPose(true);
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    Frames(4);
    ASSERT_NE(Spectral(), nullptr);
    EXPECT_EQ(Spectral()->CurrentHand(), InputSource::LeftHand) << "the left hand is further out, nearer the point";
    EXPECT_FALSE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>());
}

// With both hands equally near, the gesture settles on the right one, as the first test shows.
// That hand is marked as in use under another key, and the gesture does not fall back to the left
// hand although it grabs. The spoken shield differs here: it does turn to the other grabbing hand.
TEST_F(ShieldGame, TheGestureWithTheNearerHandInUseRaisesNothingEvenWhenTheOtherGrabs) {
    BootShield();
    const Entity right = HandEntity(InputSource::RightHand);
    right.WantToAdd<HandIsBeingUsedComponent>("held tool");
    ShieldPose();
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    For(0.5f);
    EXPECT_TRUE(shield->ShieldEntity().IsNull());
    EXPECT_EQ(recorder->Sounds("Shield Cast"), 0);
}

// Three refusals surround one success: no hand grabbing, a different power spoken, and at the end
// one hand open while the other already carries the shield.
TEST_F(ShieldGame, ByVoiceTheShieldTakesTheHandNearerTheHeadOrElseTheOtherGrabbingHand) {
    BootShield();
    Say(WildWeavePower::Shield);
    Frames(2);
    EXPECT_TRUE(shield->ShieldEntity().IsNull()) << "no hand grabs";

    // The right hand is moved but stays open, so the left hand can only get the shield by being
    // the one that grabs.
    PlaceController(InputSource::RightHand, {0.15f, 1.4f, 0.15f});
    Close(InputSource::LeftHand, true);
    Frames(2);
    Say(WildWeavePower::Gather);
    Frames(1);
    EXPECT_TRUE(shield->ShieldEntity().IsNull()) << "another power";
    Say(WildWeavePower::Shield);
    Frames(2);
    ASSERT_NE(Spectral(), nullptr);
    EXPECT_EQ(Spectral()->CurrentHand(), InputSource::LeftHand);
    EXPECT_TRUE(HandEntity(InputSource::LeftHand).Has<HandIsBeingUsedComponent>());

    Say(WildWeavePower::Shield);
    Frames(2);
    EXPECT_EQ(recorder->Spawned("Shield"), 1) << "the right hand does not grab, the left is in use";
}

// Stands for a voice handler that carries the spoken power out itself.
struct VoiceImplementer {
    void OnPower(WildWeave::WWPowerVoiceEvent& power) { Verrin::Entities::Events::EntityEvents::Consume(power); }
};

TEST_F(ShieldGame, ASpokenShieldAnotherListenerCarriedOutRaisesNone) {
    BootShield();
    Close(InputSource::RightHand, true);
    Frames(2);
    VoiceImplementer implementer;
    // The listener is registered with the address of a local object, so it has to be taken out
    // again before the test returns.
    Verrin::Entities::Events::EntityEvents::Implement<&VoiceImplementer::OnPower>(&implementer, 0);
    Say(WildWeavePower::Shield);
    Verrin::Entities::Events::EntityEvents::Unimplement<&VoiceImplementer::OnPower>(&implementer);
    Frames(2);
    EXPECT_TRUE(shield->ShieldEntity().IsNull());
    // The same word with the same grip now raises a shield, which shows that the earlier refusal
    // came from the consumed event and not from the hand.
    Say(WildWeavePower::Shield);
    Frames(2);
    EXPECT_FALSE(shield->ShieldEntity().IsNull());
}

// A ball at 10 m/s is fast enough to run into the upper clamps of both damage and push, so the
// expected amounts are the limits themselves: 10 x 12 would be a push of 120, and 4 is what
// arrives.
TEST_F(ShieldGame, AStrikeDamagesAndPushesTheStruckEntityFromTheUserWithinItsClamps) {
    BootShield();
    RaiseShield();
    SceneObject* ball = Throw(10.0f);
    const Entity ballEntity = EntityOf(*ball);
    Frames(10);
    ASSERT_EQ(recorder->damage.size(), 1u);
    EXPECT_EQ(recorder->damage[0].target, ballEntity);
    EXPECT_EQ(recorder->damage[0].source, entities->User) << "the shield's owner strikes, not the struck entity itself";
    EXPECT_FLOAT_EQ(recorder->damage[0].amount, 6.0f) << "clamped to the damage range";
    ASSERT_EQ(recorder->pushes.size(), 1u);
    const SpellTest::Push& push = recorder->pushes[0];
    EXPECT_EQ(push.target, ballEntity);
    EXPECT_EQ(push.source, entities->User);
    EXPECT_EQ(push.mode, Engine::ForceMode::Impulse);
    EXPECT_NEAR(push.force.magnitude(), 4.0f, 1e-4f) << "10 m/s x 12 is clamped to the largest push";
    // The collider's forward axis points to the side the ball came from. A dot product above 0.9
    // keeps the push within about 26 degrees of it.
    const Vector3 out = ShieldCollider()->transform().forward();
    EXPECT_GT(Vector3::Dot(push.force.normalized(), out), 0.9f) << "away from the shield, against the contact normal";
    EXPECT_EQ(recorder->Sounds("Shield Hit"), 1);
    EXPECT_EQ(recorder->Spawned("Hit Effect"), 1);
    EXPECT_EQ(hitHaptics->Played(InputSource::RightHand), 1);
}

// Counted from the first fast throw, the second ball starts 0.5 s later and the third 1.3 s later.
// All three need the same time to arrive, so the strikes lie equally far apart: the second falls
// inside the cooldown and the third after it.
TEST_F(ShieldGame, ASlowStrikeDoesNothingAndACountedOneIgnoresTheNextForTheCooldown) {
    BootShield();
    RaiseShield();
    // At 0.4 m/s the ball needs 0.025 s for the 0.01 m gap, so it has touched the shield well
    // within the wait.
    Throw(0.4f, 0.01f);
    For(0.3f);
    EXPECT_TRUE(recorder->damage.empty()) << "below 0.5 m/s";
    EXPECT_EQ(recorder->Sounds("Shield Hit"), 0);
    EXPECT_EQ(hitHaptics->played.size(), 0u);

    Throw(3.0f, 0.1f);
    For(0.2f);
    ASSERT_EQ(recorder->damage.size(), 1u) << "the slow strike did not start the cooldown";
    For(0.3f);
    Throw(3.0f, 0.1f);
    For(0.2f);
    EXPECT_EQ(recorder->damage.size(), 1u) << "0.5 s after a counted strike";
    EXPECT_EQ(hitHaptics->played.size(), 1u);
    For(0.6f);
    Throw(3.0f, 0.1f);
    For(0.2f);
    EXPECT_EQ(recorder->damage.size(), 2u) << "the cooldown is over";
}

TEST_F(ShieldGame, AStrikeOnABodyWithoutAnEntityMakesItsSoundButNoDamage) {
    BootShield();
    RaiseShield();
    SceneObject* ball = Throw(3.0f, 0.1f);
    ball->GetComponent<Verrin::Entities::EntityBehavior>()->SetEnabled(false);
    // The entity has to be gone at once: the ball needs only about 0.033 s to reach the shield,
    // and by then it must be a plain body.
    Engine::Object::DestroyImmediate(ball->GetComponent<Verrin::Entities::EntityBehavior>());
    For(0.2f);
    EXPECT_EQ(recorder->Sounds("Shield Hit"), 1);
    EXPECT_TRUE(recorder->damage.empty());
    EXPECT_TRUE(recorder->pushes.empty());
}

// Breaking and releasing are two ways for a shield to end. The break must finish the ending alone,
// so that the release adds no stop sound, second dissolve or third haptic.
TEST_F(ShieldGame, AKilledShieldBreaksAndEndsOnce) {
    BootShield();
    RaiseShield();
    const Entity raised = shield->ShieldEntity();
    const Entity hand = HandEntity(InputSource::RightHand);
    ASSERT_EQ(shieldHaptics->Played(InputSource::RightHand), 1);

    // Out of the gesture, the grab still held: nothing but the break ends the shield.
    Rest();
    Frames(3);
    ASSERT_TRUE(Spectral()->ShieldActive());
    // The checks that follow run without a frame in between, so the break has to happen inside
    // this call.
    WildWeave::HealthComponentExtensions::SetHealth(raised, 0.0f);
    EXPECT_EQ(recorder->Sounds("Shield Break"), 1);
    EXPECT_EQ(recorder->Spawned("Dissolve"), 1);
    EXPECT_EQ(shieldHaptics->Played(InputSource::RightHand), 2);
    EXPECT_FALSE(hand.Has<HandIsBeingUsedComponent>(true)) << "released under the shield's key";

    For(0.5f);
    EXPECT_TRUE(raised.IsDestroyed());
    EXPECT_EQ(recorder->Sounds("Shield Stop"), 0) << "the release wait ends with the break";
    EXPECT_EQ(recorder->Spawned("Dissolve"), 1) << "one dissolve";
    EXPECT_EQ(shieldHaptics->played.size(), 2u) << "one going haptic";
    EXPECT_EQ(recorder->Sounds("Shield Break"), 1);

    // The hand is free for the next shield.
    ShieldPose();
    Frames(4);
    // The grip has stayed closed since the first shield, so going back into the pose is enough to
    // raise another.
    EXPECT_EQ(recorder->Spawned("Shield"), 2);
}

TEST_F(ShieldGame, TheShieldsColourFollowsItsHealthAtEachStrikeAndTheDissolveTakesIt) {
    BootShield();
    RaiseShield();
    const Entity raised = shield->ShieldEntity();
    auto* hit = Spectral()->sceneObject().GetComponent<WildWeave::WildWeaveShieldHit>();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->ParticleColor(), Engine::Color(0.2f, 0.6f, 1.0f, 1.0f)) << "full health";
    // Health is set directly and a ball thrown afterwards, so the colour read below is the one
    // after a strike at half health.
    raised.Set(WildWeave::HealthComponent{0.5f});
    Throw(3.0f, 0.1f);
    For(0.2f);
    const Engine::Color half = hit->ParticleColor();
    // Starting from red 0.2 and alpha 1.0 at full health, a linear blend that is halfway at 0.6
    // and 0.75 would end at red 1.0 and alpha 0.5.
    EXPECT_NEAR(half.r, 0.6f, 1e-4f);
    EXPECT_NEAR(half.a, 0.75f, 1e-4f);

    Close(InputSource::RightHand, false);
    Frames(2);
    Engine::SceneObject* dissolve = Engine::SceneObject::Find("Dissolve(Clone)");
    // The spawned copy is accepted under either name, with or without the clone suffix.
    if (dissolve == nullptr) dissolve = Engine::SceneObject::Find("Dissolve");
    ASSERT_NE(dissolve, nullptr);
    EXPECT_EQ(dissolve->GetComponent<Engine::ParticleSystem>()->main().startColor.color(), half);
}

} // namespace

} // namespace ShieldGameTests
