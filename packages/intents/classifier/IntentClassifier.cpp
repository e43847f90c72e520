/*
 * Grows a graph of words from phrases and walks it to turn a sentence into an intent. Each phrase
 * is unfolded word by word behind the set of nodes where it can stand so far. Matching goes depth
 * first, makes the intent only where the words run out on a typed node, and lets the words on the
 * path add their components on the way back. Matching is const but writes a memo of failed states
 * that is kept between calls.
 */
#include "packages/intents/classifier/IntentClassifier.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProfilerMarker.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Unicode.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/intents/words/ComponentWord.h"
#include "packages/intents/words/EitherWord.h"
#include "packages/intents/words/FormattableWord.h"
#include "packages/intents/words/OptionalWord.h"
#include "packages/intents/words/PriorityWord.h"
#include "packages/intents/words/RepeatWord.h"
#include "packages/intents/words/WordTypes.h"

namespace Verrin::Intents {

namespace {

using Node = IntentClassifierNode;

int NodeOrder(const Node* element, const Node* value) { return element->CompareTo(value); }
bool SameNode(const Node* a, const Node* b) { return a == b; }

// Sorted insertion that skips a node already met on the way.
void InsertUnique(std::vector<Node*>& list, Node* node) {
    int32_t index = -1;
    Common::TryInsertIntoSortedListUnique(list, node, NodeOrder, SameNode, index);
}

void InsertSorted(std::vector<Node*>& list, Node* node) { Common::InsertIntoSortedList(list, node, NodeOrder); }

bool Contains(const std::vector<Node*>& list, const Node* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

// The words left for a view: every match list of one visit fits (at most one match per word left).
constexpr int32_t kMaxWords = SplitUtterance::MaxWordCount(IntentClassifier::MaxCharacters);

// A stored graph may chain any number of nodes that consume nothing; past this depth the path is
// given up rather than the stack. Real phrases stay far below it (one frame per word or marker).
constexpr int32_t kMaxVisitDepth = 8 * kMaxWords;

// Must be a power of two: Find uses the size less one as a bit mask, and Grow doubles from here.
constexpr std::size_t kFirstMemoSlots = 1024;

} // namespace

// State of one matching call. The table belongs to the classifier, so its memory is reused; a slot
// counts as filled only while its walk equals id, so a new id empties the table untouched.
struct IntentClassifier::Walk {
    std::vector<FailedState>& failed;
    int32_t& failedCount;
    const uint32_t id;
    int64_t visits = 0;
    // Paths given up at the depth limit. A failure below such a cut may be a success from a shallower
    // start, so it is not remembered.
    int64_t depthCuts = 0;

    static std::size_t Hash(const Node* node, Engine::TypeId type, int32_t wordsLeft) noexcept {
        uint64_t h = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(node));
        h ^= static_cast<uint64_t>(type.Hash()) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(wordsLeft) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    // The slot of the state, or the empty slot where it would go. The table is never full.
    FailedState& Find(const Node* node, Engine::TypeId type, int32_t wordsLeft) const noexcept {
        const std::size_t mask = failed.size() - 1;
        for (std::size_t i = Hash(node, type, wordsLeft) & mask;; i = (i + 1) & mask) {
            FailedState& slot = failed[i];
            if (slot.walk != id) return slot;
            if (slot.node == node && slot.lastValidIntentType == type && slot.wordsLeft == wordsLeft) return slot;
        }
    }

    bool KnownToFail(const Node* node, Engine::TypeId type, int32_t wordsLeft) const noexcept {
        // The table may have no slots until the first failure is stored, so Find must not run
        // before that.
        return failedCount > 0 && Find(node, type, wordsLeft).walk == id;
    }

    void RememberFailure(const Node* node, Engine::TypeId type, int32_t wordsLeft) {
        // Keeps half the slots free, so that the search in Find ends. With 1024 slots the 512th
        // failure still fits and the 513th first grows the table to 2048. Growing after Find would
        // leave its reference dangling.
        if (static_cast<std::size_t>(failedCount + 1) * 2 > failed.size()) Grow();
        FailedState& slot = Find(node, type, wordsLeft);
        if (slot.walk == id) return;
        slot = FailedState{node, type, wordsLeft, id};
        ++failedCount;
    }

    void Grow() {
        std::vector<FailedState> old(std::max(kFirstMemoSlots, failed.size() * 2));
        std::swap(old, failed);
        for (const FailedState& state : old)
            if (state.walk == id) Find(state.node, state.lastValidIntentType, state.wordsLeft) = state;
    }
};

IntentClassifier::IntentClassifier(std::shared_ptr<CompiledUtterances> model, Engine::DI::DiContainer* container)
    : _model(model ? std::move(model) : std::make_shared<CompiledUtterances>()) {
    RegisterIntentsTypes();
    _rootNodes.push_back(_model->RootNode());
    _afterNodes.push_back(_model->AfterNode());
    if (container == nullptr) return;
    // Depth first from the root; the root is not marked at the start, so it is met once more as the
    // child of a before-utterance's end.
    std::unordered_set<const Node*> visited;
    visited.reserve(1024);
    std::vector<Node*> stack{_model->RootNode()};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (node->Word) node->Word->Inject(*container);
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            if (visited.insert(*it).second) stack.push_back(*it);
    }
}

void IntentClassifier::AddUtterance(Utterance utterance, Engine::TypeId intentType) {
    if (!Engine::TypeRegistry::IsRegistered(intentType) ||
        !Engine::TypeRegistry::IsAssignableTo(intentType, Engine::TypeId::Of<Intent>()))
        throw Engine::ArgumentException("The intent type " + std::string(intentType.CompilerName()) +
                                            " is not a registered Intent type (RegisterIntentType).",
                                        "intentType");
    Add(utterance, Kind::Template, intentType);
}

void IntentClassifier::AddBeforeUtterance(Utterance utterance) { Add(utterance, Kind::Before, {}); }
void IntentClassifier::AddAfterUtterance(Utterance utterance) { Add(utterance, Kind::After, {}); }

// Carries along the nodes where the phrase can stand after the words so far; they are the parents
// of the next word. In an empty graph, a, optional b, c gives root, {a}, {a, b}, {c}.
void IntentClassifier::Add(Utterance& utterance, Kind kind, Engine::TypeId intentType) {
    // Without this return the start node would count as the phrase's end and take the intent type.
    if (utterance.WordCount() == 0) {
        utterance.Dispose();
        return;
    }
    NodeSet current = kind == Kind::After ? _afterNodes : _rootNodes;
    NodeSet output;
    for (const WordPtr& word : utterance.Words()) {
        output.clear();
        Process(word, current, output);
        std::swap(current, output);
    }
    for (Node* node : current) {
        switch (kind) {
        case Kind::Template:
            node->IntentType = intentType;
            if (!Contains(node->Children, _model->AfterNode())) InsertSorted(node->Children, _model->AfterNode());
            break;
        case Kind::Before:
            InsertSorted(node->Children, _model->RootNode());
            break;
        case Kind::After:
            // Stands for the type of the last typed node passed on the way, which Visit puts in
            // its place.
            node->IntentType = Engine::TypeId::Of<UseLastValidIntent>();
            break;
        }
    }
    utterance.Dispose();
}

// Puts the word's nodes behind the parents and adds to output the nodes where the word can end.
// Output is never cleared here, because the alternatives of an either-word fill it in turn.
void IntentClassifier::Process(const WordPtr& word, const NodeSet& parents, NodeSet& output) {
    if (!word) return;
    if (const auto* formattable = dynamic_cast<const FormattableWord*>(word.get())) {
        // Falling through would make the parents themselves the ends, as for an optional word.
        if (formattable->Words.empty()) return;
        NodeSet current = parents;
        NodeSet next;
        for (const WordPtr& inner : formattable->Words) {
            next.clear();
            Process(inner, current, next);
            std::swap(current, next);
        }
        for (Node* node : current) InsertUnique(output, node);
    } else if (const auto* either = dynamic_cast<const EitherWord*>(word.get())) {
        for (const WordPtr& alternative : either->Words) Process(alternative, parents, output);
    } else if (const auto* optional = dynamic_cast<const OptionalWord*>(word.get())) {
        for (Node* node : parents) InsertUnique(output, node);
        Process(optional->Word, parents, output);
    } else if (const auto* component = dynamic_cast<const ComponentWord*>(word.get())) {
        NodeSet wrapped;
        Process(component->Word, parents, wrapped);
        GetOrAdd(word, wrapped, output);
    } else if (const auto* priority = dynamic_cast<const PriorityWord*>(word.get())) {
        NodeSet marked;
        GetOrAdd(word, parents, marked);
        Process(priority->Word, marked, output);
    } else if (const auto* repeat = dynamic_cast<const RepeatWord*>(word.get())) {
        NodeSet loops;
        GetOrAdd(word, parents, loops);
        NodeSet ends;
        Process(repeat->Word, loops, ends);
        // Each end leads back to the repeat node and also out of the word: for a repeated a
        // followed by b, two rounds run repeat, a, repeat, a, b. The graph therefore has cycles,
        // which walks over it must handle.
        for (Node* end : ends) {
            for (Node* loop : loops) InsertUnique(end->Children, loop);
            InsertUnique(output, end);
        }
    } else {
        GetOrAdd(word, parents, output);
    }
}

void IntentClassifier::GetOrAdd(const WordPtr& word, const NodeSet& parents, NodeSet& output) {
    Node search(word);
    NodeSet setAside;
    for (Node* parent : parents) {
        auto& children = parent->Children;
        auto it = std::partition_point(children.begin(), children.end(),
                                       [&](const Node* child) { return child->CompareTo(&search) < 0; });
        // Different words may compare as equal in order, so Equals has the last say, from the
        // first candidate on.
        auto found = std::find_if(it, children.end(), [&](const Node* child) { return word->Equals(child->Word.get()); });
        if (found == children.end()) {
            setAside.push_back(parent);
            continue;
        }
        Node* child = *found;
        // Example: after (a or b) c, the phrase a c d comes to c with a as the only parent, while
        // c also hangs under b. Adding d to that c would accept b c d, so a gets its own copy of
        // c.
        const bool shared = std::all_of(child->Parents.begin(), child->Parents.end(),
                                        [&](const Node* p) { return Contains(parents, p); });
        if (shared) {
            InsertUnique(output, child);
            continue;
        }
        // Sharing it would let the child's other parents continue into what follows: copy it.
        Node* copy = _model->NewNode(word);
        copy->Children = child->Children;
        copy->IntentType = child->IntentType;
        copy->Parents = parents;
        *found = copy;
        output.push_back(copy);
    }
    if (setAside.empty()) return;
    Node* node = _model->NewNode(word);
    InsertUnique(output, node);
    for (Node* parent : setAside) {
        InsertSorted(parent->Children, node);
        InsertSorted(node->Parents, parent);
    }
}

bool IntentClassifier::TryGetIntent(std::u16string_view utterance, std::shared_ptr<Intent>& intent) const {
    static const Engine::ProfilerMarker marker("IntentClassifier.TryGetIntent");
    const auto measured = marker.Auto();
    intent.reset();
    _lastVisitCount = 0;
    if (utterance.empty()) return false;
    // Keeps the word count within kMaxWords, which is worked out from this limit; text past it is
    // ignored.
    if (utterance.size() > static_cast<std::size_t>(MaxCharacters)) utterance = utterance.substr(0, MaxCharacters);
    std::array<SplitUtterance::WordRange, kMaxWords> ranges;
    const SplitUtterance view(utterance, std::span<SplitUtterance::WordRange>(ranges));
    if (++_walkId == 0) {
        // Ids went round: slots of an old walk could pass for this one's.
        std::fill(_failed.begin(), _failed.end(), FailedState{});
        _walkId = 1;
    }
    _failedCount = 0;
    Walk walk{_failed, _failedCount, _walkId};
    Engine::TypeId lastValidIntentType;
    bool found = false;
    // The first child that succeeds wins; results are not weighed against one another, so the
    // order of the children settles which of two fitting phrases is taken.
    for (const Node* child : _model->RootNode()->Children)
        if ((found = Visit(child, view, lastValidIntentType, intent, nullptr, 0, walk))) break;
    _lastVisitCount = walk.visits;
    if (!found) intent.reset();
    return found;
}

bool IntentClassifier::TryGetIntent(std::string_view utterance, std::shared_ptr<Intent>& intent) const {
    std::array<char16_t, MaxCharacters> units;
    const std::size_t count = Engine::Unicode::Utf8ToUtf16(utterance, std::span<char16_t>(units));
    // The text lives in units only until this call returns, so components must not keep a view of
    // it.
    return TryGetIntent(std::u16string_view(units.data(), count), intent);
}

// True when some path from this node uses up the words left and ends on a typed node. A failed
// call leaves lastValidIntentType as it was, so the caller can try the next child with the same
// value.
bool IntentClassifier::Visit(const Node* node, const SplitUtterance& view, Engine::TypeId& lastValidIntentType,
                             std::shared_ptr<Intent>& intent, const ZeroWidthPath* sinceLastWord,
                             int32_t depth, Walk& walk) const {
    ++walk.visits;
    if (depth >= kMaxVisitDepth) {
        ++walk.depthCuts;
        return false;
    }
    // Meeting a node again with no word taken in between would go round forever. The steps live in
    // the frames of the calls above.
    for (const ZeroWidthPath* step = sinceLastWord; step != nullptr; step = step->previous)
        if (step->node == node) return false;
    // Views within one matching call are all tails of the same sentence, so this count alone tells
    // which words are left, and the memo can use it as a key.
    const int32_t w = view.WordCount();
    // Entered right after a word (or at the start), nothing of the path above can end a path below:
    // the outcome depends on the node, the words left and the last intent type alone.
    const bool afterWord = sinceLastWord == nullptr;
    if (afterWord && walk.KnownToFail(node, lastValidIntentType, w)) return false;
    const int64_t depthCutsBefore = walk.depthCuts;
    const UtteranceWord& word = *node->Word;
    // With no words left, a match of zero words still needs a place: w = 0 and a word limit of 3
    // give 1, while w = 4 gives 3.
    const int32_t capacity = std::min(std::max(1, w), word.GetMaxPossibleMatches(w));
    std::array<Match, kMaxWords> buffer;
    SpanList<Match> matches(std::span<Match>(buffer.data(), static_cast<std::size_t>(std::clamp(capacity, 0, kMaxWords))));
    if (capacity >= 1) word.GetMatches(view, matches);

    Engine::TypeId valid = lastValidIntentType;
    if (const Engine::TypeId type = node->IntentType.Type()) {
        const bool useLast = type == Engine::TypeId::Of<UseLastValidIntent>();
        // Passed to the children even when no match ends here, so an after-phrase further on knows
        // which template it follows.
        if (!useLast) valid = type;
        const Engine::TypeId make = useLast ? valid : type;
        if (make) {
            for (const Match match : matches) {
                if (match.WordCount != w) continue;
                std::shared_ptr<Intent> made = Engine::TypeRegistry::CreateAs<Intent>(make);
                if (!made) {
                    Engine::Log::Error("The intent type " + Engine::TypeRegistry::FullName(make) + " cannot be made.");
                    break;
                }
                intent = std::move(made);
                // Runs for the last word first; the callers add theirs while returning. Where two
                // words Set the same component, the earlier one in the sentence therefore wins.
                word.AddComponents(view, *intent, match);
                return true;
            }
        }
    }
    for (const Match match : matches) {
        const SplitUtterance rest = view.Slice(match.WordCount, w - match.WordCount);
        const ZeroWidthPath here{node, sinceLastWord};
        // A match that took words starts an empty list, so a repeated word may come to the same
        // node again.
        const ZeroWidthPath* path = match.WordCount == 0 ? &here : nullptr;
        for (const Node* child : node->Children) {
            if (!Visit(child, rest, valid, intent, path, depth + 1, walk)) continue;
            lastValidIntentType = valid;
            word.AddComponents(view.Slice(0, match.WordCount), *intent, match);
            return true;
        }
    }
    // Stored under the type the call came in with, not valid, because KnownToFail asks before the
    // node's own type is taken in.
    if (afterWord && walk.depthCuts == depthCutsBefore) walk.RememberFailure(node, lastValidIntentType, w);
    return false;
}

} // namespace Verrin::Intents
