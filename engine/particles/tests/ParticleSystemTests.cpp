#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace ParticleSystemTests {

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// An eighth of a second: rates of 8 per second make exactly one particle per frame.
constexpr float EighthSecondFrame = 0.125f;

// Records particle messages as "<receiver>:<kind>:<other>".
struct ParticleLog : SceneComponent {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    bool fail = false;
    bool destroyOther = false;
    void OnParticleCollision(SceneObject& other) override {
        Lines().push_back(sceneObject().name() + ":hit:" + other.name());
        if (destroyOther) Object::DestroyImmediate(&other);
        if (fail) throw std::runtime_error("receiver failed");
    }
    void OnParticleSystemStopped() override { Lines().push_back(sceneObject().name() + ":stopped"); }
};

std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(ParticleLog::Lines());
    return out;
}

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        ParticleLog::Lines().clear();
    }
    void TearDown() override {
        Application::Reset();
        Physics::Reset();
    }

    static void Frames(int count, float delta = EighthSecondFrame) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(delta);
    }

    // A still system: particles start with no speed at the origin, one per frame, living one second.
    static ParticleSystem* Still(const std::string& name = "fx", bool play = true) {
        SceneObject* o = SceneObject::Create(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        MainModule& m = ps->main();
        m.startSpeed = 0.0f;
        m.startLifetime = 1.0f;
        m.playOnAwake = false;
        ps->SetUseAutoRandomSeed(false);
        ps->SetRandomSeed(7);
        ps->shape().enabled = false;
        ps->emission().rateOverTime = 8.0f;
        // It played on awake with the defaults; start from a clean stop.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        if (play) ps->Play();
        return ps;
    }

    static std::vector<Particle> All(const ParticleSystem& ps) {
        std::vector<Particle> out(static_cast<std::size_t>(ps.particleCount()));
        ps.GetParticles(out);
        return out;
    }
};

// Playback, emission and lifetime ----------------------------------------------------------------------

TEST_F(Particles, EmissionAndLifetimeFollowTheFrameClock) {
    ParticleSystem* ps = Still();
    Frames(3);
    ASSERT_EQ(ps->particleCount(), 3);
    std::vector<Particle> p = All(*ps);
    // Oldest first; each frame takes an eighth of a second off.
    EXPECT_FLOAT_EQ(p[0].remainingLifetime, 0.75f);
    EXPECT_FLOAT_EQ(p[2].remainingLifetime, 1.0f);
    EXPECT_FLOAT_EQ(p[0].startLifetime, 1.0f);
    EXPECT_FLOAT_EQ(ps->time(), 0.375f);

    // After a second the oldest die as fast as new ones come.
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());

    // Time scale 0 freezes the system; unscaled time keeps it going.
    Time::SetTimeScale(0.0f);
    const float before = ps->time();
    const float newest = All(*ps)[7].remainingLifetime;
    Frames(2);
    EXPECT_FLOAT_EQ(ps->time(), before);
    EXPECT_FLOAT_EQ(All(*ps)[7].remainingLifetime, newest);
    ps->main().useUnscaledTime = true;
    Frames(1);
    EXPECT_FLOAT_EQ(ps->time(), before + EighthSecondFrame);
}

TEST_F(Particles, GravityAndVelocityIntegrateEachFrame) {
    Physics::SetGravity({0, -10, 0});
    ParticleSystem* ps = Still("fx", false);
    ps->main().gravityModifier = 1.0f;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main().startSpeed = 2.0f;
    ps->shape().enabled = true;
    ps->shape().shapeType = ParticleSystemShapeType::Box;
    ps->shape().scale = Vector3::zero(); // every particle starts at the origin, heading forward
    ps->emission().enabled = false;
    ps->Emit(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(4);
    const Particle p = All(*ps)[0];
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.z, 2.0f, 1e-5f);
    // Velocity is updated before the move: 0.125^2 * 10 * (1 + 2 + 3 + 4) down, 2 * 0.5 forward.
    EXPECT_NEAR(p.position.y, -1.5625f, 1e-4f);
    EXPECT_NEAR(p.position.z, 1.0f, 1e-5f);
}

TEST_F(Particles, LocalParticlesFollowTheirSystemAndWorldParticlesStayBehind) {
    ParticleSystem* local = Still("local", false);
    ParticleSystem* world = Still("world", false);
    world->main().simulationSpace = ParticleSystemSimulationSpace::World;
    local->Emit(1);
    world->Emit(1);
    local->transform().SetPosition({5, 0, 0});
    world->transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_NEAR(local->GetComponent<ParticleSystemRenderer>()->bounds().center().x, 5.0f, 1e-5f);
    EXPECT_NEAR(world->GetComponent<ParticleSystemRenderer>()->bounds().center().x, 0.0f, 1e-5f);
    EXPECT_NEAR(world->GetComponent<ParticleSystemRenderer>()->localBounds().center().x, -5.0f, 1e-5f);
}

TEST_F(Particles, OneShotStopsEmittingAtItsDurationAndStopsWhenTheLastParticleDies) {
    ParticleSystem* ps = Still();
    ps->sceneObject().AddComponent<ParticleLog>();
    ps->main().loop = false;
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 0.25f;
    ps->main().stopAction = ParticleSystemStopAction::Callback;
    Frames(4);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    EXPECT_EQ(ps->particleCount(), 2);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_THAT(Take(), ElementsAre("fx:stopped"));
    Frames(2);
    EXPECT_TRUE(Take().empty());

    // Played again while the last particles are still out: a new cycle starts.
    ps->Play();
    Frames(4);
    EXPECT_FALSE(ps->isEmitting());
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 2); // the last of the old cycle and the first of the new
}

TEST_F(Particles, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem* disabled = Still("disabled");
    disabled->main().stopAction = ParticleSystemStopAction::Disable;
    ParticleSystem* destroyed = Still("destroyed");
    destroyed->main().stopAction = ParticleSystemStopAction::Destroy;
    Handle<SceneObject> gone(&destroyed->sceneObject());
    Frames(1);
    disabled->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    destroyed->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(disabled->sceneObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(gone.IsNull());
}

TEST_F(Particles, StopPauseClearAndChildren) {
    ParticleSystem* parent = Still("parent");
    SceneObject* childObject = SceneObject::Create("child", &parent->transform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->main().playOnAwake = false;
    child->main().startSpeed = 0.0f;
    child->emission().rateOverTime = 8.0f;
    child->shape().enabled = false;
    parent->Stop();
    parent->Play(); // with children: both play
    EXPECT_TRUE(child->isPlaying());
    Frames(2);
    EXPECT_EQ(parent->particleCount(), 2);
    EXPECT_EQ(child->particleCount(), 2);

    // Pause freezes; Play resumes where it was.
    parent->Pause(false);
    Frames(2);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_EQ(parent->particleCount(), 2);
    EXPECT_EQ(child->particleCount(), 4);
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());

    // Stop emitting: the particles live on; clear removes them and playback goes on.
    parent->Stop();
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_FALSE(child->isEmitting());
    Frames(1);
    EXPECT_EQ(parent->particleCount(), 2);
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive()); // the child still has particles
    EXPECT_FALSE(parent->IsAlive(false));
    // With children the child's go too; both still play out, so a burst right after is kept.
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isStopped());
    child->Emit(3);
    EXPECT_EQ(child->particleCount(), 3);

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Particles, EmitHonoursMaxParticlesAndRefusesNegativeCounts) {
    ParticleSystem* ps = Still("fx", false);
    ps->main().maxParticles = 5;
    ps->Emit(3);
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_THROW(ps->Emit(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Emit(0);
    // Emitted particles of a stopped system live out their lifetime; then it stops again.
    Frames(8);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, DeactivatingClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* ps = Still();
    ps->main().playOnAwake = true;
    Frames(3);
    ps->sceneObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->sceneObject().SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(Particles, StartDelayHoldsTheFirstEmission) {
    ParticleSystem* ps = Still("fx", false);
    ps->main().startDelay = 0.25f;
    ps->Play();
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Particles, RateOverDistanceFollowsTheEmitter) {
    ParticleSystem* ps = Still();
    ps->emission().rateOverTime = 0.0f;
    ps->emission().rateOverDistance = 2.0f;
    Frames(1);
    ps->transform().SetPosition({1.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(Particles, TimeAndSimulateRefuseBadValues) {
    ParticleSystem* ps = Still();
    EXPECT_THROW(ps->SetTime(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(ps->Simulate(-0.1f), ArgumentOutOfRangeException);
    ps->SetTime(99.0f);
    EXPECT_FLOAT_EQ(ps->time(), 5.0f);
    // Simulate with restart starts over; without it the step adds on.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Simulate(0.25f, true, false);
    EXPECT_EQ(ps->particleCount(), 4);
}

// Buffers ----------------------------------------------------------------------------------------------

TEST_F(Particles, BuffersCopyOutAndBackWithSizesAndOffsets) {
    ParticleSystem* ps = Still("fx", false);
    ps->Emit(6);
    std::vector<Particle> buffer(4);
    EXPECT_EQ(ps->GetParticles(buffer), 4);
    EXPECT_EQ(ps->GetParticles(buffer, 2, 5), 1);
    EXPECT_EQ(ps->GetParticles(buffer, -1, 6), 0);

    // Writing from an offset keeps the particles before and after the written range.
    for (Particle& p : buffer) p.startSize = 3.0f;
    ps->SetParticles(buffer, 2, 3);
    ASSERT_EQ(ps->particleCount(), 6);
    std::vector<Particle> all = All(*ps);
    EXPECT_FLOAT_EQ(all[2].startSize, 1.0f);
    EXPECT_FLOAT_EQ(all[3].startSize, 3.0f);
    EXPECT_FLOAT_EQ(all[4].startSize, 3.0f);
    EXPECT_FLOAT_EQ(all[5].startSize, 1.0f);
    // Past the old end the count grows; from 0 the buffer replaces everything.
    for (Particle& p : buffer) p.startSize = 4.0f;
    ps->SetParticles(buffer, 3, 5);
    ASSERT_EQ(ps->particleCount(), 8);
    EXPECT_FLOAT_EQ(All(*ps)[4].startSize, 3.0f);
    EXPECT_FLOAT_EQ(All(*ps)[7].startSize, 4.0f);
    ps->SetParticles(all, 6);
    ASSERT_EQ(ps->particleCount(), 6);
    EXPECT_FLOAT_EQ(All(*ps)[5].startSize, 1.0f);

    // The regrowing pattern of a shared buffer: copy out, clear, emit old + new, write the first k old
    // ones back from index k; the new count holds.
    std::vector<Particle> shared(10);
    const int32_t alive = ps->GetParticles(shared);
    ps->Clear();
    ps->Emit(alive + 2);
    ps->SetParticles(shared, 2, 2);
    EXPECT_EQ(ps->particleCount(), alive + 2);

    // A particle whose remaining lifetime is set to 0 goes at the next step.
    all[0].remainingLifetime = 0.0f;
    ps->SetParticles(all);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);

    // The count never passes maxParticles.
    ps->main().maxParticles = 3;
    ps->SetParticles(std::vector<Particle>(6));
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(Particles, BufferSizesAndOffsetsOutOfRangeAreRefused) {
    ParticleSystem* ps = Still("fx", false);
    ps->Emit(3);
    std::vector<Particle> buffer(2);
    struct Case {
        int32_t size, offset;
        const char* name;
    };
    for (const Case& c : {Case{-2, 0, "size"}, Case{3, 0, "size"}, Case{1, -1, "offset"}, Case{-5, 4, "size"}}) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.offset));
        try {
            ps->GetParticles(buffer, c.size, c.offset);
            ADD_FAILURE() << "GetParticles accepted it";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.name);
        }
        EXPECT_THROW(ps->SetParticles(buffer, c.size, c.offset), ArgumentOutOfRangeException);
        EXPECT_EQ(ps->particleCount(), 3);
    }
}

TEST_F(Particles, AnOffsetPastTheEndCopiesNothingAndChangesNothing) {
    ParticleSystem* ps = Still("fx", false);
    ps->Emit(3);
    const std::vector<Particle> before = All(*ps);
    std::vector<Particle> buffer(2);
    for (Particle& p : buffer) p.startSize = 9.0f;
    for (int32_t offset : {4, 500, INT32_MAX}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(ps->GetParticles(buffer, -1, offset), 0);
        EXPECT_FLOAT_EQ(buffer[0].startSize, 9.0f); // the caller's buffer is left alone
        ps->SetParticles(buffer, -1, offset);
        ASSERT_EQ(ps->particleCount(), 3);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(All(*ps)[i].startSize, before[i].startSize);
    }
    // At the end exactly: nothing to read, and a write appends.
    EXPECT_EQ(ps->GetParticles(buffer, -1, 3), 0);
    ps->SetParticles(buffer, 1, 3);
    ASSERT_EQ(ps->particleCount(), 4);
    EXPECT_FLOAT_EQ(All(*ps)[3].startSize, 9.0f);

    // An empty system: every offset but 0 is past its end; nothing is made and it stays stopped.
    ParticleSystem* empty = Still("empty", false);
    EXPECT_EQ(empty->GetParticles(buffer, -1, 1), 0);
    empty->SetParticles(buffer, -1, 1);
    EXPECT_EQ(empty->particleCount(), 0);
    EXPECT_TRUE(empty->isStopped());
}

// Modules ----------------------------------------------------------------------------------------------

TEST_F(Particles, EmissionRateIsAConstantOrACurveOverTheCycle) {
    // A rate rising from 0 to 64 per second over a one-second loop: frame n (from 0) starts at n/8 of
    // the cycle, so it makes n particles.
    ParticleSystem* ps = Still("fx", false);
    ps->main().startLifetime = 100.0f;
    ps->main().duration = 1.0f;
    ps->emission().rateOverTime = MinMaxCurve(64.0f, AnimationCurve::Linear(0, 0, 1, 1));
    ps->Play();
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 0 + 1 + 2 + 3);
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 28);
    // The loop starts over at a rate of 0.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 28);

    // The multiplier scales the curve; a constant ignores the cycle.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->emission().SetRateOverTimeMultiplier(128.0f);
    ps->Play();
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0 + 2 + 4);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->emission().rateOverTime = 16.0f;
    ps->Play();
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 6);

    // A rate below 0 makes nothing; emission switched off makes nothing either.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->emission().rateOverTime = -16.0f;
    ps->Play();
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission().rateOverTime = 16.0f;
    ps->emission().enabled = false;
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StartSpeedGravityModifierAndSimulationSpeed) {
    Physics::SetGravity({0, -10, 0});
    ParticleSystem* ps = Still("fx", false);
    ps->main().startSpeed = MinMaxCurve(2.0f, 4.0f);
    ps->shape().enabled = true;
    ps->shape().shapeType = ParticleSystemShapeType::Box;
    ps->shape().scale = Vector3::zero();
    ps->emission().enabled = false;
    ps->Emit(30);
    float lowest = 10.0f, highest = 0.0f;
    for (const Particle& p : All(*ps)) {
        lowest = std::min(lowest, p.velocity.z);
        highest = std::max(highest, p.velocity.z);
    }
    EXPECT_GE(lowest, 2.0f);
    EXPECT_LE(highest, 4.0f);
    EXPECT_GT(highest - lowest, 0.5f); // each particle picks its own speed

    struct Case {
        float gravityModifier, simulationSpeed;
        float fallSpeed, lifetimeLeft; // after one frame
    };
    for (const Case& c : {Case{0.0f, 1.0f, 0.0f, 1.0f - EighthSecondFrame}, Case{0.5f, 1.0f, 0.625f, 1.0f - EighthSecondFrame},
                          Case{1.0f, 2.0f, 2.5f, 1.0f - 2 * EighthSecondFrame}, Case{1.0f, 0.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.gravityModifier) + " x" + std::to_string(c.simulationSpeed));
        ps->Clear();
        ps->main().startSpeed = 0.0f;
        ps->main().gravityModifier = c.gravityModifier;
        ps->main().simulationSpeed = c.simulationSpeed;
        ps->Emit(1);
        Frames(1);
        const Particle p = All(*ps)[0];
        EXPECT_NEAR(-p.velocity.y, c.fallSpeed, 1e-5f);
        EXPECT_NEAR(p.remainingLifetime, c.lifetimeLeft, 1e-5f);
    }
}

TEST_F(Particles, LimitVelocityDampensTheExcessSpeed) {
    ParticleSystem* ps = Still("fx", false);
    ps->main().startSpeed = 10.0f;
    ps->shape().enabled = true;
    ps->shape().shapeType = ParticleSystemShapeType::Box;
    ps->limitVelocityOverLifetime().enabled = true;
    ps->limitVelocityOverLifetime().SetLimitMultiplier(2.0f);
    ps->limitVelocityOverLifetime().dampen = 0.5f;
    ps->Emit(1);
    Frames(1);
    EXPECT_NEAR(All(*ps)[0].velocity.magnitude(), 6.0f, 1e-4f);
}

TEST_F(Particles, VelocityOverLifetimeMovesWithoutChangingTheKeptVelocity) {
    ParticleSystem* ps = Still("fx", false);
    ps->velocityOverLifetime().enabled = true;
    ps->velocityOverLifetime().x = 4.0f;
    ps->Emit(1);
    Frames(2);
    const Particle p = All(*ps)[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.velocity.x, 0.0f);
}

TEST_F(Particles, OrbitalAndRadialVelocityTurnAboutTheSystemsCentre) {
    // One still particle 1 m along x from the orbit's centre, one frame: an orbit about z of w rad/s
    // moves it w/8 along y, a radial speed r moves it r/8 outwards. The system sits at (5, 0, 0).
    struct Case {
        const char* name;
        float orbitalZ, radial;
        Vector3 offset;
        ParticleSystemSimulationSpace space;
        Vector3 start, end; // in the simulation space
    };
    const auto Local = ParticleSystemSimulationSpace::Local;
    const auto World = ParticleSystemSimulationSpace::World;
    for (const Case& c : {Case{"orbit", 2.0f, 0.0f, Vector3::zero(), Local, {1, 0, 0}, {1, 0.25f, 0}},
                          Case{"backwards", -2.0f, 0.0f, Vector3::zero(), Local, {1, 0, 0}, {1, -0.25f, 0}},
                          Case{"radial", 0.0f, 4.0f, Vector3::zero(), Local, {1, 0, 0}, {1.5f, 0, 0}},
                          Case{"offset centre", 2.0f, 4.0f, {0, 1, 0}, Local, {0, 0, 0}, {0.25f, -0.5f, 0}},
                          Case{"world space", 2.0f, 0.0f, Vector3::zero(), World, {6, 0, 0}, {6, 0.25f, 0}}}) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Still(c.name, false);
        ps->transform().SetPosition({5, 0, 0});
        ps->main().simulationSpace = c.space;
        VelocityOverLifetimeModule& v = ps->velocityOverLifetime();
        v.enabled = true;
        v.SetOrbitalZMultiplier(c.orbitalZ);
        v.SetRadialMultiplier(c.radial);
        v.orbitalOffset = c.offset;
        Particle p;
        p.position = c.start;
        p.startLifetime = p.remainingLifetime = 1.0f;
        ps->SetParticles(std::span<const Particle>(&p, 1));
        Frames(1);
        const Particle after = All(*ps)[0];
        EXPECT_NEAR(Vector3::Distance(after.position, c.end), 0.0f, 1e-5f);
        EXPECT_EQ(after.velocity, Vector3::zero()); // the swirl is not kept in the velocity
        // Switched off, the particle stands still.
        v.enabled = false;
        Frames(1);
        EXPECT_NEAR(Vector3::Distance(All(*ps)[0].position, c.end), 0.0f, 1e-5f);
    }
}

TEST_F(Particles, ForceOverLifetimeCurvesFollowTheParticlesAge) {
    // x rises from 0 to 8 over the one-second life; y is a constant, z picks between two curves.
    ParticleSystem* ps = Still("fx", false);
    ForceOverLifetimeModule& f = ps->forceOverLifetime();
    f.enabled = true;
    f.x = MinMaxCurve(8.0f, AnimationCurve::Linear(0, 0, 1, 1));
    f.y = -4.0f;
    f.z = MinMaxCurve(1.0f, AnimationCurve::Constant(0, 1, 2), AnimationCurve::Constant(0, 1, 6));
    ps->Emit(20);
    Frames(2);
    // The force is read at the age after each frame's ageing: 1/8, then 2/8 of the life.
    for (const Particle& p : All(*ps)) {
        EXPECT_NEAR(p.velocity.x, (1.0f + 2.0f) * EighthSecondFrame, 1e-5f);
        EXPECT_NEAR(p.velocity.y, -4.0f * 2 * EighthSecondFrame, 1e-5f);
        EXPECT_GE(p.velocity.z, 2.0f * 2 * EighthSecondFrame - 1e-5f);
        EXPECT_LE(p.velocity.z, 6.0f * 2 * EighthSecondFrame + 1e-5f);
    }
    // The multiplier scales a curve.
    ps->Clear();
    f.SetXMultiplier(16.0f);
    ps->Emit(1);
    Frames(1);
    EXPECT_NEAR(All(*ps)[0].velocity.x, 2.0f * EighthSecondFrame, 1e-5f);
}

TEST_F(Particles, ForceOverLifetimeAcceleratesAndNoiseDrifts) {
    ParticleSystem* ps = Still("fx", false);
    ps->forceOverLifetime().enabled = true;
    ps->forceOverLifetime().SetYMultiplier(8.0f);
    ps->noise().enabled = true;
    ps->noise().SetStrengthMultiplier(0.5f);
    ps->Emit(10);
    Frames(1);
    // The drift moves each particle off the force's path by at most strength * dt per axis, and not
    // every particle the same way (each has its own seed).
    float spread = 0.0f;
    for (const Particle& p : All(*ps)) {
        EXPECT_NEAR(p.velocity.y, 1.0f, 1e-5f);
        EXPECT_LE(std::fabs(p.position.x), 0.5f * EighthSecondFrame + 1e-5f);
        spread = std::max(spread, std::fabs(p.position.x - All(*ps)[0].position.x));
    }
    EXPECT_GT(spread, 0.0f);
}

TEST_F(Particles, NoiseAndStartPicksRepeatUnderTheSameEngineSeed) {
    // Auto-seeded systems take their seed from the engine's Random, so a seeded run repeats.
    auto run = [](int32_t seed) {
        Random::InitState(seed);
        SceneObject* o = SceneObject::Create("fx");
        auto* ps = o->AddComponent<ParticleSystem>(); // plays on awake with a fresh seed
        ps->shape().shapeType = ParticleSystemShapeType::Sphere;
        ps->main().startSpeed = MinMaxCurve(0.5f, 1.5f);
        ps->noise().enabled = true;
        ps->noise().SetStrengthMultiplier(3.0f);
        ps->noise().frequency = 2.0f;
        ps->Emit(10);
        Frames(6);
        std::vector<Vector3> at;
        for (const Particle& p : All(*ps)) at.push_back(p.position);
        Object::DestroyImmediate(o);
        return at;
    };
    const std::vector<Vector3> first = run(11);
    ASSERT_GE(first.size(), 10u);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

TEST_F(Particles, StartValuesAndColourOverLifetime) {
    ParticleSystem* ps = Still("fx", false);
    ps->main().startColor = MinMaxGradient(Color::red());
    ps->main().startSize = MinMaxCurve(2.0f, 4.0f);
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = MinMaxGradient(Gradient({{Color::white(), 0.0f}, {Color::black(), 1.0f}},
                                                            {{1.0f, 0.0f}, {0.0f, 1.0f}}));
    ps->Emit(20);
    Frames(4); // half the lifetime gone
    for (const Particle& p : All(*ps)) {
        EXPECT_EQ(p.startColor.r, 255);
        EXPECT_EQ(p.startColor.g, 0);
        EXPECT_GE(p.startSize, 2.0f);
        EXPECT_LE(p.startSize, 4.0f);
        const Color32 now = p.GetCurrentColor(*ps);
        EXPECT_NEAR(now.r, 128, 1);
        EXPECT_NEAR(now.a, 128, 1);
    }
}

TEST_F(Particles, ShapesPlaceParticlesOnTheirSurfaces) {
    ParticleSystem* ps = Still("fx", false);
    ps->shape().enabled = true;
    ps->shape().shapeType = ParticleSystemShapeType::Sphere;
    ps->shape().radius = 2.0f;
    ps->shape().radiusThickness = 0.0f;
    ps->Emit(20);
    for (const Particle& p : All(*ps)) EXPECT_NEAR(p.position.magnitude(), 2.0f, 1e-4f);
    ps->Clear();
    ps->shape().shapeType = ParticleSystemShapeType::Cone;
    ps->shape().angle = 0.0f;
    ps->main().startSpeed = 1.0f;
    ps->Emit(20);
    for (const Particle& p : All(*ps)) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.z, 1.0f, 1e-5f);
    }
}

TEST_F(Particles, CircleAndSphereTakeTheirRadiusAndTheShapesScale) {
    ParticleSystem* ps = Still("fx", false);
    ShapeModule& shape = ps->shape();
    shape.enabled = true;
    shape.radiusThickness = 0.0f;
    ps->main().startSpeed = 1.0f;
    struct Case {
        ParticleSystemShapeType type;
        float radius;
        Vector3 scale;
        bool flat;
    };
    for (const Case& c : {Case{ParticleSystemShapeType::Circle, 2.0f, Vector3::one(), true},
                          Case{ParticleSystemShapeType::Circle, 0.5f, {3, 1, 1}, true},
                          Case{ParticleSystemShapeType::Sphere, 2.0f, Vector3::one(), false},
                          Case{ParticleSystemShapeType::Sphere, 1.0f, {1, 2, 4}, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " r" + std::to_string(c.radius));
        ps->Clear();
        shape.shapeType = c.type;
        shape.radius = c.radius;
        shape.scale = c.scale;
        ps->Emit(30);
        for (const Particle& p : All(*ps)) {
            // On the scaled surface: the point brought back to the unit shape lies at the radius.
            const Vector3 unit(p.position.x / c.scale.x, p.position.y / c.scale.y, p.position.z / c.scale.z);
            EXPECT_NEAR(unit.magnitude(), c.radius, 1e-4f);
            if (c.flat) {
                EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
            }
            EXPECT_NEAR(p.velocity.magnitude(), 1.0f, 1e-5f);
            // They leave outwards.
            EXPECT_GT(Vector3::Dot(p.velocity, p.position), 0.0f);
        }
    }
}

TEST_F(Particles, MeshShapesTakeScaleAndNormalOffsetAndRenderersTheirTransform) {
    // One vertex with its normal along x; the renderers sit 10 m along x, turned a quarter about z.
    auto* mesh = new Mesh("dot");
    mesh->SetVertices({{1, 0, 0}});
    mesh->SetNormals({{1, 0, 0}});
    SceneObject* item = SceneObject::Create("item");
    item->transform().SetPosition({10, 0, 0});
    item->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    item->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* meshRenderer = item->AddComponent<MeshRenderer>();
    SceneObject* body = SceneObject::Create("body");
    body->transform().SetPosition({10, 0, 0});
    body->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);

    ParticleSystem* ps = Still("fx", false);
    ps->main().startSpeed = 2.0f;
    ShapeModule& shape = ps->shape();
    shape.enabled = true;
    shape.scale = {2, 2, 2};
    shape.normalOffset = 0.5f;
    shape.mesh = mesh;
    shape.meshRenderer = meshRenderer;
    shape.skinnedMeshRenderer = skinned;
    struct Case {
        ParticleSystemShapeType type;
        Vector3 at, heading;
    };
    // Scaled vertex at 2, pushed out 0.5 along the normal; the renderers then turn and move it.
    for (const Case& c : {Case{ParticleSystemShapeType::Mesh, {2.5f, 0, 0}, {1, 0, 0}},
                          Case{ParticleSystemShapeType::MeshRenderer, {10, 2.5f, 0}, {0, 1, 0}},
                          Case{ParticleSystemShapeType::SkinnedMeshRenderer, {10, 2.5f, 0}, {0, 1, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ps->Clear();
        shape.shapeType = c.type;
        ps->Emit(3);
        ASSERT_EQ(ps->particleCount(), 3);
        for (const Particle& p : All(*ps)) {
            EXPECT_NEAR(Vector3::Distance(p.position, c.at), 0.0f, 1e-4f);
            EXPECT_NEAR(Vector3::Distance(p.velocity, c.heading * 2.0f), 0.0f, 1e-4f);
        }
    }

    // A renderer that is gone, or one without a mesh, emits from the shape's origin.
    shape.shapeType = ParticleSystemShapeType::MeshRenderer;
    shape.position = {0, 0, 3};
    Object::DestroyImmediate(item);
    ps->Clear();
    ps->Emit(1);
    EXPECT_NEAR(Vector3::Distance(All(*ps)[0].position, {0, 0, 3}), 0.0f, 1e-5f);
}

TEST_F(Particles, AShapeTextureClipsAndTintsMeshEmission) {
    // Two vertices: the left one on a transparent red texel, the right one on an opaque green one.
    auto* mesh = new Mesh("pair");
    mesh->SetVertices({{-1, 0, 0}, {1, 0, 0}});
    mesh->SetUV({{0.1f, 0.5f}, {0.9f, 0.5f}});
    ParticleSystem* ps = Still("fx", false);
    ShapeModule& shape = ps->shape();
    shape.enabled = true;
    shape.shapeType = ParticleSystemShapeType::Mesh;
    shape.mesh = mesh;
    shape.texture = ParticleSystemShapeTexture(2, 1, {Color(1, 0, 0, 0), Color(0, 1, 0, 1)});
    shape.textureClipThreshold = 0.5f;
    ps->Emit(40);
    const std::vector<Particle> made = All(*ps);
    EXPECT_GT(made.size(), 0u);
    EXPECT_LT(made.size(), 40u); // those picked on the left were not made
    for (const Particle& p : made) {
        EXPECT_EQ(p.position, Vector3(1, 0, 0));
        EXPECT_EQ(p.startColor, Color32(0, 255, 0, 255));
    }

    // Clipping on another channel, and the tint switched off.
    ps->Clear();
    shape.textureClipChannel = ParticleSystemShapeTextureChannel::Red;
    shape.textureColorAffectsParticles = false;
    shape.textureAlphaAffectsParticles = false;
    ps->Emit(40);
    for (const Particle& p : All(*ps)) {
        EXPECT_EQ(p.position, Vector3(-1, 0, 0));
        EXPECT_EQ(p.startColor, Color32(255, 255, 255, 255));
    }

    // A clear texture with a threshold above 0 lets nothing start.
    ps->Clear();
    shape.texture = ParticleSystemShapeTexture(1, 1, {Color::clear()});
    shape.textureClipChannel = ParticleSystemShapeTextureChannel::Alpha;
    ps->Emit(40);
    EXPECT_EQ(ps->particleCount(), 0);

    // The texture is one texture however often it is copied: new texels written to the caller's copy
    // decide where the shape starts its next particles, without setting it on the shape again.
    ps->Clear();
    ParticleSystemShapeTexture mask(2, 1, {Color(1, 1, 1, 1), Color::clear()});
    shape.texture = mask;
    ps->Emit(40);
    for (const Particle& p : All(*ps)) EXPECT_EQ(p.position, Vector3(-1, 0, 0));
    const Color flipped[] = {Color::clear(), Color(1, 1, 1, 1)};
    mask.SetPixels(flipped);
    ps->Clear();
    ps->Emit(40);
    EXPECT_GT(ps->particleCount(), 0);
    for (const Particle& p : All(*ps)) EXPECT_EQ(p.position, Vector3(1, 0, 0));
    EXPECT_THROW(mask.SetPixels(std::span<const Color>(flipped, 1)), ArgumentException);
    EXPECT_THROW(ParticleSystemShapeTexture().SetPixels(flipped), InvalidOperationException);

    EXPECT_THROW(ParticleSystemShapeTexture(0, 1, {}), ArgumentOutOfRangeException);
    EXPECT_THROW(ParticleSystemShapeTexture(2, 2, {Color::white()}), ArgumentException);
    EXPECT_EQ(ParticleSystemShapeTexture().Sample({0.5f, 0.5f}), Color::clear());
    Object::DestroyImmediate(mesh);
}

// The shortest distance from p to the segment a-b.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
    return Vector3::Distance(p, a + ab * t);
}

TEST_F(Particles, MeshShapesStartAtVerticesOnEdgesOrOnTrianglesAndLeaveAlongTheNormal) {
    // A right triangle in the x-y plane facing +z, its uv its position halved.
    auto* mesh = new Mesh("triangle");
    const Vector3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    mesh->SetVertices({a, b, c});
    mesh->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});
    ParticleSystem* ps = Still("fx", false);
    ps->main().startSpeed = 1.0f;
    ShapeModule& shape = ps->shape();
    shape.enabled = true;
    shape.shapeType = ParticleSystemShapeType::Mesh;
    shape.mesh = mesh;
    shape.normalOffset = 0.5f;
    struct Case {
        ParticleSystemMeshShapeType type;
        bool atVertices, onEdges;
    };
    for (const Case& k : {Case{ParticleSystemMeshShapeType::Vertex, true, true},
                          Case{ParticleSystemMeshShapeType::Edge, false, true},
                          Case{ParticleSystemMeshShapeType::Triangle, false, false}}) {
        SCOPED_TRACE(static_cast<int>(k.type));
        ps->Clear();
        shape.meshShapeType = k.type;
        ps->Emit(200);
        int atVertex = 0, onEdge = 0;
        for (const Particle& p : All(*ps)) {
            // Pushed half a metre out of the plane, leaving along its normal.
            ASSERT_NEAR(p.position.z, 0.5f, 1e-5f);
            ASSERT_NEAR(Vector3::Distance(p.velocity, {0, 0, 1}), 0.0f, 1e-5f);
            const Vector3 flat(p.position.x, p.position.y, 0.0f);
            ASSERT_GE(flat.x, -1e-5f);
            ASSERT_GE(flat.y, -1e-5f);
            ASSERT_LE(flat.x + flat.y, 2.0f + 1e-4f);
            const float toVertex = std::min({Vector3::Distance(flat, a), Vector3::Distance(flat, b), Vector3::Distance(flat, c)});
            const float toEdge = std::min({SegmentDistance(flat, a, b), SegmentDistance(flat, b, c), SegmentDistance(flat, c, a)});
            atVertex += toVertex < 1e-4f;
            onEdge += toEdge < 1e-4f;
        }
        EXPECT_EQ(atVertex == 200, k.atVertices);
        EXPECT_EQ(onEdge == 200, k.onEdges);
        EXPECT_LT(onEdge, k.onEdges ? 201 : 5); // the surface's inside is used, not only its rim
    }

    // Triangles are picked by area: a second triangle three times the first's size gets about three
    // quarters of the particles.
    auto* pair = new Mesh("pair");
    pair->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {13, 0, 0}, {10, 1, 0}});
    pair->SetTriangles({0, 1, 2, 3, 4, 5});
    shape.mesh = pair;
    shape.normalOffset = 0.0f;
    ps->Clear();
    ps->Emit(400);
    const std::vector<Particle> made = All(*ps);
    const auto onBig = std::count_if(made.begin(), made.end(), [](const Particle& p) { return p.position.x >= 10.0f; });
    EXPECT_NEAR(static_cast<double>(onBig) / 400.0, 0.75, 0.06);
    // Without normals they leave along the triangles' own normal.
    for (const Particle& p : made) ASSERT_NEAR(Vector3::Distance(p.velocity, {0, 0, 1}), 0.0f, 1e-5f);

    // A mesh without triangles falls back to its vertices.
    auto* dots = new Mesh("dots");
    dots->SetVertices({{4, 4, 4}});
    shape.mesh = dots;
    ps->Clear();
    ps->Emit(3);
    for (const Particle& p : All(*ps)) EXPECT_EQ(p.position, Vector3(4, 4, 4));
    for (Mesh* m : {mesh, pair, dots}) Object::DestroyImmediate(m);
}

TEST_F(Particles, ATriangleShapeReadsItsTextureAtTheBlendedUvAndARendererPlacesIt) {
    // The texture is clear on its left half, so only the triangle's points with u >= 0.5 (x >= 1) start;
    // on the renderer moved 10 m along x they start 10 m further.
    auto* mesh = new Mesh("triangle");
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});
    SceneObject* item = SceneObject::Create("item");
    item->transform().SetPosition({10, 0, 0});
    item->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    ParticleSystem* ps = Still("fx", false);
    ShapeModule& shape = ps->shape();
    shape.enabled = true;
    shape.meshShapeType = ParticleSystemMeshShapeType::Triangle;
    shape.mesh = mesh;
    shape.meshRenderer = item->AddComponent<MeshRenderer>();
    shape.texture = ParticleSystemShapeTexture(2, 1, {Color::clear(), Color(1, 0, 0, 1)});
    shape.textureClipThreshold = 0.5f;
    for (const auto& [type, shift] : {std::pair{ParticleSystemShapeType::Mesh, 0.0f}, std::pair{ParticleSystemShapeType::MeshRenderer, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(type));
        ps->Clear();
        shape.shapeType = type;
        ps->Emit(200);
        const std::vector<Particle> made = All(*ps);
        EXPECT_GT(made.size(), 40u);
        EXPECT_LT(made.size(), 160u);
        for (const Particle& p : made) {
            ASSERT_GE(p.position.x, shift + 1.0f - 1e-4f);
            ASSERT_EQ(p.startColor, Color32(255, 0, 0, 255));
        }
    }
    Object::DestroyImmediate(mesh);
}

TEST_F(Particles, SpriteShapesStartOnTheSpritesRectangle) {
    // A 2 x 1 sprite 5 m along x, turned a quarter about y: drawn in the world's y-z plane, facing +x.
    SceneObject* poster = SceneObject::Create("poster");
    poster->transform().SetPosition({5, 0, 0});
    poster->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* sprite = poster->AddComponent<SpriteRenderer>();
    sprite->SetSize({2, 1});
    ParticleSystem* ps = Still("fx", false);
    ps->main().startSpeed = 3.0f;
    ShapeModule& shape = ps->shape();
    shape.enabled = true;
    shape.spriteRenderer = sprite;
    struct Case {
        ParticleSystemShapeType type;
        Vector3 centre, across, up, heading;
    };
    for (const Case& k : {Case{ParticleSystemShapeType::Sprite, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          Case{ParticleSystemShapeType::SpriteRenderer, {5, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(k.type));
        ps->Clear();
        shape.shapeType = k.type;
        ps->Emit(100);
        float widest = 0.0f;
        for (const Particle& p : All(*ps)) {
            const Vector3 d = p.position - k.centre;
            ASSERT_LE(std::fabs(Vector3::Dot(d, k.across)), 1.0f + 1e-4f);
            ASSERT_LE(std::fabs(Vector3::Dot(d, k.up)), 0.5f + 1e-4f);
            ASSERT_NEAR(Vector3::Dot(d, k.heading), 0.0f, 1e-4f);
            ASSERT_NEAR(Vector3::Distance(p.velocity, k.heading * 3.0f), 0.0f, 1e-4f);
            widest = std::max(widest, std::fabs(Vector3::Dot(d, k.across)));
        }
        EXPECT_GT(widest, 0.8f); // the whole width, not a point
    }

    // Without a renderer: the shape's origin.
    shape.position = {0, 0, 2};
    Object::DestroyImmediate(poster);
    ps->Clear();
    ps->Emit(2);
    for (const Particle& p : All(*ps)) EXPECT_NEAR(Vector3::Distance(p.position, {0, 0, 2}), 0.0f, 1e-5f);
}

TEST_F(Particles, ACopiedSystemsShapeNamesTheCopiedRenderers) {
    ObjectTemplate* t = ObjectTemplate::Create("sticker");
    auto* sprite = t->root().AddComponent<SpriteRenderer>();
    SceneObject* body = SceneObject::Create("body", &t->root().transform());
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    auto* original = t->root().AddComponent<ParticleSystem>();
    original->shape().spriteRenderer = sprite;
    original->shape().skinnedMeshRenderer = skinned;
    original->main().customSimulationSpace = &body->transform();
    SceneObject* outside = SceneObject::Create("outside");
    original->shape().meshRenderer = outside->AddComponent<MeshRenderer>();

    SceneObject* copy = Instantiate(*t);
    const ShapeModule& shape = copy->GetComponent<ParticleSystem>()->shape();
    EXPECT_EQ(shape.spriteRenderer.Get(), copy->GetComponent<SpriteRenderer>());
    EXPECT_EQ(shape.skinnedMeshRenderer.Get(), copy->GetComponentInChildren<SkinnedMeshRenderer>());
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->main().customSimulationSpace.Get(),
              &copy->GetComponentInChildren<SkinnedMeshRenderer>()->transform());
    // What lies outside the copied tree stays as it was.
    EXPECT_EQ(shape.meshRenderer.Get(), outside->GetComponent<MeshRenderer>());
}

// Renderer ---------------------------------------------------------------------------------------------

TEST_F(Particles, EverySystemComesWithARendererWhoseBoundsEncloseTheParticles) {
    ParticleSystem* ps = Still("fx", false);
    auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    ps->transform().SetPosition({1, 2, 3});
    EXPECT_EQ(renderer->bounds().center(), Vector3(1, 2, 3));
    EXPECT_EQ(renderer->bounds().size(), Vector3::zero());

    std::vector<Particle> two(2);
    two[0].position = {-1, 0, 0};
    two[1].position = {1, 0, 0};
    two[0].remainingLifetime = two[1].remainingLifetime = 1.0f;
    two[1].startSize = 0.5f;
    ps->SetParticles(two);
    const Bounds local = renderer->localBounds();
    EXPECT_EQ(local.min(), Vector3(-1.5f, -0.5f, -0.5f));
    EXPECT_EQ(local.max(), Vector3(1.5f, 0.5f, 0.5f));
    EXPECT_EQ(renderer->bounds().center(), Vector3(1, 2, 3));

    auto trail = std::make_unique<Material>("Particles/Trail");
    renderer->SetTrailMaterial(trail.get());
    renderer->SetMaxParticleSize(0.25f);
    EXPECT_EQ(renderer->trailMaterial(), trail.get());
    EXPECT_FLOAT_EQ(renderer->maxParticleSize(), 0.25f);
    EXPECT_EQ(ps->sceneObject().componentCount(), 3u); // transform, system, renderer
}

TEST_F(Particles, TemplatesCopyTheSettingsNotTheParticles) {
    ObjectTemplate* t = ObjectTemplate::Create("fx");
    auto* original = t->root().AddComponent<ParticleSystem>();
    original->main().maxParticles = 42;
    original->trails().enabled = true;
    original->GetComponent<ParticleSystemRenderer>()->SetRenderMode(ParticleSystemRenderMode::Stretch);
    SceneObject* copy = Instantiate(*t);
    auto* ps = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main().maxParticles, 42);
    EXPECT_TRUE(ps->trails().enabled);
    EXPECT_TRUE(ps->isEmitting()); // plays on awake by default
    std::vector<ParticleSystemRenderer*> renderers;
    copy->GetComponents(renderers);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->renderMode(), ParticleSystemRenderMode::Stretch);
}

// Collisions -------------------------------------------------------------------------------------------

class ParticleCollisions : public Particles {
protected:
    void SetUp() override {
        Particles::SetUp();
        floor = SceneObject::Create("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        floor->AddComponent<ParticleLog>();
        ps = Still("fx", false);
        ps->sceneObject().AddComponent<ParticleLog>();
        ps->transform().SetPosition({0, 1, 0});
        ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
        ps->main().startSize = 0.0f;
        ps->main().startSpeed = 10.0f;
        ps->shape().enabled = true;
        ps->shape().shapeType = ParticleSystemShapeType::Box;
        ps->shape().scale = Vector3::zero();
        ps->shape().rotation = {90, 0, 0}; // forward turned to point down
        ps->emission().enabled = false;
        CollisionModule& c = ps->collision();
        c.enabled = true;
        c.sendCollisionMessages = true;
    }

    SceneObject* floor = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleCollisions, HitsBounceRecordEventsAndSendMessagesBothWays) {
    ps->Emit(1);
    Frames(1); // 1 m above the floor at 10 m/s: the eighth-second move passes it
    ASSERT_EQ(ps->GetSafeCollisionEventSize(), 1);
    std::vector<ParticleCollisionEvent> events;
    EXPECT_EQ(ps->GetCollisionEvents(*floor, events), 1);
    const ParticleCollisionEvent& e = events[0];
    EXPECT_NEAR(e.intersection.y, 0.0f, 1e-4f);
    EXPECT_EQ(e.normal, Vector3(0, 1, 0));
    EXPECT_NEAR(e.velocity.y, -10.0f, 1e-4f);
    EXPECT_EQ(e.colliderComponent(), floor->GetComponent<BoxCollider>());
    EXPECT_EQ(ps->GetCollisionEvents(ps->sceneObject(), events), 0);

    // Full bounce by default: the particle leaves upwards from just above the surface.
    const Particle p = All(*ps)[0];
    EXPECT_NEAR(p.velocity.y, 10.0f, 1e-4f);
    EXPECT_GT(p.position.y, 0.0f);
    EXPECT_LT(p.position.y, 0.01f);
    EXPECT_THAT(Take(), ElementsAre("fx:hit:floor", "floor:hit:fx"));

    // Events last until the next step.
    Frames(1);
    EXPECT_EQ(ps->GetSafeCollisionEventSize(), 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ParticleCollisions, EventsGiveTheWorldPointNormalAndVelocityWhereverTheSurfaceFaces) {
    Object::DestroyImmediate(floor);
    struct Case {
        const char* name;
        Vector3 boxAt, boxTurn, boxSize;
        bool localSystem;
        Vector3 from, velocity; // the particle, in the system's simulation space
        Vector3 point, normal, worldVelocity;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"wall from the side", {2, 0, 0}, {0, 0, 0}, {1, 4, 4}, false, {0, 0.3f, 0.2f}, {20, 0, 0}, {1.5f, 0.3f, 0.2f}, {-1, 0, 0}, {20, 0, 0}},
        // A slab turned 45 degrees about z: its top passes through y = 0.5 / cos 45 above the origin.
        {"tilted slab", {0, 0, 0}, {0, 0, 45}, {10, 1, 10}, false, {0, 3, 0}, {0, -20, 0}, {0, 0.5f / h, 0}, {-h, h, 0}, {0, -20, 0}},
        // A system at (5, 1, 0) turned so its forward points down: its particles' hits come in world space.
        {"local system", {5, -0.5f, 0}, {0, 0, 0}, {4, 1, 4}, true, {0, 0, 0}, {0, 0, 10}, {5, 0, 0}, {0, 1, 0}, {0, -10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* box = SceneObject::Create("box");
        box->transform().SetPosition(c.boxAt);
        box->transform().SetRotation(Quaternion::Euler(c.boxTurn));
        box->AddComponent<BoxCollider>()->SetSize(c.boxSize);
        ps->main().simulationSpace = c.localSystem ? ParticleSystemSimulationSpace::Local : ParticleSystemSimulationSpace::World;
        ps->transform().SetPosition(c.localSystem ? Vector3(5, 1, 0) : Vector3::zero());
        ps->transform().SetRotation(Quaternion::Euler(c.localSystem ? 90.0f : 0.0f, 0, 0));
        std::vector<Particle> one(1);
        one[0].position = c.from;
        one[0].velocity = c.velocity;
        one[0].startSize = 0.2f; // a radius of 0.1: it stops that far off the surface
        one[0].startLifetime = one[0].remainingLifetime = 5.0f;
        ps->SetParticles(one);
        Frames(1);
        std::vector<ParticleCollisionEvent> events;
        ASSERT_EQ(ps->GetCollisionEvents(*box, events), 1);
        EXPECT_NEAR(Vector3::Distance(events[0].intersection, c.point), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(events[0].normal, c.normal), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(events[0].velocity, c.worldVelocity), 0.0f, 1e-3f);
        EXPECT_EQ(events[0].collider(), box->GetComponent<BoxCollider>());
        // The particle waits outside the surface, its radius away, on its way back out.
        const Particle after = All(*ps)[0];
        const Matrix4x4 toWorld = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local
                                      ? ps->transform().localToWorldMatrix()
                                      : Matrix4x4::identity();
        EXPECT_NEAR(Vector3::Distance(toWorld.MultiplyPoint3x4(after.position), c.point + c.normal * 0.1f), 0.0f, 1e-3f);
        EXPECT_GT(Vector3::Dot(toWorld.MultiplyVector(after.velocity), c.normal), 0.0f);
        Object::DestroyImmediate(box);
        Take();
    }
}

TEST_F(ParticleCollisions, DampenLifetimeLossAndKillSpeedApplyAtTheHit) {
    ps->collision().bounce = 0.5f;
    ps->collision().dampen = 0.5f;
    ps->collision().lifetimeLoss = 0.25f;
    ps->Emit(1);
    Frames(1);
    Particle p = All(*ps)[0];
    EXPECT_NEAR(p.velocity.y, 2.5f, 1e-4f); // 10 up, halved by bounce, halved by dampen
    EXPECT_NEAR(p.remainingLifetime, 1.0f - EighthSecondFrame - 0.25f, 1e-5f);

    ps->Clear();
    ps->collision().minKillSpeed = 3.0f;
    ps->Emit(1);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->GetSafeCollisionEventSize(), 1);
}

TEST_F(ParticleCollisions, LayerMaskTriggersAndMessageSwitchDecideWhatIsHitAndTold) {
    struct Case {
        const char* name;
        int32_t mask;
        bool trigger;
        bool messages;
        int32_t events;
        size_t lines;
    };
    for (const Case& c : {Case{"hit", -1, false, true, 1, 2}, Case{"other layers", ~1, false, true, 0, 0},
                          Case{"trigger", -1, true, true, 0, 0}, Case{"silent", -1, false, false, 1, 0}}) {
        SCOPED_TRACE(c.name);
        ps->Clear();
        ps->collision().collidesWith = c.mask;
        ps->collision().sendCollisionMessages = c.messages;
        floor->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        ps->Emit(1);
        Frames(1);
        EXPECT_EQ(ps->GetSafeCollisionEventSize(), c.events);
        EXPECT_EQ(Take().size(), c.lines);
    }
}

TEST_F(ParticleCollisions, ABoxOnTheMaskedLayerIsHitAndOneOnAnotherLayerIsNot) {
    // Two boxes side by side on layers 8 and 9, one particle falling onto each; only layer 8 collides.
    Object::DestroyImmediate(floor);
    auto box = [](const char* name, float x, int32_t layer) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition({x, -0.5f, 0});
        o->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
        o->AddComponent<ParticleLog>();
        return o;
    };
    SceneObject* masked = box("masked", -3.0f, 8);
    SceneObject* other = box("other", 3.0f, 9);
    ps->collision().collidesWith = LayerMask(1 << 8);
    auto drop = [this] {
        std::vector<Particle> two(2);
        for (int i = 0; i < 2; ++i) {
            two[static_cast<std::size_t>(i)].position = {i == 0 ? -3.0f : 3.0f, 1.0f, 0.0f};
            two[static_cast<std::size_t>(i)].velocity = {0, -10, 0};
            two[static_cast<std::size_t>(i)].startSize = 0.0f;
            two[static_cast<std::size_t>(i)].startLifetime = two[static_cast<std::size_t>(i)].remainingLifetime = 5.0f;
        }
        ps->SetParticles(two);
        Frames(1);
    };
    drop();
    std::vector<ParticleCollisionEvent> events;
    ASSERT_EQ(ps->GetCollisionEvents(*masked, events), 1);
    EXPECT_NEAR(Vector3::Distance(events[0].intersection, {-3, 0, 0}), 0.0f, 1e-4f);
    EXPECT_EQ(events[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(events[0].velocity, Vector3(0, -10, 0));
    EXPECT_EQ(events[0].collider(), masked->GetComponent<BoxCollider>());
    EXPECT_EQ(ps->GetCollisionEvents(*other, events), 0);
    EXPECT_EQ(ps->GetSafeCollisionEventSize(), 1);
    // The one over the other box fell through it.
    const std::vector<Particle> after = All(*ps);
    EXPECT_GT(after[0].position.y, 0.0f);
    EXPECT_LT(after[1].position.y, 0.0f);
    EXPECT_THAT(Take(), ElementsAre("fx:hit:masked", "masked:hit:fx"));

    // Moving the boxes' layers moves the hits with them.
    masked->SetLayer(9);
    other->SetLayer(8);
    drop();
    EXPECT_EQ(ps->GetCollisionEvents(*masked, events), 0);
    EXPECT_EQ(ps->GetCollisionEvents(*other, events), 1);
    EXPECT_THAT(Take(), ElementsAre("fx:hit:other", "other:hit:fx"));
}

TEST_F(ParticleCollisions, BodiesHearHitsOnTheirCollidersAndAFailingReceiverIsLogged) {
    // The floor's collider on a child of a kinematic body: both objects are told, the body's too.
    SceneObject* body = SceneObject::Create("body");
    body->AddComponent<RigidBody>()->SetIsKinematic(true);
    body->AddComponent<ParticleLog>();
    floor->transform().SetParent(&body->transform(), true);
    ps->sceneObject().GetComponent<ParticleLog>()->fail = true;
    LogCapture log;
    ps->Emit(2);
    Frames(1);
    EXPECT_EQ(ps->GetSafeCollisionEventSize(), 2);
    std::vector<ParticleCollisionEvent> events(1);
    EXPECT_EQ(ps->GetCollisionEvents(*body, std::span<ParticleCollisionEvent>(events)), 1); // only as many as fit
    EXPECT_THAT(Take(), ElementsAre("fx:hit:floor", "floor:hit:fx", "body:hit:fx"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "receiver failed"));
}

TEST_F(ParticleCollisions, AReceiverMayDestroyTheOtherSideAtOnce) {
    // The system's own receiver destroys the floor: the floor hears nothing more, the system goes on.
    ps->sceneObject().GetComponent<ParticleLog>()->destroyOther = true;
    ps->Emit(2);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("fx:hit:floor"));
    EXPECT_EQ(ps->particleCount(), 2);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ParticleCollisions, AHitObjectMayDestroyTheSystemAtOnce) {
    ps->sceneObject().GetComponent<ParticleLog>()->destroyOther = false;
    floor->GetComponent<ParticleLog>()->destroyOther = true;
    ParticleSystem* second = Still("second", false);
    Handle<ParticleSystem> first(ps);
    ps->Emit(1);
    second->Emit(1);
    Frames(1);
    EXPECT_TRUE(first.IsNull());
    EXPECT_THAT(Take(), ElementsAre("fx:hit:floor", "floor:hit:fx"));
    EXPECT_EQ(second->particleCount(), 1); // other systems still step
    Frames(1);
}

// Destroys the root of its own object at once on its first particle message, then reads its members.
struct RootDestroyingReceiver : SceneComponent {
    std::string label = "receiver";
    std::vector<std::string>* read = nullptr;
    void OnParticleCollision(SceneObject&) override { DestroyRoot("hit"); }
    void OnParticleSystemStopped() override { DestroyRoot("stopped"); }
    void DestroyRoot(const char* message) {
        if (read == nullptr) return;
        std::vector<std::string>* out = read;
        read = nullptr;
        Object::DestroyImmediate(&transform().root().sceneObject());
        out->push_back(label + " read after " + message);
    }
};

// The receiver's root goes once its message has ended (and with it what it held).
TEST_F(ParticleCollisions, AReceiverDestroyingItsOwnRootAtOnceEndsItsMessageFirst) {
    enum class Receiver { OnTheSystem, OnTheHitObject, StoppedOnTheSystem };
    for (const Receiver receiver : {Receiver::OnTheSystem, Receiver::OnTheHitObject, Receiver::StoppedOnTheSystem}) {
        SCOPED_TRACE(static_cast<int>(receiver));
        Take();
        SetUp();
        SceneObject* holder = SceneObject::Create("holder");
        SceneObject* raiser = receiver == Receiver::OnTheHitObject ? floor : &ps->sceneObject();
        raiser->transform().SetParent(&holder->transform());
        const Handle<SceneObject> holderAlive(holder);
        std::vector<std::string> read;
        raiser->AddComponent<RootDestroyingReceiver>()->read = &read;
        if (receiver == Receiver::StoppedOnTheSystem) {
            ps->main().stopAction = ParticleSystemStopAction::Callback;
            ps->collision().enabled = false;
            ps->Play();
            ps->Emit(1);
            ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
            Frames(10); // the particle dies within the second, in a step
        } else {
            ps->Emit(1);
            Frames(1);
        }
        EXPECT_EQ(read, std::vector<std::string>{receiver == Receiver::StoppedOnTheSystem ? "receiver read after stopped"
                                                                                          : "receiver read after hit"});
        EXPECT_TRUE(holderAlive.IsNull());
        Frames(1);
    }
}

} // namespace

} // namespace ParticleSystemTests
