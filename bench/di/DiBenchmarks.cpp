// Resolving bound services from the injection container, with heap allocations per operation: by
// type, by string id and by enum id, from the binding's own container and from a scene-like child
// two levels below it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"

namespace DiBenchmarks {

using namespace Engine::DI;

namespace {

enum class Hand { Left, Right };

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service final : IService {
    int Value() const override { return 1; }
};
struct IAction {
    virtual ~IAction() = default;
};
struct Action final : IAction {};

// A project container with a few dozen bindings and a scene container under a child of it.
struct Fixture {
    std::shared_ptr<DiContainer> project = DiContainer::Create();
    std::shared_ptr<DiContainer> middle;
    std::shared_ptr<DiContainer> scene;

    Fixture() {
        project->Bind<IService>().To<Service>().AsSingle();
        for (const char* id : {"default/Grab", "default/Teleport", "default/Menu", "default/GrabInteract", "default/HandClose",
                               "default/SnapRotationLeft", "default/SnapRotationRight", "default/SmoothRotation", "default/SmoothPosition",
                               "grabOffset/GrabPosition", "grabOffset/GrabRotation", "default/PushToTalk"})
            project->Bind<IAction>().WithId(id).To<Action>().AsCached();
        project->Bind<IAction>().WithId(Hand::Left).FromResolve("default/Grab").AsCached();
        project->Bind<IAction>().WithId(Hand::Right).FromResolve("default/Teleport").AsCached();
        middle = project->CreateSubContainer();
        scene = middle->CreateSubContainer();
        project->ResolveRoots();
        // Made once, and every container's statements turned into bindings, so the loops measure
        // look-ups only.
        scene->Resolve<IService>();
        scene->Resolve<IAction>("default/SmoothPosition");
        scene->Resolve<IAction>(Hand::Left);
    }
};

void BM_ResolveByType(benchmark::State& state) {
    Fixture f;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        auto service = f.project->Resolve<IService>();
        benchmark::DoNotOptimize(service);
    }
}
BENCHMARK(BM_ResolveByType);

void BM_ResolveByTypeFromSceneChild(benchmark::State& state) {
    Fixture f;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        auto service = f.scene->Resolve<IService>();
        benchmark::DoNotOptimize(service);
    }
}
BENCHMARK(BM_ResolveByTypeFromSceneChild);

// An id longer than any short-string buffer, made once as callers keep their ids.
void BM_ResolveByStringId(benchmark::State& state) {
    Fixture f;
    const BindingId id("default/SmoothPosition");
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        auto action = f.scene->Resolve<IAction>(id);
        benchmark::DoNotOptimize(action);
    }
}
BENCHMARK(BM_ResolveByStringId);

// Through the enum alias to its string binding.
void BM_ResolveByEnumId(benchmark::State& state) {
    Fixture f;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        auto action = f.scene->Resolve<IAction>(Hand::Left);
        benchmark::DoNotOptimize(action);
    }
}
BENCHMARK(BM_ResolveByEnumId);

void BM_TryResolveUnbound(benchmark::State& state) {
    Fixture f;
    const BindingId id("desktop/UISelect");
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        auto action = f.scene->TryResolve<IAction>(id);
        benchmark::DoNotOptimize(action);
    }
}
BENCHMARK(BM_TryResolveUnbound);

} // namespace

} // namespace DiBenchmarks
