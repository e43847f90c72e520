/*
 * Looks up the leading words of an utterance in a signed word list and adds the values found to
 * one component on the intent. GetMatches packs a value into the match's extra byte and
 * AddComponents unpacks it, so their casts must stay a pair.
 */
#include "game/voice/intents/SentimentWord.h"

#include "engine/di/DiContainer.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

void SentimentWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    if (!_wordCollection) return;
    for (int32_t k = words.WordCount(); k >= 1; --k) {
        int8_t value = 0;
        if (_wordCollection->TryGetValue(Detail::WordsText(words, 0, k), value))
            matches.Add(Grammar::Match(static_cast<uint8_t>(k), static_cast<uint8_t>(value)));
    }
}

void SentimentWord::AddComponents(const Grammar::SplitUtterance&, Grammar::Intent& intent, Grammar::Match match) const {
    SentimentComponent sentiment;
    // Reads what earlier sentiment words left on the intent, so that repeated words add up instead
    // of replacing each other.
    intent.TryGet(sentiment);
    // Undoes the cast in GetMatches: -3 travels as 253 and comes back as -3.
    const auto value = static_cast<int8_t>(match.ExtraData);
    if (value >= 0) sentiment.Positive = static_cast<uint8_t>(sentiment.Positive + value);
    else sentiment.Negative = static_cast<uint8_t>(sentiment.Negative - value);
    intent.Set(sentiment);
}

bool SentimentWord::Equals(const Grammar::UtteranceWord* other) const {
    return dynamic_cast<const SentimentWord*>(other) != nullptr;
}

void SentimentWord::Inject(Engine::DI::DiContainer& container) { container.Inject(*this); }

void SentimentWord::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<Common::WordCollection> words;
    in.Optional(words);
    if (words) _wordCollection = std::move(words);
}

} // namespace Verrin::WildWeave::Voice::Intents
