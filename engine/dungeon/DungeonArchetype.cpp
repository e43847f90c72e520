/*
 * Copies an archetype's ranges and its lists of tile set handles; the tile sets themselves are
 * shared with the original.
 */
#include "engine/dungeon/DungeonArchetype.h"

namespace Engine {

DungeonArchetype* DungeonArchetype::Clone() const {
    auto* copy = new DungeonArchetype(name());
    copy->_tileSets = _tileSets;
    copy->_branchCapTileSets = _branchCapTileSets;
    copy->_branchCount = _branchCount;
    copy->_branchingDepth = _branchingDepth;
    return copy;
}

} // namespace Engine
