// Grab triggers of both hands with 50 grabbable balls inside both: a whole physics step (the engine's
// stay reports rebuilding both tables, physics included) and one candidate search of both triggers
// (clean-up and lazy scoring). Reports time and operator new / malloc calls per operation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace {

using Verrin::Interaction::Handlers::BasicGrabTrigger;

// Serves both as the number of balls made and as the entry count Check demands of each trigger, so
// a larger value works only while every ball still touches both spheres.
constexpr int Objects = 50;
double g_sink = 0;

// The body is kinematic and without gravity, so the trigger stays where it is placed during the
// steps. Callers get a plain pointer and never delete it.
BasicGrabTrigger* MakeTrigger(const char* name, Engine::Vector3 position) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->transform().SetPosition(position);
    auto* sphere = o->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetIsTrigger(true);
    auto* body = o->AddComponent<Engine::RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return o->AddComponent<BasicGrabTrigger>();
}

// Resetting first matters because a benchmark that returns early after a failed Check skips its
// own reset at the end.
std::vector<BasicGrabTrigger*> Populate() {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    std::vector<BasicGrabTrigger*> triggers{MakeTrigger("LeftPalm", {-0.05f, 0.0f, 0.0f}),
                                            MakeTrigger("RightPalm", {0.05f, 0.0f, 0.0f})};
    for (int i = 0; i < Objects; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Ball" + std::to_string(i));
        const float a = static_cast<float>(i) * 0.4f;
        // The balls climb a narrow spiral from y = -0.1 to 0.096 at radius 0.02. The farthest
        // centre is under 0.13 from either palm, so with its own radius of 0.03 each ball lies
        // wholly inside both 0.3 spheres.
        o->transform().SetPosition({0.02f * std::cos(a), 0.004f * static_cast<float>(i) - 0.1f, 0.02f * std::sin(a)});
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.03f);
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        o->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    }
    // The trigger tables are filled by the physics reports, so some steps must run before Check
    // can find the balls in them.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    return triggers;
}

// One trigger with a wrong count marks the run as failed. On false the caller must leave before
// its timing loop.
bool Check(benchmark::State& state, const std::vector<BasicGrabTrigger*>& triggers) {
    for (BasicGrabTrigger* t : triggers)
        if (t->CandidateEntryCount() != Objects) {
            state.SkipWithError("the triggers do not hold every object");
            return false;
        }
    return true;
}

void BM_GrabTriggersPhysicsStep(benchmark::State& state) {
    std::vector<BasicGrabTrigger*> triggers = Populate();
    if (!Check(state, triggers)) return;
    {
        // The inner block ends the allocation count before the closing check and the resets.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }
    // Repeated after the loop so that a run whose triggers lost balls while stepping is reported
    // as an error; the return value is not needed here.
    Check(state, triggers);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_GrabTriggersPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_GrabTriggersCandidateSearch(benchmark::State& state) {
    std::vector<BasicGrabTrigger*> triggers = Populate();
    if (!Check(state, triggers)) return;
    {
        Bench::AllocationScope allocations(state);
        // No physics step runs in this loop, so the tables are not refilled and each iteration
        // searches what Populate left.
        for (auto _ : state) {
            for (BasicGrabTrigger* trigger : triggers) {
                if (!trigger->HasAnyCandidates()) continue;
                // Adding every score to g_sink makes the loop walk all candidates and gives the
                // work a result that is used after the timing.
                for (const auto& candidate : trigger->GetGrabCandidates()) g_sink += candidate.Score;
            }
        }
    }
    benchmark::DoNotOptimize(g_sink);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_GrabTriggersCandidateSearch)->Unit(benchmark::kMicrosecond);

} // namespace
