/*
 * Builds small dungeon inputs from plain values, so that a test needs no asset files. The helpers
 * feed each other: door lists become tile templates, templates are weighted into tile sets, sets
 * go into an archetype, and the archetype is placed between a start and a goal set in a flow. Each
 * helper returns a raw pointer to a newly made object and keeps no state of its own.
 */
#pragma once
// Tile templates built in code for the generator's tests: boxes with doorways on their walls.
#include <string>
#include <utility>
#include <vector>

#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonArchetype.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/Tile.h"
#include "engine/dungeon/TileSet.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace DungeonTesting {

// A doorway at a point of the tile's floor, facing out along the turn about up (0: +z, 90: +x).
struct Door {
    // Local to the tile's root, whose origin is the centre of the floor.
    Engine::Vector3 position;
    float yaw = 0.0f;
    // Same default as in Room, so hand-placed doors and Room doors get equal sockets unless a test
    // overrides one.
    Engine::Vector2 socket{2.0f, 3.0f};
};

inline Engine::ObjectTemplate* MakeTile(const std::string& name, Engine::Vector3 size, const std::vector<Door>& doors) {
    Engine::ObjectTemplate* tile = Engine::ObjectTemplate::Create(name);
    auto* component = tile->root().AddComponent<Engine::Tile>();
    // Raised by half the height so that the box stands on y = 0, where Room puts its doorways: a
    // height of 4 gives a centre at 2 and a span from 0 to 4.
    component->SetBoundsCenter(Engine::Vector3(0, size.y * 0.5f, 0));
    component->SetBoundsSize(size);
    int i = 0;
    for (const Door& door : doors) {
        // Numbered from 0 in list order, so the order of doors decides the names. Parenting to the
        // root makes the position and yaw below relative to the tile.
        Engine::SceneObject* object = Engine::SceneObject::Create(name + " door " + std::to_string(i++), &tile->root().transform());
        object->transform().SetLocalPositionAndRotation(door.position, Engine::Quaternion::Euler(0, door.yaw, 0));
        object->AddComponent<Engine::Doorway>()->SetSocketSize(door.socket);
    }
    return tile;
}

// A square room of side `side` with doorways in the middle of the walls named: "n" (+z), "e" (+x), "s", "w".
inline Engine::ObjectTemplate* Room(const std::string& name, float side, const std::string& walls,
                                    Engine::Vector2 socket = {2.0f, 3.0f}) {
    std::vector<Door> doors;
    // The walls lie half a side from the centre: with side 10, "e" gives a doorway at (5, 0, 0)
    // with yaw 90.
    const float h = side * 0.5f;
    // Doorways follow the order of the letters. A repeated letter adds a second doorway at the
    // same spot, other characters are skipped, and an empty string gives a closed room.
    for (char wall : walls) {
        switch (wall) {
        case 'n': doors.push_back({{0, 0, h}, 0, socket}); break;
        case 'e': doors.push_back({{h, 0, 0}, 90, socket}); break;
        case 's': doors.push_back({{0, 0, -h}, 180, socket}); break;
        case 'w': doors.push_back({{-h, 0, 0}, 270, socket}); break;
        default: break;
        }
    }
    return MakeTile(name, Engine::Vector3(side, 4, side), doors);
}

inline Engine::TileSet* Set(const std::string& name, std::vector<std::pair<Engine::ObjectTemplate*, float>> tiles) {
    auto* set = new Engine::TileSet(name);
    for (auto& [tile, weight] : tiles) set->AddTile(tile, weight);
    return set;
}

// The defaults set a branch count of 0 to 0 and no caps, so a test about branches has to pass its
// own branchCount.
inline Engine::DungeonArchetype* Archetype(const std::string& name, std::vector<Engine::TileSet*> sets,
                                           std::vector<Engine::TileSet*> caps = {}, Engine::IntRange branchCount = {0, 0},
                                           Engine::IntRange branchingDepth = {1, 1}) {
    auto* archetype = new Engine::DungeonArchetype(name);
    for (Engine::TileSet* set : sets) archetype->tileSets().emplace_back(set);
    for (Engine::TileSet* set : caps) archetype->branchCapTileSets().emplace_back(set);
    archetype->SetBranchCount(branchCount);
    archetype->SetBranchingDepth(branchingDepth);
    return archetype;
}

// Start node, one line of the archetype, goal node.
inline Engine::DungeonFlow* Flow(Engine::TileSet* start, Engine::DungeonArchetype* line, Engine::TileSet* goal,
                                 Engine::IntRange length) {
    auto* flow = new Engine::DungeonFlow("Test Flow");
    flow->SetLength(length);
    // The chained calls follow the path from start to goal. The builder is a temporary working on
    // *flow, so the result is read from flow afterwards.
    Engine::DungeonFlowBuilder(*flow).AddNode(start, "Start").AddLine(line, 1.0f).AddNode(goal, "Goal").Complete();
    return flow;
}

} // namespace DungeonTesting
