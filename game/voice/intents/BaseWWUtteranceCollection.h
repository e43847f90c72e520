#pragma once
// The collection base of the game's commands: the grammar's collection of intent T with the shared
// catalogue words as shorthands (not_ and concept_ end in an underscore: the plain names are
// keywords of the language), and the two factories of concept words (a new word each call, of the
// given order: concept_(n) leaves the target to the target word, conceptTarget(n) stands for it).
#include <memory>

#include "game/voice/intents/ConceptWord.h"
#include "game/voice/intents/UtteranceCollectionWords.h"
#include "packages/intents/words/BaseFormattedUtteranceCollection.h"

namespace Verrin::WildWeave::Voice::Intents {

template <class TIntent>
class BaseWWUtteranceCollection : public ::Verrin::Intents::BaseFormattedUtteranceCollection<TIntent> {
public:
    static const ::Verrin::Intents::WordPtr& not_() { return UtteranceCollectionWords::Not(); }
    static const ::Verrin::Intents::WordPtr& notAmount() { return UtteranceCollectionWords::NotAmount(); }
    static const ::Verrin::Intents::WordPtr& less() { return UtteranceCollectionWords::Less(); }
    static const ::Verrin::Intents::WordPtr& more() { return UtteranceCollectionWords::More(); }
    static const ::Verrin::Intents::WordPtr& moreOrLess() { return UtteranceCollectionWords::MoreOrLess(); }
    static const ::Verrin::Intents::WordPtr& target() { return UtteranceCollectionWords::Target(); }
    static const ::Verrin::Intents::WordPtr& amount() { return UtteranceCollectionWords::Amount(); }
    static const ::Verrin::Intents::WordPtr& byAmount() { return UtteranceCollectionWords::ByAmount(); }
    static const ::Verrin::Intents::WordPtr& spell() { return UtteranceCollectionWords::Spell(); }

    static std::shared_ptr<ConceptWord> concept_(int32_t order) { return std::make_shared<ConceptWord>(order, false); }
    static std::shared_ptr<ConceptWord> conceptTarget(int32_t order) { return std::make_shared<ConceptWord>(order, true); }
};

} // namespace Verrin::WildWeave::Voice::Intents
