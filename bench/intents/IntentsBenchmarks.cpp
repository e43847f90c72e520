// The classifier over a generated catalogue of 400 templates (before- and after-utterances, optional
// words, alternatives, numbers, amounts, wildcards), and span look-ups in the grammar words' string
// dictionary.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/intents/ClassifyBenchmark.h"
#include "bench/support/AllocationCounter.h"
#include "packages/entities/Entities.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/classifier/SplitUtterance.h"
#include "packages/intents/testing/TestPhrases.h"

namespace IntentsBenchmarks {

using namespace Verrin::Intents;

namespace {

const IntentClassifier& Catalogue() {
    static const IntentClassifier classifier = [] {
        IntentClassifier built;
        Testing::AddAll(built, Testing::CatalogueCollections(400));
        return built;
    }();
    return classifier;
}

void Classify(benchmark::State& state, const char* sentence, bool expectIntent) {
    IntentsBench::Classify(state, Catalogue(), sentence, expectIntent);
}

// 12 words: two before-utterances, a number of four words, an optional word and an after-utterance.
void BM_ClassifyNumberCommand(benchmark::State& state) {
    Classify(state, "hey skull now turn two hundred and five frogs smaller thank you", true);
}
BENCHMARK(BM_ClassifyNumberCommand);

// 12 words: a before-utterance and a wildcard of seven words tried one length after another.
void BM_ClassifyWildcardCommand(benchmark::State& state) {
    Classify(state, "please get the old red box and the chair to the frog", true);
}
BENCHMARK(BM_ClassifyWildcardCommand);

// 12 words that no template spells: the whole walk fails, nothing is made.
void BM_ClassifyNoMatch(benchmark::State& state) {
    Classify(state, "hey skull now turn two hundred and five frogs smaller thank me", false);
}
BENCHMARK(BM_ClassifyNoMatch);

void BM_DictionarySpanLookup(benchmark::State& state) {
    FastStringDictionary<int> words;
    for (int i = 0; i < 200; ++i) words.Add("word" + std::to_string(i), i);
    words.Add("size", 1);
    words.Add("frog", 2);
    const std::u16string sentence = u"make the frog size bigger than word12 and word199 please";
    std::array<SplitUtterance::WordRange, 32> ranges;
    const SplitUtterance view(sentence, std::span<SplitUtterance::WordRange>(ranges));
    int32_t i = 0;
    int value = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(words.TryGetValue(view[i], value));
        if (++i == view.WordCount()) i = 0;
    }
}
BENCHMARK(BM_DictionarySpanLookup);

} // namespace

} // namespace IntentsBenchmarks
