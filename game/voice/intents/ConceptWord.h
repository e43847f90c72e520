#pragma once
// A concept the command speaks of ("size", "its speed"), registered at run time under its spoken
// synonyms. One word, optionally after a demonstrative or possessive; it writes a ConceptTypeComponent
// with the word's order into the intent's list (kept in ascending order), and the leading word as
// DemonstrativeComponent or PossessiveComponent: replacing what is there when the word stands for the
// target (made by conceptTarget), added only when absent otherwise. Priority 10, so the concept reading
// is tried before its sibling words. The order and the target flag are the word's identity (equality,
// hash, stored graph). Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/TypeId.h"
#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class ConceptWord final : public Grammar::UtteranceWord {
public:
    // The concept index is one byte.
    static constexpr int32_t MaxConceptTypes = 256;

    ConceptWord() = default;
    ConceptWord(int32_t order, bool substitutesTarget) : _order(order), _substitutesTarget(substitutesTarget) {}

    int32_t Order() const noexcept { return _order; }
    bool SubstitutesTarget() const noexcept { return _substitutesTarget; }

    // The concept type's index is its place in the list of concept types (appended when new); the
    // synonym maps to it, replacing an earlier mapping. InvalidOperationException for a 257th concept
    // type; ArgumentException for the null type or an empty synonym.
    static void RegisterConceptSynonym(std::string_view synonym, Engine::TypeId conceptType);
    static const std::vector<Engine::TypeId>& ConceptTypes() { return ConceptTypesList(); }

    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.ConceptWord"; }
    int32_t Priority() const override { return 10; }
    int32_t GetMaxPossibleMatches(int32_t) const override { return 1; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    std::string ToString() const override;
    void WriteFields(nlohmann::json& fields, Grammar::WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, Grammar::WordTableReader& words) override;

private:
    static std::vector<Engine::TypeId>& ConceptTypesList();
    static Grammar::FastStringDictionary<uint8_t>& ConceptNames();

    int32_t _order = 0;
    bool _substitutesTarget = false;
};

} // namespace Verrin::WildWeave::Voice::Intents
