#pragma once
// The occlusion side of a dungeon doorway. So far it only takes part in OcclusionZoneManager's registry,
// while it is enabled; the doorway it belongs to and what it hides come with the dungeon's culling. Main
// thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class OcclusionDoorway : public Engine::SceneComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace WildWeave
