/*
 * Builds the word objects that command templates have in common. Each method keeps its word in a
 * local static, which C++ initialises once, on the first call, and hands out by reference. Words
 * made of other words call those methods, so the parts exist before the whole without any start-up
 * step; the calls must not form a circle, since re-entering a static's initialisation is
 * undefined.
 */
#include "game/voice/intents/UtteranceCollectionWords.h"

#include "game/voice/intents/AmountModifierWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/LocationWord.h"
#include "game/voice/intents/SpellWord.h"
#include "game/voice/intents/TargetWord.h"
#include "packages/intents/words/BaseUtteranceCollection.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {

using C = Grammar::BaseUtteranceCollection;
using Grammar::UtteranceTemplate;
using Grammar::WordPtr;

WordPtr Formatted(const UtteranceTemplate& text) { return std::make_shared<Grammar::FormattableWord>(text); }

} // namespace

const WordPtr& UtteranceCollectionWords::Not() {
    static const WordPtr word = C::comp("not", ResetComponent{});
    return word;
}

const WordPtr& UtteranceCollectionWords::Less() {
    static const WordPtr word = C::comp("less", ReverseMultiplierComponent{});
    return word;
}

const WordPtr& UtteranceCollectionWords::More() {
    // Takes a component off the intent, where the words made with comp put one on.
    static const WordPtr word = C::remove<AbsoluteMultiplierComponent>("more");
    return word;
}

const WordPtr& UtteranceCollectionWords::MoreOrLess() {
    static const WordPtr word = C::either({More(), Less()});
    return word;
}

const WordPtr& UtteranceCollectionWords::All() {
    // The component hangs on the whole choice, so "all of" and "every single" mark the intent
    // alike.
    static const WordPtr word = C::comp(C::either({UtteranceTemplate("all {0}", C::opt("of")), UtteranceTemplate("every {0}", C::opt("single"))}),
                                        TargetSpecificityComponent::All);
    return word;
}

const WordPtr& UtteranceCollectionWords::Any() {
    static const WordPtr word =
        C::comp(UtteranceTemplate("{0} {1}", C::either({"any", "some"}), C::opt("of")), TargetSpecificityComponent::Random);
    return word;
}

const WordPtr& UtteranceCollectionWords::Amount() {
    static const WordPtr word = C::repeat(std::make_shared<AmountModifierWord>());
    return word;
}

const WordPtr& UtteranceCollectionWords::ByAmount() {
    static const WordPtr word = Formatted(UtteranceTemplate("{0} {1}", C::opt("by"), Amount()));
    return word;
}

const WordPtr& UtteranceCollectionWords::Location() {
    static const WordPtr word = std::make_shared<LocationWord>();
    return word;
}

const WordPtr& UtteranceCollectionWords::Target() {
    // Only the TargetWord is required in the first form: in "all of them", All takes "all of" and
    // TargetWord takes "them". "everything" needs no target word and carries the same specificity
    // as All.
    static const WordPtr word = C::either({
        UtteranceTemplate("{0} {1} {2} {3}", C::opt(C::either({All(), Any()})),
                          C::opt(UtteranceTemplate("{0} {1}", C::numberOrAmount(), C::opt("of"))),
                          std::make_shared<TargetWord>(), C::opt(Location())),
        C::comp("everything", TargetSpecificityComponent::All),
    });
    return word;
}

const WordPtr& UtteranceCollectionWords::NotAmount() {
    // Accepts either order. Both parts are optional, so a template can hold this word without
    // anything being said for it.
    static const WordPtr word = C::either({UtteranceTemplate("{0} {1}", C::opt(Not()), C::opt(Amount())),
                                           UtteranceTemplate("{0} {1}", C::opt(Amount()), C::opt(Not()))});
    return word;
}

const WordPtr& UtteranceCollectionWords::Spell() {
    static const WordPtr word = std::make_shared<SpellWord>();
    return word;
}

} // namespace Verrin::WildWeave::Voice::Intents
