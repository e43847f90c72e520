/*
 * Walks a flow's nodes, lines and injection rules to list the tile sets they refer to.
 */
#include "engine/dungeon/DungeonFlow.h"

#include <algorithm>

namespace Engine {

std::vector<Handle<TileSet>> DungeonFlow::GetUsedTileSets() const {
    std::vector<Handle<TileSet>> used;
    // The linear search keeps first-seen order: A, B, A, C comes out as A, B, C.
    auto add = [&used](const Handle<TileSet>& set) {
        if (set.Get() != nullptr && std::find(used.begin(), used.end(), set) == used.end()) used.push_back(set);
    };
    for (const GraphNode& node : _nodes)
        for (const Handle<TileSet>& set : node.tileSets) add(set);
    // A line whose archetype is gone adds nothing.
    for (const GraphLine& line : _lines)
        if (const DungeonArchetype* archetype = line.archetype.Get()) {
            for (const Handle<TileSet>& set : archetype->tileSets()) add(set);
            for (const Handle<TileSet>& set : archetype->branchCapTileSets()) add(set);
        }
    for (const TileInjectionRule& rule : _tileInjectionRules) add(rule.tileSet);
    return used;
}

} // namespace Engine
