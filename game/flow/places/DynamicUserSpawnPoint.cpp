/*
 * Writes and reads one shared spawn record: OnLoadCourtyardScene fills it from the head's pose,
 * and Start applies it to this object's transform. The component keeps no copy of the place
 * itself, so the record has to outlive this object for the place to come back. Recording stops
 * while the component is disabled.
 */
#include "game/flow/places/DynamicUserSpawnPoint.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

using Entities::Events::EntityEvents;

void DynamicUserSpawnPoint::Start() { SetPositionAndRotation(); }

void DynamicUserSpawnPoint::OnEnable() {
    EntityEvents::SubscribeTo<&DynamicUserSpawnPoint::OnLoadCourtyardScene>(this, 0);
}

void DynamicUserSpawnPoint::OnDisable() {
    EntityEvents::UnsubscribeFrom<&DynamicUserSpawnPoint::OnLoadCourtyardScene>(this);
}

void DynamicUserSpawnPoint::SetPositionAndRotation() {
    if (_dynamicUserSpawnPointSaveData == nullptr) {
        Engine::Log::Error("DynamicUserSpawnPoint has no spawn record.", this);
        return;
    }
    transform().SetPositionAndRotation(_dynamicUserSpawnPointSaveData->SpawnPosition,
                                       _dynamicUserSpawnPointSaveData->SpawnRotation);
}

void DynamicUserSpawnPoint::OnLoadCourtyardScene(LoadCourtyardSceneEvent&) {
    if (_dynamicUserSpawnPointSaveData == nullptr || _userInfo == nullptr || _userInfo->Head() == nullptr) {
        Engine::Log::Error("DynamicUserSpawnPoint cannot read where the user stands.", this);
        return;
    }
    const Common::ITransform& head = _userInfo->Head()->Transform();
    const Engine::Vector3 h = head.position();
    Engine::Vector3 position = h;
    Engine::NavMeshHit hit;
    // This query only decides whether ground is near, and its hit point goes unused: x and z stay
    // the head's, and the height comes from the rig. A head at world y 11.7 with local y 1.7 and
    // scale 1 stores 10.0.
    if (Engine::NavMesh::SamplePosition(h, hit, MaxFloorDistance, Engine::NavMesh::AllAreas))
        position.y = h.y - head.localPosition().y * _userInfo->Scale();
    else if (Engine::NavMesh::SamplePosition(h, hit, std::numeric_limits<float>::infinity(), Engine::NavMesh::AllAreas))
        position = hit.position;
    _dynamicUserSpawnPointSaveData->SpawnPosition = position;
    _dynamicUserSpawnPointSaveData->SpawnRotation = head.rotation();
}

} // namespace Verrin::WildWeave
