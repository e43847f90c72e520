#pragma once
// Per-platform spawn multipliers: on creation the first entry whose platform mask includes the current
// platform sets the area spawners' GlobalAreaDensityMultiplier and the point spawners'
// GlobalPointSpawnChanceMultiplier; later entries are not looked at, and without a match both keep
// their values. Main thread only.
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

class DungeonSetGlobalMultipliersByPlatform final : public Engine::SceneComponent {
public:
    struct DungeonGlobalMultipliers {
        float EnemyDensityMultiplier = 1.0f;
        float ItemSpawnChanceMultiplier = 1.0f;
        Verrin::WildWeave::PlatformMask PlatformMask;
    };

    DungeonSetGlobalMultipliersByPlatform();
    static void CopyFields(const DungeonSetGlobalMultipliersByPlatform& from, DungeonSetGlobalMultipliersByPlatform& to) {
        to._dungeonGlobalMultipliers = from._dungeonGlobalMultipliers;
    }

    // The entry applied for `platform`, or null.
    static const DungeonGlobalMultipliers* Apply(const std::vector<DungeonGlobalMultipliers>& entries,
                                                 Verrin::WildWeave::Platform platform);

    // Editor data.
    const std::vector<DungeonGlobalMultipliers>& dungeonGlobalMultipliers() const noexcept { return _dungeonGlobalMultipliers; }
    void SetDungeonGlobalMultipliers(std::vector<DungeonGlobalMultipliers> entries) { _dungeonGlobalMultipliers = std::move(entries); }

protected:
    void Awake() override;

private:
    std::vector<DungeonGlobalMultipliers> _dungeonGlobalMultipliers;
};

} // namespace WildWeave
