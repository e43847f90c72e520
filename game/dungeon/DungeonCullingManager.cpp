/*
 * Keeps culling zones in step with the active dungeon. OnActiveDungeonChanged rebuilds the shared
 * map from tile to zone and notes the tile of each moving renderer; OnDynamicRendererMoved then
 * carries such a renderer from zone to zone, and OnRendererRemoved drops its record. The map is
 * shared by the class, so DungeonCullingCamera can find a tile's zone without an instance, while
 * the renderer records belong to the component.
 */
#include "game/dungeon/DungeonCullingManager.h"

#include <unordered_map>

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/ActiveDungeon.h"

namespace WildWeave {

namespace {
// Tile's identity -> its zone, for the run.
struct TileZones {
    std::unordered_map<uint64_t, ZoneID> tileZoneIDs;
};
std::unordered_map<uint64_t, ZoneID>& Zones() {
    return Engine::EngineState::Get<TileZones>(Engine::TeardownRank::LiveObjects).tileZoneIDs;
}
constexpr uint8_t TileSource = 1;
} // namespace

void DungeonCullingManager::ClearCache() noexcept { Zones().clear(); }

bool DungeonCullingManager::TryGetZoneIDFromTile(const Engine::Tile* tile, ZoneID& zoneID) {
    // Reset first, so a caller that reuses one variable for several lookups, as
    // OnDynamicRendererMoved does, never keeps the zone of an earlier one.
    zoneID = {};
    if (tile == nullptr || tile->IsDestroyed()) return false;
    const auto& zones = Zones();
    const auto found = zones.find(Engine::Handle<Engine::Tile>(const_cast<Engine::Tile*>(tile)).IdentityKey());
    if (found == zones.end()) return false;
    zoneID = found->second;
    return true;
}

void DungeonCullingManager::InjectMembers(Engine::DI::Injector& in) { in.Optional(_rendererCullingSystem); }

void DungeonCullingManager::OnEnable() {
    _dungeonChanged = ActiveDungeon::OnActiveDungeonChanged().Subscribe(
        Engine::Delegate<void(Engine::Dungeon*)>::From<&DungeonCullingManager::OnActiveDungeonChanged>(this));
    _rendererMoved = DynamicRendererMovedEvent().Subscribe(
        Engine::Delegate<void(Engine::Renderer&, Engine::Vector3)>::From<&DungeonCullingManager::OnDynamicRendererMoved>(this));
    if (_rendererCullingSystem)
        _rendererRemoved = _rendererCullingSystem->RendererRemovedEvent().Subscribe(
            RendererCullingSystem::RendererRemovedCallback::From<&DungeonCullingManager::OnRendererRemoved>(this));
}

// Only the subscriptions end here. The zones, the renderer records and the last dungeon stay, so
// publishing that same dungeon after a new enable does not rebuild it.
void DungeonCullingManager::OnDisable() {
    _dungeonChanged.Reset();
    _rendererMoved.Reset();
    _rendererRemoved.Reset();
}

Engine::Tile* DungeonCullingManager::DynamicRendererTile(const Engine::Renderer& renderer) const {
    const auto found = _dynamicRendererTile.find(Engine::Handle<Engine::Renderer>(const_cast<Engine::Renderer*>(&renderer)).IdentityKey());
    return found == _dynamicRendererTile.end() ? nullptr : found->second.Get();
}

void DungeonCullingManager::OnDynamicRendererMoved(Engine::Renderer& renderer, Engine::Vector3 position) {
    if (!_rendererCullingSystem) return;
    Engine::Tile* tile = nullptr;
    if (!ActiveDungeon::TryGetTileContaining(position, &renderer, tile) || tile == nullptr) return;
    const uint64_t key = Engine::Handle<Engine::Renderer>(&renderer).IdentityKey();
    // A renderer not recorded before gets an empty handle here. No zone is found for it below, so
    // the renderer only joins the new tile's zone.
    Engine::Handle<Engine::Tile>& recorded = _dynamicRendererTile[key];
    if (recorded.Get() == tile) return;
    ZoneID zone;
    // Has to run before the record is overwritten, since the record is what tells which zone to
    // leave.
    if (TryGetZoneIDFromTile(recorded.Get(), zone)) _rendererCullingSystem->RemoveRendererFromZone(&renderer, zone);
    recorded = tile;
    if (TryGetZoneIDFromTile(tile, zone)) _rendererCullingSystem->AddRendererToZone(&renderer, zone);
}

void DungeonCullingManager::OnRendererRemoved(const Engine::Handle<Engine::Renderer>& renderer) {
    _dynamicRendererTile.erase(renderer.IdentityKey());
    ActiveDungeon::ClearTileContainingObject(renderer.Get());
}

void DungeonCullingManager::OnActiveDungeonChanged(Engine::Dungeon* dungeon) {
    // A null dungeon passes this test and resets the record, so a dungeon published again after a
    // null is rebuilt: D, D, null, D builds on the first and the last.
    if (dungeon != nullptr && _prevDungeon.Get() == dungeon) return;
    _prevDungeon = dungeon;
    if (dungeon == nullptr || !_rendererCullingSystem) return;
    auto& zones = Zones();
    // The zones are removed from the culling system before the map is emptied, because the map
    // holds the ids needed to remove them.
    for (const auto& [tile, zone] : zones) _rendererCullingSystem->RemoveZone(zone);
    zones.clear();
    _dynamicRendererTile.clear();
    // Scratch lists of this call only: a dungeon is published once per generation.
    std::vector<Engine::Renderer*> renderers;
    std::vector<IDynamicDungeonRenderer*> dynamics;
    for (const Engine::Handle<Engine::Tile>& handle : dungeon->allTiles()) {
        Engine::Tile* tile = handle.Get();
        if (tile == nullptr) continue;
        const ZoneID zone = _rendererCullingSystem->AddZone(TileSource);
        zones[handle.IdentityKey()] = zone;
        // The scratch lists are emptied for each tile, so one tile's renderers cannot end up in
        // the next tile's zone.
        renderers.clear();
        tile->sceneObject().GetComponentsInChildren(renderers, true);
        for (Engine::Renderer* renderer : renderers) _rendererCullingSystem->AddRendererToZone(renderer, zone);
        dynamics.clear();
        tile->sceneObject().GetComponentsInChildren(dynamics, true);
        // Static renderers are in the zone already but get no record here. For the others the
        // record names the tile whose zone they have just joined, which lets their first move
        // leave the right one.
        for (IDynamicDungeonRenderer* dynamic : dynamics)
            if (Engine::Renderer* renderer = dynamic->Renderer(); renderer != nullptr && !dynamic->IsStatic())
                _dynamicRendererTile[Engine::Handle<Engine::Renderer>(renderer).IdentityKey()] = handle;
    }
}

} // namespace WildWeave
