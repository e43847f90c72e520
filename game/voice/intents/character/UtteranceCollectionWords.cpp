/*
 * Builds the shared small-talk words on the first call and hands out the same constant set on each
 * later one.
 */
#include "game/voice/intents/character/UtteranceCollectionWords.h"

#include "packages/intents/words/BaseUtteranceCollection.h"

namespace Verrin::WildWeave::Voice::Intents::Character {

const UtteranceCollectionWords& UtteranceCollectionWords::Get() {
    using C = ::Verrin::Intents::BaseUtteranceCollection;
    // The values fill the struct's fields by position. Nine of them have the same type, so two
    // swapped lines would still compile and put words under the wrong names.
    static const UtteranceCollectionWords words{
        std::make_shared<InterrogativeWord>(),
        C::either({"what's", "what is"}),
        C::either({"who's", "who is"}),
        C::either({"how's", "how is"}),
        C::either({"i'm", "i am"}),
        C::either({"you're", "you are"}),
        C::either({"that's", "that is"}),
        C::either({"wasn't", "was not"}),
        C::either({"no", "nope", "nah"}),
        C::either({"yes", "yep", "yeah"}),
    };
    return words;
}

} // namespace Verrin::WildWeave::Voice::Intents::Character
