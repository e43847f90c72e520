#pragma once
// One classification per iteration, the intent released and its entity destroyed each time, with the
// allocations counted; skipped with an error when the sentence does not classify as `expectIntent`
// says. Reports the graph's nodes and the nodes the last walk entered.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "packages/intents/Intent.h"
#include "packages/intents/classifier/IntentClassifier.h"

namespace IntentsBench {

inline void Classify(benchmark::State& state, const Verrin::Intents::IntentClassifier& classifier,
                     const char* sentence, bool expectIntent) {
    using Verrin::Intents::Intent;
    std::shared_ptr<Intent> intent;
    if (classifier.TryGetIntent(sentence, intent) != expectIntent) {
        state.SkipWithError("the sentence does not classify as expected");
        return;
    }
    intent.reset();
    Intent::DestroyQueuedEntities();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(classifier.TryGetIntent(sentence, intent));
            intent.reset();
            Intent::DestroyQueuedEntities();
        }
    }
    state.counters["visits"] = static_cast<double>(classifier.LastVisitCount());
    state.counters["nodes"] = static_cast<double>(classifier.Model()->Nodes().size());
}

} // namespace IntentsBench
