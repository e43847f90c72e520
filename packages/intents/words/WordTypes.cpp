/*
 * Keeps one process-wide table from type name to factory, through which a stored graph's words are
 * created by name. Register fills the table, Create and IsRegistered look names up in it, and
 * RegisterIntentsTypes enters the package's own kinds. A kind must be registered before a graph
 * that names it is loaded, or Create returns null.
 */
#include "packages/intents/words/WordTypes.h"

#include <map>

#include "packages/intents/words/EitherWord.h"
#include "packages/intents/words/EndOnlyWord.h"
#include "packages/intents/words/FormattableWord.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/IntentComponentTypes.h"
#include "packages/intents/NumberComponent.h"
#include "packages/intents/words/NumberWord.h"
#include "packages/intents/words/OptionalWord.h"
#include "packages/intents/words/PriorityWord.h"
#include "packages/intents/words/RemoveComponentWord.h"
#include "packages/intents/words/RepeatWord.h"
#include "packages/intents/words/RootOnlyWord.h"
#include "packages/intents/words/SetComponentWord.h"
#include "packages/intents/words/TextWord.h"
#include "packages/intents/words/WildcardWord.h"

namespace Verrin::Intents {

namespace {
// The table is built on first use, so it exists whichever caller comes first. The transparent
// std::less<> lets find take a string_view without building a string.
std::map<std::string, WordTypes::Factory, std::less<>>& Factories() {
    static std::map<std::string, WordTypes::Factory, std::less<>> factories;
    return factories;
}
} // namespace

void WordTypes::Register(std::string fullTypeName, Factory factory) {
    Factories().insert_or_assign(std::move(fullTypeName), std::move(factory));
}

WordPtr WordTypes::Create(std::string_view fullTypeName) {
    const auto found = Factories().find(fullTypeName);
    return found == Factories().end() ? nullptr : found->second();
}

bool WordTypes::IsRegistered(std::string_view fullTypeName) { return Factories().find(fullTypeName) != Factories().end(); }

void RegisterIntentsTypes() {
    // The lambda runs on the first call; later calls do nothing, so they do not put back a factory
    // replaced in between.
    static const bool registered = [] {
        WordTypes::Register<TextWord>();
        WordTypes::Register<FormattableWord>();
        WordTypes::Register<EitherWord>();
        WordTypes::Register<OptionalWord>();
        WordTypes::Register<PriorityWord>();
        WordTypes::Register<RepeatWord>();
        WordTypes::Register<NumberWord>();
        WordTypes::Register<WildcardWord>();
        WordTypes::Register<RootOnlyWord>();
        WordTypes::Register<EndOnlyWord>();
        WordTypes::Register<SetComponentWord>();
        WordTypes::Register<RemoveComponentWord>();
        WordTypes::Register<IntentClassifier::RootWord>();
        // Components and intents go through their own registration calls, not into the word table.
        IntentComponentTypes::Register<NumberComponent>();
        RegisterIntentType<IntentClassifier::UseLastValidIntent>("Verrin.Intents.IntentClassifier+UseLastValidIntent");
        return true;
    }();
    (void)registered;
}

} // namespace Verrin::Intents
