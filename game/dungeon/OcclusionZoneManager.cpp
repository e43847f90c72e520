#include "game/dungeon/OcclusionZoneManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace WildWeave {

namespace {

std::unique_ptr<OcclusionZoneManager::ZoneOctree> NewTree() {
    return std::make_unique<OcclusionZoneManager::ZoneOctree>(10.0f, Engine::Vector3(0, 5, 0), 1.0f, 1.0f);
}

struct OcclusionZoneLists {
    std::vector<Engine::Handle<OcclusionZone>> zones;
    std::vector<Engine::Handle<OcclusionDoorway>> doorways;
    std::unique_ptr<OcclusionZoneManager::ZoneOctree> tree = NewTree();
};

OcclusionZoneLists& OcclusionLists() {
    return Engine::EngineState::Get<OcclusionZoneLists>(Engine::TeardownRank::LiveObjects);
}

// Entries whose object was freed without being disabled (an engine reset) are dropped on the way.
template <class T>
bool Add(std::vector<Engine::Handle<T>>& registry, T& item) {
    std::erase_if(registry, [](const Engine::Handle<T>& h) { return h.IsNull(); });
    if (std::find(registry.begin(), registry.end(), &item) != registry.end()) return false;
    registry.emplace_back(&item);
    return true;
}

template <class T>
bool Remove(std::vector<Engine::Handle<T>>& registry, T& item) {
    const auto before = registry.size();
    std::erase_if(registry, [&item](const Engine::Handle<T>& h) { return h == &item; });
    const bool removed = registry.size() != before;
    std::erase_if(registry, [](const Engine::Handle<T>& h) { return h.IsNull(); });
    return removed;
}

} // namespace

void OcclusionZoneManager::RegisterZone(OcclusionZone& zone) {
    OcclusionZoneLists& lists = OcclusionLists();
    if (!Add(lists.zones, zone)) return;
    try {
        lists.tree->Add(Engine::Handle<OcclusionZone>(&zone), zone.Bounds());
    } catch (const std::exception& e) {
        Engine::Log::Error("The occlusion zone '" + zone.sceneObject().name() + "' has a box the zone octree cannot hold (" +
                               e.what() + "); no camera finds itself inside it.",
                           &zone);
    }
}

void OcclusionZoneManager::UnregisterZone(OcclusionZone& zone) {
    OcclusionZoneLists& lists = OcclusionLists();
    if (Remove(lists.zones, zone)) lists.tree->Remove(Engine::Handle<OcclusionZone>(&zone));
}

void OcclusionZoneManager::RegisterDoorway(OcclusionDoorway& doorway) { Add(OcclusionLists().doorways, doorway); }
void OcclusionZoneManager::UnregisterDoorway(OcclusionDoorway& doorway) { Remove(OcclusionLists().doorways, doorway); }

int32_t OcclusionZoneManager::ZoneCount() noexcept {
    const auto& zones = OcclusionLists().zones;
    return static_cast<int32_t>(std::count_if(zones.begin(), zones.end(), [](const auto& h) { return !h.IsNull(); }));
}

const std::vector<Engine::Handle<OcclusionZone>>& OcclusionZoneManager::Zones() noexcept { return OcclusionLists().zones; }
const std::vector<Engine::Handle<OcclusionDoorway>>& OcclusionZoneManager::Doorways() noexcept { return OcclusionLists().doorways; }
const OcclusionZoneManager::ZoneOctree& OcclusionZoneManager::ZoneTree() { return *OcclusionLists().tree; }

void OcclusionZoneManager::GetZonesContaining(Engine::Vector3 point, std::vector<Engine::Handle<OcclusionZone>>& result) {
    OcclusionLists().tree->GetContaining(result, point);
    std::erase_if(result, [](const Engine::Handle<OcclusionZone>& h) { return h.IsNull(); });
}

void OcclusionZoneManager::ClearCache() noexcept {
    OcclusionZoneLists& lists = OcclusionLists();
    lists.zones.clear();
    lists.doorways.clear();
    lists.tree = NewTree();
}

} // namespace WildWeave
