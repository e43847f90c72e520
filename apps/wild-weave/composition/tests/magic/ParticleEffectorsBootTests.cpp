// The particle effectors and counters in the magic the scene files place, played on the headset with
// the scripted controllers: the hand's counter counts and holds the gathered particles, and once the
// default cast is thrown its cluster's looping system bends its particles toward the cluster's follower
// through the effector the system lists.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace ParticleEffectorsBootTests {

using SpellTest::RightRest;
using SpellTest::Vector3;
using Verrin::Input::InputSource;
using Verrin::ParticleEffectors::ParticleCountWithinRadius;
using Verrin::ParticleEffectors::ParticleSystemEffectors;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

namespace {

// The cases look at live particles of the shipped systems, so the helpers find the systems' parts
// by what they are wired to and hand out copies of the particles.
class ParticleEffectorsBootTest : public SpellTest::SpellBoot {
protected:
    static std::vector<Engine::Particle> Particles(const Engine::ParticleSystem& system) {
        // The vector is sized to the live count before it is filled. It is a copy: a changed
        // particle reaches the system only when it is given back with SetParticles.
        std::vector<Engine::Particle> out(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(out);
        return out;
    }
    // The held system's counter whose centre is the named hand effect.
    static ParticleCountWithinRadius* CounterAt(const Engine::ParticleSystem& held, const char* center) {
        // The held system carries several counters side by side, told apart only by the object
        // they are centred on. Null means that no counter has that centre.
        std::vector<ParticleCountWithinRadius*> counters;
        held.sceneObject().GetComponents(counters);
        for (ParticleCountWithinRadius* counter : counters)
            if (counter->CenterOfRadius() != nullptr && counter->CenterOfRadius()->sceneObject().name() == center) return counter;
        return nullptr;
    }
};

} // namespace

TEST_F(ParticleEffectorsBootTest, TheHandsCounterHoldsTheGatheredParticles) {
    BootHeadset();
    Gather(InputSource::RightHand, RightRest);
    Engine::ParticleSystem* held = behavior->MainParticleSystem();
    ASSERT_NE(held, nullptr);
    const int gathered = held->particleCount();
    ASSERT_GT(gathered, 0);
    ParticleCountWithinRadius* right = CounterAt(*held, "Energy R");
    ASSERT_NE(right, nullptr) << "the held magic's right-hand counter";
    // Long enough for unheld particles to age visibly. With a start lifetime of 5 s they would
    // have 4 s left, while the check below asks for more than 4.9 s.
    For(1.0f);
    // The count from before the wait must still stand, so no particle died or left the hand's
    // radius in that second.
    EXPECT_EQ(right->ParticleCount(), gathered);
    EXPECT_EQ(CounterAt(*held, "Energy L")->ParticleCount(), 0);
    for (const Engine::Particle& p : Particles(*held))
        EXPECT_GT(p.remainingLifetime, p.startLifetime - 0.1f) << "kept young while the hand holds it, a second on";
}

TEST_F(ParticleEffectorsBootTest, TheCastClustersParticlesBendTowardItsFollower) {
    BootHeadset();
    Gather(InputSource::RightHand, RightRest);
    For(1.0f);
    Throw(InputSource::RightHand, RightRest);
    const auto casts = All<WildWeave::WildWeaveEffectCast>();
    ASSERT_EQ(casts.size(), 1u);
    // The right hand threw, so the cluster is looked up on the right side.
    WildWeave::WildWeaveParticleCluster* cluster = casts.front()->LastMagicParticleClusterRight();
    ASSERT_NE(cluster, nullptr) << "the cast spawned its cluster template";
    Engine::ParticleSystem* looping = cluster->GetLoopingParticles();
    ASSERT_NE(looping, nullptr);
    auto* effects = looping->sceneObject().GetComponent<ParticleSystemEffectors>();
    ASSERT_NE(effects, nullptr) << "the shipped looping system opts in to effectors";
    Engine::SceneObject* follower = cluster->FirstParticleFollower();
    ASSERT_NE(follower, nullptr);
    auto* effector = follower->GetComponent<GravityParticleEffector>();
    ASSERT_NE(effector, nullptr);
    ASSERT_EQ(effects->particleEffectors().size(), 1u);
    // Compares identity, not kind: a spawned cluster whose system listed another object's effector
    // would bend its particles toward the wrong place.
    EXPECT_EQ(effects->particleEffectors()[0].Get(), effector) << "the system lists its own cluster's follower";

    Frames(3);
    ASSERT_TRUE(effector->enabled()) << "a young cluster pulls";
    ASSERT_TRUE(effector->LimitedGravity()) << "the shipped pull leaves the cluster's core alone";
    // One particle strays 1.8 m aside of the cluster; the rest fly on within the minimum radius.
    std::vector<Engine::Particle> before = Particles(*looping);
    // The case needs one particle to lead astray and at least one more to stand for the core.
    ASSERT_GT(before.size(), 1u);
    // The cross product with up is level and square to the flight, so the straggler starts with no
    // speed toward the follower. It vanishes for a particle at rest or flying straight up, which
    // the next check rules out.
    const Vector3 aside = Vector3::Cross(before[0].velocity, Vector3::up()).normalized();
    ASSERT_GT(aside.sqrMagnitude(), 0.5f);
    before[0].position = follower->transform().position() + aside * 1.8f;
    // From here `before` is exactly the state the system starts the frame with, so the differences
    // below come from that single frame.
    looping->SetParticles(before);
    Frame();
    const std::vector<Engine::Particle> after = Particles(*looping);
    // Particles are compared by index, which would pair the wrong ones if one had died or been
    // emitted in between.
    ASSERT_EQ(after.size(), before.size());

    const Vector3 toward = follower->transform().position() - after[0].position;
    // At about 1.8 m the squared distance is near 3.24, so the speed bounds further down come to
    // roughly 1.9 and 3.6 m/s.
    const float sqrDistance = toward.sqrMagnitude();
    // The straggler must lie between the two radii, compared as squares, for the pull to act on
    // it; otherwise the checks on its velocity would say nothing.
    ASSERT_GT(sqrDistance, effector->RadiusMin() * effector->RadiusMin());
    ASSERT_LT(sqrDistance, effector->RadiusMax() * effector->RadiusMax());
    const Vector3 aim = toward.normalized();
    // Both velocities are measured against the same aim. The old one was square to it, near zero,
    // so a small gain already shows the turn.
    EXPECT_GT(Vector3::Dot(after[0].velocity.normalized(), aim), Vector3::Dot(before[0].velocity.normalized(), aim) + 0.005f)
        << "the straggler turned toward the follower";
    // The leash: its speed becomes its squared distance, give or take the draws.
    EXPECT_GT(after[0].velocity.magnitude(), 0.6f * sqrDistance);
    EXPECT_LT(after[0].velocity.magnitude(), 1.1f * sqrDistance);
    // Starts at 1 to leave out the straggler.
    for (std::size_t i = 1; i < after.size(); ++i) {
        // Particles that drifted beyond the minimum radius are open to the pull as well, so they
        // are no evidence for the core.
        if ((follower->transform().position() - after[i].position).sqrMagnitude() > effector->RadiusMin() * effector->RadiusMin()) continue;
        EXPECT_NEAR(after[i].velocity.magnitude(), before[i].velocity.magnitude(), 0.2f) << "the core keeps the throw's speed, particle " << i;
    }
}

} // namespace ParticleEffectorsBootTests
