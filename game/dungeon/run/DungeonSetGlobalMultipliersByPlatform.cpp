/*
 * Picks the multipliers for the running platform and writes them to static fields of the two
 * spawner classes, so they affect every spawner that reads them, not just those near this
 * component.
 */
#include "game/dungeon/run/DungeonSetGlobalMultipliersByPlatform.h"

#include "engine/scene/ComponentTypes.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

DungeonSetGlobalMultipliersByPlatform::DungeonSetGlobalMultipliersByPlatform() {
    static const bool registered = (Engine::ComponentTypes::Register<DungeonSetGlobalMultipliersByPlatform>(
                                        &DungeonSetGlobalMultipliersByPlatform::CopyFields),
                                    true);
    (void)registered;
}

const DungeonSetGlobalMultipliersByPlatform::DungeonGlobalMultipliers* DungeonSetGlobalMultipliersByPlatform::Apply(
    const std::vector<DungeonGlobalMultipliers>& entries, Verrin::WildWeave::Platform platform) {
    for (const DungeonGlobalMultipliers& entry : entries) {
        // Order decides between overlapping masks: if entries 0 and 1 both include the platform,
        // entry 0 is applied and the loop ends.
        if (!entry.PlatformMask.Includes(platform)) continue;
        Spawners::DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier = entry.EnemyDensityMultiplier;
        Spawners::DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier = entry.ItemSpawnChanceMultiplier;
        // Points into the caller's vector, so it is valid only while that vector is unchanged.
        return &entry;
    }
    return nullptr;
}

void DungeonSetGlobalMultipliersByPlatform::Awake() {
    Apply(_dungeonGlobalMultipliers, Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform());
}

} // namespace WildWeave
