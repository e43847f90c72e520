// Leaving the program with particles alive: static destruction must tear the particle registries down
// after the systems and force fields that leave them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemForceField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Shows its effect (a child object with particles and a force field) while enabled. A destroyed one
// leaves without its callbacks (as at the end of the program), so its destructor hides the effect
// itself, as game components do.
class Effect : public SceneComponent {
public:
    ~Effect() override { OnDisable(); }
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }
    Handle<SceneObject> shown;

private:
    void Show(bool on) {
        if (SceneObject* o = shown.Get()) o->SetActive(on);
    }
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void EmitAndExit() {
    Log::SetEchoToStderr(false);
    auto* fx = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
    fx->externalForces().enabled = true;
    fx->collision().enabled = true;
    fx->collision().sendCollisionMessages = true;
    fx->Play();
    SceneObject* pull = SceneObject::Create("Pull");
    pull->transform().SetPosition(Vector3(0, 1, 0));
    pull->AddComponent<ParticleSystemForceField>()->gravity() = 2.0f;
    // An effect whose object outlives the effect's own (later roots go later).
    Effect* effect = SceneObject::Create("Wand")->AddComponent<Effect>();
    SceneObject* shown = SceneObject::Create("Glitter");
    shown->AddComponent<ParticleSystem>()->externalForces().enabled = true;
    shown->AddComponent<ParticleSystemForceField>();
    effect->shown = Handle<SceneObject>(shown);
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -1, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(10, 0.1f, 10));
    ObjectTemplate* kept = ObjectTemplate::Create("Spare");
    kept->root().AddComponent<ParticleSystem>();
    kept->root().AddComponent<ParticleSystemForceField>();
    for (int i = 0; i < 10; ++i) FrameLoop::Step(Time::fixedDeltaTime());
    std::exit(fx->particleCount() > 0 ? 0 : 3);
}

TEST(ParticleTeardownDeathTest, LeavingTheProgramWithLiveParticlesAndAForceFieldExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EmitAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
