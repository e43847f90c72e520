#pragma once
// A hand-placed box of the occlusion culling, in a scene or inside a dungeon tile. So far it only takes
// part in OcclusionZoneManager's registry, while it is enabled; its box, its renderers and the zones and
// doorways it hides come with the dungeon's culling. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class OcclusionZone : public Engine::SceneComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace WildWeave
