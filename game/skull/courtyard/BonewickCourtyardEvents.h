#pragma once
// What the courtyard's skull spawner announces on the skull's entity, and the respawner's request.
// Plain values.
#include <cstdint>

namespace WildWeave {

// The three places the courtyard skull is made at.
enum class CourtyardSpawns : int32_t {
    CourtyardCenter = 0, // the control panel
    PortalCircle = 1,
    Trainstop = 2,
};

// A skull was made at a spawn point.
struct BonewickCourtyardSpawnEvent {
    bool InitialSpawnAfterSceneLoad = false;
    CourtyardSpawns CourtyardSpawn = CourtyardSpawns::CourtyardCenter;
};

// A skull was thrown out of the courtyard's window.
struct SkullFallingCourtyardWindowEvent {
    bool InitialSpawnAfterSceneLoad = false;
};

// The skull has lain out of sight or away long enough: bring it back.
struct BonewickWantToRespawnEvent {};

} // namespace WildWeave
