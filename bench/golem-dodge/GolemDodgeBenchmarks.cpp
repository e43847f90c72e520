// A golem's physics step while it dodges: an immovable torso with four limbs on free spherical joints,
// two pulled towards the point ahead of the hit and two pushed away from the threat, every step of a
// dodge that lasts longer than the run. Beside it the same step with the golem at rest, so the
// difference is the dodge's own work. Reports time and allocations per step.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/golem/dodge/GolemDodge.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace GolemDodgeBenchmarks {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Common::Range;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Golem::ArticulationAffector;
using Verrin::WildWeave::Agents::Golem::GolemDodge;

namespace {

// Simulated seconds per step; the 1e6 seconds set for the reaction time below come to 50 million
// steps.
constexpr float StepTime = 0.02f;

Entity EntityOf(SceneObject* o) { return o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity(); }

// Makes one limb as a child of the torso, with its position given in world space. The torso must
// already have its own ArticulationBody, as it does in RunSteps, for the joint to have a parent
// body.
Engine::ArticulationBody* Limb(const std::string& name, Vector3 position, SceneObject* torso) {
    SceneObject* o = SceneObject::Create(name, &torso->transform());
    o->transform().SetPosition(position);
    o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.5f, 0.2f});
    auto* body = o->AddComponent<Engine::ArticulationBody>();
    body->SetJointType(Engine::ArticulationJointType::Spherical);
    // The box is 0.5 tall, so 0.25 above its centre puts the joint in the middle of its top face
    // and the limb hangs from there.
    body->SetAnchorPosition({0, 0.25f, 0});
    // All three rotation axes are left free, so no joint limit holds a limb back.
    body->SetSwingYLock(Engine::ArticulationDofLock::FreeMotion);
    body->SetSwingZLock(Engine::ArticulationDofLock::FreeMotion);
    body->SetTwistLock(Engine::ArticulationDofLock::FreeMotion);
    body->SetMass(2.0f);
    body->SetAngularDamping(1.0f);
    // Without weight the limbs do not swing by themselves, which keeps the resting golem a fair
    // baseline.
    body->SetUseGravity(false);
    return body;
}

// Both benchmarks build the same golem and ball and take the same unmeasured steps; `dodging` only
// decides whether the threat is announced and whether the dodge is checked.
void RunSteps(benchmark::State& state, bool dodging) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
    Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
    Engine::SceneManager::RegisterScene("Dodge", [](Engine::Scene&) {});
    if (!Engine::SceneManager::LoadScene("Dodge")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    SceneObject* torso = SceneObject::Create("Golem");
    // Kept inactive while it is built, so the dodge component goes live only once its fields,
    // limbs and injected entity are in place.
    torso->SetActive(false);
    torso->transform().SetPosition({0, 1, 0});
    torso->AddComponent<Engine::BoxCollider>()->SetSize({0.7f, 0.8f, 0.5f});
    torso->AddComponent<Engine::ArticulationBody>()->SetImmovable(true);
    const Entity golem = EntityOf(torso);
    auto* dodge = torso->AddComponent<GolemDodge>();
    dodge->_cooldown = 0.0f;
    // Both ends are equal, so whatever is picked from the range is 1e6; the same trick fixes the
    // backwards factor at 0.5.
    dodge->_reactionTimeRange = {1e6f, 1e6f};
    dodge->_backwardsDodgeFactor = {0.5f, 0.5f};
    const Range inner(-0.3f, 0.3f);
    const Range outer(-1.5f, 1.5f);
    // The hands sit slightly ahead of the torso and go into the attracted list; the arms, higher
    // and slightly behind, go into the distracted one. All four share the same strength and
    // ranges.
    dodge->_bodiesToAttract.emplace_back(Limb("Left Hand", {-0.55f, 1, 0.1f}, torso), 20.0f, inner, outer);
    dodge->_bodiesToAttract.emplace_back(Limb("Right Hand", {0.55f, 1, 0.1f}, torso), 20.0f, inner, outer);
    dodge->_bodiesToDistract.emplace_back(Limb("Left Arm", {-0.45f, 1.3f, -0.1f}, torso), 20.0f, inner, outer);
    dodge->_bodiesToDistract.emplace_back(Limb("Right Arm", {0.45f, 1.3f, -0.1f}, torso), 20.0f, inner, outer);
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Entity>().FromInstance(golem);
    container->Inject(*dodge);
    torso->SetActive(true);

    // The ball is given no velocity and no gravity, so it stays 20 units away. It serves as the
    // source entity of the threat, whose figures come from the event alone.
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform().SetPosition({0, 1, 20});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    const Entity thrown = EntityOf(ball);
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(StepTime);
    if (dodging) {
        golem.Event(::WildWeave::EntityIncomingThreatEvent({0, 1, 0}, 0.0f, {-0.3f, 1, 0.2f}, 1.0f, 2.0f, 0.5f))
            .From(thrown)
            .Invoke();
        // Asked straight after Invoke with no step between, so the golem must take up the dodge
        // while the event is being handled. A refusal ends the run instead of timing a resting
        // golem.
        if (!dodge->IsDodging()) {
            state.SkipWithError("the golem did not take the threat");
            return;
        }
    }
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(StepTime); // past the wait and the readiness check
    {
        // Only the steps inside this block are counted; set-up, warm-up and the final check stay
        // outside.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            Engine::FrameLoop::Step(StepTime);
            benchmark::ClobberMemory();
        }
    }
    // Checked before the resets, while the component still exists. A dodge that ended early would
    // have mixed resting steps into the average, so the run is marked as failed; there is no
    // return, so the clean-up still happens.
    if (dodging && !dodge->IsDodging()) state.SkipWithError("the dodge ended during the run");
    Engine::Application::Reset();
    Engine::Physics::Reset();
}

void BM_GolemDodgeStep(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_GolemDodgeStep)->Unit(benchmark::kMicrosecond);

// Its time is what to subtract from the dodge's step, since scene, limbs and warm-up are the same.
void BM_GolemRestingStep(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_GolemRestingStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace GolemDodgeBenchmarks
