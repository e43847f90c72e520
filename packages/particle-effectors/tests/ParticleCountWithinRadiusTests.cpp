/*
 * Steps a real particle system and checks how many particles a counter finds near a centre
 * transform, and what it does to their lifetimes. The Counting helper builds the system, a
 * separate centre object and the counter, and the tests then advance frames and read the count. A
 * count comes from a job scheduled during one step and read at the next, so a change needs two
 * frames to show. The tests also cover a missing centre, a disabled counter, destruction in either
 * order, and the timed removal of particles. The last test runs the job directly through both of
 * its entry points.
 */
#include "ParticleEffectorTest.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleCountWithinRadiusJob.h"

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::ParticleSystemSimulationSpace;
using Engine::Vector3;
using Verrin::ParticleEffectors::ParticleCountWithinRadius;

namespace {

// The counter's radius is left at its default, and the tests depend on it: a particle at 0.5 m
// counts and one at 0.6 m does not.
class ParticleCountTest : public ParticleEffectorsTest::ParticleEffectorTest {
protected:

    // Still particles that live 10 s, on a system without emission or gravity, with a counter whose
    // centre is its own object at `center`.
    ParticleCountWithinRadius* Counting(const std::vector<Vector3>& positions, Vector3 center = Vector3::zero(),
                                        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::World,
                                        std::size_t repeat = 1) {
        system = StillSystem();
        Engine::SceneObject* o = &system->sceneObject();
        system->main().simulationSpace = space;
        // Raised before SetParticles so that the largest test, with 3000 particles, fits.
        system->main().maxParticles = 10000;
        std::vector<Particle> particles;
        // The whole list is repeated, not one position at a time, so inside and outside particles
        // alternate through the array and a batch of the job sees both kinds.
        for (std::size_t r = 0; r < repeat; ++r)
            for (Vector3 p : positions) particles.push_back(Still(p));
        system->SetParticles(particles);
        // The centre is a root object of its own, so moving or destroying the system's object does
        // not take the centre along.
        Engine::SceneObject* centerObject = Engine::SceneObject::Create("center");
        centerObject->transform().SetPosition(center);
        auto* counter = o->AddComponent<ParticleCountWithinRadius>();
        counter->SetCenterOfRadius(&centerObject->transform());
        return counter;
    }

    std::vector<Particle> All() const {
        std::vector<Particle> out(static_cast<std::size_t>(system->particleCount()));
        system->GetParticles(out);
        return out;
    }

    // The system from the latest Counting call. A test that calls Counting in a loop replaces it,
    // so the earlier one has to be destroyed first or it keeps running in the scene.
    ParticleSystem* system = nullptr;
};

} // namespace

TEST_F(ParticleCountTest, CountsWhatLiesWithinTheRadiusOneStepLate) {
    const struct {
        const char* name;
        std::vector<Vector3> particles;
        Vector3 center;
        int expected;
    } cases[] = {
        {"none near", {{2, 0, 0}, {0, 0, -3}}, {}, 0},
        {"inside and outside", {{0.1f, 0, 0}, {0, 0.4f, 0}, {0.6f, 0, 0}}, {}, 2},
        {"on the radius counts", {{0.5f, 0, 0}}, {}, 1},
        {"about a moved centre", {{5, 5, 5}, {5.3f, 5, 5}, {0, 0, 0}}, {5, 5, 5}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleCountWithinRadius* counter = Counting(c.particles, c.center);
        Frames(1);
        EXPECT_EQ(counter->ParticleCount(), 0) << "the first step's job is read at the next step";
        Frames(1);
        EXPECT_EQ(counter->ParticleCount(), c.expected);
        // The counter sits on the system's object, so this removes both before the next case
        // builds its own.
        Engine::Object::DestroyImmediate(&counter->sceneObject());
    }
}

TEST_F(ParticleCountTest, ManyParticlesAreCountedAcrossBatches) {
    // 3000 particles make three batches of the counting job, on the workers.
    ParticleCountWithinRadius* counter = Counting({{0, 0, 0.2f}, {3, 0, 0}, {0, -0.1f, 0}}, {}, ParticleSystemSimulationSpace::World, 1000);
    // One frame to schedule the job and one to read it. Two of the three repeated positions lie
    // within the radius, which makes 2 x 1000 = 2000.
    Frames(2);
    EXPECT_EQ(counter->ParticleCount(), 2000);
}

TEST_F(ParticleCountTest, ALocalSystemIsCountedInItsOwnSpace) {
    // The particles are stored relative to the system; the system stands 10 m along x.
    ParticleCountWithinRadius* counter = Counting({{0, 0, 0}, {0.2f, 0, 0}}, {10, 0, 0}, ParticleSystemSimulationSpace::Local);
    // Stored at 0 and 0.2, the particles now stand at 10 and 10.2 in the world, next to the centre
    // at 10, so both count. With the centre moved to the world origin they are 10 m away and none
    // counts. Comparing stored positions with the world centre directly would give the opposite
    // answers.
    system->transform().SetPosition({10, 0, 0});
    Frames(2);
    EXPECT_EQ(counter->ParticleCount(), 2);
    counter->CenterOfRadius()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(counter->ParticleCount(), 0);
}

TEST_F(ParticleCountTest, CountedParticlesAreHeldAtHalfTheirLifeAndLeaveAtAHundred) {
    ParticleCountWithinRadius* counter = Counting({{0, 0, 0}, {3, 0, 0}});
    Frames(30); // 3 s: the counted particle would be at 30 % of its life, held at half
    std::vector<Particle> particles = All();
    ASSERT_EQ(particles.size(), 2u);
    // Both particles have a life of 10 s. The outside one has aged normally, 10 - 3 = 7 s left,
    // while the counted one is kept at half, 5 s, although it is just as old.
    EXPECT_NEAR(particles[0].remainingLifetime, 5.0f, 1e-3f);
    EXPECT_NEAR(particles[1].remainingLifetime, 7.0f, 1e-3f);
    Frames(75); // 10.5 s: the uncounted one has lived out
    EXPECT_EQ(system->particleCount(), 1);

    // A multiplier above a hundred ends the counted particle instead of holding it. The count
    // stays at 1 with the system already empty, because it comes from the job that still saw the
    // particle.
    counter->SetLifeTimeMultiplier(101.0f);
    Frames(2);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(counter->ParticleCount(), 1) << "the last job that saw it";
}

TEST_F(ParticleCountTest, WithoutACentreOrWhileDisabledTheLastCountStays) {
    ParticleCountWithinRadius* counter = Counting({{0, 0, 0}});
    Frames(2);
    ASSERT_EQ(counter->ParticleCount(), 1);
    // Without a centre the counter keeps its last result and does not fall back to 0. Three frames
    // are more than the two a new result needs, so a job still running would have shown.
    counter->SetCenterOfRadius(nullptr);
    Frames(3);
    EXPECT_EQ(counter->ParticleCount(), 1);

    Engine::SceneObject* center = Engine::SceneObject::Create("far");
    // The new centre is far from the particle, so a fresh job would report 0. The count staying at
    // 1 while disabled therefore means no new result came in, and the drop to 0 after enabling
    // means that counting has resumed.
    center->transform().SetPosition({9, 9, 9});
    counter->SetCenterOfRadius(&center->transform());
    counter->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(counter->ParticleCount(), 1);
    counter->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(counter->ParticleCount(), 0);
}

// The counter must get through its frames on an object without a particle system, even though a
// centre is set.
TEST_F(ParticleCountTest, NoParticleSystemCountsNothing) {
    Engine::SceneObject* o = Engine::SceneObject::Create("bare");
    auto* counter = o->AddComponent<ParticleCountWithinRadius>();
    counter->SetCenterOfRadius(&o->transform());
    Frames(3);
    EXPECT_EQ(counter->ParticleCount(), 0);
}

// A counter that goes first takes its job off the system: the particle it held ages again. A system that
// goes first leaves the counter with its last count, and the counter then goes without reaching it.
TEST_F(ParticleCountTest, DestroyingEitherSideFirstLeavesNoCallbackBehind) {
    for (bool systemFirst : {true, false}) {
        SCOPED_TRACE(systemFirst ? "system first" : "counter first");
        // Opened before the objects are made, so that errors logged during the frames and the
        // destruction are caught for this order alone.
        const Engine::LogCapture log;
        ParticleCountWithinRadius* counter = Counting({{0, 0, 0}});
        Frames(2);
        ASSERT_EQ(counter->ParticleCount(), 1);
        if (systemFirst) {
            // Destroys the component and leaves its object, so the counter lives on beside a
            // system that is gone.
            Engine::Object::DestroyImmediate(system);
            Frames(3);
            EXPECT_EQ(counter->ParticleCount(), 1);
            Engine::Object::DestroyImmediate(&counter->sceneObject());
        } else {
            const float held = All().at(0).remainingLifetime;
            Engine::Object::DestroyImmediate(counter);
            Frames(3);
            ASSERT_EQ(system->particleCount(), 1);
            // Three frames age a free particle by 0.3 s. Requiring more than 0.25 s leaves half a
            // frame of tolerance and still fails if the particle is held.
            EXPECT_LT(All().at(0).remainingLifetime, held - 2.5f * Frame) << "no longer held at half its life";
            Engine::Object::DestroyImmediate(&system->sceneObject());
        }
        EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
    }
}

// Removal lasts one second of game time (the timers advance at most 1/30 s a frame), then holding resumes.
TEST_F(ParticleCountTest, RemovingEndsTheParticlesInsideForASecondThenHoldingResumes) {
    Verrin::Common::CoroutineStarter::Initialize();
    // Frames of 0.1 s would let the particles age three times as fast as the timers. At 1/30 s the
    // two keep pace, so ticks can be read as game time.
    constexpr float Tick = 1.0f / 30.0f;
    const auto ticks = [](int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Tick);
    };
    ParticleCountWithinRadius* counter = Counting({{0, 0, 0}, {3, 0, 0}});
    ticks(2);
    ASSERT_EQ(counter->ParticleCount(), 1);

    counter->RemoveParticlesInRadius();
    // The multiplier changes within the call itself; the particles follow in the next frames.
    EXPECT_EQ(counter->LifeTimeMultiplier(), ParticleCountWithinRadius::RemoveLifetimeMultiplier);
    ticks(2);
    ASSERT_EQ(system->particleCount(), 1) << "the inside particle ended, the outside one lives";
    EXPECT_NEAR(All().at(0).position.x, 3.0f, 1e-5f);

    // The late particle is added 12 ticks, or 0.4 s, after the removal began and checked at 14,
    // well inside the second.
    ticks(10); // a particle that comes in during the second ends too
    system->SetParticles(std::vector<Particle>{All().at(0), Still({0, 0.1f, 0})});
    ticks(2);
    EXPECT_EQ(system->particleCount(), 1);

    // Now 34 ticks, about 1.13 s, have passed since the removal began, so the multiplier must be
    // back to holding.
    ticks(20);
    EXPECT_EQ(counter->LifeTimeMultiplier(), ParticleCountWithinRadius::HoldLifetimeMultiplier);
    system->SetParticles(std::vector<Particle>{All().at(0), Still({0, 0.1f, 0})});
    // In this second a free particle would go from 10 s to 9 s left; a held one sits at 5 s.
    ticks(30);
    ASSERT_EQ(system->particleCount(), 2);
    EXPECT_NEAR(All().at(1).remainingLifetime, 5.0f, 1e-3f) << "held at half its life";
    EXPECT_EQ(counter->ParticleCount(), 1);
}

TEST_F(ParticleCountTest, TheJobAndItsExtensionCountTheSameAndReadTheSimulationSpace) {
    system = StillSystem();
    system->main().simulationSpace = ParticleSystemSimulationSpace::Local;
    system->transform().SetPosition({10, 0, 0});
    system->SetParticles(std::vector<Particle>{Still({0, 0, 0}), Still({0.3f, 0, 0}), Still({2, 0, 0})});
    Engine::NativeCounter counter(Engine::Allocator::Persistent);
    // The counter starts at 1 on purpose. A job that added to it without resetting would report 3
    // and then 5 instead of 2 twice.
    counter.Increment();
    std::vector<int32_t> counts;
    bool extension = false;
    // The flag is captured by reference, so one registered callback takes the direct path in the
    // first frame and the extension in the second. Completing the job inside the callback makes
    // the count readable at once, without the component's delay of one step.
    const auto count = [&](ParticleSystem& s) {
        const Engine::JobHandle job =
            extension ? Verrin::ParticleEffectors::ParticleCountWithinRadiusJobExtensions::ScheduleParticleCountWithinRadiusJob(
                            s, {10, 0, 0}, 0.5f, 0.0f, counter)
                      : Verrin::ParticleEffectors::ParticleCountWithinRadiusJob::ExecuteAsync(s, {10, 0, 0}, 0.5f, 0.0f, counter);
        job.Complete();
        counts.push_back(counter.Count());
    };
    const auto callback = Engine::ActionOf<ParticleSystem&>::FromLambda(system, count);
    system->AddUpdateJobCallback(callback);
    Frames(1);
    extension = true;
    Frames(1);
    // The callback uses the native counter, so it comes off the system before the counter is
    // disposed. The persistent allocation has to be released by hand.
    system->RemoveUpdateJobCallback(callback);
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 2})) << "the counter starts from 0 each time";
    counter.Dispose();
}
