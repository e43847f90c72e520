/*
 * Turns camera tile changes into near and far events. The subscription lasts from OnEnable to
 * OnDisable, and each notice leads to a check against the whole list of camera tiles, not just the
 * one that changed. The last result outlives disabling, so enabling again raises events only if
 * nearness differs from it.
 */
#include "game/dungeon/EventWhenFarFromUsersTile.h"

#include <exception>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"

namespace WildWeave {

void EventWhenFarFromUsersTile::OnEnable() {
    _cameraChangedTile = DungeonCullingCamera::CameraChangedTileEvent().Subscribe(
        DungeonCullingCamera::CameraChangedTileHandler::From<&EventWhenFarFromUsersTile::OnCameraChangedTile>(this));
    // With no camera in a tile, Evaluate would find nothing near and report far at once.
    if (!DungeonCullingCamera::TilesContainingCamera().empty()) Evaluate();
}

void EventWhenFarFromUsersTile::OnDisable() {
    _cameraChangedTile.Reset();
    ActiveDungeon::ClearTileContainingObject(this);
}

void EventWhenFarFromUsersTile::OnCameraChangedTile(Engine::Camera*, Engine::Tile*) { Evaluate(); }

void EventWhenFarFromUsersTile::Evaluate() {
    Engine::Tile* own = nullptr;
    if (!ActiveDungeon::TryGetTileContaining(transform().position(), this, own)) return;
    bool near = false;
    for (const DungeonCullingCamera::CameraTile& entry : DungeonCullingCamera::TilesContainingCamera()) {
        const int32_t distance = DungeonCullingCamera::CalculateDistanceBetweenTiles(entry.tile.Get(), own);
        // A negative distance never counts as near. With a maximum of 1, distances 0 and 1 are
        // near, 2 and -1 are not.
        if (distance >= 0 && distance <= _maxPathDistance) {
            near = true;
            break;
        }
    }
    if (near == _prevShouldActive) return;
    // Stored before the events, so a listener that causes another evaluation does not get the same
    // change twice.
    _prevShouldActive = near;
    const Engine::Handle<EventWhenFarFromUsersTile> self(this);
    auto log = [self](const std::exception& e) { Engine::Log::Exception(e, self.Get()); };
    _event.InvokeGuarded(log, near);
    // A listener of the first event may destroy this component, and _invertedEvent with it.
    if (self.IsNull()) return;
    _invertedEvent.InvokeGuarded(log, !near);
}

} // namespace WildWeave
