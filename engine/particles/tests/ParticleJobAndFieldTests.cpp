/*
 * Steps small scenes by hand and checks what update jobs and force fields do to particles. The
 * fixture resets the global state around each test and offers helpers to make a system with still
 * particles, to read them back and to place a field. With emission and gravity off, a velocity or
 * position that changes comes from the job or field under test. The first half schedules jobs from
 * update callbacks, covering results, dependencies, failures and refusals. The second half checks
 * a field's volume, axes, filter and input checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemForceField.h"
#include "engine/particles/ParticleSystemJobs.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace ParticleJobAndFieldTests {

using namespace Engine;

namespace {

// An eighth of a second is exact in binary, so sums such as 4 - 0.125 = 3.875 carry no rounding
// and many results can be compared closely.
constexpr float Frame = 0.125f;
using Callback = ActionOf<ParticleSystem&>;

class ParticleJobsAndFields : public ::testing::Test {
protected:
    // The application, physics and clock are global, so each test starts by replacing what an
    // earlier one left. Echoing to stderr is turned off because several tests provoke errors on
    // purpose.
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override {
        // Jobs are finished before the resets, since one still running could touch particles of a
        // scene that is being taken down.
        JobSystem::CompleteAll();
        Application::Reset();
        Physics::Reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(Frame);
    }

    // A world-space system without emission or gravity holding still particles at `positions`, each
    // living four seconds with `remaining` of them left.
    static ParticleSystem* Holding(const std::vector<Vector3>& positions, float remaining = 4.0f,
                                   ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::World) {
        auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
        // Stopping with a clear comes before the particles are set, so the system holds just those
        // given here and none of its own.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main().simulationSpace = space;
        ps->main().gravityModifier = 0.0f;
        ps->emission().enabled = false;
        std::vector<Particle> particles(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Velocity is left at its default. The tests count on it being zero, as they compare
            // the outcome with exact velocities.
            particles[i].position = positions[i];
            particles[i].startLifetime = 4.0f;
            particles[i].remainingLifetime = remaining;
        }
        ps->SetParticles(particles);
        return ps;
    }

    static std::vector<Particle> All(const ParticleSystem& ps) {
        // The buffer is sized before the call because GetParticles fills the storage it is given.
        // The result is a copy: changes to it reach the system only through SetParticles.
        std::vector<Particle> out(static_cast<std::size_t>(ps.particleCount()));
        ps.GetParticles(out);
        return out;
    }

    // Only the end range and gravity are set here; tests set the start range, length, shape or
    // direction on the returned field.
    static ParticleSystemForceField* Field(Vector3 at, float gravity, float endRange = 2.0f) {
        SceneObject* o = SceneObject::Create("field");
        o->transform().SetPosition(at);
        auto* f = o->AddComponent<ParticleSystemForceField>();
        f->SetEndRange(endRange);
        f->gravity() = gravity;
        return f;
    }
};

// Records each particle's alive percent and sets its velocity.
struct SetVelocityJob {
    // Points to the test's own vector, which must outlive the job and have a slot for each
    // particle. Each index writes its own slot, so batches on different workers do not write to
    // the same element.
    std::vector<float>* seen;
    Vector3 velocity;
    void Execute(ParticleSystemJobData& particles, int32_t i) const {
        (*seen)[static_cast<std::size_t>(i)] = particles.aliveTimePercent()[static_cast<std::size_t>(i)];
        particles.velocities()[i] = velocity;
    }
};

// Multiplies what is already there, so its result shows whether an earlier job had finished: run
// after a write of (0, 2, 0) with factor 0.5 it leaves (0, 1, 0), run before it leaves (0, 2, 0).
struct ScaleVelocityJob {
    float factor;
    void Execute(ParticleSystemJobData& particles, int32_t i) const { particles.velocities()[i] *= factor; }
};

struct SetAlivePercentJob {
    // Held by value, so a scheduled job does not depend on a vector of the test. It is indexed by
    // particle and must have at least as many entries as there are particles.
    std::vector<float> percents;
    void Execute(ParticleSystemJobData& particles, int32_t i) const {
        particles.aliveTimePercent()[static_cast<std::size_t>(i)] = percents[static_cast<std::size_t>(i)];
    }
};

// Update jobs -------------------------------------------------------------------------------------------

// 1000 indices per batch keeps the job on the stepping thread; 2 splits it over the workers.
class ParticleJobBatches : public ParticleJobsAndFields, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ParticleJobBatches, JobsSeeAlivePercentsAndTheirWritesApply) {
    ParticleSystem* ps = Holding({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 4.0f);
    std::vector<Particle> start = All(*ps);
    // Gives the five particles 4, 3.5, 3, 2.5 and 2 seconds left, so a percent stored at the wrong
    // index would be noticed.
    for (std::size_t i = 0; i < start.size(); ++i) start[i].remainingLifetime = 4.0f - static_cast<float>(i) * 0.5f;
    ps->SetParticles(start);

    // The start value of -1 lies outside 0 to 100, so a slot that no job wrote fails the checks
    // below.
    std::vector<float> seen(5, -1.0f);
    const int32_t batch = GetParam();
    int calls = 0;
    ps->AddUpdateJobCallback(Callback::FromLambda(this, [&](ParticleSystem& s) {
        ++calls;
        ParticleSystemJobs::Schedule(SetVelocityJob{&seen, {0, 2, 0}}, s, batch);
        // No dependency is passed between the two jobs; the order in which they are scheduled has
        // to be enough for the velocity check below.
        ParticleSystemJobs::Schedule(ScaleVelocityJob{0.5f}, s, batch);
    }));
    Frames(1);
    EXPECT_EQ(calls, 1);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Aged by the frame before the jobs ran.
        const float expected = (1.0f - (4.0f - static_cast<float>(i) * 0.5f - Frame) / 4.0f) * 100.0f;
        EXPECT_NEAR(seen[i], expected, 1e-3f) << i;
        EXPECT_GE(seen[i], 0.0f);
        EXPECT_LE(seen[i], 100.0f);
    }
    // The second job waited for the first; an unchanged alive percent leaves the lifetime as it was.
    for (const Particle& p : All(*ps)) {
        EXPECT_EQ(p.velocity, Vector3(0, 1, 0));
        // The particles have not moved yet, as the velocity was written after this frame's
        // movement.
        EXPECT_EQ(p.position.y, 0.0f);
    }
    EXPECT_FLOAT_EQ(All(*ps)[0].remainingLifetime, 4.0f - Frame);
    // The jobs run again in this frame and write the same velocity, but the movement comes from
    // the one stored a frame earlier: 1 × 0.125 = 0.125.
    Frames(1);
    for (const Particle& p : All(*ps)) EXPECT_FLOAT_EQ(p.position.y, Frame); // moved by the written velocity
    EXPECT_EQ(calls, 2);
}

// The same expectations hold for both sizes. Five particles in batches of 2 make ranges of two,
// two and one, so the last, partly filled batch is covered as well.
INSTANTIATE_TEST_SUITE_P(Batches, ParticleJobBatches, ::testing::Values(1000, 2));

TEST_F(ParticleJobsAndFields, AlivePercentWritesHoldOrRemoveParticles) {
    ParticleSystem* ps = Holding({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With a lifetime of 4, 50 percent leaves 2 seconds, 101 percent leaves 4 × (1 - 1.01) = -0.04
    // and 100 percent leaves 0. The write of a percent thus sets the remaining lifetime, even
    // beyond its end.
    SetAlivePercentJob job{{50.0f, 101.0f, 100.0f, nan}};
    ps->AddUpdateJobCallback(Callback::FromLambda(this, [&](ParticleSystem& s) {
        // The count keeps the job to the first frame. Scheduled again, it would set the first
        // particle back to 2 seconds and spoil the last check.
        if (s.particleCount() == 4) ParticleSystemJobs::Schedule(job, s, 1);
    }));
    LogCapture log;
    Frames(1);
    std::vector<Particle> after = All(*ps);
    // Particles whose time has run out through a job are still counted in the frame that wrote
    // them.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_FLOAT_EQ(after[0].remainingLifetime, 2.0f);
    EXPECT_LT(after[1].remainingLifetime, 0.0f);
    EXPECT_FLOAT_EQ(after[2].remainingLifetime, 0.0f);
    // A value that is not a number is reported and changes nothing.
    EXPECT_FLOAT_EQ(after[3].remainingLifetime, 4.0f - Frame);
    EXPECT_TRUE(log.Contains(LogType::Error, "not a number"));

    Frames(1); // those at or past their end go at the next step
    after = All(*ps);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FLOAT_EQ(after[0].remainingLifetime, 2.0f - Frame);
}

TEST_F(ParticleJobsAndFields, JobsWaitForTheirDependencyAndCallbacksSeeTheirResults) {
    ParticleSystem* ps = Holding({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Starts at 0, so a particle job that did not wait would write a velocity of 0 instead of 3.
    // It is atomic and shared because both jobs use it off the test's stack.
    auto ready = std::make_shared<std::atomic<float>>(0.0f);
    std::vector<Particle> readBack;
    ps->AddUpdateJobCallback(Callback::FromLambda(this, [&](ParticleSystem& s) {
        const JobHandle before = JobSystem::Schedule([ready] { ready->store(3.0f); });
        struct FromDependency {
            std::shared_ptr<std::atomic<float>> value;
            void Execute(ParticleSystemJobData& d, int32_t i) const { d.velocities()[i] = {value->load(), 0, 0}; }
        };
        ParticleSystemJobs::Schedule(FromDependency{ready}, s, 1000, before);
        // Reading the particles inside the callback completes the jobs first.
        readBack.resize(static_cast<std::size_t>(s.particleCount()));
        s.GetParticles(readBack);
    }));
    Frames(1);
    // The size is asserted first: an empty vector would let the loop pass without checking a
    // particle.
    ASSERT_EQ(readBack.size(), 3u);
    for (const Particle& p : readBack) EXPECT_EQ(p.velocity, Vector3(3, 0, 0));
}

TEST_F(ParticleJobsAndFields, CallbacksMayFailRemoveThemselvesAndEvenDestroyTheSystem) {
    ParticleSystem* ps = Holding({{0, 0, 0}});
    std::vector<int> order;
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished callback to remove itself. It must stay in scope while it is registered.
    Callback once;
    once = Callback::FromLambda(&order, [&order, &once](ParticleSystem& s) {
        order.push_back(1);
        s.RemoveUpdateJobCallback(once);
    });
    auto two = [&order](ParticleSystem&) { order.push_back(2); };
    // Added first, so the callbacks after it show that an exception is logged and does not end the
    // round, in this frame or the next.
    ps->AddUpdateJobCallback(Callback::FromLambda(this, [](ParticleSystem&) { throw std::runtime_error("callback failed"); }));
    ps->AddUpdateJobCallback(once);
    ps->AddUpdateJobCallback(Callback::FromLambda(ps, two));
    LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "callback failed"));
    // Frame one gives 1 and 2, frame two only 2. The callback that removes itself during the call
    // must not cause the one behind it to be skipped.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    // A callback built anew from the same owner and lambda matches the registered one, so callers
    // need not keep the original. The second removal returns false as nothing is left to match.
    EXPECT_TRUE(ps->RemoveUpdateJobCallback(Callback::FromLambda(ps, two)));
    EXPECT_FALSE(ps->RemoveUpdateJobCallback(Callback::FromLambda(ps, two)));

    // A callback that destroys its system at once, with a job still on the workers.
    struct Slow {
        void Execute(ParticleSystemJobData& d, int32_t i) const { d.positions()[i] += Vector3(0, 1, 0); }
    };
    ps->AddUpdateJobCallback(Callback::FromLambda(&log, [](ParticleSystem& s) {
        // The job depends on another one, so it may well be unfinished when the next line destroys
        // the particles it writes. From then on ps dangles, which is why the test looks for the
        // object by name.
        ParticleSystemJobs::Schedule(Slow{}, s, 1, JobSystem::Schedule([] {}));
        Object::DestroyImmediate(&s.sceneObject());
    }));
    Frames(2);
    EXPECT_EQ(SceneObject::Find("fx"), nullptr);
}

TEST_F(ParticleJobsAndFields, BadJobSchedulingIsRefused) {
    ParticleSystem* ps = Holding({{0, 0, 0}});
    // Outside an update callback there is no step for the job to belong to, so scheduling throws.
    EXPECT_THROW(ParticleSystemJobs::Schedule(ScaleVelocityJob{1.0f}, *ps, 1), InvalidOperationException);
    EXPECT_THROW(ps->AddUpdateJobCallback(Callback()), ArgumentNullException);

    ParticleSystem* other = Holding({{0, 0, 0}});
    // Shows that the callback reached its end; without it, a callback that did not run would pass
    // the checks inside it unnoticed.
    bool checked = false;
    ps->AddUpdateJobCallback(Callback::FromLambda(this, [&](ParticleSystem& s) {
        EXPECT_THROW(ParticleSystemJobs::Schedule(ScaleVelocityJob{1.0f}, s, 0), ArgumentOutOfRangeException);
        // Only the system being stepped takes jobs.
        EXPECT_THROW(ParticleSystemJobs::Schedule(ScaleVelocityJob{1.0f}, *other, 1), InvalidOperationException);
        struct PastTheEnd {
            // One particle makes count() 1, so index 1 lies just past the valid range 0..0. The
            // access throws within the job, the exception is logged, and the particle stays at the
            // origin.
            void Execute(ParticleSystemJobData& d, int32_t) const { d.positions()[d.count()] = Vector3::one(); }
        };
        ParticleSystemJobs::Schedule(PastTheEnd{}, s, 1000);
        checked = true;
    }));
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(log.Contains(LogType::Exception, "outside 0..0"));
    EXPECT_EQ(All(*ps)[0].position, Vector3::zero());
}

// Force fields ------------------------------------------------------------------------------------------

struct ShapeCase {
    ParticleSystemForceFieldShape shape;
    Vector3 inside;
    Vector3 outside;
    Vector3 pull; // the inside particle's velocity after one frame of gravity 8
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << "shape " << static_cast<int>(c.shape); }

// Supplies the suffix of each test's name, which GoogleTest requires to be unique and made of
// letters, digits or underscores.
std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
    switch (info.param.shape) {
        case ParticleSystemForceFieldShape::Sphere: return "Sphere";
        case ParticleSystemForceFieldShape::Hemisphere: return "Hemisphere";
        case ParticleSystemForceFieldShape::Cylinder: return "Cylinder";
        case ParticleSystemForceFieldShape::Box: return "Box";
    }
    return "Unknown";
}

class ParticleFieldShapes : public ParticleJobsAndFields, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleFieldShapes, AFieldPullsParticlesInItsVolumeOnly) {
    const ShapeCase& c = GetParam();
    // The third particle lies 0.25 from the centre, under the start range of 0.5, and tests the
    // inner limit for all the shapes.
    ParticleSystem* ps = Holding({c.inside, c.outside, {0.25f, 0, 0}});
    ps->externalForces().enabled = true;
    // Gravity 8 over a frame of 0.125 gives a speed of 1, so each expected pull is a unit vector.
    ParticleSystemForceField* field = Field({0, 0, 0}, 8.0f, 2.0f);
    field->SetShape(c.shape);
    field->SetStartRange(0.5f);
    field->SetLength(2.0f);
    Frames(1);
    const std::vector<Particle> after = All(*ps);
    EXPECT_NEAR(Vector3::Distance(after[0].velocity, c.pull), 0.0f, 1e-4f) << after[0].velocity.x << "," << after[0].velocity.y;
    EXPECT_EQ(after[1].velocity, Vector3::zero());
    EXPECT_EQ(after[2].velocity, Vector3::zero()); // inside the start range
}

// The end range is 2, so 1.5 is inside and 2.5 outside. The hemisphere's outer point is its inner
// one mirrored below the base. The box's inner point (1.5, 1.5) is about 2.12 from the centre,
// beyond a sphere of that range, so it tells the two apart; its pull is diagonal, with √0.5 on
// each axis.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleFieldShapes,
    ::testing::Values(ShapeCase{ParticleSystemForceFieldShape::Sphere, {0, 0, 1.5f}, {0, 0, 2.5f}, {0, 0, -1}},
                      ShapeCase{ParticleSystemForceFieldShape::Hemisphere, {0, 1.5f, 0}, {0, -1.5f, 0}, {0, -1, 0}},
                      // Pulled to the axis, not the centre; beyond half the length it is outside.
                      ShapeCase{ParticleSystemForceFieldShape::Cylinder, {1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}, {-1, 0, 0}},
                      ShapeCase{ParticleSystemForceFieldShape::Box, {1.5f, 1.5f, 0}, {2.5f, 0, 0},
                                {-std::sqrt(0.5f), -std::sqrt(0.5f), 0}}),
    ShapeName);

TEST_F(ParticleJobsAndFields, DirectionFollowsTheFieldsAxesAndSpacesAreConverted) {
    // A local-space system moved to x = 10: its particle at local x = 1 sits 1 m from the field.
    ParticleSystem* ps = Holding({{1, 0, 0}}, 4.0f, ParticleSystemSimulationSpace::Local);
    // If the local position were taken as a world one, the particle would be 9 m from the field,
    // out of its range of 2, and get no push.
    ps->transform().SetPosition({10, 0, 0});
    ps->externalForces().enabled = true;
    ps->externalForces().multiplier = 0.5f;
    // Zero gravity leaves the field's direction as the only push: 4 × 0.5 × 0.125 = 0.25 along
    // world x.
    ParticleSystemForceField* field = Field({10, 0, 0}, 0.0f);
    field->transform().SetRotation(Quaternion::Euler(0, 90, 0)); // its z points along world x
    field->directionZ() = 4.0f;
    Frames(1);
    EXPECT_NEAR(All(*ps)[0].velocity.x, 4.0f * 0.5f * Frame, 1e-5f);
    EXPECT_NEAR(All(*ps)[0].velocity.z, 0.0f, 1e-5f);
}

TEST_F(ParticleJobsAndFields, TheFilterDecidesWhichFieldsPush) {
    ParticleSystem* ps = Holding({{1, 0, 0}});
    ExternalForcesModule& forces = ps->externalForces();
    forces.enabled = true;
    ParticleSystemForceField* field = Field({0, 0, 0}, 8.0f);
    field->sceneObject().SetLayer(3);
    // Puts the particle back at rest at x = 1 before each measurement, so results do not build up.
    // A pull towards the origin is along -x, hence the sign. Eight calls age it by one second of
    // its four, so it lives through the test.
    auto pushed = [&] {
        std::vector<Particle> p = All(*ps);
        p[0].velocity = Vector3::zero();
        p[0].position = {1, 0, 0};
        ps->SetParticles(p);
        Frames(1);
        return -All(*ps)[0].velocity.x / Frame; // the acceleration it got
    };
    EXPECT_FLOAT_EQ(pushed(), 8.0f); // every layer by default

    // Clears bit 3 alone, the field's layer, and leaves all the others set.
    forces.influenceMask = ~(1 << 3);
    EXPECT_FLOAT_EQ(pushed(), 0.0f);
    EXPECT_FALSE(forces.IsAffectedBy(*field));

    forces.influenceFilter = ParticleSystemGameObjectFilter::List;
    // All bits are set, so a filter that still looked at the mask would let the field push.
    forces.influenceMask = -1;
    EXPECT_FLOAT_EQ(pushed(), 0.0f); // the mask counts for nothing now
    forces.AddInfluence(field);
    // Adding the same field again is accepted but leaves one entry, so the push below is 8 and not
    // 16.
    forces.AddInfluence(field);
    EXPECT_EQ(forces.influenceCount(), 1);
    EXPECT_FLOAT_EQ(pushed(), 8.0f);

    // In the mask and the list, it still pushes once.
    forces.influenceFilter = ParticleSystemGameObjectFilter::LayerMaskAndList;
    EXPECT_FLOAT_EQ(pushed(), 8.0f);
    EXPECT_TRUE(forces.IsAffectedBy(*field));

    // The three switches are tried one at a time, and each is restored before the next, so each
    // zero has a single cause.
    field->SetEnabled(false);
    EXPECT_FLOAT_EQ(pushed(), 0.0f);
    field->SetEnabled(true);
    forces.multiplier = 0.0f;
    EXPECT_FLOAT_EQ(pushed(), 0.0f);
    forces.multiplier = 1.0f;
    forces.enabled = false;
    EXPECT_FLOAT_EQ(pushed(), 0.0f);

    forces.RemoveInfluence(field);
    EXPECT_EQ(forces.influenceCount(), 0);
}

TEST_F(ParticleJobsAndFields, BadFieldAndInfluenceInputIsRefused) {
    ParticleSystemForceField* field = Field({0, 0, 0}, 1.0f);
    EXPECT_THROW(field->SetEndRange(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(field->SetStartRange(std::numeric_limits<float>::quiet_NaN()), ArgumentOutOfRangeException);
    EXPECT_THROW(field->SetLength(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
    EXPECT_THROW(field->SetShape(static_cast<ParticleSystemForceFieldShape>(9)), ArgumentOutOfRangeException);
    // The refused calls leave the end range at the 2 that the helper set.
    EXPECT_FLOAT_EQ(field->endRange(), 2.0f);

    ParticleSystem* ps = Holding({{0, 0, 0}});
    ExternalForcesModule& forces = ps->externalForces();
    EXPECT_THROW(forces.AddInfluence(nullptr), ArgumentNullException);
    EXPECT_THROW(forces.GetInfluence(0), ArgumentOutOfRangeException);
    forces.AddInfluence(field);
    // With one entry the only valid index is 0, so 1 is the first index past the end.
    EXPECT_THROW(forces.RemoveInfluence(1), ArgumentOutOfRangeException);
    EXPECT_THROW(forces.GetInfluence(-1), ArgumentOutOfRangeException);
    // A destroyed field reads null and pushes nothing.
    forces.enabled = true;
    forces.influenceFilter = ParticleSystemGameObjectFilter::List;
    // Destroying the field does not shorten the list: its entry stays, reads as null and must be
    // removed by index, as there is no live field to pass.
    Object::DestroyImmediate(&field->sceneObject());
    EXPECT_EQ(forces.GetInfluence(0), nullptr);
    Frames(1);
    EXPECT_EQ(All(*ps)[0].velocity, Vector3::zero());
    forces.RemoveInfluence(0);
    EXPECT_EQ(forces.influenceCount(), 0);
}

} // namespace

} // namespace ParticleJobAndFieldTests
