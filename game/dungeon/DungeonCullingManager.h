#pragma once
// The class-wide links (in the engine's state) from the tiles of the generated dungeon to their culling
// zones, keyed by the tile's identity. The scene loader forgets them before every scene change
// (ClearCache), so no link outlives the dungeon it was made for. The tiles, their zones and the cameras
// that read the links come with the dungeon's culling; until then nothing is linked. Main thread only.
#include <cstdint>
#include <unordered_map>

#include "game/dungeon/culling/ZoneID.h"

namespace WildWeave {

class DungeonCullingManager {
public:
    DungeonCullingManager() = delete;

    // Forgets every tile's zone.
    static void ClearCache() noexcept;
};

} // namespace WildWeave
