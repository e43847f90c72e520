/*
 * Pours one scene component's words into the process-wide tables of TargetWord and ConceptWord.
 * Construction only tells the engine how to copy the fields; the registering happens in Awake,
 * which reads the two editor lists and then the fixed table of ConceptSynonyms. The lists
 * therefore have to be set before the component wakes.
 */
#include "game/voice/live-words/IntentsWordInitializer.h"

#include <array>

#include "engine/scene/ComponentTypes.h"
#include "game/concepts/EntityConcepts.h"
#include "game/voice/intents/ConceptWord.h"
#include "game/voice/intents/TargetWord.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {

template <class TConcept>
IntentsWordInitializer::ConceptSynonym Synonym(std::string_view synonym) {
    // Keeps a view, not the characters, so the argument must outlive the table; string literals
    // do.
    return {synonym, Engine::TypeId::Of<TConcept>()};
}

} // namespace

IntentsWordInitializer::IntentsWordInitializer() {
    // A function-local static is initialized once, so further instances skip the Register call.
    static const bool registered =
        (Engine::ComponentTypes::Register<IntentsWordInitializer>(&IntentsWordInitializer::CopyFields), true);
    (void)registered;
}

// A field added to the class must be added here too, or copies made this way miss it.
void IntentsWordInitializer::CopyFields(const IntentsWordInitializer& from, IntentsWordInitializer& to) {
    to._labels = from._labels;
    to._specifiers = from._specifiers;
    to._lastUpdatedDate = from._lastUpdatedDate;
}

std::span<const IntentsWordInitializer::ConceptSynonym> IntentsWordInitializer::ConceptSynonyms() {
    using namespace ::WildWeave;
    // Static, so the returned span stays valid after the call.
    static const std::array synonyms{
        Synonym<AttackConcept>("attack"),     Synonym<BouncinessConcept>("bounciness"),
        Synonym<FrictionConcept>("friction"), Synonym<GravityConcept>("gravity"),
        Synonym<HealthConcept>("health"),     Synonym<MagicConcept>("magic"),
        Synonym<MassConcept>("mass"),         Synonym<MassConcept>("weight"),
        Synonym<MovementConcept>("movement"), Synonym<MovementConcept>("move"),
        Synonym<PitchConcept>("pitch"),       Synonym<SizeConcept>("size"),
        Synonym<SizeConcept>("sized"),        Synonym<SizeConcept>("scale"),
        Synonym<SpeedConcept>("speed"),       Synonym<StrengthConcept>("strength"),
        Synonym<TimeConcept>("time"),
    };
    return synonyms;
}

void IntentsWordInitializer::Awake() {
    // Nothing here catches: the first failing entry ends the registration, and the engine logs it.
    for (const std::string& label : _labels) TargetWord::RegisterLabel(label);
    for (const std::string& specifier : _specifiers) TargetWord::RegisterSpecifier(specifier);
    for (const ConceptSynonym& synonym : ConceptSynonyms())
        ConceptWord::RegisterConceptSynonym(synonym.Synonym, synonym.ConceptType);
}

} // namespace Verrin::WildWeave::Voice::Intents
