// When a system's effectors run: the time step each gets, the steps they skip, and what disabling and
// destroying leave behind.
#include "ParticleEffectorTest.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace ParticleSystemEffectorsTests {

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Verrin::ParticleEffectors::ParticleSystemEffectors;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

// A world-space system with one still particle 0.2 m from an effector at the origin (inside its minimum
// radius, so a job sets the velocity to -0.2 × force × step along x).
class SystemEffectorsTest : public ParticleEffectorsTest::ParticleEffectorTest {
protected:
    // Leaves the component with no list or mask set, so each test chooses how the effector is
    // reached.
    void SetUp() override {
        ParticleEffectorTest::SetUp();
        system = StillSystem();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->main().duration = 100.0f;
        effector = Engine::SceneObject::Create("goal")->AddComponent<GravityParticleEffector>();
        effector->SetRadiusMin(0.5f);
        effector->SetRadiusMax(2.0f);
        effector->SetForce(10.0f);
        // A mask of 0b110 shares this bit, while a mask of 0 shares none.
        effector->SetLayers(0b10);
        effects = system->sceneObject().AddComponent<ParticleSystemEffectors>();
    }
    // Puts the particle back still and steps; the x velocity the step's jobs gave it.
    float Step(float dt = Frame) {
        // Replacing the particle each time keeps an earlier step's velocity and movement out of
        // the result, so the value returned comes from this step alone.
        system->SetParticles(std::vector<Particle>{Still({0.2f, 0, 0})});
        Engine::FrameLoop::Step(dt);
        std::vector<Particle> out(1);
        system->GetParticles(out);
        return out[0].velocity.x;
    }
    // The velocity a job over `dt` seconds gives.
    static float Pulled(float dt) { return -0.2f * 10.0f * dt; }

    ParticleSystem* system = nullptr;
    GravityParticleEffector* effector = nullptr;
    ParticleSystemEffectors* effects = nullptr;
};

TEST_F(SystemEffectorsTest, AnEffectorFirstRecordsTheTimeThenActsOverTheTimeGoneBy) {
    for (bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "by layer");
        // Disabling drops the recorded times, so the second round also begins with a step that
        // just records. The list and mask are changed while nothing runs.
        effects->SetEnabled(false);
        effects->SetParticleEffectors(listed ? std::vector<Engine::Handle<Verrin::ParticleEffectors::ParticleEffector>>{effector}
                                             : std::vector<Engine::Handle<Verrin::ParticleEffectors::ParticleEffector>>{});
        // Zero in the listed round, so the list alone can bring the effector in; in the other
        // round the list is empty and the mask has to.
        effects->SetLayerMask(listed ? 0 : 0b110);
        effects->SetEnabled(true);
        EXPECT_EQ(Step(), 0.0f) << "the first step records the time";
        EXPECT_TRUE(effects->HasRecordedTime(*effector));
        EXPECT_NEAR(Step(), Pulled(Frame), 1e-6f);
        // A step of another length shows that the job uses the time gone by and not a fixed frame.
        EXPECT_NEAR(Step(0.25f), Pulled(0.25f), 1e-6f);
    }
}

TEST_F(SystemEffectorsTest, AnEffectorListedAndOnTheMaskActsOncePerStep) {
    effects->SetParticleEffectors({effector});
    effects->SetLayerMask(0b10);
    // Records the time, so the next step is the first that can act.
    Step();
    EXPECT_NEAR(Step(), Pulled(Frame), 1e-6f) << "not twice the step, nor a second job from the velocity it gave";
    EXPECT_FALSE(effects->HasActiveJob(*effector)) << "a completed job is pruned";
}

TEST_F(SystemEffectorsTest, ATimeThatGoesBackSkipsOneStep) {
    effects->SetParticleEffectors({effector});
    Step();
    Step();
    // Two steps have been recorded by now. One frame after the restart the system's time is still
    // behind the recorded one, so there is no valid span to act over.
    system->SetTime(0.0f);
    EXPECT_EQ(Step(), 0.0f) << "restarted: the new time is recorded";
    EXPECT_NEAR(Step(), Pulled(Frame), 1e-6f);
}

TEST_F(SystemEffectorsTest, NothingRunsWithoutParticlesOrOutOfReachOrForAStoppedClock) {
    effects->SetParticleEffectors({effector});
    // Uses Frames because the Step helper would put a particle into the system.
    Frames(3);
    EXPECT_FALSE(effects->HasRecordedTime(*effector)) << "no particles: the system is skipped";

    // With a maximum radius of 2 the effector reaches down to x = 3, well short of the particle at
    // 0.2.
    effector->transform().SetPosition({5, 0, 0});
    Step();
    Step();
    EXPECT_FALSE(effects->HasRecordedTime(*effector)) << "bounds beyond the maximum radius";

    effector->transform().SetPosition({0, 0, 0});
    // Records a time first, so that the zero below comes from the stopped clock and not from a
    // first step.
    Step();
    system->main().simulationSpeed = 0.0f;
    EXPECT_EQ(Step(), 0.0f) << "no system time has gone by";
}

TEST_F(SystemEffectorsTest, DisablingForgetsTheTimesAndGoneOrDisabledEffectorsAreSkipped) {
    auto* other = Engine::SceneObject::Create("other")->AddComponent<GravityParticleEffector>();
    // other is listed ahead of effector, so once it is destroyed the dead entry comes first and
    // must not keep the live one from being handled.
    effects->SetParticleEffectors({other, effector});
    Step();
    Step();
    effects->SetEnabled(false);
    EXPECT_FALSE(effects->HasRecordedTime(*effector));
    // The component is disabled here, so the particle stays still although the system itself goes
    // on.
    EXPECT_EQ(Step(), 0.0f);
    effects->SetEnabled(true);
    EXPECT_EQ(Step(), 0.0f) << "the first step after enabling records again";

    const Engine::LogCapture log;
    // The list is left as it is, so it still holds an entry for the destroyed effector in the
    // steps that follow.
    Engine::Object::DestroyImmediate(&other->sceneObject());
    effector->SetEnabled(false);
    EXPECT_EQ(Step(), 0.0f) << "a disabled effector schedules nothing";
    effector->SetEnabled(true);
    // One frame's pull and not two: the step spent disabled isn't made up for afterwards.
    EXPECT_NEAR(Step(), Pulled(Frame), 1e-6f);
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

// Either side may go first; neither leaves a callback or a job behind.
TEST_F(SystemEffectorsTest, DestroyingTheSystemOrTheComponentFirstLeavesNothingBehind) {
    // Both orders share one test body, so the second round has to rebuild what the first
    // destroyed.
    for (bool systemFirst : {true, false}) {
        SCOPED_TRACE(systemFirst ? "system first" : "component first");
        const Engine::LogCapture log;
        // The first round destroyed the fixture's system and component along with their object.
        // The effector from SetUp has its own object and is used again.
        if (system == nullptr) {
            system = StillSystem();
            effects = system->sceneObject().AddComponent<ParticleSystemEffectors>();
        }
        effects->SetParticleEffectors({effector});
        // The first step records the time and the second can run a job, so there is something to
        // leave behind.
        Step();
        Step();
        if (systemFirst) {
            // Destroys just the system component. The object and its ParticleSystemEffectors live
            // on for two frames and have to cope without a system.
            Engine::Object::DestroyImmediate(system);
            Frames(2);
            Engine::Object::DestroyImmediate(&effects->sceneObject());
        } else {
            Engine::Object::DestroyImmediate(effects);
            // The system still steps, and a callback left by the destroyed component would show as
            // a velocity or an error.
            EXPECT_EQ(Step(), 0.0f);
            Engine::Object::DestroyImmediate(&system->sceneObject());
        }
        // The pointer dangles once the object is gone; null also tells the next round to build a
        // new system.
        system = nullptr;
        // One more frame after both are gone gives a leftover callback the chance to run while the
        // log is still captured.
        Frames(1);
        EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
    }
}

} // namespace ParticleSystemEffectorsTests
