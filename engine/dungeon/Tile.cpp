/*
 * Registers the tile type at the first construction and picks the used doorways from the placed
 * ones, passing over handles that have gone null.
 */
#include "engine/dungeon/Tile.h"

#include "engine/scene/ComponentTypes.h"

namespace Engine {

Tile::Tile() {
    static const bool registered = (ComponentTypes::Register<Tile>(&Tile::CopyFields), true);
    (void)registered;
}

std::vector<Handle<Doorway>> Tile::usedDoorways() const {
    std::vector<Handle<Doorway>> used;
    for (const Handle<Doorway>& doorway : _doorways)
        if (const Doorway* d = doorway.Get(); d != nullptr && d->used()) used.push_back(doorway);
    return used;
}

} // namespace Engine
