/*
 * Repeats a distance query at the component's position every frame and keeps the last answers in
 * public fields, from which the gizmo colour is derived.
 */
#include "game/dungeon/volumes/TestSignedDistance.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"

namespace WildWeave {

void TestSignedDistance::InjectMembers(Engine::DI::Injector& in) { in.Optional(_sceneVolumeSystem); }

Engine::Color TestSignedDistance::GizmoColor() const noexcept {
    return _wallDistance >= 0.0f ? Engine::Color(0.0f, 1.0f, 0.0f, 0.75f) : Engine::Color(0.0f, 0.0f, 1.0f, 0.75f);
}

void TestSignedDistance::Update() {
    if (_sceneVolumeSystem == nullptr) return;
    const Engine::Vector3 position = transform().position();
    // The position is fixed for the whole loop, so further rounds only add query load. With a
    // count of 0 or less the old answers stay and _mode is not checked.
    for (int32_t i = 0; i < _sampleCount; ++i) {
        switch (_mode) {
            case Mode::Walls:
                _wallDistance = _sceneVolumeSystem->GetWallDistance(position);
                _floorDistance = SceneVolumeSystem::NoDistance;
                break;
            case Mode::Floor:
                // The returned flag can be dropped, because a query without usable volumes has
                // already set _floorDistance to NoDistance.
                _sceneVolumeSystem->TryGetFloorDistance(position, _floorDistance);
                _wallDistance = SceneVolumeSystem::NoDistance;
                break;
            case Mode::WallsAndFloor: _sceneVolumeSystem->GetWallAndFloorDistance(position, _wallDistance, _floorDistance); break;
            default: throw Engine::ArgumentException("_mode is not one of Walls, Floor or WallsAndFloor.", "_mode");
        }
    }
}

} // namespace WildWeave
