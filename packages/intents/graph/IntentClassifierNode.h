#pragma once
// The phrase graph's node (IntentClassifier::Node), the classifier's own root word
// (IntentClassifier::RootWord) and the marker intent of after-utterances
// (IntentClassifier::UseLastValidIntent).
//
// A node's children are kept in node order (higher word priority first, then word kind, then text,
// then insertion order); they may include the graph's root node and after node, so the graph has
// cycles. Nodes belong to their CompiledUtterances and point at each other only within it.
#include <string>
#include <vector>

#include "packages/common/types/TypeReference.h"
#include "packages/intents/Intent.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class IntentClassifierNode {
public:
    explicit IntentClassifierNode(WordPtr word) : Word(std::move(word)) {}

    WordPtr Word;
    std::vector<IntentClassifierNode*> Children;
    // Set while building only; not stored.
    std::vector<IntentClassifierNode*> Parents;
    // None for inner nodes; the intent a path means when it ends here.
    Common::TypeReference<Intent> IntentType;

    // Greater than none; equal for the very same word object; otherwise the words' order.
    int32_t CompareTo(const IntentClassifierNode* other) const;
    std::string ToString() const { return Word ? Word->ToString() : std::string(); }
};

// Matches without consuming a word, always. All root words are equal.
class IntentClassifierRootWord final : public UtteranceWord {
public:
    std::string_view FullTypeName() const override { return "Verrin.Intents.IntentClassifier+RootWord"; }
    int32_t GetMaxPossibleMatches(int32_t) const override { return 1; }
    void GetMatches(const SplitUtterance&, SpanList<Match>& matches) const override { matches.Add(Match(0)); }
    bool Equals(const UtteranceWord* other) const override {
        return dynamic_cast<const IntentClassifierRootWord*>(other) != nullptr;
    }
    std::string ToJsgf(JsgfBuilder&) const override { return "<NULL>"; }
};

// Marks the ends of after-utterances: the intent made there is the last real one on the path.
// Never made by the classifier.
class IntentClassifierUseLastValidIntent final : public Intent {};

} // namespace Verrin::Intents
