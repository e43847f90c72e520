// One update of context steering with 8 rays: an agent before a wall with a gap, its goal beyond the wall,
// so some rays hit and the spline search runs over mixed scores; and the same chasing a moving target.
// Reports time and operator new / malloc calls per update.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/ai/steering/ContextSteering.h"

namespace {

using Engine::Vector3;
using Verrin::AI::SensorySystem::Steering::ContextSteering;

struct SteeringScene {
    SteeringScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Wall({-1.5f, 0, 1.5f}, {2, 2, 0.2f});
        Wall({1.5f, 0, 1.5f}, {2, 2, 0.2f});
        Wall({2.2f, 0, 0}, {0.2f, 2, 4});
        steering = Engine::SceneObject::Create("Agent")->AddComponent<ContextSteering>();
    }
    ~SteeringScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    SteeringScene(const SteeringScene&) = delete;
    SteeringScene& operator=(const SteeringScene&) = delete;

    static void Wall(Vector3 centre, Vector3 size) {
        Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
        wall->transform().SetPosition(centre);
        wall->AddComponent<Engine::BoxCollider>()->SetSize(size);
    }

    ContextSteering* steering = nullptr;
};

void Run(benchmark::State& state, SteeringScene& scene, Engine::Transform* moving) {
    for (int i = 0; i < 3; ++i) scene.steering->UpdateSense(); // the maps made, the world warm
    float z = 0.0f;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            if (moving != nullptr) {
                z = z > 1.0f ? 0.0f : z + 0.01f;
                moving->SetPosition({0.5f, 0, 5.0f + z});
            }
            scene.steering->UpdateSense();
            benchmark::DoNotOptimize(scene.steering->GetSelectedDirection());
        }
    }
    float danger = 0.0f;
    for (const float value : scene.steering->DangerMap()) danger += value;
    if (danger <= 0.0f) state.SkipWithError("no wall was seen");
}

void BM_ContextSteeringUpdate(benchmark::State& state) {
    SteeringScene scene;
    scene.steering->SetTarget(Vector3(0.5f, 0, 6));
    Run(state, scene, nullptr);
}
BENCHMARK(BM_ContextSteeringUpdate)->Unit(benchmark::kMicrosecond);

void BM_ContextSteeringUpdateChasing(benchmark::State& state) {
    SteeringScene scene;
    Engine::SceneObject* target = Engine::SceneObject::Create("Target");
    scene.steering->SetTarget(&target->transform(), Vector3(0, 0.5f, 0));
    scene.steering->_randomizeXZDirection = true;
    Run(state, scene, &target->transform());
}
BENCHMARK(BM_ContextSteeringUpdateChasing)->Unit(benchmark::kMicrosecond);

} // namespace
