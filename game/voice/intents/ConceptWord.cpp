/*
 * Recognises a spoken concept word through synonyms registered at run time and writes the concept
 * it names into the intent. Two shared tables carry the data: a type's position in the type list
 * is the byte stored for each of its synonyms. GetMatches puts that byte in the match, and
 * AddComponents turns it back into the type. A synonym is therefore found only after
 * RegisterConceptSynonym has run, and both steps must see the same list.
 */
#include "game/voice/intents/ConceptWord.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/text/Hash128.h"
#include "game/voice/intents/TargetWord.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
// The values in names are positions in types, so entries of types may be appended but not removed
// or reordered, or existing synonyms would name another concept.
struct ConceptWordTables {
    std::vector<Engine::TypeId> types;
    Grammar::FastStringDictionary<uint8_t> names;
};

ConceptWordTables& ConceptTables() { return Engine::EngineState::Get<ConceptWordTables>(Engine::TeardownRank::Services); }
} // namespace

std::vector<Engine::TypeId>& ConceptWord::ConceptTypesList() { return ConceptTables().types; }

Grammar::FastStringDictionary<uint8_t>& ConceptWord::ConceptNames() { return ConceptTables().names; }

void ConceptWord::RegisterConceptSynonym(std::string_view synonym, Engine::TypeId conceptType) {
    WW_ASSERT_MAIN_THREAD("ConceptWord::RegisterConceptSynonym");
    if (!conceptType) throw Engine::ArgumentException("A concept synonym names a concept type.", "conceptType");
    if (synonym.empty()) throw Engine::ArgumentException("A concept synonym is at least one character long.", "synonym");
    std::vector<Engine::TypeId>& types = ConceptTypesList();
    // A type that is already known keeps its position. If "size" put its type at 0, a second
    // synonym for that type also maps to 0, and the next new type gets 1.
    auto found = std::find(types.begin(), types.end(), conceptType);
    if (found == types.end()) {
        // Checked before the append, so a refused type leaves the list as it was. With 256 entries
        // the last index is 255, the largest a uint8_t holds. Further synonyms for known types are
        // still accepted when the list is full.
        if (static_cast<int32_t>(types.size()) >= MaxConceptTypes)
            throw Engine::InvalidOperationException("At most 256 concept types can be spoken of.");
        types.push_back(conceptType);
        found = types.end() - 1;
    }
    ConceptNames().Add(Detail::Key(synonym), static_cast<uint8_t>(found - types.begin()));
}

void ConceptWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    const int32_t count = words.WordCount();
    if (count == 0) return;
    Demonstrative demonstrative{};
    Possessive possessive{};
    // The leading word is skipped only when another word follows it, so a lone word is itself
    // looked up as a concept. For "its speed" s is 1 and the match covers two words; for "speed" s
    // is 0 and it covers one. The two out values are not used here.
    const int32_t s =
        count >= 2 && (TargetWord::TryGetDemonstrative(words[0], demonstrative) || TargetWord::TryGetPossessive(words[0], possessive)) ? 1 : 0;
    uint8_t index = 0;
    if (ConceptNames().TryGetValue(words[s], index)) matches.Add(Grammar::Match(static_cast<uint8_t>(s + 1), index));
}

void ConceptWord::AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const {
    // The match carries only a word count and the concept index, so the leading word is parsed
    // again here. A count of two is how GetMatches records that there was one.
    if (match.WordCount >= 2 && words.WordCount() >= 2) {
        Demonstrative demonstrative{};
        Possessive possessive{};
        // Tested in the same order as in GetMatches; a word that both tests accept counts as a
        // demonstrative.
        if (TargetWord::TryGetDemonstrative(words[0], demonstrative)) {
            if (_substitutesTarget) intent.Set(DemonstrativeComponent{demonstrative});
            else intent.TryAdd(DemonstrativeComponent{demonstrative});
        } else if (TargetWord::TryGetPossessive(words[0], possessive)) {
            if (_substitutesTarget) intent.Set(PossessiveComponent{possessive});
            else intent.TryAdd(PossessiveComponent{possessive});
        }
    }
    const std::vector<Engine::TypeId>& types = ConceptTypesList();
    // Keeps the subscript below in range; past the end, no concept is written.
    if (match.ExtraData >= types.size()) return;
    ConceptTypeComponent conceptComponent;
    conceptComponent.TypeReference = types[match.ExtraData];
    conceptComponent.Index = _order;
    auto list = intent.Entity().GetOrCreateList<ConceptTypeComponent>();
    // The search runs from the end past greater orders, so a word of equal order goes after those
    // already there. With orders 0 and 2 in the list and _order 1, at goes from 2 to 1 and the
    // result is 0, 1, 2.
    int32_t at = list.Count();
    while (at > 0 && std::as_const(list)[at - 1].Index > _order) --at;
    list.Insert(at, conceptComponent);
}

bool ConceptWord::Equals(const Grammar::UtteranceWord* other) const {
    // The cast gives null for a null pointer as well as for another kind of word, so both compare
    // unequal.
    const auto* word = dynamic_cast<const ConceptWord*>(other);
    return word != nullptr && word->_order == _order && word->_substitutesTarget == _substitutesTarget;
}

// Covers the same two fields as Equals; a field added to one belongs in the other, so that equal
// words keep equal hashes.
void ConceptWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    hash.Append(_order);
    hash.Append(_substitutesTarget ? 1 : 0);
}

std::string ConceptWord::ToString() const {
    return std::string(_substitutesTarget ? "conceptTarget(" : "concept(") + std::to_string(_order) + ")";
}

void ConceptWord::WriteFields(nlohmann::json& fields, Grammar::WordTableWriter&) const {
    fields["_order"] = _order;
    fields["_substitutesTarget"] = _substitutesTarget;
}

// A missing field or one of the wrong kind throws from the JSON library. The synonyms are not part
// of the stored word, so a loaded word matches against whatever the running process has
// registered.
void ConceptWord::ReadFields(const nlohmann::json& fields, Grammar::WordTableReader&) {
    _order = fields.at("_order").get<int32_t>();
    _substitutesTarget = fields.at("_substitutesTarget").get<bool>();
}

} // namespace Verrin::WildWeave::Voice::Intents
