#include "game/dungeon/OcclusionZoneManager.h"

#include <algorithm>
#include <vector>

namespace WildWeave {

namespace {

std::vector<Engine::Handle<OcclusionZone>> g_zones;
std::vector<Engine::Handle<OcclusionDoorway>> g_doorways;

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

void OcclusionZoneManager::RegisterZone(OcclusionZone& zone) { Add(g_zones, zone); }
void OcclusionZoneManager::UnregisterZone(OcclusionZone& zone) { Remove(g_zones, zone); }
void OcclusionZoneManager::RegisterDoorway(OcclusionDoorway& doorway) { Add(g_doorways, doorway); }
void OcclusionZoneManager::UnregisterDoorway(OcclusionDoorway& doorway) { Remove(g_doorways, doorway); }

int32_t OcclusionZoneManager::ZoneCount() noexcept {
    return static_cast<int32_t>(std::count_if(g_zones.begin(), g_zones.end(), [](const auto& h) { return !h.IsNull(); }));
}

const std::vector<Engine::Handle<OcclusionDoorway>>& OcclusionZoneManager::Doorways() noexcept { return g_doorways; }

void OcclusionZoneManager::ClearCache() noexcept {
    g_zones.clear();
    g_doorways.clear();
}

} // namespace WildWeave
