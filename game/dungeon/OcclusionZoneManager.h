#pragma once
// The class-wide registries (in the engine's state) of the enabled occlusion zones and doorways of the
// loaded scenes, and the bounds octree of the zones' world boxes (created with world size 10, centre
// (0, 5, 0), minimum node size 1 and looseness 1) through which cameras find the zones around them.
// The scene loader forgets them before every scene change (ClearCache, which also makes a new octree),
// so nothing of the old scene is kept; a zone or doorway that is still enabled then is registered again
// only when it is enabled again. A zone whose box the octree refuses (not finite, or too far out) is
// registered without it, with a logged error.
//
// Moving renderers: while a zone is registered the manager hears DynamicRendererMovedEvent
// (DynamicDungeonRenderers.h) and puts the renderer into exactly the zones whose boxes its world bounds
// touch, taking it out of those it no longer touches (each zone through its own culling system). A
// renderer its culling system removed is forgotten (ForgetRenderer, which the zones hear). Main thread
// only.
#include <cstdint>
#include <vector>

#include "engine/core/BoundsOctree.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/math/Vector3.h"
#include "game/dungeon/OcclusionDoorway.h"
#include "game/dungeon/OcclusionZone.h"

namespace WildWeave {

class OcclusionZoneManager {
public:
    using ZoneOctree = Engine::BoundsOctree<Engine::Handle<OcclusionZone>>;

    OcclusionZoneManager() = delete;

    // Registering twice keeps one entry; unregistering what is not registered does nothing.
    static void RegisterZone(OcclusionZone& zone);
    static void UnregisterZone(OcclusionZone& zone);
    static void RegisterDoorway(OcclusionDoorway& doorway);
    static void UnregisterDoorway(OcclusionDoorway& doorway);

    // The enabled zones registered.
    static int32_t ZoneCount() noexcept;
    // In order of registration; an entry reads as null once its object was freed without being disabled.
    static const std::vector<Engine::Handle<OcclusionZone>>& Zones() noexcept;
    static const std::vector<Engine::Handle<OcclusionDoorway>>& Doorways() noexcept;
    static const ZoneOctree& ZoneTree();
    // Clears `result`, then fills it with the live zones whose world box holds the point.
    static void GetZonesContaining(Engine::Vector3 point, std::vector<Engine::Handle<OcclusionZone>>& result);

    // Re-assigns a moved renderer to the zones its bounds touch (see above).
    static void OnDynamicRendererMoved(Engine::Renderer& renderer, Engine::Vector3 position);
    // The zones a moving renderer was put in (empty when none).
    static std::vector<Engine::Handle<OcclusionZone>> RendererZones(const Engine::Renderer& renderer);
    static void ForgetRenderer(const Engine::Handle<Engine::Renderer>& renderer);

    // Forgets every zone, doorway and moving renderer.
    static void ClearCache() noexcept;
};

} // namespace WildWeave
