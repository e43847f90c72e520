#pragma once
// The small talk's part of the game's phrase graph, for the graph's registrar: one call adds it.
#include "packages/intents/compiler/PhraseCollections.h"

namespace Verrin::WildWeave::Voice::Intents {

// Registers the fifty small-talk intent types under "Verrin.WildWeave.Voice.Intents.Character.<name>"
// and the let's-play component, as loading a stored graph that names them needs. Calling it again
// does nothing.
void RegisterCharacterIntentTypes();

// Registers the small-talk intent types and adds their fifty collections, in alphabetical order of
// their intents.
void RegisterCharacterPhraseCollections(::Verrin::Intents::PhraseCollections& collections);

} // namespace Verrin::WildWeave::Voice::Intents
