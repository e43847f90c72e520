#pragma once
// The layout as data: the generator plans where every tile goes (tries, goes back, tries again) on
// these records, and makes objects only from a complete plan.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/Tile.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"

namespace Engine::Detail {

// A doorway in its tile root's space.
struct DoorwayShape {
    Vector3 position;
    Vector3 forward;
    Vector2 socket;
};

// What the planner needs of a tile template.
struct TileShape {
    Handle<ObjectTemplate> tileTemplate;
    Bounds bounds;
    std::vector<DoorwayShape> doorways;
};

struct PlacedTile {
    int32_t shape = -1;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Bounds worldBounds;
    // This tile's doorway it was entered by, and the tile and doorway it hangs on (-1: the start tile).
    int32_t entrance = -1;
    int32_t parent = -1;
    int32_t parentDoorway = -1;
    std::vector<char> used;
    TilePlacement placement;
    // The flow's node (isNode) or line the tile belongs to; a branch tile belongs to its main-path tile's line.
    int32_t element = -1;
    bool isNode = false;
    // The main-path tile it is reached through: its own index on the main path, a branch's root's for a branch.
    int32_t anchor = -1;
    std::vector<std::string> keys;
    // (own doorway, key)
    std::vector<std::pair<int32_t, std::string>> locks;
};

struct DungeonLayout {
    std::vector<TileShape> shapes;
    // Main path first, then the branches: the dungeon's tile order.
    std::vector<PlacedTile> tiles;
    int32_t mainPathCount = 0;
};

class LayoutPlanner {
public:
    explicit LayoutPlanner(const DungeonFlow& flow) : _flow(flow) {}

    // Reads every tile the flow names and checks the flow; false with the reason.
    bool Prepare(std::string& error);
    // One attempt, drawing from the global generator; false with the reason. onStatus hears MainPath, then
    // Branching (as the generator's statuses).
    bool Attempt(DungeonLayout& layout, std::string& error, const std::function<void(bool branching)>& onPhase);
    const std::vector<TileShape>& shapes() const noexcept { return _shapes; }

private:
    struct Candidate {
        int32_t shape = -1;
        float weight = 0.0f;
    };
    using CandidateList = std::vector<Candidate>;
    struct Slot {
        const CandidateList* candidates = nullptr;
        bool needsExit = false;
        TilePlacement placement;
        int32_t element = -1;
        bool isNode = false;
        int32_t anchor = -1;
    };
    struct Option {
        int32_t parentDoorway = -1;
        int32_t shape = -1;
        int32_t entrance = -1;
    };

    bool AddShapes(const std::vector<Handle<TileSet>>& sets, CandidateList& out, std::string& error);
    int32_t ShapeOf(const ObjectTemplate& tileTemplate, std::string& error);
    bool PlaceChain(DungeonLayout& layout, int32_t anchorTile, const std::vector<Slot>& slots, int64_t& budget) const;
    std::vector<Option> Options(const DungeonLayout& layout, int32_t previous, const Slot& slot) const;
    bool TryPlace(DungeonLayout& layout, int32_t previous, const Option& option, const Slot& slot) const;
    bool PlaceBranch(DungeonLayout& layout, int32_t anchorTile, int32_t depth, int32_t branchId);
    bool PlaceLocksAndKeys(DungeonLayout& layout, const std::vector<int32_t>& nodeIndices, std::string& error) const;

    const DungeonFlow& _flow;
    std::vector<TileShape> _shapes;
    std::vector<CandidateList> _nodeTiles;
    std::vector<CandidateList> _lineTiles;
    std::vector<CandidateList> _lineCaps;
    std::vector<CandidateList> _ruleTiles;
    // Each line's archetype's branch ranges, read once: a listener may destroy the archetype meanwhile.
    std::vector<IntRange> _lineBranchCounts;
    std::vector<IntRange> _lineBranchingDepths;
    // Per attempt: the injection rules still to place on a branch.
    std::vector<int32_t> _pendingBranchRules;
};

} // namespace Engine::Detail
