#pragma once
// Tells whether its object is near a culling camera's tile: near when some culling camera's tile is at
// most MaxPathDistance tile steps (DungeonCullingCamera::CalculateDistanceBetweenTiles) from the tile
// holding the object's position. It judges when enabled (if any camera is in a tile) and on every
// camera tile change; an object in no tile is left as it is. On a change of nearness it raises
// Event(near), then InvertedEvent(!near); it starts as near, so an object that starts near raises
// nothing. At most one per object. Main thread only.
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/dungeon/Tile.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class EventWhenFarFromUsersTile final : public Engine::SceneComponent {
public:
    EventWhenFarFromUsersTile() = default;
    EventWhenFarFromUsersTile(const EventWhenFarFromUsersTile& other)
        : Engine::SceneComponent(other), _maxPathDistance(other._maxPathDistance) {}

    int32_t maxPathDistance() const noexcept { return _maxPathDistance; }
    void SetMaxPathDistance(int32_t distance) noexcept { _maxPathDistance = distance; }

    // Editor-wired.
    Engine::CallbackList<void(bool)>& Event() noexcept { return _event; }
    Engine::CallbackList<void(bool)>& InvertedEvent() noexcept { return _invertedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCameraChangedTile(Engine::Camera* camera, Engine::Tile* tile);
    void Evaluate();

    int32_t _maxPathDistance = 1;
    bool _prevShouldActive = true;
    Engine::CallbackList<void(bool)> _event;
    Engine::CallbackList<void(bool)> _invertedEvent;
    Engine::Subscription _cameraChangedTile;
};

} // namespace WildWeave
