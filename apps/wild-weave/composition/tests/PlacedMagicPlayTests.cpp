// The magic the scene files place, played in the game as the runner composes it: on the headset with
// scripted controllers (the body history judges the gestures as in play), a gather, a hold and a throw
// of the default cast at a crate, each spell once by its shipped gesture, telekinesis on a crate the
// cast marked; and in development mode a typed spell sentence that casts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/LightningOrbGestures.h"
#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/LightningChargeComponent.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/lightning/WildWeaveLightningBolt.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrbEffect.h"
#include "game/magic/shield/WildWeaveShield.h"
#include "game/magic/shield/WildWeaveSpectralShield.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/tornado/WildWeaveTornado.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrbDamage.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "engine/particles/ParticleSystem.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace PlacedMagicPlayTests {

using SpellTest::LeftRest;
using SpellTest::Quaternion;
using SpellTest::RightRest;
using SpellTest::Vector3;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;

namespace {

class MagicPlayTest : public SpellTest::SpellBoot {
protected:
    void BootHeadset() {
        SpellBoot::BootHeadset();
        FindCast();
    }
    void Listen() {
        SpellBoot::Listen();
        FindCast();
    }
    void FindCast() {
        const auto casts = All<WildWeave::WildWeaveEffectCast>();
        ASSERT_EQ(casts.size(), 1u);
        cast = casts.front();
    }

    // The spoken "gather": particles at each hand.
    static void GatherByVoice() {
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
        Frames(2);
    }
    // A throw of a hand along a velocity, raised on the user's entity as throw detection raises it.
    void RaiseThrow(InputSource hand, Vector3 velocity) {
        const bool left = hand == InputSource::LeftHand;
        const WildWeave::MagicThrownEvent thrown{left ? WildWeave::MagicThrowType::LeftHand : WildWeave::MagicThrowType::RightHand,
                                                 Verrin::Common::RayData((left ? user->LeftHand() : user->RightHand())->Palm().position(),
                                                                         velocity)};
        entities->User.Event(thrown).From(left ? entities->LeftHand : entities->RightHand).Invoke();
    }

    // A crate with health and a body without gravity, on the default layer unless told.
    static std::pair<Engine::SceneObject*, Verrin::Entities::Entity> Crate(Vector3 position, Vector3 size, int layer = 0) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Target Crate");
        o->SetActive(false);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        o->AddComponent<Engine::MeshRenderer>();
        o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        o->AddComponent<WildWeave::EntityHealthBehavior>(); // after the proxy: it takes the entity when made
        o->SetActive(true);
        Verrin::Entities::Entity entity;
        Verrin::Entities::TryGetEntity(*o, entity);
        entity.Set(WildWeave::HealthComponent{1.0f});
        entity.Set(WildWeave::DamageResistanceComponent{});
        return {o, entity};
    }

    WildWeave::WildWeaveEffectCast* cast = nullptr;
};

TEST_F(MagicPlayTest, OnTheHeadsetAHandGathersHoldsAndThrowsTheDefaultCastAtACrate) {
    BootHeadset();
    const auto [crate, crateEntity] = Crate({0.2f, 1.2f, 1.6f}, {0.6f, 0.6f, 0.2f});
    Engine::Physics::SyncTransforms();
    Frames(2);

    Gather(InputSource::RightHand, RightRest);
    ASSERT_EQ(Count(WildWeavePower::Gather), 1) << "the shipped graph's snatch gathered";
    const int held = behavior->MainParticleSystem()->particleCount();
    ASSERT_GT(held, 0);
    For(1.0f);
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), held) << "held while the fist stays closed";
    EXPECT_EQ(cast->ParticleCountRight(), held) << "the right counter follows the right hand's energy";
    EXPECT_EQ(cast->ParticleCountLeft(), 0);

    const Vector3 before = crate->transform().position();
    Throw(InputSource::RightHand, RightRest);
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1) << "the default cast took the throw";
    WildWeave::WildWeaveParticleCluster* cluster = cast->LastMagicParticleClusterRight();
    ASSERT_NE(cluster, nullptr) << "the cast spawned its cluster template";
    Frame();
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), 0) << "every held particle left with the throw";
    For(1.5f);
    const Vector3 after = crate->transform().position();
    EXPECT_GT(after.z, before.z + 0.01f) << "the particles pushed the crate away from the player";
    EXPECT_LT(crateEntity.Get<WildWeave::HealthComponent>().Current(), 1.0f) << "the particles' hits hurt it";
}

// The tower's props lie on their own layer (the one entity queries look at): the shipped settings'
// particles hit it too.
TEST_F(MagicPlayTest, TheDefaultCastHitsACrateOnTheLayerOfTheTowersProps) {
    BootHeadset();
    const Engine::SceneObject* prop = Engine::SceneObject::Find("Wooden Crate");
    ASSERT_NE(prop, nullptr) << "the tower has its crate";
    ASSERT_NE(prop->layer(), 0);
    const auto [crate, crateEntity] = Crate({0.2f, 1.2f, 1.6f}, {0.6f, 0.6f, 0.2f}, prop->layer());
    Engine::Physics::SyncTransforms();
    Frames(2);

    Gather(InputSource::RightHand, RightRest);
    For(1.0f);
    const Vector3 before = crate->transform().position();
    Throw(InputSource::RightHand, RightRest);
    ASSERT_EQ(Count(WildWeavePower::WildWeave), 1);
    For(1.5f);
    EXPECT_GT(crate->transform().position().z, before.z + 0.01f) << "the particles pushed the crate";
    EXPECT_LT(crateEntity.Get<WildWeave::HealthComponent>().Current(), 1.0f) << "the particles' hits hurt it";
}

// Each spell the held magic and the hands carry, cast once on the headset by its shipped gesture.
TEST_F(MagicPlayTest, LightningChargesBetweenTheHandsHeldApartAndAThrowCastsABolt) {
    BootHeadset();
    GatherByVoice();
    ASSERT_GT(behavior->ParticleCountBoth(), 0);
    Move(InputSource::LeftHand, LightningOrbGestures::LightningLeft);
    Move(InputSource::RightHand, LightningOrbGestures::LightningRight);
    For(1.0f);
    const auto entities = Scene().Resolve<Verrin::Entities::UserEntities>();
    WildWeave::LightningChargeComponent charge;
    ASSERT_TRUE(entities->User.TryGet(charge));
    EXPECT_GT(charge.Charge, 0.25f) << "charged by the gesture";

    RaiseThrow(InputSource::RightHand, {0.0f, 0.0f, 6.0f});
    Frame();
    EXPECT_EQ(Count(WildWeavePower::Lightning), 1);
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 0) << "the bolt took the throw from the default cast";
    EXPECT_EQ(All<WildWeave::WildWeaveLightningBolt>().size(), 1u) << "a bolt flies";
}

TEST_F(MagicPlayTest, TheSpectralOrbsUnderhandGestureTurnsAThrowIntoAnOrb) {
    BootHeadset();
    GatherByVoice();
    PlaceController(InputSource::RightHand, LightningOrbGestures::Underhand(InputSource::RightHand),
                    LightningOrbGestures::PalmForward());
    Frames(2);
    RaiseThrow(InputSource::RightHand, {0.0f, 0.0f, 6.0f});
    Frame();
    EXPECT_EQ(Count(WildWeavePower::SpectralOrb), 1);
    const auto orbs = All<WildWeave::WildWeaveSpectralOrbDamage>();
    ASSERT_EQ(orbs.size(), 1u);
    const Vector3 start = orbs.front()->transform().position();
    For(0.3f);
    EXPECT_GT(orbs.front()->transform().position().z, start.z + 0.3f) << "the orb flies ahead";
}

TEST_F(MagicPlayTest, TheNeutronOrbFormsBetweenTheHandsAndAThrowLaunchesIt) {
    BootHeadset();
    const auto orbs = All<WildWeave::WildWeaveNeutronOrb>();
    ASSERT_EQ(orbs.size(), 1u);
    WildWeave::WildWeaveNeutronOrb* orb = orbs.front();
    // The forming gesture: the hands 30 cm apart before the chest, more than 50 particles at the ball.
    OrbPose(0.15f);
    Frames(3);
    Engine::Transform* ball = orb->transform().Find("Ball");
    ASSERT_NE(ball, nullptr);
    behavior->RegenerateParticles(ball->position(), 60);
    for (int i = 0; i < 200 && orb->Charge() < 1.0f; ++i) Frame();
    ASSERT_GE(orb->Charge(), 0.75f);
    EXPECT_TRUE(orb->IsActive());

    SwingAndRelease(InputSource::RightHand, {0.15f, 1.2f, 0.3f}, {0.0f, 0.0f, 2.5f});
    EXPECT_EQ(Count(WildWeavePower::NeutronOrb), 1);
    const auto thrown = All<WildWeave::WildWeaveNeutronOrbEffect>();
    ASSERT_EQ(thrown.size(), 1u) << "the orb flies";
    EXPECT_GT(thrown.front()->sceneObject().GetComponent<Engine::RigidBody>()->velocity().z, 1.0f);
}

TEST_F(MagicPlayTest, CirclingAHandChargesItsTornadoAndTheOtherHandsThrowLaunchesIt) {
    BootHeadset();
    constexpr Vector3 centre{0.25f, 1.2f, 0.35f};
    behavior->RegenerateParticles(centre, 30);
    Frames(3);
    // The gesture: a horizontal circle of 15 cm, a turn a second, for two seconds.
    Circle(InputSource::RightHand, centre, 0.15f, 1.0f, 2.0f);
    float charged = 0.0f;
    for (WildWeave::WildWeaveTornadoDetectionVR* detection : All<WildWeave::WildWeaveTornadoDetectionVR>())
        charged = std::max(charged, detection->Charge());
    EXPECT_GT(charged, 0.5f) << "the circling hand charged";

    // The voice ring worn on the left hand is taken off the finger by the closing hand, which then
    // holds it and casts nothing: the throwing hand is empty.
    Engine::SceneObject* ring = Engine::SceneObject::Find("Ring Of Voice");
    ASSERT_NE(ring, nullptr);
    ring->SetActive(false);
    SwingAndRelease(InputSource::LeftHand, LeftRest, {0.0f, 0.0f, 6.0f});
    EXPECT_EQ(Count(WildWeavePower::Tornado), 1);
    const auto tornadoes = All<WildWeave::WildWeaveTornado>();
    ASSERT_EQ(tornadoes.size(), 1u) << "a tornado leaves along the throw";
    const Vector3 start = tornadoes.front()->transform().position();
    For(0.5f);
    EXPECT_GT(Vector3::Distance(tornadoes.front()->transform().position(), start), 0.2f) << "it moves";
}

TEST_F(MagicPlayTest, TheShieldGestureWithTheGrabRaisesAShieldOnTheHand) {
    BootHeadset();
    const auto shields = All<WildWeave::WildWeaveShield>();
    ASSERT_EQ(shields.size(), 1u);
    // The gesture: both hands together before the chest, then the grab.
    ShieldPose();
    Frames(2);
    Close(InputSource::RightHand, true);
    Frames(4);
    WildWeave::WildWeaveSpectralShield* raised = shields.front()->SpectralShield();
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->ShieldActive());
    EXPECT_EQ(raised->CurrentHand(), InputSource::RightHand);
    EXPECT_EQ(Count(WildWeavePower::Shield), 1);

    Close(InputSource::RightHand, false);
    Rest();
    For(0.5f);
    EXPECT_EQ(shields.front()->SpectralShield(), nullptr) << "let go, the shield fades";
}

TEST_F(MagicPlayTest, TheSwordGestureWithTheGrabHeldDrawsTheBladeOfThatHand) {
    BootHeadset();
    Close(InputSource::RightHand, true);
    Frames(3);
    // The gesture: the hand raised ahead.
    SwordPose(InputSource::RightHand);
    Frames(3);
    int drawn = 0;
    for (WildWeave::WildWeaveSword* sword : All<WildWeave::WildWeaveSword>()) drawn += sword->IsActive() ? 1 : 0;
    EXPECT_EQ(drawn, 1) << "the one hand's blade is out";
    EXPECT_EQ(Count(WildWeavePower::Sword), 1);
    Close(InputSource::RightHand, false);
    Frames(2);
    for (WildWeave::WildWeaveSword* sword : All<WildWeave::WildWeaveSword>()) EXPECT_FALSE(sword->IsActive());
}

TEST_F(MagicPlayTest, ACastThatHitsACrateWhileTheFistIsClosedAgainMakesItHoverAndTheTelekinesisGrabTakesIt) {
    BootHeadset();
    const auto [crate, crateEntity] = Crate({0.2f, 1.2f, 1.6f}, {0.6f, 0.6f, 0.2f});
    Engine::Physics::SyncTransforms();
    Gather(InputSource::RightHand, RightRest);
    ASSERT_GT(behavior->MainParticleSystem()->particleCount(), 0);
    Throw(InputSource::RightHand, RightRest);
    ASSERT_EQ(Count(WildWeavePower::WildWeave), 1);
    // The throwing hand closes again into an empty fist, pointing at the crate, before the particles
    // arrive: their hit marks the crate, and the closed hand's telekinesis takes it.
    Close(InputSource::RightHand, true);
    WildWeave::TelekinesisGrabbedComponent grabbed;
    bool hovered = false;
    for (int i = 0; i < 90 && !crateEntity.TryGet(grabbed); ++i) {
        Frame();
        hovered = hovered || crateEntity.Has<WildWeave::TelekinesisHoverComponent>();
    }
    EXPECT_TRUE(hovered) << "the hit marked it";
    ASSERT_TRUE(crateEntity.TryGet(grabbed)) << "the telekinesis grab took it";
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
}

// The flat-screen magic as its charging and its throws reach the spells: a spell charged (the
// charging mark on the user's entity) and thrown along the head's ray, each spell placed for the flat
// screen casting once, and the default cast launching the held particles at a crate.
struct DesktopCast {
    const char* name;
    WildWeavePower power;
    // Seconds of charging before the throw; 0 throws at once.
    float charge;
    std::function<std::size_t()> made;
};

class DesktopMagicTest : public MagicPlayTest, public ::testing::WithParamInterface<DesktopCast> {};

TEST_P(DesktopMagicTest, AChargedThrowCastsTheSpellAlongTheRay) {
    const DesktopCast& c = GetParam();
    Boot(false);
    Listen();
    const auto [crate, crateEntity] = Crate({0.0f, 1.4f, 3.0f}, {1.0f, 1.0f, 0.3f});
    Engine::Physics::SyncTransforms();
    GatherByVoice();
    ASSERT_GT(behavior->GetParticlesCount(), 0);
    For(0.6f); // out of the gather's cast delay
    const auto entities = Scene().Resolve<Verrin::Entities::UserEntities>();
    if (c.charge > 0.0f) {
        entities->User.Add(WildWeave::ChargingSpellComponent{c.power, 0.2f});
        For(c.charge);
    }
    ASSERT_EQ(c.made(), 0u);
    const Verrin::Common::RayData ray({0.0f, 1.4f, 0.6f}, {0.0f, 0.0f, 6.0f});
    entities->User.Event(WildWeave::DesktopMagicThrownEvent{c.power, ray, true}).Invoke();
    if (c.charge > 0.0f) entities->User.Remove<WildWeave::ChargingSpellComponent>();
    Frames(2);
    EXPECT_EQ(Count(c.power), 1) << "cast once";
    EXPECT_GE(c.made(), 1u) << "what it casts is in the world";
    if (c.power == WildWeavePower::WildWeave) {
        const Vector3 before = crate->transform().position();
        For(1.5f);
        EXPECT_GT(crate->transform().position().z, before.z + 0.01f) << "the particles pushed the crate";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FlatScreen, DesktopMagicTest,
    ::testing::Values(
        DesktopCast{"DefaultCast", WildWeavePower::WildWeave, 0.0f,
                    [] { return Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveParticleCluster>().size(); }},
        DesktopCast{"Lightning", WildWeavePower::Lightning, 1.0f,
                    [] { return Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveLightningBolt>().size(); }},
        DesktopCast{"SpectralOrb", WildWeavePower::SpectralOrb, 0.0f,
                    [] { return Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveSpectralOrbDamage>().size(); }},
        DesktopCast{"Tornado", WildWeavePower::Tornado, 0.5f,
                    [] { return Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveTornado>().size(); }}),
    [](const ::testing::TestParamInfo<DesktopCast>& info) { return info.param.name; });

// On the flat screen, a cast that hits a crate while the mouse button is held makes it hover for the
// flat-screen hand's telekinesis (whose grab reads the flat-screen actions, which the runner binds to
// no device yet).
TEST_F(MagicPlayTest, OnTheFlatScreenACastThatHitsACrateWhileTheButtonIsHeldMakesItHover) {
    Engine::Mouse& mouse = Engine::InputSystem::AddDevice<Engine::Mouse>();
    Boot(false);
    Listen();
    const auto [crate, crateEntity] = Crate({0.0f, 1.6f, 3.0f}, {1.0f, 1.0f, 0.3f});
    Engine::Physics::SyncTransforms();
    GatherByVoice();
    For(0.6f);
    const auto entities = Scene().Resolve<Verrin::Entities::UserEntities>();
    const Verrin::Common::RayData ray({0.0f, 1.6f, 0.6f}, {0.0f, 0.0f, 6.0f});
    mouse.SetButton(Engine::MouseButton::Left, true);
    Frames(2);
    entities->User.Event(WildWeave::DesktopMagicThrownEvent{WildWeavePower::WildWeave, ray, true}).Invoke();
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    for (int i = 0; i < 90 && !crateEntity.Has<WildWeave::TelekinesisHoverComponent>(); ++i) Frame();
    EXPECT_TRUE(crateEntity.Has<WildWeave::TelekinesisHoverComponent>()) << "the hit marked it";
    mouse.SetButton(Engine::MouseButton::Left, false);
}

// In development mode, with voice magic unlocked, the catalogue's sentence for a spoken spell casts it.
class SpokenSpellTest : public MagicPlayTest {
protected:
    void BootDevelopment(bool headset) {
        Boot(headset, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
        if (headset) {
            PlaceController(InputSource::LeftHand, LeftRest);
            PlaceController(InputSource::RightHand, RightRest);
        }
        Listen();
        Frames(2);
        ASSERT_FALSE(WildWeave::UnlockForDevelopment().empty());
        Frames(2);
    }
    static std::vector<WildWeave::WildWeaveSpectralOrbDamage*> Orbs() {
        return Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveSpectralOrbDamage>();
    }
};

// On the flat screen the orb flies from below the head along its gaze.
TEST_F(SpokenSpellTest, OnTheFlatScreenATypedSpellSentenceThrowsASpectralOrbAlongTheGaze) {
    BootDevelopment(false);
    ASSERT_TRUE(Orbs().empty());
    Verrin::WildWeave::Voice::SpeechConsoleCommand::Say("cast spectral orb");
    Frame();
    const auto orbs = Orbs();
    ASSERT_EQ(orbs.size(), 1u) << "the spoken spell threw one orb";
    EXPECT_EQ(Count(WildWeavePower::SpectralOrb), 1);
    Engine::Transform& orb = orbs.front()->transform();
    const Vector3 start = orb.position();
    For(0.3f);
    EXPECT_GT(Vector3::Distance(orb.position(), start), 0.3f) << "the orb flies";
}

// The headset has no gaze ray without eye tracking: the spoken spell lets the next throw of held
// particles become an orb without the orb's gesture.
TEST_F(SpokenSpellTest, OnTheHeadsetATypedSpellSentenceTurnsTheNextThrowIntoASpectralOrb) {
    BootDevelopment(true);
    Gather(InputSource::RightHand, RightRest);
    ASSERT_EQ(Count(WildWeavePower::Gather), 1);
    Verrin::WildWeave::Voice::SpeechConsoleCommand::Say("cast spectral orb");
    Frame();
    EXPECT_TRUE(Orbs().empty()) << "no gaze ray to throw along";
    Throw(InputSource::RightHand, RightRest);
    Frame();
    const auto orbs = Orbs();
    ASSERT_EQ(orbs.size(), 1u) << "the throw became an orb";
    EXPECT_EQ(Count(WildWeavePower::SpectralOrb), 1);
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 0) << "the orb took the throw from the default cast";
    Engine::Transform& orb = orbs.front()->transform();
    const Vector3 start = orb.position();
    For(0.3f);
    EXPECT_GT(orb.position().z, start.z + 0.2f) << "the orb flies ahead";
}

} // namespace

} // namespace PlacedMagicPlayTests
