/*
 * Keeps, for one camera, a count of reasons to hide each zone and tells the culling system when
 * that count starts or stops being positive. Two events feed it: the before-cull event compares
 * the zones around the camera with those of the last cull, and the tile event swaps the set of
 * active occlusion doorways. Both go through OnZoneChanged, which must be called with false once
 * for each earlier call with true on the same lists, or the counts drift.
 */
#include "game/dungeon/OcclusionZoneCamera.h"

#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/OcclusionZoneManager.h"

namespace WildWeave {

void OcclusionZoneCamera::InjectMembers(Engine::DI::Injector& in) { in.Optional(_rendererCullingSystem); }

void OcclusionZoneCamera::Awake() {
    _camera = sceneObject().GetComponent<Engine::Camera>();
    _dungeonCullingCamera = sceneObject().GetComponent<DungeonCullingCamera>();
}

void OcclusionZoneCamera::OnEnable() {
    // Looks the components up again when Awake found no camera, so a camera added since then is
    // picked up.
    if (!_camera) Awake();
    _cameraChangedTile = DungeonCullingCamera::CameraChangedTileEvent().Subscribe(
        DungeonCullingCamera::CameraChangedTileHandler::From<&OcclusionZoneCamera::OnCameraChangedTile>(this));
    // Without a culling system the tile event is still heard, so doorways can still be blocked and
    // freed.
    if (_rendererCullingSystem)
        _beforeCull = _rendererCullingSystem->BeforeCullEvent().Subscribe(
            Engine::Delegate<void(Engine::Camera&)>::From<&OcclusionZoneCamera::OnCameraBeforeCull>(this));
}

void OcclusionZoneCamera::OnDisable() {
    _cameraChangedTile.Reset();
    _beforeCull.Reset();
    // The counts and the two records that feed them are dropped together. A zone left in
    // _prevZonesContainingCamera would later take 1 from a count that is gone, leaving it at -1.
    _occludedZones.clear();
    _prevZonesContainingCamera.clear();
    _prevOccludedDoors.clear();
}

int32_t OcclusionZoneCamera::OccluderCount(const OcclusionZone& zone) const {
    // The const_cast serves only to build the lookup key. Using find keeps a mere question from
    // adding an entry.
    const auto found = _occludedZones.find(Engine::Handle<OcclusionZone>(const_cast<OcclusionZone*>(&zone)).IdentityKey());
    return found == _occludedZones.end() ? 0 : found->second.count;
}

void OcclusionZoneCamera::OnZoneChanged(const std::vector<Engine::Handle<OcclusionZone>>& zones,
                                        const std::vector<Engine::Handle<OcclusionDoorway>>& doorways, bool entered) {
    Engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    for (const Engine::Handle<OcclusionZone>& handle : zones) {
        OcclusionZone* zone = handle.Get();
        if (zone == nullptr) continue;
        Count& entry = _occludedZones[handle.IdentityKey()];
        entry.zone = handle;
        const int32_t before = entry.count;
        entry.count += entered ? 1 : -1;
        // Only a step between 0 and 1 reaches the culling system. With two occluders the count
        // runs 0, 1, 2, 1, 0: the zone is hidden at the first step, shown at the last, and nothing
        // is sent in between.
        if ((before < 1) != (entry.count < 1) && _rendererCullingSystem)
            _rendererCullingSystem->SetZoneIsCulledByCamera(*camera, zone->ID(), entry.count > 0);
    }
    DungeonCullingCamera* culling = _dungeonCullingCamera.Get();
    if (culling == nullptr) return;
    for (const Engine::Handle<OcclusionDoorway>& handle : doorways) {
        OcclusionDoorway* doorway = handle.Get();
        if (doorway == nullptr) continue;
        Engine::Doorway* connected = doorway->ConnectedDoorway();
        if (connected == nullptr) continue;
        const bool turned = entered ? culling->IncreaseDoorwayCulled(connected) : culling->DecreaseDoorwayCulled(connected);
        if (!turned) continue;
        // Only a doorway that just turned passes it on, so chains through joined doorways end.
        if (OcclusionDoorway* far = doorway->ConnectedOcclusionDoorway())
            OnZoneChanged(far->OccludedZones(), far->OccludedDoorways(), entered);
    }
}

void OcclusionZoneCamera::OnCameraBeforeCull(Engine::Camera& camera) {
    if (_camera.Get() != &camera) return;
    OcclusionZoneManager::GetZonesContaining(transform().position(), _found);
    _prevScratch.clear();
    // Zones still holding the camera are erased from the previous set, so what remains there has
    // been left. With {A, B} before and {B, C} now, C is entered, B is untouched and A is released
    // below. Entering comes before leaving, so a zone listed by both A and C goes 1, 2, 1 and is
    // never shown in between.
    for (const Engine::Handle<OcclusionZone>& handle : _found) {
        const uint64_t key = handle.IdentityKey();
        _prevScratch.emplace(key, handle);
        if (_prevZonesContainingCamera.erase(key) > 0) continue;
        // Needs no null check, as GetZonesContaining has dropped the dead entries.
        OcclusionZone* zone = handle.Get();
        OnZoneChanged(zone->OccludedZones(), zone->OccludedDoorways(), true);
    }
    for (const auto& [key, handle] : _prevZonesContainingCamera)
        if (OcclusionZone* zone = handle.Get()) OnZoneChanged(zone->OccludedZones(), zone->OccludedDoorways(), false);
    // The old set ends up in the scratch map, which is cleared at the next cull.
    _prevZonesContainingCamera.swap(_prevScratch);
    _found.clear();
}

void OcclusionZoneCamera::OnCameraChangedTile(Engine::Camera* camera, Engine::Tile* tile) {
    if (camera == nullptr || _camera.Get() != camera) return;
    // Releases the doorways recorded on the last change instead of searching again, so what was
    // added is taken back even if the joins have changed since. With no new tile, this release is
    // all that happens.
    for (const Engine::Handle<OcclusionDoorway>& handle : _prevOccludedDoors)
        if (OcclusionDoorway* doorway = handle.Get()) OnZoneChanged(doorway->OccludedZones(), doorway->OccludedDoorways(), false);
    _prevOccludedDoors.clear();
    if (tile == nullptr) return;
    for (const Engine::Handle<OcclusionDoorway>& handle : OcclusionZoneManager::Doorways()) {
        OcclusionDoorway* doorway = handle.Get();
        if (doorway == nullptr) continue;
        Engine::Doorway* connected = doorway->ConnectedDoorway();
        // Keeps the doorways whose joined partner belongs to the new tile, meaning those on the
        // far side of its openings.
        if (connected == nullptr || connected->tile().Get() != tile) continue;
        _prevOccludedDoors.push_back(handle);
        OnZoneChanged(doorway->OccludedZones(), doorway->OccludedDoorways(), true);
    }
}

} // namespace WildWeave
