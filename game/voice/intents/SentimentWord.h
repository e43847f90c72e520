#pragma once
// A word or phrase of feeling ("thanks", "stupid"), with the signed value the sentiment word list
// gives it. Longest phrase first; each match adds its value to the intent's SentimentComponent
// (Positive for 0 and up, Negative for below). The list is not part of the stored graph: the
// container gives it to every sentiment word of a loaded graph (Inject); without one the word matches
// nothing. All sentiment words are equal.
#include <memory>

#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/common/text/WordCollection.h"
#include "packages/intents/words/Utterance.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::WildWeave::Voice::Intents {

class SentimentWord final : public Grammar::UtteranceWord {
public:
    SentimentWord() = default;
    explicit SentimentWord(std::shared_ptr<const Common::WordCollection> wordCollection)
        : _wordCollection(std::move(wordCollection)) {}

    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.SentimentWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;
    void Inject(Engine::DI::DiContainer& container) override;

    void InjectMembers(Engine::DI::Injector& in);
    const std::shared_ptr<const Common::WordCollection>& WordCollection() const noexcept { return _wordCollection; }

private:
    std::shared_ptr<const Common::WordCollection> _wordCollection;
};

} // namespace Verrin::WildWeave::Voice::Intents
