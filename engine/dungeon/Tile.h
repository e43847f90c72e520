#pragma once
// A dungeon tile: the component on the root of each tile template. Its bounds (a box in the root's
// space, editor data) are the room the tile takes: the generator never lets two tiles' boxes overlap,
// touching faces allowed. Its doorways are the Doorway components in its tree.
//
// Once placed, a tile knows its placement (path depth, branch depth, main-path flag), its box in world
// space, its doorways, the doorway it was entered by, the keys it holds and its dungeon. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/Doorway.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Dungeon;

struct TilePlacement {
    // Steps from the start along the main path; a branch tile has its branch's main-path tile's depth.
    int32_t pathDepth = 0;
    // pathDepth over the main path's last depth: 0 at the start, 1 at the goal.
    float normalizedPathDepth = 0.0f;
    // Steps into its branch (0 for the branch's first tile, and on the main path).
    int32_t branchDepth = 0;
    // branchDepth over the branch's last depth (0 for a branch of one tile, and on the main path).
    float normalizedBranchDepth = 0.0f;
    bool isOnMainPath = true;
    // Which branch, counted from 0 in the order branches were placed; -1 on the main path.
    int32_t branchId = -1;
};

class Tile final : public Component {
public:
    Tile();

    // The tile's box in its root's space (editor data). Default: a 10 x 4 x 10 room standing on y = 0.
    Vector3 boundsCenter() const noexcept { return _boundsCenter; }
    void SetBoundsCenter(Vector3 center) noexcept { _boundsCenter = center; }
    Vector3 boundsSize() const noexcept { return _boundsSize; }
    void SetBoundsSize(Vector3 size) noexcept { _boundsSize = size; }
    Bounds localBounds() const noexcept { return Bounds(_boundsCenter, _boundsSize); }

    // Placement data of a generated dungeon.
    const TilePlacement& placement() const noexcept { return _placement; }
    // The box in world space, fixed when the tile was placed.
    const Bounds& worldBounds() const noexcept { return _worldBounds; }
    // Every doorway of the tile, in its tree's order; used ones are joined to a neighbour.
    const std::vector<Handle<Doorway>>& doorways() const noexcept { return _doorways; }
    std::vector<Handle<Doorway>> usedDoorways() const;
    // The doorway the tile was entered by; null for the start tile.
    Handle<Doorway> entrance() const noexcept { return _entrance; }
    // The keys the flow placed in this tile.
    const std::vector<std::string>& keys() const noexcept { return _keys; }
    Handle<Dungeon> dungeon() const noexcept { return _dungeon; }

    // The authored fields only: a copy is not placed.
    static void CopyFields(const Tile& from, Tile& to) {
        to._boundsCenter = from._boundsCenter;
        to._boundsSize = from._boundsSize;
    }

private:
    friend class DungeonGenerator;
    Vector3 _boundsCenter{0.0f, 2.0f, 0.0f};
    Vector3 _boundsSize{10.0f, 4.0f, 10.0f};
    TilePlacement _placement;
    Bounds _worldBounds;
    std::vector<Handle<Doorway>> _doorways;
    Handle<Doorway> _entrance;
    std::vector<std::string> _keys;
    Handle<Dungeon> _dungeon;
};

} // namespace Engine
