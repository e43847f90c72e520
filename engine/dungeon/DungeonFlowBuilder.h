#pragma once
// Writes a flow's graph: nodes and lines added in order from the start, then Complete. The flow's
// nodes and lines are replaced only by a Complete that succeeds; until then the flow keeps what it had.
//
//     DungeonFlowBuilder(*flow)
//         .AddNode(startRooms, "Start")
//         .AddLine(crypt, 1.0f)
//         .AddNode(endRooms, "Goal")
//         .Complete();
//
// Complete throws InvalidOperationException when the row is not node, line, node, ..., node (two nodes
// at least), and ArgumentException for a line without an archetype or with a length that is not above
// 0, a node without a tile set, a node lock that neither flag allows, a key given twice, or a lock whose
// key no node or line at or before it holds. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/DungeonFlow.h"

namespace Engine {

class DungeonFlowBuilder {
public:
    explicit DungeonFlowBuilder(DungeonFlow& flow) : _flow(&flow) {}

    DungeonFlowBuilder& AddNode(Handle<TileSet> tileSet, std::string label, bool allowLocksOnEntrance = false,
                                bool allowLocksOnExit = false, std::vector<std::string> locks = {},
                                std::vector<std::string> keys = {});
    DungeonFlowBuilder& AddNode(std::vector<Handle<TileSet>> tileSets, std::string label, bool allowLocksOnEntrance = false,
                                bool allowLocksOnExit = false, std::vector<std::string> locks = {},
                                std::vector<std::string> keys = {});
    DungeonFlowBuilder& AddLine(Handle<DungeonArchetype> archetype, float length, std::vector<std::string> locks = {},
                                std::vector<std::string> keys = {});

    // Checks the row and writes it into the flow (ArgumentNullException once the flow is gone).
    void Complete();

private:
    struct Entry {
        bool isNode = true;
        GraphNode node;
        GraphLine line;
    };
    Handle<DungeonFlow> _flow;
    std::vector<Entry> _entries;
};

} // namespace Engine
