#pragma once
// The phrases of one intent, written as code. A collection yields before-utterances (words that may
// come before any command, such as "please"), after-utterances (words that may follow one, such as
// "thank you") and, in BaseFormattedUtteranceCollection<T>, the templates of intent T. The build step
// adds every registered collection to the graph and hashes it, so a changed template is seen.
//
// The grammar builders and shared grammar words are statics here, so a collection writes
//
//   UtteranceTemplate("make {0} {1}", opt("it"), either({"bigger", "larger"}))
//   UtteranceTemplate("give me {0} apples", number())
//   UtteranceTemplate("{0} stop", any())
//
// The shared words are made once, when first used, and live for the whole program.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "packages/intents/words/EitherWord.h"
#include "packages/intents/words/EndOnlyWord.h"
#include "packages/intents/words/FormattableWord.h"
#include "packages/intents/IntentComponentTypes.h"
#include "packages/intents/words/NumberWord.h"
#include "packages/intents/words/OptionalWord.h"
#include "packages/intents/words/PriorityWord.h"
#include "packages/intents/words/RemoveComponentWord.h"
#include "packages/intents/words/RepeatWord.h"
#include "packages/intents/words/RootOnlyWord.h"
#include "packages/intents/words/SetComponentWord.h"
#include "packages/intents/words/UtteranceTemplate.h"
#include "packages/intents/words/WildcardWord.h"

namespace Engine {
class Hash128;
}

namespace Verrin::Intents {

class IntentClassifier;

// A word given to a builder: a word, or a template that becomes a formattable word.
struct WordArg {
    WordPtr word;
    template <class W>
        requires std::is_base_of_v<UtteranceWord, W>
    WordArg(std::shared_ptr<W> w) : word(std::move(w)) {}
    WordArg(const UtteranceTemplate& text) : word(std::make_shared<FormattableWord>(text)) {}
    WordArg(const char* text) : WordArg(UtteranceTemplate(text)) {}
};

class BaseUtteranceCollection {
public:
    virtual ~BaseUtteranceCollection() = default;

    // Adds every before-utterance, then every after-utterance; returns how many were added.
    virtual int32_t AddUtterances(IntentClassifier& intentClassifier);
    virtual std::vector<UtteranceTemplate> GetBeforeUtterances() const { return {}; }
    virtual std::vector<UtteranceTemplate> GetAfterUtterances() const { return {}; }
    // Hashes every after-utterance, then every before-utterance.
    virtual void AppendHash(Engine::Hash128& hash) const;

    // ---- builders ----
    static std::shared_ptr<FormattableWord> s(const UtteranceTemplate& text);
    static std::shared_ptr<OptionalWord> opt(WordArg word);
    static std::shared_ptr<EitherWord> either(std::initializer_list<WordArg> words);
    static std::shared_ptr<EitherWord> either(const std::vector<WordArg>& words);
    static std::shared_ptr<PriorityWord> priority(WordArg word, int32_t priority);
    static std::shared_ptr<RepeatWord> repeat(WordArg word);
    template <IIntentComponent T>
    static std::shared_ptr<SetComponentWord> comp(WordArg word, const T& value) {
        IntentComponentTypes::Register<T>();
        return std::make_shared<SetComponentWord>(std::move(word.word), std::make_shared<IntentComponentBox<T>>(value));
    }
    template <IIntentComponent T>
    static std::shared_ptr<RemoveComponentWord> remove(WordArg word) {
        return std::make_shared<RemoveComponentWord>(std::move(word.word), IntentComponentTypes::Register<T>());
    }

    // ---- shared grammar words ----
    // "a [whole] lot", "a [whole] bunch", "many", "lots", "a ton", "tons", "a handful", each setting
    // NumberComponent (10, 6, 10, 20, 30, 100, 5) with an empty character range.
    static const std::shared_ptr<EitherWord>& amountNumber();
    static const std::shared_ptr<NumberWord>& number();
    // (<number>|<amountNumber>), number first.
    static const std::shared_ptr<EitherWord>& numberOrAmount();
    // One word up to all words left (1..^0).
    static const std::shared_ptr<WildcardWord>& any();
    static const std::shared_ptr<RootOnlyWord>& ROOT();
    static const std::shared_ptr<EndOnlyWord>& END();

    // Utterance::FromText.
    static Utterance ParseString(const UtteranceTemplate& text);
    // The templates parsed lazily, each when it is reached: an input range of Utterance over the
    // templates, which must outlive it. (A hand-made range: clang 14 cannot compile libstdc++ 12's
    // views, and the fuzz build uses it.)
    class ParsedTemplates {
    public:
        class iterator {
        public:
            using value_type = Utterance;
            using difference_type = std::ptrdiff_t;
            using iterator_category = std::input_iterator_tag;

            iterator() = default;
            explicit iterator(std::vector<UtteranceTemplate>::const_iterator at) : _at(at) {}
            Utterance operator*() const { return ParseString(*_at); }
            iterator& operator++() {
                ++_at;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++_at;
                return before;
            }
            bool operator==(const iterator&) const = default;

        private:
            std::vector<UtteranceTemplate>::const_iterator _at;
        };

        explicit ParsedTemplates(const std::vector<UtteranceTemplate>& templates) : _templates(&templates) {}
        iterator begin() const { return iterator(_templates->begin()); }
        iterator end() const { return iterator(_templates->end()); }
        std::size_t size() const noexcept { return _templates->size(); }

    private:
        const std::vector<UtteranceTemplate>* _templates;
    };
    static ParsedTemplates ParseStrings(const std::vector<UtteranceTemplate>& templates) { return ParsedTemplates(templates); }

protected:
    static void AppendHash(const std::vector<UtteranceTemplate>& templates, Engine::Hash128& hash);
};

} // namespace Verrin::Intents
