// The magic the scene files place, played in the game as the runner composes it: on the headset with
// scripted controllers (the body history judges the gestures as in play), a gather, a hold and a throw
// of the default cast at a crate; and in development mode a typed spell sentence that casts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "engine/input/HeadsetRuntime.h"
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

using GameTest::Quaternion;
using GameTest::Vector3;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;

namespace {

// The left hand hangs at the side: with both hands before the chest lightning would charge and take
// the throw.
constexpr Vector3 LeftRest{-0.4f, 0.9f, 0.0f};
constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};

class MagicPlayTest : public GameTest::GameBoot {
protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        GameBoot::TearDown();
    }

    void BootHeadset() {
        Boot(true);
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Listen();
        Frames(5);
    }

    void Listen() {
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);
        const auto casts = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveEffectCast>();
        ASSERT_EQ(casts.size(), 1u);
        cast = casts.front();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&)>::FromLambda(
                this, [this](WildWeave::WildWeaveCastEvent& e) { powers.push_back(e.WildWeavePower); }));
    }

    static void Move(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero()) {
        PlaceController(hand, position, Quaternion::identity(), velocity);
    }
    static void Close(InputSource hand, bool closed) {
        Controller(hand).buttons = closed ? Engine::HeadsetButton::PrimaryHandTrigger : 0;
    }
    static void For(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // The shipped gather gesture: a quick snatch into an empty fist, then the closed hand at rest.
    static void Gather(InputSource hand, Vector3 rest) {
        for (int i = 0; i < 5; ++i) {
            Move(hand, rest + Vector3(0.0f, 0.0f, 0.03f * static_cast<float>(i - 5)), {0.0f, 0.0f, 1.5f});
            Frame();
        }
        Close(hand, true);
        Move(hand, rest, {0.0f, 0.0f, 1.5f});
        Frames(2);
        Move(hand, rest);
        Frames(3);
    }
    // Out of the gather's cast delay, the closed hand pushes ahead at 3 m/s for two frames and opens.
    static void Throw(InputSource hand, Vector3 rest) {
        Close(hand, true);
        For(0.6f);
        Vector3 at = rest;
        for (int i = 0; i < 2; ++i) {
            at += Vector3(0.0f, 0.0f, 3.0f) * FrameDelta;
            Move(hand, at, {0.0f, 0.0f, 3.0f});
            Frame();
        }
        Close(hand, false);
        Frame();
        Move(hand, rest);
    }

    int Count(WildWeavePower power) const {
        int n = 0;
        for (WildWeavePower p : powers) n += p == power ? 1 : 0;
        return n;
    }

    // A crate with health and a body without gravity, on the magic's hit layer.
    static std::pair<Engine::SceneObject*, Verrin::Entities::Entity> Crate(Vector3 position, Vector3 size) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Target Crate");
        o->SetActive(false);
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

    WildWeave::WildWeaveBehavior* behavior = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    std::vector<WildWeavePower> powers;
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
