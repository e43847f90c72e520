// The skull's reaction framework choosing one of 50 reactions for one event raised on an entity: all
// 50 valid and equally important (every one asked, one drawn among 50), and 50 over five importances
// with only the least important valid (every one asked, one drawn among 10). Heap allocations per
// event; the scratch list of candidates is warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "game/skull/BaseReaction.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace {

using Verrin::Entities::Entity;

struct AskedEvent {
    int answered = 0;
};

class Answer final : public WildWeave::ReactionImplement<AskedEvent> {
public:
    Answer(int32_t importance, bool valid) : _importance(importance), _valid(valid) {}
    int32_t Importance() const override { return _importance; }
    bool IsValid(AskedEvent&, Entity, Entity) override { return _valid; }
    void Execute(AskedEvent& e, Entity, Entity) override { ++e.answered; }

private:
    int32_t _importance;
    bool _valid;
};

void Choose(benchmark::State& state, bool mixed) {
    Engine::Random::InitState(3);
    std::vector<std::unique_ptr<Answer>> reactions;
    for (int i = 0; i < 50; ++i) {
        const int32_t importance = mixed ? 4 - i / 10 : 0;
        reactions.push_back(std::make_unique<Answer>(importance, !mixed || importance == 0));
        reactions.back()->Enable();
    }
    const Entity skull = Entity::CreateEmpty();
    AskedEvent warm;
    Verrin::Entities::Events::EntityEvents::Invoke(warm, skull, Entity::Null);
    int answered = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            AskedEvent asked;
            Verrin::Entities::Events::EntityEvents::Invoke(asked, skull, Entity::Null);
            answered += asked.answered;
        }
    }
    state.counters["answered/op"] = benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kAvgIterations);
    for (auto& reaction : reactions) reaction->Disable();
}

void BM_ChooseAmong50EquallyImportant(benchmark::State& state) { Choose(state, false); }
BENCHMARK(BM_ChooseAmong50EquallyImportant);

void BM_ChooseAmong50OverFiveImportances(benchmark::State& state) { Choose(state, true); }
BENCHMARK(BM_ChooseAmong50OverFiveImportances);

} // namespace
