#include "game/dungeon/DungeonCullingManager.h"

namespace WildWeave {

std::unordered_map<uint64_t, ZoneID> DungeonCullingManager::_tileZoneIDs;

void DungeonCullingManager::ClearCache() noexcept { _tileZoneIDs.clear(); }

} // namespace WildWeave
