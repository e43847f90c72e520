#include "game/dungeon/OcclusionZoneManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineState.h"

namespace WildWeave {

namespace {

struct OcclusionZoneLists {
    std::vector<Engine::Handle<OcclusionZone>> zones;
    std::vector<Engine::Handle<OcclusionDoorway>> doorways;
};

OcclusionZoneLists& OcclusionLists() {
    return Engine::EngineState::Get<OcclusionZoneLists>(Engine::TeardownRank::LiveObjects);
}

// Entries whose object was freed without being disabled (an engine reset) are dropped on the way.
template <class T>
void Add(std::vector<Engine::Handle<T>>& registry, T& item) {
    std::erase_if(registry, [](const Engine::Handle<T>& h) { return h.IsNull(); });
    if (std::find(registry.begin(), registry.end(), &item) == registry.end()) registry.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Engine::Handle<T>>& registry, T& item) {
    std::erase_if(registry, [&item](const Engine::Handle<T>& h) { return h.IsNull() || h == &item; });
}

} // namespace

void OcclusionZoneManager::RegisterZone(OcclusionZone& zone) { Add(OcclusionLists().zones, zone); }
void OcclusionZoneManager::UnregisterZone(OcclusionZone& zone) { Remove(OcclusionLists().zones, zone); }
void OcclusionZoneManager::RegisterDoorway(OcclusionDoorway& doorway) { Add(OcclusionLists().doorways, doorway); }
void OcclusionZoneManager::UnregisterDoorway(OcclusionDoorway& doorway) { Remove(OcclusionLists().doorways, doorway); }

int32_t OcclusionZoneManager::ZoneCount() noexcept {
    const auto& zones = OcclusionLists().zones;
    return static_cast<int32_t>(std::count_if(zones.begin(), zones.end(), [](const auto& h) { return !h.IsNull(); }));
}

const std::vector<Engine::Handle<OcclusionDoorway>>& OcclusionZoneManager::Doorways() noexcept { return OcclusionLists().doorways; }

void OcclusionZoneManager::ClearCache() noexcept {
    OcclusionZoneLists& lists = OcclusionLists();
    lists.zones.clear();
    lists.doorways.clear();
}

} // namespace WildWeave
