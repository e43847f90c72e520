// One physics step of crates resting on a floor, every crate's material asking for another friction
// and bounce combine mode, so that every contact point the narrow phase refreshes is combined by the
// world's contact callback. Sleeping is off, so every step refreshes every contact. Reports time and
// heap allocations per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace FrictionCombineBenchmarks {

using namespace Engine;

namespace {

SceneObject* Box(Vector3 position, Vector3 size, PhysicMaterial* material) {
    SceneObject* o = SceneObject::Create("box");
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetSharedMaterial(material);
    return o;
}

void BM_StepCratesWithCombinedMaterials(benchmark::State& state) {
    Application::Reset();
    Physics::Reset();
    Physics::SetAutoSimulation(false);
    const int crates = static_cast<int>(state.range(0));
    const PhysicMaterialCombine modes[] = {PhysicMaterialCombine::Average, PhysicMaterialCombine::Minimum,
                                           PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Maximum};
    std::vector<PhysicMaterial*> materials;
    for (int m = 0; m < 4; ++m) {
        PhysicMaterial* material = PhysicMaterial::Create("crate");
        material->SetDynamicFriction(0.2f + 0.2f * static_cast<float>(m));
        material->SetBounciness(0.1f * static_cast<float>(m));
        material->SetFrictionCombine(modes[m]);
        material->SetBounceCombine(modes[3 - m]);
        materials.push_back(material);
    }
    PhysicMaterial* floor = PhysicMaterial::Create("floor");
    floor->SetDynamicFriction(0.5f);
    materials.push_back(floor);
    Box({0, -0.5f, 0}, {200, 1, 200}, floor);
    const int side = 16;
    for (int i = 0; i < crates; ++i) {
        const Vector3 at(static_cast<float>(i % side) * 1.5f - 12.0f, 0.25f,
                         static_cast<float>(i / side) * 1.5f - 12.0f);
        auto* body = Box(at, {0.5f, 0.5f, 0.5f}, materials[static_cast<std::size_t>(i % 4)])->AddComponent<RigidBody>();
        body->SetSleepThreshold(0.0f);
    }
    const float dt = Time::fixedDeltaTime();
    // Settle and warm the world's buffers.
    for (int i = 0; i < 50; ++i) Physics::Simulate(dt);
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Physics::Simulate(dt);
    }
    state.counters["crates"] = crates;
    Application::Reset();
    for (PhysicMaterial* m : materials) Object::DestroyImmediate(m);
    Physics::Reset();
}
BENCHMARK(BM_StepCratesWithCombinedMaterials)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace FrictionCombineBenchmarks
