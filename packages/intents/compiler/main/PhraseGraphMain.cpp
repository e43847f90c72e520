// The program of one phrase graph: its registrar names the collections, this compiles them.
#include "packages/intents/compiler/PhraseGraphCompiler.h"

// Defined by the graph's registrar source.
void RegisterPhraseCollections(Verrin::Intents::PhraseCollections& collections);

int main(int argc, char** argv) {
    Verrin::Intents::PhraseCollections collections;
    RegisterPhraseCollections(collections);
    return Verrin::Intents::PhraseGraphCompiler::Run(argc, argv, collections);
}
