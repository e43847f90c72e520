/*
 * Turns the phrase templates of a collection into utterances for the classifier, hashes the same
 * templates, and supplies the words that templates are built from. The builders wrap their
 * arguments in new word objects and share ownership of the words passed in. The ready-made words
 * come from one set built on first use, so callers in different collections refer to the same
 * objects.
 */
#include "packages/intents/words/BaseUtteranceCollection.h"

#include "engine/text/Hash128.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/NumberComponent.h"

namespace Verrin::Intents {

// Each template is parsed just before it is added, so one with a bad hole raises out of this call
// while the phrases before it are already in the classifier.
int32_t BaseUtteranceCollection::AddUtterances(IntentClassifier& intentClassifier) {
    int32_t count = 0;
    for (const UtteranceTemplate& text : GetBeforeUtterances()) {
        intentClassifier.AddBeforeUtterance(ParseString(text));
        ++count;
    }
    for (const UtteranceTemplate& text : GetAfterUtterances()) {
        intentClassifier.AddAfterUtterance(ParseString(text));
        ++count;
    }
    return count;
}

// The order is the reverse of AddUtterances. It is part of the result: swapping the two lines can
// change the hash of a collection although no template changed.
void BaseUtteranceCollection::AppendHash(Engine::Hash128& hash) const {
    AppendHash(GetAfterUtterances(), hash);
    AppendHash(GetBeforeUtterances(), hash);
}

void BaseUtteranceCollection::AppendHash(const std::vector<UtteranceTemplate>& templates, Engine::Hash128& hash) {
    for (const UtteranceTemplate& text : templates) text.AppendHash(hash);
}

std::shared_ptr<FormattableWord> BaseUtteranceCollection::s(const UtteranceTemplate& text) {
    return std::make_shared<FormattableWord>(text);
}

std::shared_ptr<OptionalWord> BaseUtteranceCollection::opt(WordArg word) { return std::make_shared<OptionalWord>(std::move(word.word)); }

std::shared_ptr<EitherWord> BaseUtteranceCollection::either(std::initializer_list<WordArg> words) {
    return either(std::vector<WordArg>(words));
}

// The alternatives keep the given order. An empty list is accepted and gives a word with no
// alternatives.
std::shared_ptr<EitherWord> BaseUtteranceCollection::either(const std::vector<WordArg>& words) {
    std::vector<WordPtr> alternatives;
    alternatives.reserve(words.size());
    for (const WordArg& word : words) alternatives.push_back(word.word);
    return std::make_shared<EitherWord>(std::move(alternatives));
}

std::shared_ptr<PriorityWord> BaseUtteranceCollection::priority(WordArg word, int32_t value) {
    return std::make_shared<PriorityWord>(std::move(word.word), value);
}

std::shared_ptr<RepeatWord> BaseUtteranceCollection::repeat(WordArg word) { return std::make_shared<RepeatWord>(std::move(word.word)); }

namespace {

// The phrase fixes the value and no digits are read from the text, so the character range stays
// empty.
NumberComponent Amount(double value) { return NumberComponent{value, {}}; }

struct GrammarWords {
    std::shared_ptr<EitherWord> amountNumber;
    std::shared_ptr<NumberWord> number = std::make_shared<NumberWord>();
    std::shared_ptr<EitherWord> numberOrAmount;
    std::shared_ptr<WildcardWord> any = std::make_shared<WildcardWord>(
        Common::IndexRange{Common::IndexPosition::FromStart(1), Common::IndexPosition::FromEnd(0)});
    std::shared_ptr<RootOnlyWord> root = std::make_shared<RootOnlyWord>();
    std::shared_ptr<EndOnlyWord> end = std::make_shared<EndOnlyWord>();

    // The member initializers have run by now, so number is set, but amountNumber must be assigned
    // before numberOrAmount copies its pointer. Nothing in here may call number(), any() or the
    // other accessors: they would enter Grammar() again while its static is still being built,
    // which is undefined behaviour.
    GrammarWords() {
        using C = BaseUtteranceCollection;
        const std::shared_ptr<OptionalWord> whole = C::opt("whole");
        // The optional word lets one template cover two phrases: "a lot" and "a whole lot" both
        // set 10. Each comp call also registers NumberComponent as a component type.
        amountNumber = C::either({
            C::comp(UtteranceTemplate("a {0} lot", whole), Amount(10)),
            C::comp(UtteranceTemplate("a {0} bunch", whole), Amount(6)),
            C::comp("many", Amount(10)),
            C::comp("lots", Amount(20)),
            C::comp("a ton", Amount(30)),
            C::comp("tons", Amount(100)),
            C::comp("a handful", Amount(5)),
        });
        numberOrAmount = C::either({number, amountNumber});
    }
};

// A static inside the function is built on the first call, and only once even with several
// threads, so collections constructed during static initialization can already use these words.
const GrammarWords& Grammar() {
    static const GrammarWords words;
    return words;
}

} // namespace

const std::shared_ptr<EitherWord>& BaseUtteranceCollection::amountNumber() { return Grammar().amountNumber; }
const std::shared_ptr<NumberWord>& BaseUtteranceCollection::number() { return Grammar().number; }
const std::shared_ptr<EitherWord>& BaseUtteranceCollection::numberOrAmount() { return Grammar().numberOrAmount; }
const std::shared_ptr<WildcardWord>& BaseUtteranceCollection::any() { return Grammar().any; }
const std::shared_ptr<RootOnlyWord>& BaseUtteranceCollection::ROOT() { return Grammar().root; }
const std::shared_ptr<EndOnlyWord>& BaseUtteranceCollection::END() { return Grammar().end; }

Utterance BaseUtteranceCollection::ParseString(const UtteranceTemplate& text) { return Utterance::FromText(text); }

} // namespace Verrin::Intents
