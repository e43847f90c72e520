/*
 * Makes the scene objects of a layout in one pass, in list order. The root is held only through a
 * handle between tiles, because making a tile can run code that destroys it. A placement that
 * yields no object costs one log line and the pass goes on, while losing the root ends it.
 */
#include "game/dungeon/DungeonLayoutGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

Engine::SceneObject* DungeonLayoutGenerator::Generate(const std::vector<TilePlacement>& layout) {
    // Only the handles of the previous run are dropped; this call destroys none of its objects.
    _tiles.clear();
    _tiles.reserve(layout.size());
    Engine::SceneObject* root = Engine::SceneObject::Create("Dungeon", &transform());
    const Engine::Handle<Engine::SceneObject> rootHandle(root);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const TilePlacement& placement = layout[i];
        const Engine::ObjectTemplate* objectTemplate = placement.Template.Get();
        if (objectTemplate == nullptr) {
            Engine::Log::Error("The dungeon layout's tile " + std::to_string(i) + " has no template; it is left out.", this);
            continue;
        }
        // A tile's own start-up code may destroy things; the root is read again for each tile.
        Engine::SceneObject* parent = rootHandle.Get();
        // The tiles made so far stay listed, and the return below gives null.
        if (parent == nullptr) break;
        Engine::SceneObject* tile = nullptr;
        if (IDungeonObjectInstantiator* hook = _instantiator.Get())
            tile = hook->Instantiate(*objectTemplate, placement.Position, placement.Rotation, &parent->transform());
        else
            tile = Engine::Instantiate(*objectTemplate, placement.Position, placement.Rotation, &parent->transform());
        if (tile == nullptr) {
            Engine::Log::Error("The dungeon layout's tile " + std::to_string(i) + " ('" + objectTemplate->name() +
                                   "') was not made; it is left out.",
                               this);
            continue;
        }
        // Skipped placements leave no gap, so an index here need not match the layout's: with
        // three placements and no template on the second, entry 1 is the third placement's tile.
        _tiles.emplace_back(tile);
    }
    return rootHandle.Get();
}

} // namespace WildWeave
