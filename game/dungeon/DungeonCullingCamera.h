#pragma once
// The generated dungeon's culling camera. So far only its notification, which others listen to: raised
// with the camera and the tile it came into whenever a culling camera enters another tile of the
// dungeon; the tile is null when the camera is in none. Main thread only.
#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "engine/dungeon/Tile.h"

namespace WildWeave {

class DungeonCullingCamera final : public Engine::SceneComponent {
public:
    using CameraChangedTileHandler = Engine::Delegate<void(Engine::Camera*, Engine::Tile*)>;

    // Never freed, so that listeners freed late in the program's exit can still unsubscribe.
    static Engine::CallbackList<void(Engine::Camera*, Engine::Tile*)>& CameraChangedTileEvent();
};

} // namespace WildWeave
