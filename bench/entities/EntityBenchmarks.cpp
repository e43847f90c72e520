// Event dispatch and component access on the entity framework, with heap allocations per operation.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "packages/entities/Entities.h"

namespace EntityBenchmarks {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Events;

namespace {

struct Damage {
    int amount = 0;
};

struct Health {
    float value = 100.0f;
};

int g_sink = 0;

void OnDamage(Damage& e) { g_sink += e.amount; }

void BM_EventDispatch(benchmark::State& state) {
    EntityEvents::ClearListeners<Damage>();
    const int listeners = static_cast<int>(state.range(0));
    for (int i = 0; i < listeners; ++i)
        EntityEvents::SubscribeTo<Damage>(Engine::Delegate<void(Damage&)>::From(&OnDamage), i);
    Entity target = Entity::CreateEmpty();
    Damage damage{1};
    EntityEvents::Invoke(damage, target, Entity::Null); // warm
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            EntityEvents::Invoke(damage, target, Entity::Null);
            benchmark::DoNotOptimize(g_sink);
        }
    }
    EntityEvents::ClearListeners<Damage>();
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(10)->Arg(100);

// The yardstick for the dispatch above: a minimal signal in the manner of the common ECS signal
// libraries' (a vector of bound delegates, each a function pointer and an instance, published last
// connected first). No such library is installed here, so it is written out; it keeps no order bands,
// no consumption, no nesting bookkeeping and no protection of a listener removed while it runs.
class ReferenceSignal {
public:
    using Call = void (*)(const void* instance, Damage& entityEvent);
    template <auto Function>
    void Connect() {
        _calls.push_back({[](const void*, Damage& e) { Function(e); }, nullptr});
    }
    void Publish(Damage& entityEvent) const {
        for (std::size_t pos = _calls.size(); pos != 0; --pos) _calls[pos - 1].call(_calls[pos - 1].instance, entityEvent);
    }

private:
    struct Bound {
        Call call;
        const void* instance;
    };
    std::vector<Bound> _calls;
};

void BM_ReferenceSignalDispatch(benchmark::State& state) {
    ReferenceSignal signal;
    const int listeners = static_cast<int>(state.range(0));
    for (int i = 0; i < listeners; ++i) signal.Connect<&OnDamage>();
    Damage damage{1};
    signal.Publish(damage); // warm
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(&signal);
            signal.Publish(damage);
            benchmark::DoNotOptimize(g_sink);
        }
    }
}
BENCHMARK(BM_ReferenceSignalDispatch)->Arg(1)->Arg(10)->Arg(100);

constexpr int EntityCount = 10000;

std::vector<Entity>& Population() {
    static std::vector<Entity> entities = [] {
        std::vector<Entity> made;
        made.reserve(EntityCount);
        for (int i = 0; i < EntityCount; ++i) {
            Entity e = Entity::CreateEmpty();
            e.Add(Health{static_cast<float>(i)});
            made.push_back(e);
        }
        return made;
    }();
    return entities;
}

void BM_ComponentGet(benchmark::State& state) {
    auto& entities = Population();
    std::size_t i = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(entities[i].Get<Health>().value);
        if (++i == entities.size()) i = 0;  // no division in the measured loop
    }
}
BENCHMARK(BM_ComponentGet);

void BM_ComponentTryGet(benchmark::State& state) {
    auto& entities = Population();
    std::size_t i = 0;
    Health health;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(entities[i].TryGet(health, false));
        if (++i == entities.size()) i = 0;  // no division in the measured loop
    }
}
BENCHMARK(BM_ComponentTryGet);

void BM_ComponentSet(benchmark::State& state) {
    auto& entities = Population();
    std::size_t i = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        entities[i].Set(Health{1.0f});
        if (++i == entities.size()) i = 0;  // no division in the measured loop
    }
}
BENCHMARK(BM_ComponentSet);

struct Marker {
    int value = 0;
};

void BM_ComponentAddRemove(benchmark::State& state) {
    auto& entities = Population();
    for (Entity e : entities) { // warm the registry's blocks and pools
        e.Add(Marker{});
        e.Remove<Marker>();
    }
    std::size_t i = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        entities[i].Add(Marker{1});
        entities[i].Remove<Marker>();
        if (++i == entities.size()) i = 0;  // no division in the measured loop
    }
}
BENCHMARK(BM_ComponentAddRemove);

} // namespace

} // namespace EntityBenchmarks
