#include "game/dungeon/DungeonCullingCamera.h"

namespace WildWeave {

Engine::CallbackList<void(Engine::Camera*, Engine::Tile*)>& DungeonCullingCamera::CameraChangedTileEvent() {
    static auto* event = new Engine::CallbackList<void(Engine::Camera*, Engine::Tile*)>();
    return *event;
}

} // namespace WildWeave
