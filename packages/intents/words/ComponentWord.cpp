/*
 * Gives words that wrap another word their shared comparison, hash and grammar text, accepting a
 * null wrapped word.
 */
#include "packages/intents/words/ComponentWord.h"

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::Intents {

// A null or a word of another family fails the cast; the concrete kind decides the rest.
bool ComponentWord::Equals(const UtteranceWord* other) const {
    const auto* component = dynamic_cast<const ComponentWord*>(other);
    return component != nullptr && Equals(*component);
}

void ComponentWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    if (Word) Word->AppendHash(hash);
}

std::string ComponentWord::ToJsgf(JsgfBuilder& builder) const { return Word ? builder.Expression(*Word) : "<NULL>"; }

} // namespace Verrin::Intents
