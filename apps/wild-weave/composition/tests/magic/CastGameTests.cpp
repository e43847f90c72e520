// The default cast of the booted game played on the real frame loop, rig, input, particle model and
// spawner: a gather by the shipped gesture graph, a held hand, a thrown and steered cluster (the
// shipped cluster template) with its light, sound and end, by the shipped settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Light.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace CastGameTests {

using namespace HeldMagicBootTest;

namespace {

using Verrin::Entities::Entity;
using WildWeave::MagicThrownEvent;
using WildWeave::MagicThrowType;
using WildWeave::WildWeaveParticleCluster;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// Where the hands rest for a two-handed case: close enough for their releases to pair, the left hand
// behind the chest plane, so that neither the shield's nor the lightning's gesture (both hands in
// front) holds, and farther apart than the neutron orb's.
constexpr Vector3 LeftBesideTheChest{-0.2f, 1.1f, -0.15f};
constexpr Vector3 RightBeforeTheChest{0.1f, 1.2f, 0.25f};
// Where the left hand hangs in a one-handed case: low and behind the chest plane, out of the
// lightning's gesture however the tracked hand's palm is read.
constexpr Vector3 LeftHangingBack{-0.5f, 0.8f, -0.15f};

class CastGameTest : public HeldMagicBoot {
protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<MagicThrownEvent>();
        HeldMagicBoot::TearDown();
    }
    void BootAndListen() {
        BootHeadset();
        Ext::SubscribeTo<MagicThrownEvent>(entities->User,
                                           Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                                               &throws, [this](MagicThrownEvent& e, Entity, Entity) { throws.push_back(e); }),
                                           -200);
    }
    // The cluster's particles now.
    static std::vector<Engine::Particle> ParticlesOf(const WildWeaveParticleCluster& cluster) {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(cluster.GetLoopingParticles()->particleCount()));
        cluster.GetLoopingParticles()->GetParticles(particles);
        return particles;
    }
    static float MeanVelocityX(const WildWeaveParticleCluster& cluster) {
        float sum = 0.0f;
        const std::vector<Engine::Particle> particles = ParticlesOf(cluster);
        for (const Engine::Particle& p : particles) sum += p.velocity.x;
        return particles.empty() ? 0.0f : sum / static_cast<float>(particles.size());
    }
    // Whether a steering colour is nearer the settings' controlled colour than their default one.
    bool LooksControlled(Engine::Color c) const {
        const auto distance = [](Engine::Color a, Engine::Color b) {
            return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
        };
        return distance(c, Settings().ParticleControlledColor()) < distance(c, Settings().ParticleDefaultColor());
    }

    std::vector<MagicThrownEvent> throws;
};

// The road is the same with the headset's controllers and with tracked hands (a fist closes the grab,
// the body history judges the throw).
class CastRoadTest : public CastGameTest, public ::testing::WithParamInterface<bool> {
protected:
    void BootOnTheHands() {
        BootAndListen();
        if (GetParam()) TrackHands();
        Frames(5);
    }
};

// Gather, hold, throw, fly, steer, light, sound and end, with one hand.
TEST_P(CastRoadTest, AHandGathersHoldsThrowsAndSteersItsClusterUntilItExpires) {
    BootOnTheHands();
    SetRest(InputSource::LeftHand, LeftHangingBack);
    Frames(5);
    Gather(InputSource::RightHand);
    ASSERT_EQ(Count(WildWeavePower::Gather), 1) << "the shipped graph's snatch gathered";
    const int gathered = GatherCount();
    ASSERT_EQ(Held()->particleCount(), gathered);
    For(1.0f);
    EXPECT_EQ(Held()->particleCount(), gathered) << "held while the fist stays closed";
    EXPECT_EQ(cast->ParticleCountRight(), gathered);
    EXPECT_EQ(cast->ParticleCountLeft(), 0);

    Throw(InputSource::RightHand);
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_EQ(throws[0].ThrowType, MagicThrowType::RightHand);
    const Vector3 velocity = throws[0].Velocity.Direction.AsVector3();
    EXPECT_GT(velocity.magnitude(), thrower->MinimumSpeed()) << "the throw carries its speed";
    EXPECT_GT(Vector3::Dot(velocity.normalized(), Vector3::forward()), 0.9f) << "and its direction";

    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    WildWeaveParticleCluster* cluster = cast->LastMagicParticleClusterRight();
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cast->LastMagicParticleClusterLeft(), nullptr);
    const Entity clusterEntity = cluster->Entity();
    Frame();
    EXPECT_EQ(cluster->GetLoopingParticles()->particleCount(), std::min(gathered, Settings().CastParticlesAmountOnSingleThrow()))
        << "every held particle left with the throw";
    EXPECT_EQ(Held()->particleCount(), 0);

    // It flies ahead, lit. (The shipped settings name no flight sound.)
    const float start = cluster->FirstParticleFollower()->transform().position().z;
    For(0.3f);
    EXPECT_GT(cluster->FirstParticleFollower()->transform().position().z, start + 0.3f);
    const Engine::Light* light = cluster->sceneObject().GetComponent<Engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->enabled()) << "the shipped cluster's light";
    EXPECT_GT(light->intensity(), 0.0f);
    EXPECT_EQ(Count(WildWeavePower::Guide), 0) << "the open hand does not steer";

    // The hand closes again into an empty fist and sweeps right: the particles follow, taking the
    // controlled colour.
    const float before = MeanVelocityX(*cluster);
    Close(InputSource::RightHand, true);
    Sweep(InputSource::RightHand, {2.0f, 0.0f, 0.0f}, 10);
    EXPECT_GT(MeanVelocityX(*cluster), before + 0.5f);
    EXPECT_FALSE(cluster->GetLoopingParticles()->velocityOverLifetime().enabled) << "the swirl is off while steered";
    EXPECT_TRUE(LooksControlled(cast->SteeringColorRight()));
    EXPECT_GE(Count(WildWeavePower::Guide), 8);
    EXPECT_LE(Count(WildWeavePower::Guide), 10) << "one per frame, not one per particle";
    // Coloured as they go: the damage colour above the damaging speed, else the steering colour.
    Frame();
    const Engine::Color32 state = cast->SteeringColorRight();
    const Engine::Color32 damage = Settings().ParticleDamageColor();
    int fast = 0;
    for (const Engine::Particle& p : ParticlesOf(*cluster)) {
        const bool damaging = p.velocity.magnitude() > Settings().ParticleVelocityRequiredForDamage();
        fast += damaging ? 1 : 0;
        EXPECT_EQ(p.startColor.r, damaging ? damage.r : state.r);
        EXPECT_EQ(p.startColor.g, damaging ? damage.g : state.g);
    }
    EXPECT_GT(fast, 0);

    // Let go: the colour turns back to the default look; after its lifetime the cluster ends.
    Close(InputSource::RightHand, false);
    Rest(InputSource::RightHand);
    For(0.5f);
    EXPECT_FALSE(LooksControlled(cast->SteeringColorRight()));
    const int guides = Count(WildWeavePower::Guide);
    For(Settings().CastClusterLifetime());
    EXPECT_TRUE(clusterEntity.IsDestroyed());
    EXPECT_EQ(cast->LastMagicParticleClusterRight(), nullptr);
    Close(InputSource::RightHand, true);
    Frames(5);
    EXPECT_EQ(Count(WildWeavePower::Guide), guides) << "an ended cluster is steered no more";
}

// Both hands throw together: one cluster, in both slots, steered by both hands with one Guide per frame.
TEST_P(CastRoadTest, ATwoHandedThrowFiresOneClusterThatBothHandsSteer) {
    BootOnTheHands();
    PutTheRingAway();
    SetRest(InputSource::LeftHand, LeftBesideTheChest);
    SetRest(InputSource::RightHand, RightBeforeTheChest);
    For(0.5f);
    Gather(InputSource::LeftHand);
    Gather(InputSource::RightHand);
    ASSERT_EQ(Held()->particleCount(), 2 * GatherCount());

    ThrowBoth();

    ASSERT_EQ(throws.size(), 1u);
    EXPECT_EQ(throws[0].ThrowType, MagicThrowType::Both);
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    WildWeaveParticleCluster* cluster = cast->LastMagicParticleClusterRight();
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cast->LastMagicParticleClusterLeft(), cluster);
    Frame();
    EXPECT_EQ(cluster->GetLoopingParticles()->particleCount(), Settings().CastParticlesAmountOnSingleThrow())
        << "the throw amount from around both palms";

    For(0.3f);
    const float before = MeanVelocityX(*cluster);
    const int guides = Count(WildWeavePower::Guide);
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    SweepBoth({2.0f, 0.0f, 0.0f}, 10);
    EXPECT_GT(MeanVelocityX(*cluster), before + 1.0f);
    EXPECT_TRUE(LooksControlled(cast->SteeringColorRight()));
    EXPECT_TRUE(LooksControlled(cast->SteeringColorLeft()));
    EXPECT_LE(Count(WildWeavePower::Guide) - guides, 10) << "one Guide per cluster and frame, not per hand";
    EXPECT_GE(Count(WildWeavePower::Guide) - guides, 8);
}

TEST_F(CastGameTest, PausingTheGameEmptiesTheHands) {
    BootAndListen();
    Gather(InputSource::RightHand);
    ASSERT_EQ(Held()->particleCount(), GatherCount());
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    int key = 0;
    ASSERT_TRUE(pause->WantToPause(Verrin::Entities::ObjectKey(&key)));
    EXPECT_EQ(Held()->particleCount(), 0);
    Frames(2);
    ASSERT_TRUE(pause->WantToResume(Verrin::Entities::ObjectKey(&key)));
    Frames(2);
    EXPECT_EQ(Held()->particleCount(), 0) << "nothing comes back";
}

INSTANTIATE_TEST_SUITE_P(Hands, CastRoadTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "TrackedHands" : "Controllers"); });

} // namespace

} // namespace CastGameTests
