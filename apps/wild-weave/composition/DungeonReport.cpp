/*
 * Turns a generated dungeon into printable lines by walking its tiles and, within each, the
 * children of the spawn areas and spawn points found below the tile's object. Names and
 * coordinates go through two small helpers that keep the text the same from run to run.
 */
#include "apps/wild-weave/composition/DungeonReport.h"

#include <cmath>
#include <cstdio>

#include "engine/dungeon/Tile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/spawning/EntitySpawnArea.h"
#include "game/dungeon/spawning/EntitySpawnPoint.h"

namespace WildWeave {

namespace {

std::string Metres(float value) {
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // A value such as -0.004 rounds to negative zero, which compares equal to 0.0, so the
    // assignment swaps in the positive one.
    if (rounded == 0.0) rounded = 0.0;  // no "-0.00"
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    return text;
}

std::string CleanName(const std::string& name) {
    const std::string clone = "(Clone)";
    // The name must be longer than the suffix, so an object called just "(Clone)" keeps its name.
    // One suffix is taken off: "Rock(Clone)(Clone)" becomes "Rock(Clone)".
    return name.size() > clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0
               ? name.substr(0, name.size() - clone.size())
               : name;
}

} // namespace

std::vector<std::string> DescribeDungeon(const Engine::Dungeon& dungeon) {
    std::vector<std::string> lines;
    const auto& tiles = dungeon.allTiles();
    lines.push_back("dungeon: " + std::to_string(tiles.size()) + " tiles");
    int index = 1;
    for (const Engine::Handle<Engine::Tile>& handle : tiles) {
        const Engine::Tile* tile = handle.Get();
        // A handle whose tile is gone takes no number, so the printed indices stay consecutive
        // while the count above includes it.
        if (tile == nullptr) continue;
        const Engine::Vector3 at = tile->transform().position();
        lines.push_back("tile " + std::to_string(index++) + ": " + CleanName(tile->sceneObject().name()) + " at " + Metres(at.x) +
                        ", " + Metres(at.z) + (tile->placement().isOnMainPath ? "" : " (branch)"));
        std::vector<Engine::Transform*> holders;
        std::vector<Spawners::EntitySpawnArea*> areas;
        tile->sceneObject().GetComponentsInChildren(areas);
        // Areas are collected before points, so what they placed is listed first.
        for (auto* area : areas) holders.push_back(&area->transform());
        std::vector<Spawners::EntitySpawnPoint*> points;
        tile->sceneObject().GetComponentsInChildren(points);
        for (auto* point : points) holders.push_back(&point->transform());
        for (Engine::Transform* holder : holders)
            for (int32_t i = 0; i < static_cast<int32_t>(holder->childCount()); ++i) {
                const Engine::Transform& child = holder->GetChild(i);
                const Engine::Vector3 p = child.position();
                lines.push_back("  placed " + CleanName(child.sceneObject().name()) + " at " + Metres(p.x) + ", " + Metres(p.y) +
                                ", " + Metres(p.z));
            }
    }
    return lines;
}

} // namespace WildWeave
