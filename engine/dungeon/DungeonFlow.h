#pragma once
// A flow (data asset): the plan a dungeon is generated from. Its graph is a row of nodes joined by lines,
// from the start node (the first) to the goal node (the last): a node is one tile drawn from its tile
// sets, a line a stretch of tiles of its archetype taking its length's share of the main path. The flow
// also gives the main path's length (in tiles, nodes included), the branch count and branch mode, and
// the injection rules. Nodes and lines are written by a DungeonFlowBuilder, which checks them.
//
// Locks and keys are named: a key is held by a node's tile or by one tile of a line (or of a branch of
// that line); a lock closes a main-path doorway (a node's entrance or exit, as its flags allow, or one
// between two tiles of a line) that lies after the tile holding its key. Made with new, owned by nobody:
// Object::Destroy ends it. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dungeon/DungeonArchetype.h"
#include "engine/dungeon/IntRange.h"
#include "engine/dungeon/TileInjectionRule.h"
#include "engine/dungeon/TileSet.h"

namespace Engine {

// How branches are counted: Local draws each main-path tile's branches from its line's archetype;
// Global draws the dungeon's total from the flow and spreads it over the lines' tiles.
enum class BranchMode { Local, Global };

struct GraphNode {
    std::vector<Handle<TileSet>> tileSets;
    std::string label;
    bool allowLocksOnEntrance = false;
    bool allowLocksOnExit = false;
    std::vector<std::string> locks;
    std::vector<std::string> keys;
};

struct GraphLine {
    Handle<DungeonArchetype> archetype;
    // The share of the main path between its two nodes; shares are taken relative to their sum.
    float length = 1.0f;
    std::vector<std::string> locks;
    std::vector<std::string> keys;
};

class DungeonFlow final : public Object {
public:
    static constexpr const char* AssetTypeName = "DungeonFlow";

    explicit DungeonFlow(std::string name = "Dungeon Flow") : Object(std::move(name)) {}

    // Main-path tiles, nodes included; raised to one tile per node and line when drawn below that.
    IntRange length() const noexcept { return _length; }
    void SetLength(IntRange range) noexcept { _length = range; }
    // The dungeon's branches in Global mode.
    IntRange branchCount() const noexcept { return _branchCount; }
    void SetBranchCount(IntRange range) noexcept { _branchCount = range; }
    BranchMode branchMode() const noexcept { return _branchMode; }
    void SetBranchMode(BranchMode mode) noexcept { _branchMode = mode; }
    std::vector<TileInjectionRule>& tileInjectionRules() noexcept { return _tileInjectionRules; }
    const std::vector<TileInjectionRule>& tileInjectionRules() const noexcept { return _tileInjectionRules; }

    // Start node first, goal node last; lines[i] joins nodes[i] and nodes[i + 1]. Empty until built.
    const std::vector<GraphNode>& nodes() const noexcept { return _nodes; }
    const std::vector<GraphLine>& lines() const noexcept { return _lines; }

    // Every tile set the flow can draw from, each once: the nodes', then each line's archetype's main and
    // branch-cap sets, then the injection rules'. Gone ones are left out.
    std::vector<Handle<TileSet>> GetUsedTileSets() const;

private:
    friend class DungeonFlowBuilder;
    IntRange _length{5, 10};
    IntRange _branchCount{0, 0};
    BranchMode _branchMode = BranchMode::Local;
    std::vector<TileInjectionRule> _tileInjectionRules;
    std::vector<GraphNode> _nodes;
    std::vector<GraphLine> _lines;
};

} // namespace Engine
