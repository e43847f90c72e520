// Scene-object proxies: making a proxy's entity with its default components, the full life of a proxied
// scene object, and reads through a proxy's overrides, with heap allocations per operation.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace ProxyBenchmarks {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;

namespace {

// The framework's destruction and hierarchy listeners, as the load-time hooks install them.
void InstallHooks() {
    static const bool installed = [] {
        EntityDestroyComponentAdder::OnInitialize();
        ParentEntityComponent::OnInitialize();
        return true;
    }();
    (void)installed;
}

// A crate with one skinned renderer, so renderers, bounds and scale have something to compute.
Engine::SceneObject* MakeCrate(bool active) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Crate");
    object->SetActive(active);
    object->AddComponent<Engine::SkinnedMeshRenderer>()->SetLocalBounds(Engine::Bounds({0, 0, 0}, {1, 2, 3}));
    return object;
}

// Gives an existing proxy a new entity (default components, overrides and, when enabled, its target
// listeners), then destroys the entity it had. Arg: whether the proxy is enabled.
void BM_ProxyEntityMake(benchmark::State& state) {
    InstallHooks();
    const bool enabled = state.range(0) != 0;
    Engine::SceneObject* object = MakeCrate(enabled);
    auto* proxy = object->AddComponent<EntityBehavior>();
    proxy->Entity();
    auto cycle = [proxy] {
        const Entity previous = proxy->GetEntityWithoutCreating();
        proxy->SetEntity(Entity::CreateEmpty());
        previous.Destroy();
    };
    for (int i = 0; i < 64; ++i) cycle();  // warm the registries and pools
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) cycle();
    }
    Engine::Object::DestroyImmediate(object);
}
BENCHMARK(BM_ProxyEntityMake)->ArgName("enabled")->Arg(0)->Arg(1);

// An active scene object with a proxy made and destroyed at once: the engine's own objects included.
void BM_ProxyObjectLifetime(benchmark::State& state) {
    InstallHooks();
    auto cycle = [] {
        Engine::SceneObject* object = Engine::SceneObject::Create("Crate");
        benchmark::DoNotOptimize(object->AddComponent<EntityBehavior>()->GetEntityWithoutCreating());
        Engine::Object::DestroyImmediate(object);
    };
    for (int i = 0; i < 64; ++i) cycle();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) cycle();
    }
}
BENCHMARK(BM_ProxyObjectLifetime);

// One read of a component that the proxy overrides on every read.
template <class TComponent>
void BM_ProxyOverrideRead(benchmark::State& state) {
    InstallHooks();
    Engine::SceneObject* object = MakeCrate(true);
    const Entity entity = object->AddComponent<EntityBehavior>()->Entity();
    benchmark::DoNotOptimize(entity.Get<TComponent>());  // fills the renderer cache
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) benchmark::DoNotOptimize(entity.Get<TComponent>());
    }
    Engine::Object::DestroyImmediate(object);
}
BENCHMARK_TEMPLATE(BM_ProxyOverrideRead, NameComponent);
BENCHMARK_TEMPLATE(BM_ProxyOverrideRead, CenterOfMassComponent);
BENCHMARK_TEMPLATE(BM_ProxyOverrideRead, RenderersComponent);
BENCHMARK_TEMPLATE(BM_ProxyOverrideRead, BoundsComponent);
BENCHMARK_TEMPLATE(BM_ProxyOverrideRead, ScaleComponent);

} // namespace

} // namespace ProxyBenchmarks
