#include "engine/speech/detail/WordGraph.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/Exceptions.h"

namespace Engine::Detail {

namespace {

void CheckGraph(const WordGraph& graph) {
    if (graph.states < 1 || graph.accepting.size() != static_cast<std::size_t>(graph.states))
        throw ArgumentException("A word graph has at least one state and one accepting flag per state.");
    if (graph.start < 0 || graph.start >= graph.states)
        throw ArgumentOutOfRangeException("start", "The start of a word graph is one of its states.");
    const auto words = static_cast<int32_t>(graph.words.size());
    for (const WordGraph::Arc& arc : graph.arcs) {
        if (arc.from < 0 || arc.from >= graph.states || arc.to < 0 || arc.to >= graph.states)
            throw ArgumentOutOfRangeException("arcs", "An arc of a word graph joins two of its states.");
        if (arc.word < -1 || arc.word >= words)
            throw ArgumentOutOfRangeException("arcs", "An arc of a word graph says a word of its table, or none.");
    }
}

// The states each state reaches by null arcs, itself included, sorted.
std::vector<std::vector<int32_t>> NullClosures(const WordGraph& graph) {
    std::vector<std::vector<int32_t>> nulls(static_cast<std::size_t>(graph.states));
    for (const WordGraph::Arc& arc : graph.arcs)
        if (arc.word < 0) nulls[static_cast<std::size_t>(arc.from)].push_back(arc.to);
    std::vector<std::vector<int32_t>> closures(nulls.size());
    std::vector<int32_t> seenBy(nulls.size(), -1);
    std::vector<int32_t> stack;
    for (int32_t state = 0; state < graph.states; ++state) {
        std::vector<int32_t>& closure = closures[static_cast<std::size_t>(state)];
        stack.assign(1, state);
        seenBy[static_cast<std::size_t>(state)] = state;
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            closure.push_back(at);
            for (const int32_t next : nulls[static_cast<std::size_t>(at)]) {
                if (seenBy[static_cast<std::size_t>(next)] == state) continue;
                seenBy[static_cast<std::size_t>(next)] = state;
                stack.push_back(next);
            }
        }
        std::sort(closure.begin(), closure.end());
    }
    return closures;
}

using Move = std::pair<int32_t, int32_t>; // (word, target state)

} // namespace

WordGraph MinimalWordGraph(const WordGraph& graph, std::size_t stateLimit) {
    CheckGraph(graph);
    const std::vector<std::vector<int32_t>> closures = NullClosures(graph);
    std::vector<std::vector<Move>> wordArcs(static_cast<std::size_t>(graph.states));
    for (const WordGraph::Arc& arc : graph.arcs)
        if (arc.word >= 0) wordArcs[static_cast<std::size_t>(arc.from)].emplace_back(arc.word, arc.to);

    // Subset construction: a state of the deterministic graph is the set of states that the words so
    // far may have reached.
    std::map<std::vector<int32_t>, int32_t> ids;
    std::vector<const std::vector<int32_t>*> sets;
    std::vector<std::vector<Move>> moves;
    auto idOf = [&](std::vector<int32_t> set) {
        auto [it, added] = ids.try_emplace(std::move(set), static_cast<int32_t>(sets.size()));
        if (added) {
            if (sets.size() >= stateLimit)
                throw InvalidOperationException("The word graph has more than " + std::to_string(stateLimit) +
                                                " states once deterministic.");
            sets.push_back(&it->first);
            moves.emplace_back();
        }
        return it->second;
    };
    idOf(closures[static_cast<std::size_t>(graph.start)]);
    std::vector<Move> step;
    for (std::size_t d = 0; d < sets.size(); ++d) {
        step.clear();
        for (const int32_t state : *sets[d])
            step.insert(step.end(), wordArcs[static_cast<std::size_t>(state)].begin(), wordArcs[static_cast<std::size_t>(state)].end());
        std::sort(step.begin(), step.end());
        for (std::size_t i = 0; i < step.size();) {
            const int32_t word = step[i].first;
            std::vector<int32_t> target;
            for (; i < step.size() && step[i].first == word; ++i) {
                const std::vector<int32_t>& closure = closures[static_cast<std::size_t>(step[i].second)];
                target.insert(target.end(), closure.begin(), closure.end());
            }
            std::sort(target.begin(), target.end());
            target.erase(std::unique(target.begin(), target.end()), target.end());
            const int32_t to = idOf(std::move(target));
            moves[d].emplace_back(word, to);
        }
    }
    const std::size_t count = sets.size();
    std::vector<char> accepting(count, 0);
    for (std::size_t d = 0; d < count; ++d)
        for (const int32_t state : *sets[d])
            if (graph.accepting[static_cast<std::size_t>(state)]) accepting[d] = 1;

    // Only states from which a sentence can still end are kept.
    std::vector<std::vector<int32_t>> into(count);
    for (std::size_t d = 0; d < count; ++d)
        for (const Move& move : moves[d]) into[static_cast<std::size_t>(move.second)].push_back(static_cast<int32_t>(d));
    std::vector<char> live(accepting);
    std::vector<int32_t> stack;
    for (std::size_t d = 0; d < count; ++d)
        if (live[d]) stack.push_back(static_cast<int32_t>(d));
    while (!stack.empty()) {
        const int32_t at = stack.back();
        stack.pop_back();
        for (const int32_t from : into[static_cast<std::size_t>(at)]) {
            if (live[static_cast<std::size_t>(from)]) continue;
            live[static_cast<std::size_t>(from)] = 1;
            stack.push_back(from);
        }
    }
    WordGraph minimal;
    minimal.words = graph.words;
    if (!live[0]) {
        // No sentence at all: one state that accepts nothing.
        minimal.states = 1;
        minimal.accepting.assign(1, false);
        return minimal;
    }

    // Moore's refinement: states stay together while they accept alike and each word leads them into
    // the same classes; a round that splits no class is the last.
    std::vector<int32_t> classOf(count, -1);
    std::size_t classes = 0;
    {
        bool seen[2] = {false, false};
        for (std::size_t d = 0; d < count; ++d) {
            if (!live[d]) continue;
            classOf[d] = accepting[d] != 0 ? 1 : 0;
            seen[classOf[d]] = true;
        }
        classes = static_cast<std::size_t>(seen[0]) + static_cast<std::size_t>(seen[1]);
    }
    std::vector<int32_t> key;
    for (;;) {
        std::map<std::vector<int32_t>, int32_t> signatures;
        std::vector<int32_t> next(count, -1);
        for (std::size_t d = 0; d < count; ++d) {
            if (!live[d]) continue;
            key.assign(1, classOf[d]);
            for (const Move& move : moves[d]) {
                if (!live[static_cast<std::size_t>(move.second)]) continue;
                key.push_back(move.first);
                key.push_back(classOf[static_cast<std::size_t>(move.second)]);
            }
            next[d] = signatures.try_emplace(key, static_cast<int32_t>(signatures.size())).first->second;
        }
        const std::size_t split = signatures.size();
        classOf = std::move(next);
        if (split == classes) break;
        classes = split;
    }

    minimal.states = static_cast<int32_t>(classes);
    minimal.start = classOf[0];
    minimal.accepting.assign(classes, false);
    std::vector<char> written(classes, 0);
    for (std::size_t d = 0; d < count; ++d) {
        if (!live[d]) continue;
        const auto state = static_cast<std::size_t>(classOf[d]);
        if (written[state]) continue;
        written[state] = 1;
        minimal.accepting[state] = accepting[d] != 0;
        for (const Move& move : moves[d])
            if (live[static_cast<std::size_t>(move.second)])
                minimal.arcs.push_back({classOf[d], classOf[static_cast<std::size_t>(move.second)], move.first});
    }
    std::sort(minimal.arcs.begin(), minimal.arcs.end(), [](const WordGraph::Arc& a, const WordGraph::Arc& b) {
        return a.from != b.from ? a.from < b.from : a.word < b.word;
    });
    return minimal;
}

} // namespace Engine::Detail
