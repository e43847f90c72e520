#pragma once
// The class-wide registries (in the engine's state) of the enabled occlusion zones and doorways of the
// loaded scenes. The scene loader forgets them before every scene change (ClearCache), so nothing of the
// old scene is kept; a zone or doorway that is still enabled then is registered again only when it is
// enabled again. The zone octree and the per-camera counting come with the dungeon's culling. Main
// thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "game/dungeon/OcclusionDoorway.h"
#include "game/dungeon/OcclusionZone.h"

namespace WildWeave {

class OcclusionZoneManager {
public:
    OcclusionZoneManager() = delete;

    // Registering twice keeps one entry; unregistering what is not registered does nothing.
    static void RegisterZone(OcclusionZone& zone);
    static void UnregisterZone(OcclusionZone& zone);
    static void RegisterDoorway(OcclusionDoorway& doorway);
    static void UnregisterDoorway(OcclusionDoorway& doorway);

    // The enabled zones registered.
    static int32_t ZoneCount() noexcept;
    // In order of registration; an entry reads as null once its doorway was freed without being disabled.
    static const std::vector<Engine::Handle<OcclusionDoorway>>& Doorways() noexcept;

    // Forgets every zone and doorway.
    static void ClearCache() noexcept;
};

} // namespace WildWeave
