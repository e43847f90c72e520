#pragma once
// An archetype (data asset): the kind of tiles one stretch of a dungeon is made of. Its main tile sets
// fill the stretch's main path and branches, its branch-cap tile sets (when it has any) give each
// branch's last tile. The branch count is drawn per main-path tile when the flow's branch mode is
// Local; the branching depth (tiles per branch) is drawn per branch. Made with new (or Clone), owned by
// nobody: Object::Destroy ends it. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dungeon/IntRange.h"
#include "engine/dungeon/TileSet.h"

namespace Engine {

class DungeonArchetype final : public Object {
public:
    static constexpr const char* AssetTypeName = "DungeonArchetype";

    explicit DungeonArchetype(std::string name = "Archetype") : Object(std::move(name)) {}

    std::vector<Handle<TileSet>>& tileSets() noexcept { return _tileSets; }
    const std::vector<Handle<TileSet>>& tileSets() const noexcept { return _tileSets; }
    std::vector<Handle<TileSet>>& branchCapTileSets() noexcept { return _branchCapTileSets; }
    const std::vector<Handle<TileSet>>& branchCapTileSets() const noexcept { return _branchCapTileSets; }

    IntRange branchCount() const noexcept { return _branchCount; }
    void SetBranchCount(IntRange range) noexcept { _branchCount = range; }
    IntRange branchingDepth() const noexcept { return _branchingDepth; }
    void SetBranchingDepth(IntRange range) noexcept { _branchingDepth = range; }

    // A new archetype with the same name and values, owned by nobody; changing it leaves this one as it is.
    DungeonArchetype* Clone() const;

private:
    std::vector<Handle<TileSet>> _tileSets;
    std::vector<Handle<TileSet>> _branchCapTileSets;
    IntRange _branchCount{0, 0};
    IntRange _branchingDepth{1, 1};
};

} // namespace Engine
