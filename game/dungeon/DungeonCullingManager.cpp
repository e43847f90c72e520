#include "game/dungeon/DungeonCullingManager.h"

#include <unordered_map>

#include "engine/core/EngineState.h"

namespace WildWeave {

namespace {
// Tile key -> its zone, for the run.
struct TileZones {
    std::unordered_map<uint64_t, ZoneID> tileZoneIDs;
};
} // namespace

void DungeonCullingManager::ClearCache() noexcept {
    Engine::EngineState::Get<TileZones>(Engine::TeardownRank::LiveObjects).tileZoneIDs.clear();
}

} // namespace WildWeave
