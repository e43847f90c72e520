#pragma once
// Which intent does a sentence mean? The classifier walks the compiled phrase graph depth first,
// asking each node's word how many of the remaining words it consumes; the first path that consumes
// every word and ends at a node with an intent type wins, and the words of that path write their
// components into the new intent (the end first, back to the start, so the word nearest the start of
// the sentence writes last). No scoring, no fuzzy matching.
//
// Building (the build step, never the game): AddUtterance, AddBeforeUtterance and AddAfterUtterance
// place one parsed template into the graph, sharing beginnings, splicing before-utterances back to
// the root and leading the ends of templates into the shared after-part.
//
// Classifying (main thread): the text is cut to its first 256 characters (UTF-16 code units) and
// split on the stack; every word is kept. Nothing is allocated but the intent, its components and the
// number text a number word reads, and the classifier's memo of failed states growing to the largest
// walk's need. A path that meets a node again before consuming another word ends there, and a path
// deeper than a fixed limit is given up, so no graph can overflow the stack; a failure below a path
// given up is not remembered, since a shallower path may succeed there.
//
// The walk remembers the states it has seen fail: a node entered right after a word was consumed (or
// at the start), with so many words left and that last intent type on the path. What follows such a
// state depends on nothing else, so a second path reaching it stops at once, and repeated words
// ("so so so") cost visits in proportion to words times nodes instead of paths. The memo makes a call
// use the classifier's own scratch: two calls may not run at once, not even on a const classifier.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/TypeId.h"
#include "packages/intents/graph/CompiledUtterances.h"
#include "packages/intents/Intent.h"
#include "packages/intents/graph/IntentClassifierNode.h"
#include "packages/intents/classifier/Match.h"
#include "packages/intents/words/Utterance.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::Intents {

class IntentClassifier {
public:
    using Match = Intents::Match;
    using Node = IntentClassifierNode;
    using RootWord = IntentClassifierRootWord;
    using UseLastValidIntent = IntentClassifierUseLastValidIntent;

    static constexpr int32_t MaxCharacters = 256;

    // Keeps the graph, or makes an empty one when none is given (nothing is recognised then). With a
    // container, every word of the graph is handed to it to fill its injected members.
    explicit IntentClassifier(std::shared_ptr<CompiledUtterances> model = nullptr, Engine::DI::DiContainer* container = nullptr);

    const std::shared_ptr<CompiledUtterances>& Model() const noexcept { return _model; }

    // One template of the intent type (a registered Intent type; ArgumentException otherwise). An
    // utterance of no words adds nothing. The utterance is disposed.
    void AddUtterance(Utterance utterance, Engine::TypeId intentType);
    void AddBeforeUtterance(Utterance utterance);
    void AddAfterUtterance(Utterance utterance);

    // True with the new intent when a path wins; false and no intent otherwise.
    bool TryGetIntent(std::u16string_view utterance, std::shared_ptr<Intent>& intent) const;
    // UTF-8 text; its first 256 UTF-16 code units are classified.
    bool TryGetIntent(std::string_view utterance, std::shared_ptr<Intent>& intent) const;
    bool TryGetIntent(const char* utterance, std::shared_ptr<Intent>& intent) const {
        return TryGetIntent(std::string_view(utterance == nullptr ? "" : utterance), intent);
    }

    // The nodes the last TryGetIntent entered, those ended at once by the memo included: the walk's
    // work, for tests and benchmarks. 0 before the first call and for an empty text.
    int64_t LastVisitCount() const noexcept { return _lastVisitCount; }

private:
    enum class Kind { Template, Before, After };
    using NodeSet = std::vector<Node*>;

    void Add(Utterance& utterance, Kind kind, Engine::TypeId intentType);
    void Process(const WordPtr& word, const NodeSet& parents, NodeSet& output);
    void GetOrAdd(const WordPtr& word, const NodeSet& parents, NodeSet& output);
    // The nodes entered since the last word was consumed. Words that match without consuming
    // (priority, repeat, root) can form a loop; meeting one of these nodes again ends that path.
    struct ZeroWidthPath {
        const Node* node;
        const ZeroWidthPath* previous;
    };
    // One call's walk: its visits, its depth cuts, its part of the memo.
    struct Walk;
    bool Visit(const Node* node, const SplitUtterance& view, Engine::TypeId& lastValidIntentType,
               std::shared_ptr<Intent>& intent, const ZeroWidthPath* sinceLastWord, int32_t depth, Walk& walk) const;

    // A state known to fail, in an open-addressed table (a power of two long). A slot belongs to the
    // walk that wrote it; any other walk's slot is empty, so a call starts without clearing.
    struct FailedState {
        const Node* node = nullptr;
        Engine::TypeId lastValidIntentType;
        int32_t wordsLeft = 0;
        uint32_t walk = 0;
    };

    std::shared_ptr<CompiledUtterances> _model;
    NodeSet _rootNodes;
    NodeSet _afterNodes;
    mutable std::vector<FailedState> _failed;
    mutable int32_t _failedCount = 0;
    mutable uint32_t _walkId = 0;
    mutable int64_t _lastVisitCount = 0;
};

} // namespace Verrin::Intents
