// The classifier over the game's stored phrase graph, loaded as the game loads it, with the sentences
// that once cost the walk most: amount words repeated where many commands allow one. Each reports the
// nodes the walk entered.
#include <benchmark/benchmark.h>


#include "bench/intents/ClassifyBenchmark.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/intents/classifier/IntentClassifier.h"

namespace {

using Verrin::Intents::IntentClassifier;

const IntentClassifier& GameGraph() {
    static const IntentClassifier classifier = [] {
        // The stored graph holds the small talk too: its intent types must be known to load it.
        Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
        return IntentClassifier(Verrin::WildWeave::Voice::Intents::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH));
    }();
    return classifier;
}

void ClassifyOnGameGraph(benchmark::State& state, const char* sentence, bool expectIntent) {
    IntentsBench::Classify(state, GameGraph(), sentence, expectIntent);
}

void BM_GameGraphRepeatedAmountWord(benchmark::State& state) { ClassifyOnGameGraph(state, "make it so so so", false); }
BENCHMARK(BM_GameGraphRepeatedAmountWord);

void BM_GameGraphRepeatedAmountWordTwelveTimes(benchmark::State& state) {
    ClassifyOnGameGraph(state, "make it so so so so so so so so so so so so", false);
}
BENCHMARK(BM_GameGraphRepeatedAmountWordTwelveTimes);

void BM_GameGraphRepeatedAmountWordCommand(benchmark::State& state) {
    ClassifyOnGameGraph(state, "make it very very very bigger", true);
}
BENCHMARK(BM_GameGraphRepeatedAmountWordCommand);

void BM_GameGraphCommandWithBeforeAndAfter(benchmark::State& state) {
    ClassifyOnGameGraph(state, "hey bonewick could you make it bigger please", true);
}
BENCHMARK(BM_GameGraphCommandWithBeforeAndAfter);

} // namespace
