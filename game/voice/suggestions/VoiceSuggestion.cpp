/*
 * Turns a suggestion into a sentence by visiting its words in order and joining the variants of
 * those that win a chance draw; ToString takes the same path with a default context.
 */
#include "game/voice/suggestions/VoiceSuggestion.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "packages/common/math/RandomScope.h"

namespace Verrin::WildWeave::Voice {

const WordPtr& VoiceSuggestion::GetWord(int32_t index) const {
    if (index < 0 || index >= WordCount()) throw Engine::ArgumentOutOfRangeException("index");
    return _words[static_cast<std::size_t>(index)];
}

std::string VoiceSuggestion::ToString() const {
    return VoiceSuggestionExtensions::GenerateVariation(*this, SuggestionContext{}, 0);
}

std::string VoiceSuggestionExtensions::GenerateVariation(const IVoiceSuggestion& suggestion, const SuggestionContext& context,
                                                         int32_t iteration) {
    Common::RandomScope scope = Common::RandomScope::New(iteration);
    std::string text;
    VoiceSuggestionWordEnumerator words = GetEnumerator(suggestion);
    while (words.MoveNext()) {
        const WordPtr& word = words.Current();
        // A draw is taken for each word before its Chance is tested, so a word that is left out
        // still uses one up.
        const float draw = Engine::Random::value();
        if (word->Chance > draw) AppendSuggestionWord(text, word->GenerateVariant(context, iteration));
    }
    return text;
}

} // namespace Verrin::WildWeave::Voice
