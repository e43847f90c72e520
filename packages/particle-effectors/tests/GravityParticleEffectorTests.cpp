// The gravity effector's job on the real particle system and frame loop, through a ParticleSystemEffectors
// on the system: the weights, the draws per particle index, the flags, and where it is skipped.
#include "ParticleEffectorTest.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleIndexRandom.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace GravityParticleEffectorTests {

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Verrin::ParticleEffectors::ParticleIndexRandom;
using Verrin::ParticleEffectors::ParticleSystemEffectors;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

// The draws are pinned from an independent computation of the hash and the xorshift.
TEST(ParticleIndexRandomTest, DrawsAreAFunctionOfTheIndexAlone) {
    // A row pins the seed hashed from index + 62, the state after one step, and the first three
    // draws. The first draw is the pinned state itself scaled into 0..1, since a draw uses the
    // state before advancing it: 0x506fc838 / 2^32 is about 0.3142, and 0x89d4c097 / 2^32 about
    // 0.5384. A change to the hash, the offset of 62 or the extra step moves these numbers, and
    // with them the look of effects that use the random flags.
    const struct {
        uint32_t index;
        uint32_t seed;
        uint32_t state;
        float draws[3];
    } cases[] = {
        {0, 0x0b9ff5adu, 0x506fc838u, {0.3142056465f, 0.5175025463f, 0.3692170382f}},
        {1, 0xf4cc9dcdu, 0x89d4c097u, {0.5384025574f, 0.1602042913f, 0.9626084566f}},
        {1000, 0xdb44d586u, 0x7f729afcu, {0.4978424311f, 0.6623010636f, 0.2988320589f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ParticleIndexRandom::WangHash(c.index + 62u), c.seed);
        ParticleIndexRandom random = ParticleIndexRandom::ForIndex(c.index);
        // The state has to be read before the draws below, because NextFloat moves it on.
        EXPECT_EQ(random.state(), c.state) << "stepped once after seeding";
        for (float draw : c.draws) EXPECT_FLOAT_EQ(random.NextFloat(), draw);
    }
    // Beyond the pinned values, the ranged draw is half open: 0.6 may come out, 1.0 may not. A
    // direction must have length 1, or it would scale whatever it is applied to.
    ParticleIndexRandom random = ParticleIndexRandom::ForIndex(7);
    for (int i = 0; i < 1000; ++i) {
        const float f = random.NextFloat(0.6f, 1.0f);
        ASSERT_GE(f, 0.6f);
        ASSERT_LT(f, 1.0f);
        ASSERT_NEAR(random.NextDirection().magnitude(), 1.0f, 1e-5f);
    }
}

// An effector at the origin with radii 0.5 and 2, on a world-space system that lists it.
class GravityEffectorTest : public ParticleEffectorsTest::ParticleEffectorTest {
protected:
    // The base SetUp resets the engine, so it has to run before the system and the effector are
    // created. In world space the job's target is simply the effector's position, which keeps the
    // expected velocities free of any transform.
    void SetUp() override {
        ParticleEffectorTest::SetUp();
        system = StillSystem();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        effector = Engine::SceneObject::Create("goal")->AddComponent<GravityParticleEffector>();
        effector->SetRadiusMin(0.5f);
        effector->SetRadiusMax(2.0f);
        effector->SetForce(2.0f);
        effects = system->sceneObject().AddComponent<ParticleSystemEffectors>();
        effects->SetParticleEffectors({effector});
    }

    // The particles' velocities after one step of the effector: the first step with particles only
    // records the system's time, the next one moves them (by their velocity first, so they are placed
    // one step back).
    std::vector<Vector3> AfterAStep(const std::vector<Particle>& particles) {
        // This first step is there just for the clock. Whatever it does to the particles is
        // discarded, because the second SetParticles starts again from the caller's list and not
        // from the system's current state. That also makes successive calls within one test
        // independent of each other.
        system->SetParticles(particles);
        Frames(1);
        std::vector<Particle> back = particles;
        // A particle meant to be pulled at (1, 0, 0) with velocity (0, 3, 0) is placed at (1,
        // -0.3, 0). The 0.1 s step carries it to (1, 0, 0) before the effector measures its
        // distance.
        for (Particle& p : back) p.position -= p.velocity * Frame;
        system->SetParticles(back);
        Frames(1);
        return Velocities();
    }
    // The result keeps the system's particle order, so callers can look up a velocity by the index
    // at which they handed the particle in. The buffer is sized from the live count first, because
    // GetParticles fills the vector it is given.
    std::vector<Vector3> Velocities() const {
        std::vector<Particle> out(static_cast<std::size_t>(system->particleCount()));
        system->GetParticles(out);
        std::vector<Vector3> v;
        for (const Particle& p : out) v.push_back(p.velocity);
        return v;
    }
    static Particle Moving(Vector3 position, Vector3 velocity) {
        Particle p = Still(position);
        p.velocity = velocity;
        return p;
    }

    // Set in SetUp and not deleted by the fixture: the objects belong to the engine's scene, which
    // the base class resets in TearDown.
    ParticleSystem* system = nullptr;
    GravityParticleEffector* effector = nullptr;
    ParticleSystemEffectors* effects = nullptr;
};

TEST_F(GravityEffectorTest, MovesEachParticleByTheWeightsAndDrawsOfItsIndex) {
    // Everything is off by default, so a row names just the flags it turns on.
    struct Flags {
        Vector3 vector = Vector3::zero();
        bool limited = false, offsetPosition = false, offsetRotation = false, goalOffset = false, negative = false;
    };
    // Without random flags the pull is distance x force x step time x weight. Inside the minimum
    // radius the weight is 1: 0.2 x 2 x 0.1 = 0.04. At 1 m it is 0.9807: 1 x 2 x 0.1 x 0.9807 =
    // 0.19614. The velocity part keeps its direction but not its speed, as 3 m/s along y comes out
    // as 0.9807. A particle the effector leaves alone keeps its velocity unchanged, which is why
    // the rows at or beyond 2 m still expect (0, 0, 1).
    const struct {
        const char* name;
        uint32_t index;
        Vector3 position, velocity;
        float force;
        Flags flags;
        Vector3 expected;
    } cases[] = {
        {"between the radii", 0, {1, 0, 0}, {}, 2.0f, {}, {-0.196140f, 0, 0}},
        {"inside the minimum radius", 0, {0.2f, 0, 0}, {}, 2.0f, {}, {-0.04f, 0, 0}},
        {"exactly at the maximum radius", 0, {2, 0, 0}, {0, 0, 1}, 2.0f, {}, {0, 0, 1}},
        {"beyond the maximum radius", 0, {3, 0, 0}, {0, 0, 1}, 2.0f, {}, {0, 0, 1}},
        {"a moving particle keeps its direction", 0, {1, 0, 0}, {0, 3, 0}, 2.0f, {}, {-0.196140f, 0.980700f, 0}},
        {"the constant vector", 0, {1, 0, 0}, {}, 2.0f, {.vector = {0, 0, 1}}, {-0.196140f, 0, 0.980700f}},
        {"force 0 changes nothing", 0, {1, 0, 0}, {0, 1, 0}, 0.0f, {.vector = {0, 0, 1}}, {0, 1, 0}},
        {"a negative force without the flag changes nothing", 0, {1, 0, 0}, {0, 1, 0}, -1.0f, {}, {0, 1, 0}},
        {"a negative force with the flag pushes", 0, {1, 0, 0}, {0, 1, 0}, -1.0f, {.negative = true}, {0.098070f, 0.980700f, 0}},
        {"limited gravity scales by the squared distance", 0, {1, 0, 0}, {}, 2.0f, {.limited = true}, {-0.177582f, 0, 0}},
        {"limited gravity leaves l <= the minimum alone", 0, {0.6f, 0, 0}, {0, 1, 0}, 2.0f, {.limited = true}, {0, 1, 0}},
        {"random position offset", 0, {1, 0, 0}, {}, 2.0f, {.offsetPosition = true}, {-0.142335f, 0, 0}},
        {"random rotation offset", 0, {1, 0, 0}, {}, 2.0f, {.offsetRotation = true}, {-0.199374f, 0.014776f, -0.005164f}},
        {"random goal offset", 0, {1, 0, 0}, {}, 2.0f, {.goalOffset = true}, {-0.201029f, -0.000979f, -0.003570f}},
        {"every draw", 0, {1, 0.5f, 0}, {0, 0, 2}, 2.0f,
         {.limited = true, .offsetPosition = true, .offsetRotation = true, .goalOffset = true}, {-0.179573f, -0.067077f, 1.129084f}},
        {"another index draws other numbers", 1, {1, 0, 0}, {}, 2.0f, {.offsetPosition = true}, {-0.157594f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One effector serves the whole table, so a case also writes the flags it leaves off.
        // Otherwise a flag from an earlier row would leak into the next.
        effector->SetForce(c.force);
        effector->SetVector(c.flags.vector);
        effector->SetLimitedGravity(c.flags.limited);
        effector->SetRandomOffsetPosition(c.flags.offsetPosition);
        effector->SetRandomOffsetRotation(c.flags.offsetRotation);
        effector->SetRandomGoalOffset(c.flags.goalOffset);
        effector->SetNegativeForceEnabled(c.flags.negative);
        // Index 0 stands far out of reach when the case is another index.
        std::vector<Particle> particles;
        if (c.index == 1) particles.push_back(Still({50, 0, 0}));
        // Pushed after the filler, the particle under test lands at slot c.index. The slot matters
        // because the draws depend on it: with the same position and the position offset on, index
        // 0 expects -0.142335 and index 1 expects -0.157594.
        particles.push_back(Moving(c.position, c.velocity));
        const std::vector<Vector3> v = AfterAStep(particles);
        ASSERT_EQ(v.size(), particles.size());
        // The expected vectors are written to six decimals, so the comparison allows 2e-5 in
        // distance. The components are printed because a distance alone would not show which axis
        // went wrong.
        EXPECT_LT(Vector3::Distance(v[c.index], c.expected), 2e-5f) << v[c.index].x << " " << v[c.index].y << " " << v[c.index].z;
        if (c.index == 1) {
            // The filler at 50 m must keep its zero velocity exactly, with no tolerance: out of
            // reach means not written to, rather than given a tiny pull.
            EXPECT_TRUE(v[0].ExactlyEquals(Vector3::zero()));
        }
    }
}

// Equal radii would divide by zero: a particle at the radius would get a velocity that is not a number
// and one beyond it the full weight.
TEST_F(GravityEffectorTest, EqualRadiiAreAHardEdge) {
    effector->SetRadiusMin(1.0f);
    effector->SetRadiusMax(1.0f);
    const std::vector<Vector3> v = AfterAStep({Still({0.5f, 0, 0}), Still({0, 1, 0}), Still({0, 0, 1.5f})});
    ASSERT_EQ(v.size(), 3u);
    // With both radii at 1 there is no falloff band left, so 0.5 m gets the full weight: 0.5 x 2 x
    // 0.1 = 0.1 towards the origin.
    EXPECT_LT(Vector3::Distance(v[0], {-0.1f, 0, 0}), 1e-5f) << "inside: the whole pull";
    EXPECT_TRUE(v[1].ExactlyEquals(Vector3::zero())) << "on the radius: " << v[1].x << " " << v[1].y;
    EXPECT_TRUE(v[2].ExactlyEquals(Vector3::zero())) << "beyond";
}

// At 0.2 m the weight is 1, so the multiplier shows directly: 0.2 x 2 x 0.1 x 0.5 = 0.02, and a
// multiplier of 0 leaves the particle at rest. The row with a drag of 5 expects the same 0.04 as
// the one with 0, while the job must still carry the value.
TEST_F(GravityEffectorTest, TheForceIsScaledByTheMultiplierAndMaxDragChangesNothing) {
    const struct {
        float multiplier;
        float maxDrag;
        float expectedX; // inside the minimum radius the weight is 1, so the velocity is the move
    } cases[] = {{1.0f, 0.0f, -0.04f}, {0.5f, 0.0f, -0.02f}, {0.0f, 0.0f, 0.0f}, {1.0f, 5.0f, -0.04f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        effector->SetForceMultiplier(c.multiplier);
        effector->SetMaxDrag(c.maxDrag);
        EXPECT_NEAR(AfterAStep({Still({0.2f, 0, 0})}).at(0).x, c.expectedX, 1e-6f);
        EXPECT_EQ(effector->MakeJob(*system, 0.1f).MaxDrag, c.maxDrag);
    }
}

// The target is carried into the system's space: a local system 10 m along x sees the effector at -10.
TEST_F(GravityEffectorTest, TheTargetIsInTheSystemsSimulationSpace) {
    // The custom space is shifted 5 m along y, so the effector at (1, 2, 3) is seen at (1, -3, 3).
    // A custom space without a transform falls back to the system's own: x is 1 - 10 = -9, the
    // same as in the local row.
    Engine::SceneObject* custom = Engine::SceneObject::Create("custom");
    custom->transform().SetPosition({0, 5, 0});
    const struct {
        const char* name;
        Engine::ParticleSystemSimulationSpace space;
        Engine::Transform* customSpace;
        Vector3 target;
    } cases[] = {
        {"world", Engine::ParticleSystemSimulationSpace::World, nullptr, {1, 2, 3}},
        {"local", Engine::ParticleSystemSimulationSpace::Local, nullptr, {-9, 2, 3}},
        {"custom", Engine::ParticleSystemSimulationSpace::Custom, &custom->transform(), {1, -3, 3}},
        {"custom without a transform", Engine::ParticleSystemSimulationSpace::Custom, nullptr, {-9, 2, 3}},
    };
    system->transform().SetPosition({10, 0, 0});
    effector->transform().SetPosition({1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        system->main().simulationSpace = c.space;
        system->main().customSimulationSpace = c.customSpace;
        // The job is made directly and not run, so no particles or frames are needed to check the
        // target.
        EXPECT_LT(Vector3::Distance(effector->MakeJob(*system, 0.1f).TargetPosition, c.target), 1e-5f);
    }
}

// The distance is measured to the nearest point of the box, not to its centre. A box of size 2
// centred at x = 3 is reached although its centre is 3 m away, because its face stands at 2, and
// the radius itself counts as reached. At 3.1 the face is at 2.1 and out of reach. A box without
// size at the effector, or one around it, is at distance 0.
TEST_F(GravityEffectorTest, ReachesBoundsWithinTheMaximumRadius) {
    effector->transform().SetPosition({0, 0, 0});
    const struct {
        Engine::Bounds bounds;
        bool reached;
    } cases[] = {
        {Engine::Bounds({3, 0, 0}, {2, 2, 2}), true},  // nearest face 2 m away: on the radius
        {Engine::Bounds({3.1f, 0, 0}, {2, 2, 2}), false},
        {Engine::Bounds({0, 0, 0}, {0, 0, 0}), true},
        {Engine::Bounds({0, 0, 0}, {20, 20, 20}), true},  // the effector inside the box
    };
    for (const auto& c : cases) EXPECT_EQ(effector->IntersectsWithBounds(c.bounds), c.reached) << c.bounds.center().x;
}

} // namespace GravityParticleEffectorTests
