// Leaving the program with effectors, a system that uses them and a counter alive: the objects go
// without their callbacks, after the registry, and nothing they leave touches freed state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace ParticleEffectorsTeardownTests {

namespace {

// Runs in the death test's child process. std::exit runs the static destructors without returning
// through the callers, so the scene is still populated when they start.
[[noreturn]] void PullAndExit() {
    Engine::Log::SetEchoToStderr(false);
    auto* goal = Engine::SceneObject::Create("Goal")->AddComponent<Verrin::ParticleEffectors::Effectors::GravityParticleEffector>();
    goal->SetLayers(1);
    auto* fx = Engine::SceneObject::Create("Sparks")->AddComponent<Engine::ParticleSystem>();
    fx->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    fx->main().maxParticles = 5000;
    // At this rate the cap of 5000 particles is reached after 0.25 s.
    fx->emission().rateOverTime = Engine::MinMaxCurve(20000.0f);
    fx->Play();
    auto* effects = fx->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleSystemEffectors>();
    effects->SetLayerMask(1);
    auto* counter = fx->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
    counter->SetCenterOfRadius(&goal->transform());
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    // Code 0 needs more than 1000 particles counted, which proves that the counting worked before
    // the exit; 3 marks a run that counted too few.
    std::exit(counter->ParticleCount() > 1000 ? 0 : 3);
}

TEST(ParticleEffectorsTeardownDeathTest, LeavingTheProgramWithLiveEffectorsAndCountersExitsCleanly) {
    // The threadsafe style starts the test program anew for the child. A plain fork would carry
    // over just the calling thread, without any job workers already started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A crash or an abort while the program shuts down fails this as well, since neither ends in a
    // normal exit with code 0.
    EXPECT_EXIT(PullAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace ParticleEffectorsTeardownTests
