#pragma once
// A generated dungeon: the component on the root object ("Dungeon") that holds its tiles. Tiles are in
// a stable order: the main path from start to goal, then each branch from its first tile, branches in
// the order they were placed. The same flow, templates and seed give the same list. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/Tile.h"
#include "engine/scene/Component.h"

namespace Engine {

class Dungeon final : public Component {
public:
    const std::vector<Handle<Tile>>& allTiles() const noexcept { return _allTiles; }
    const std::vector<Handle<Tile>>& mainPathTiles() const noexcept { return _mainPathTiles; }
    const std::vector<Handle<Tile>>& branchTiles() const noexcept { return _branchTiles; }
    Handle<DungeonFlow> dungeonFlow() const noexcept { return _flow; }
    // The seed it was generated from.
    int32_t seed() const noexcept { return _seed; }

private:
    friend class DungeonGenerator;
    std::vector<Handle<Tile>> _allTiles;
    std::vector<Handle<Tile>> _mainPathTiles;
    std::vector<Handle<Tile>> _branchTiles;
    Handle<DungeonFlow> _flow;
    int32_t _seed = 0;
};

} // namespace Engine
