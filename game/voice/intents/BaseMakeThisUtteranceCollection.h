#pragma once
// The collection bases of the make-this commands.
//
// BaseMakeThisUtteranceCollection<T> generates its templates from word lists: for the absolute words
// (a state, "big"; S = (A1|A2|...){+AbsoluteMultiplier}) and then the relative words (a change,
// "bigger"; S = (R1|R2|...)) the three templates of MakeThis(S):
//
//   make <target> [<concept(0)>] [even] [<notAmount>] [<moreOrLess>] S
//   make <conceptTarget(0)> [<concept(1)>] [even] [<notAmount>] [<moreOrLess>] S
//   make <concept(0)> [<concept(1)>] of <target> [<concept(-1)>] [even] [<notAmount>] [<moreOrLess>] S
//
// then for the prefix verbs P = (P1|P2|...), with Q the prefix suffix word (nothing when absent):
//
//   P <target> [<concept(0)>] Q [<byAmount>] [<more>]
//   P <conceptTarget(0)> Q [<byAmount>] [<more>]
//   P <concept(0)> [<concept(1)>] of <target> Q [<byAmount>] [<more>]
//
// and last the further templates. An empty list yields nothing; every list builds new words each time.
//
// BaseMakeTransformationUtteranceCollection<T> yields one template over its words W = (W1|W2|...):
//
//   (make|turn|transform) <target> [into] [(a|an)] W
#include <vector>

#include "game/voice/intents/BaseWWUtteranceCollection.h"
#include "game/voice/intents/IntentComponents.h"

namespace Verrin::WildWeave::Voice::Intents {

template <class TIntent>
class BaseMakeThisUtteranceCollection : public BaseWWUtteranceCollection<TIntent> {
    using Base = BaseWWUtteranceCollection<TIntent>;

public:
    using Template = Grammar::UtteranceTemplate;
    using WordList = std::vector<Grammar::WordArg>;

    std::vector<Template> GetUtterances() const override {
        std::vector<Template> templates;
        const WordList absolute = AbsoluteSuffixWords();
        if (!absolute.empty()) Append(templates, MakeThis(Base::comp(Base::either(absolute), AbsoluteMultiplierComponent{})));
        const WordList relative = RelativeSuffixWords();
        if (!relative.empty()) Append(templates, MakeThis(Base::either(relative)));
        const WordList prefixes = PrefixWords();
        if (!prefixes.empty()) {
            const Grammar::WordPtr p = Base::either(prefixes);
            const Grammar::WordPtr q = PrefixSuffixWord();
            templates.emplace_back("{0} {1} {2} {3} {4} {5}", p, Base::target(), Base::opt(Base::concept_(0)), q,
                                   Base::opt(Base::byAmount()), Base::opt(Base::more()));
            templates.emplace_back("{0} {1} {2} {3} {4}", p, Base::conceptTarget(0), q, Base::opt(Base::byAmount()),
                                   Base::opt(Base::more()));
            templates.emplace_back("{0} {1} {2} of {3} {4} {5} {6}", p, Base::concept_(0), Base::opt(Base::concept_(1)),
                                   Base::target(), q, Base::opt(Base::byAmount()), Base::opt(Base::more()));
        }
        Append(templates, GetAdditionalUtterances());
        return templates;
    }

    virtual WordList AbsoluteSuffixWords() const { return {}; }
    virtual WordList RelativeSuffixWords() const { return {}; }
    virtual WordList PrefixWords() const { return {}; }
    virtual Grammar::WordPtr PrefixSuffixWord() const { return nullptr; }
    virtual std::vector<Template> GetAdditionalUtterances() const { return {}; }

    static std::vector<Template> MakeThis(const Grammar::WordPtr& suffixWord) {
        return {
            Template("make {0} {1} {2} {3} {4} {5}", Base::target(), Base::opt(Base::concept_(0)), Base::opt("even"),
                     Base::opt(Base::notAmount()), Base::opt(Base::moreOrLess()), suffixWord),
            Template("make {0} {1} {2} {3} {4} {5}", Base::conceptTarget(0), Base::opt(Base::concept_(1)), Base::opt("even"),
                     Base::opt(Base::notAmount()), Base::opt(Base::moreOrLess()), suffixWord),
            Template("make {0} {1} of {2} {3} {4} {5} {6} {7}", Base::concept_(0), Base::opt(Base::concept_(1)), Base::target(),
                     Base::opt(Base::concept_(-1)), Base::opt("even"), Base::opt(Base::notAmount()),
                     Base::opt(Base::moreOrLess()), suffixWord),
        };
    }

private:
    static void Append(std::vector<Template>& to, std::vector<Template> templates) {
        for (Template& text : templates) to.push_back(std::move(text));
    }
};

template <class TIntent>
class BaseMakeTransformationUtteranceCollection : public BaseWWUtteranceCollection<TIntent> {
    using Base = BaseWWUtteranceCollection<TIntent>;

public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override {
        return {Grammar::UtteranceTemplate("{0} {1} {2} {3} {4}", Base::either({"make", "turn", "transform"}), Base::target(),
                                           Base::opt("into"), Base::opt(Base::either({"a", "an"})), Base::either(Words()))};
    }

    virtual std::vector<Grammar::WordArg> Words() const = 0;
};

} // namespace Verrin::WildWeave::Voice::Intents
