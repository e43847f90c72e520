/*
 * Keeps one table from lower-cased synonym to spell name, so adding, removing and looking up
 * ignore case as long as each access goes through Key.
 */
#include "game/voice/SpellWord.h"

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/text/Unicode.h"

namespace Verrin::WildWeave::Voice {

std::string SpellWord::Key(std::string_view text) { return Engine::Unicode::ToLowerInvariant(text); }

void SpellWord::RegisterSynonym(std::string_view spell, std::string_view synonym) {
    WW_ASSERT_MAIN_THREAD("SpellWord::RegisterSynonym");
    if (synonym.empty()) throw Engine::ArgumentException("A spell synonym is at least one character long.", "synonym");
    // A synonym given twice keeps the later spell: "Boom" for one spell and then "boom" for
    // another leaves a single entry holding the second.
    _spellSynonyms.insert_or_assign(Key(synonym), std::string(spell));
}

void SpellWord::UnregisterSynonym(std::string_view synonym) {
    WW_ASSERT_MAIN_THREAD("SpellWord::UnregisterSynonym");
    _spellSynonyms.erase(Key(synonym));
}

bool SpellWord::TryGetSpell(std::string_view text, std::string& spell) {
    const auto found = _spellSynonyms.find(Key(text));
    if (found == _spellSynonyms.end()) return false;
    // Written only on a hit, so after a false return the caller's string still holds its old
    // value.
    spell = found->second;
    return true;
}

bool SpellWord::IsSynonym(std::string_view text) { return _spellSynonyms.contains(Key(text)); }

} // namespace Verrin::WildWeave::Voice
