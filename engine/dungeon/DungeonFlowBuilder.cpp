/*
 * Collects nodes and lines in one flat row and checks nothing until Complete. Complete walks the
 * row once, copies each entry into local lists, and moves those into the flow only at the end, so
 * an exception on the way leaves the flow's graph untouched. The builder keeps its entries
 * afterwards.
 */
#include "engine/dungeon/DungeonFlowBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/base/Exceptions.h"

namespace Engine {

// Wraps the single set in a list. A null set is accepted here and refused by Complete.
DungeonFlowBuilder& DungeonFlowBuilder::AddNode(Handle<TileSet> tileSet, std::string label, bool allowLocksOnEntrance,
                                                bool allowLocksOnExit, std::vector<std::string> locks,
                                                std::vector<std::string> keys) {
    return AddNode(std::vector<Handle<TileSet>>{tileSet}, std::move(label), allowLocksOnEntrance, allowLocksOnExit,
                   std::move(locks), std::move(keys));
}

DungeonFlowBuilder& DungeonFlowBuilder::AddNode(std::vector<Handle<TileSet>> tileSets, std::string label,
                                                bool allowLocksOnEntrance, bool allowLocksOnExit,
                                                std::vector<std::string> locks, std::vector<std::string> keys) {
    Entry entry;
    entry.node = GraphNode{std::move(tileSets), std::move(label), allowLocksOnEntrance, allowLocksOnExit, std::move(locks),
                           std::move(keys)};
    _entries.push_back(std::move(entry));
    return *this;
}

DungeonFlowBuilder& DungeonFlowBuilder::AddLine(Handle<DungeonArchetype> archetype, float length,
                                                std::vector<std::string> locks, std::vector<std::string> keys) {
    // An entry starts out as a node, so the flag has to be cleared here; its node part stays
    // unused.
    Entry entry;
    entry.isNode = false;
    entry.line = GraphLine{std::move(archetype), length, std::move(locks), std::move(keys)};
    _entries.push_back(std::move(entry));
    return *this;
}

void DungeonFlowBuilder::Complete() {
    // Read through the handle because the flow may have been destroyed since the builder was made.
    DungeonFlow* flow = _flow.Get();
    if (flow == nullptr) throw ArgumentNullException("flow");
    // With n nodes there are n - 1 lines, 2n - 1 entries in all: an odd number, and at least 3. An
    // even count cannot both start and end on a node.
    if (_entries.size() < 3 || _entries.size() % 2 == 0)
        throw InvalidOperationException("A flow is a start node, then a line and a node for each stretch, ending with the goal node.");
    // The keys met so far, carried from entry to entry in row order.
    std::set<std::string> keys;
    // An entry's own keys go in before its locks are checked, so it may hold the key of its own
    // lock. A lock on entry 2 whose key is on entry 4 is refused, because that key has not been
    // met yet. Several locks may share one key.
    auto checkKeysAndLocks = [&keys](const std::vector<std::string>& ownKeys, const std::vector<std::string>& locks,
                                     const std::string& where) {
        for (const std::string& key : ownKeys)
            if (!keys.insert(key).second) throw ArgumentException("The key '" + key + "' of " + where + " is given twice in the flow.");
        for (const std::string& lock : locks)
            if (keys.count(lock) == 0)
                throw ArgumentException("The lock '" + lock + "' of " + where + " has no key at or before it in the flow.");
    };
    std::vector<GraphNode> nodes;
    std::vector<GraphLine> lines;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        // Even positions must be nodes. Together with the odd count above, this makes both the
        // first and the last entry a node.
        if (entry.isNode != (i % 2 == 0))
            throw InvalidOperationException("A flow's nodes and lines alternate, from a start node to a goal node; entry " +
                                            std::to_string(i) + " is a " + (entry.isNode ? "node" : "line") + ".");
        if (entry.isNode) {
            const GraphNode& node = entry.node;
            const std::string where = "the node '" + node.label + "'";
            // True for an empty list as well as for one whose sets are all gone; a single live set
            // is enough to pass.
            if (std::none_of(node.tileSets.begin(), node.tileSets.end(), [](const Handle<TileSet>& s) { return s.Get() != nullptr; }))
                throw ArgumentException(where + " has no tile set.");
            if (!node.locks.empty() && !node.allowLocksOnEntrance && !node.allowLocksOnExit)
                throw ArgumentException(where + " has locks but allows them on neither its entrance nor its exit.");
            checkKeysAndLocks(node.keys, node.locks, where);
            nodes.push_back(node);
        } else {
            const GraphLine& line = entry.line;
            const std::string where = "line " + std::to_string(lines.size());
            if (line.archetype.Get() == nullptr) throw ArgumentException(where + " has no archetype.");
            // Written as a negated comparison so that NaN is refused too; a plain test for 0 or
            // less would let it through. Infinity needs the second test.
            if (!(line.length > 0.0f) || !std::isfinite(line.length))
                throw ArgumentException(where + " has a length that is not above 0.");
            checkKeysAndLocks(line.keys, line.locks, where);
            lines.push_back(line);
        }
    }
    // Nothing past this point checks or refuses, so nodes and lines are replaced together.
    flow->_nodes = std::move(nodes);
    flow->_lines = std::move(lines);
}

} // namespace Engine
