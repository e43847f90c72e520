// One hand's reach assist with 50 selectable balls in its cone while it pulls another ball: the
// selection search and the pull of one physics step on their own, and a whole physics step (Bullet, the
// grab trigger and the reach-assist behaviour included). Reports time and operator new / malloc calls
// per step.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/reach-assist/testing/ReachAssistTestScene.h"

namespace {

using Verrin::ReachAssist::ReachAssistOverlapConeTrigger;
using Verrin::ReachAssist::Tests::ReachAssistScene;

constexpr int Candidates = 50;
constexpr float Angle = 35.0f;

struct PullingHand {
    PullingHand() : scene(Settings(), {1.0f, 0.1f, 0.4f}) {
        for (int i = 0; i < Candidates; ++i) {
            const float x = -0.54f + 0.12f * static_cast<float>(i % 10);
            const float z = 2.76f + 0.12f * static_cast<float>(i / 10);
            ReachAssistScene::Ball("Candidate" + std::to_string(i), {x, 0.05f, z})
                ->sceneObject()
                .GetComponent<Engine::SphereCollider>()
                ->SetRadius(0.05f);
        }
        // Far to the side and drifting, so that it neither arrives nor sticks during the run.
        pulled = ReachAssistScene::Ball("Pulled", {15, 1.2f, 0});
        scene.PointAt({0, 0.05f, 3});
        scene.Step(25); // settle
        pulled->sceneObject().GetComponent<Engine::RigidBody>()->SetVelocity({0, 0, 0.5f});
        scene.pull->StartGrab(*pulled);
    }

    static ReachAssistOverlapConeTrigger::Settings Settings() {
        auto s = ReachAssistScene::DefaultConeSettings();
        s._angle = Angle;
        return s;
    }

    // Every candidate lies in the searched part of the cone, one is selected, and the pull goes on.
    bool Check(benchmark::State& state) {
        const Engine::Vector3 origin = scene.hand->transform().position();
        const Engine::Vector3 forward = scene.hand->transform().forward();
        const float l = (0.5f - (origin + forward * 6.0f).y) / (origin.y - (origin + forward * 6.0f).y);
        Engine::Vector3 apex = Engine::Vector3::Lerp(origin + forward * 6.0f, origin, l);
        std::array<Engine::Collider*, 128> found{};
        const int inCone = Verrin::Common::VerrinPhysics::OverlapCone(apex, forward, 6.0f * l, Angle, found, -1);
        // The floor's bounds centre lies outside the cone.
        if (inCone != Candidates) {
            state.SkipWithError(("colliders in the cone: " + std::to_string(inCone)).c_str());
            return false;
        }
        if (scene.trigger->CurrentGrabbable() == nullptr || scene.pull->Grabbable() != pulled) {
            state.SkipWithError("nothing selected, or the pull ended");
            return false;
        }
        return true;
    }

    ReachAssistScene scene;
    Verrin::Interaction::Interactables::Grabbable* pulled = nullptr;
};

void BM_ReachAssistSelectionAndPull(benchmark::State& state) {
    PullingHand bench;
    bench.scene.Step(1);
    if (!bench.Check(state)) return;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            bench.scene.trigger->FixedTick();
            bench.scene.pull->FixedTick();
        }
    }
    bench.Check(state);
}
BENCHMARK(BM_ReachAssistSelectionAndPull)->Unit(benchmark::kMicrosecond);

void BM_ReachAssistPhysicsStep(benchmark::State& state) {
    PullingHand bench;
    bench.scene.Step(1);
    if (!bench.Check(state)) return;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }
    bench.Check(state);
}
// A fixed count, so that the pulled ball is still on its way at the end.
BENCHMARK(BM_ReachAssistPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(250);

} // namespace
