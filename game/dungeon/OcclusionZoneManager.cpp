/*
 * Holds the registries of zones and doorways, the octree of zone boxes and the record of which
 * zones each moving renderer is in, all in one state object reached through OcclusionLists. Zones
 * and doorways register as they are enabled; cameras then query the octree by point, and the
 * renderer-moved event queries it by bounds. Objects may be freed without unregistering, so
 * handles can turn null in the registries and the octree, and the query functions filter them out.
 */
#include "game/dungeon/OcclusionZoneManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "game/dungeon/DynamicDungeonRenderers.h"

namespace WildWeave {

namespace {

std::unique_ptr<OcclusionZoneManager::ZoneOctree> NewTree() {
    return std::make_unique<OcclusionZoneManager::ZoneOctree>(10.0f, Engine::Vector3(0, 5, 0), 1.0f, 1.0f);
}

struct OcclusionZoneLists {
    std::vector<Engine::Handle<OcclusionZone>> zones;
    std::vector<Engine::Handle<OcclusionDoorway>> doorways;
    std::unique_ptr<OcclusionZoneManager::ZoneOctree> tree = NewTree();
    // Renderer's identity -> the zones it was put in as it moved.
    std::unordered_map<uint64_t, std::vector<Engine::Handle<OcclusionZone>>> rendererOcclusionZones;
    // Scratch for OnDynamicRendererMoved, shared by all its calls and left empty between them; a
    // nested call would overwrite the list in use.
    std::vector<Engine::Handle<OcclusionZone>> occlusionZonesTempList;
    Engine::Subscription rendererMoved;
};

OcclusionZoneLists& OcclusionLists() {
    return Engine::EngineState::Get<OcclusionZoneLists>(Engine::TeardownRank::LiveObjects);
}

// Entries whose object was freed without being disabled (an engine reset) are dropped on the way.
template <class T>
bool Add(std::vector<Engine::Handle<T>>& registry, T& item) {
    std::erase_if(registry, [](const Engine::Handle<T>& h) { return h.IsNull(); });
    // The false result matters to RegisterZone, which then leaves the octree alone, so a zone gets
    // no second entry there.
    if (std::find(registry.begin(), registry.end(), &item) != registry.end()) return false;
    registry.emplace_back(&item);
    return true;
}

template <class T>
bool Remove(std::vector<Engine::Handle<T>>& registry, T& item) {
    const auto before = registry.size();
    std::erase_if(registry, [&item](const Engine::Handle<T>& h) { return h == &item; });
    // Measured before the null entries go, so that clearing those does not count as removing the
    // item. With {null, A} and B to remove, the first pass erases nothing and the result is false,
    // though the list then shrinks to {A}.
    const bool removed = registry.size() != before;
    std::erase_if(registry, [](const Engine::Handle<T>& h) { return h.IsNull(); });
    return removed;
}

} // namespace

void OcclusionZoneManager::RegisterZone(OcclusionZone& zone) {
    OcclusionZoneLists& lists = OcclusionLists();
    if (!Add(lists.zones, zone)) return;
    // The first zone makes the subscription and later ones share it. Unregistering zones does not
    // end it; ClearCache does.
    if (!lists.rendererMoved)
        lists.rendererMoved = DynamicRendererMovedEvent().Subscribe(
            Engine::Delegate<void(Engine::Renderer&, Engine::Vector3)>::From(&OcclusionZoneManager::OnDynamicRendererMoved));
    try {
        // The zone is already in the registry here, so a throw leaves it counted by ZoneCount but
        // out of reach of the point and bounds queries.
        lists.tree->Add(Engine::Handle<OcclusionZone>(&zone), zone.Bounds());
    } catch (const std::exception& e) {
        Engine::Log::Error("The occlusion zone '" + zone.sceneObject().name() + "' has a box the zone octree cannot hold (" +
                               e.what() + "); no camera finds itself inside it.",
                           &zone);
    }
}

void OcclusionZoneManager::UnregisterZone(OcclusionZone& zone) {
    OcclusionZoneLists& lists = OcclusionLists();
    // The octree is touched only if the registry held the zone. One disabled after ClearCache is
    // no longer listed, so the new octree is left alone.
    if (Remove(lists.zones, zone)) lists.tree->Remove(Engine::Handle<OcclusionZone>(&zone));
}

void OcclusionZoneManager::RegisterDoorway(OcclusionDoorway& doorway) { Add(OcclusionLists().doorways, doorway); }
void OcclusionZoneManager::UnregisterDoorway(OcclusionDoorway& doorway) { Remove(OcclusionLists().doorways, doorway); }

int32_t OcclusionZoneManager::ZoneCount() noexcept {
    const auto& zones = OcclusionLists().zones;
    // Null entries stay in the list until the next registration or removal, so the plain size
    // could be too high.
    return static_cast<int32_t>(std::count_if(zones.begin(), zones.end(), [](const auto& h) { return !h.IsNull(); }));
}

const std::vector<Engine::Handle<OcclusionZone>>& OcclusionZoneManager::Zones() noexcept { return OcclusionLists().zones; }
// Returned by reference: a caller looping over it must not register or unregister doorways on the
// way, since both can erase entries.
const std::vector<Engine::Handle<OcclusionDoorway>>& OcclusionZoneManager::Doorways() noexcept { return OcclusionLists().doorways; }
const OcclusionZoneManager::ZoneOctree& OcclusionZoneManager::ZoneTree() { return *OcclusionLists().tree; }

void OcclusionZoneManager::GetZonesContaining(Engine::Vector3 point, std::vector<Engine::Handle<OcclusionZone>>& result) {
    OcclusionLists().tree->GetContaining(result, point);
    // Callers rely on this: OcclusionZoneCamera uses the zones without a null check.
    std::erase_if(result, [](const Engine::Handle<OcclusionZone>& h) { return h.IsNull(); });
}

void OcclusionZoneManager::OnDynamicRendererMoved(Engine::Renderer& renderer, Engine::Vector3) {
    OcclusionZoneLists& lists = OcclusionLists();
    std::vector<Engine::Handle<OcclusionZone>>& colliding = lists.occlusionZonesTempList;
    lists.tree->GetColliding(colliding, renderer.bounds());
    std::erase_if(colliding, [](const Engine::Handle<OcclusionZone>& h) { return h.IsNull(); });
    // A renderer seen for the first time gets an empty entry, which stays even if it touches no
    // zone, until ForgetRenderer or ClearCache removes it.
    std::vector<Engine::Handle<OcclusionZone>>& current = lists.rendererOcclusionZones[Engine::Handle<Engine::Renderer>(&renderer).IdentityKey()];
    const auto contains = [](const std::vector<Engine::Handle<OcclusionZone>>& zones, const Engine::Handle<OcclusionZone>& zone) {
        return std::find(zones.begin(), zones.end(), zone) != zones.end();
    };
    // Brings the record in line with the zones touched now. With {A, B} recorded and {B, C}
    // touched, the renderer leaves A here, B is kept without any call, and the loop below adds C.
    // The predicate runs once per entry, so each zone left is told once. A freed zone, or one
    // without a culling system, is just dropped from the record.
    std::erase_if(current, [&](const Engine::Handle<OcclusionZone>& zone) {
        if (contains(colliding, zone)) return false;
        if (OcclusionZone* left = zone.Get(); left != nullptr && left->CullingSystem())
            left->CullingSystem()->RemoveRendererFromZone(&renderer, left->ID());
        return true;
    });
    for (const Engine::Handle<OcclusionZone>& zone : colliding) {
        if (contains(current, zone)) continue;
        // Recorded even when the zone has no culling system, so RendererZones can list zones that
        // no culling system was told about.
        current.push_back(zone);
        if (zone->CullingSystem()) zone->CullingSystem()->AddRendererToZone(&renderer, zone->ID());
    }
    colliding.clear();
}

std::vector<Engine::Handle<OcclusionZone>> OcclusionZoneManager::RendererZones(const Engine::Renderer& renderer) {
    const auto& map = OcclusionLists().rendererOcclusionZones;
    const auto found = map.find(Engine::Handle<Engine::Renderer>(const_cast<Engine::Renderer*>(&renderer)).IdentityKey());
    // Returns a copy, so later moves do not change what the caller holds.
    return found == map.end() ? std::vector<Engine::Handle<OcclusionZone>>() : found->second;
}

void OcclusionZoneManager::ForgetRenderer(const Engine::Handle<Engine::Renderer>& renderer) {
    // Enabled zones each subscribe this same function, so it may run more than once for one
    // renderer; a repeated erase finds nothing and is harmless.
    OcclusionLists().rendererOcclusionZones.erase(renderer.IdentityKey());
}

void OcclusionZoneManager::ClearCache() noexcept {
    // Works on the manager's own records only: zones keep their IDs and their culling zones.
    OcclusionZoneLists& lists = OcclusionLists();
    lists.zones.clear();
    lists.doorways.clear();
    lists.tree = NewTree();
    lists.rendererOcclusionZones.clear();
    // Resetting this lets the next RegisterZone subscribe again.
    lists.rendererMoved.Reset();
}

} // namespace WildWeave
