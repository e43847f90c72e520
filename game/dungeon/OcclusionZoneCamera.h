#pragma once
// The occlusion culling of one camera. Just before the camera culls it finds the occlusion zones holding
// its object's position: entering a zone hides, for this camera, the zones that zone lists and blocks
// the doorways it lists; leaving takes that back. When the camera comes into another tile, the occlusion
// doorways joined to a doorway of that tile do the same with their lists (those of the last tile are
// released first). Each zone and doorway counts its occluders, so overlapping reasons add up: a zone is
// hidden while its count is above 0. Blocking or freeing a doorway (through the DungeonCullingCamera on
// the same object, when there is one) passes the change on to the lists of the occlusion doorway on the
// far side of it.
//
// Disabling stops listening and forgets the counts, the zones holding the camera and the active doorways;
// the zone bits it set stay until the camera leaves the culling system. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/dungeon/Tile.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/OcclusionDoorway.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace WildWeave {

class OcclusionZoneCamera final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    OcclusionZoneCamera() = default;
    OcclusionZoneCamera(const OcclusionZoneCamera& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetRendererCullingSystem(std::shared_ptr<RendererCullingSystem> system) { _rendererCullingSystem = std::move(system); }

    // Adds (entered) or takes (left) one occluder from each zone listed, and blocks or frees each
    // doorway listed; missing entries are skipped.
    void OnZoneChanged(const std::vector<Engine::Handle<OcclusionZone>>& zones,
                       const std::vector<Engine::Handle<OcclusionDoorway>>& doorways, bool entered);
    // How many occluders hide the zone from this camera now.
    int32_t OccluderCount(const OcclusionZone& zone) const;

    void OnCameraBeforeCull(Engine::Camera& camera);
    void OnCameraChangedTile(Engine::Camera* camera, Engine::Tile* tile);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Count {
        Engine::Handle<OcclusionZone> zone;
        int32_t count = 0;
    };

    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<DungeonCullingCamera> _dungeonCullingCamera;
    std::shared_ptr<RendererCullingSystem> _rendererCullingSystem;
    std::unordered_map<uint64_t, Count> _occludedZones;                         // zone's identity -> occluders
    std::unordered_map<uint64_t, Engine::Handle<OcclusionZone>> _prevZonesContainingCamera;
    std::unordered_map<uint64_t, Engine::Handle<OcclusionZone>> _prevScratch;    // swapped with the above
    std::vector<Engine::Handle<OcclusionZone>> _found;                          // the octree query's
    std::vector<Engine::Handle<OcclusionDoorway>> _prevOccludedDoors;
    Engine::Subscription _beforeCull;
    Engine::Subscription _cameraChangedTile;
};

} // namespace WildWeave
