// The test command set as a graph built by the build step, for the tests that load a built graph.
#include "packages/intents/compiler/PhraseCollections.h"
#include "packages/intents/testing/TestPhrases.h"

void RegisterPhraseCollections(Verrin::Intents::PhraseCollections& collections) {
    collections.SetName("Verrin.Intents.Testing");
    collections.AddAll(Verrin::Intents::Testing::TestCollections());
}
