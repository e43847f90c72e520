// The build step's registrar of the game's phrase graph: the catalogue, then the small talk where it
// is built.
#include "game/voice/intents/GamePhraseCollections.h"
#include "packages/intents/compiler/PhraseCollections.h"
#ifdef WW_CHARACTER_PHRASES
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#endif

void RegisterPhraseCollections(Verrin::Intents::PhraseCollections& collections) {
    Verrin::WildWeave::Voice::Intents::RegisterGamePhraseCollections(collections);
#ifdef WW_CHARACTER_PHRASES
    Verrin::WildWeave::Voice::Intents::RegisterCharacterPhraseCollections(collections);
#endif
}
