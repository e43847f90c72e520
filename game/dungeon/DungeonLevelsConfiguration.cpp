/*
 * Builds the editor labels of level entries before they are serialized, and reads the global
 * curves at a run depth by lerping between two ranges.
 */
#include "game/dungeon/DungeonLevelsConfiguration.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace WildWeave {

// nearbyint follows the current floating-point rounding mode, so halves go to even only while that
// is the default one.
int32_t RoundToEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

void DungeonLevelConfigurationKeyValue::OnBeforeSerialize() { _levelName = "Level " + std::to_string(Level); }

// Rebuilt from scratch each time, for example "Level 3 - (Tiles: 2) - (Fog)".
void DungeonAdditiveTile::OnBeforeSerialize() {
    _levelName = "Level " + std::to_string(Level);
    if (!TileSets.empty()) _levelName += " - (Tiles: " + std::to_string(TileSets.size()) + ")";
    if (!BranchCapTileSets.empty()) _levelName += " - (BranchCaps: " + std::to_string(BranchCapTileSets.size()) + ")";
    if (!EntityOverrideChances.empty()) _levelName += " - (Enemies: " + std::to_string(EntityOverrideChances.size()) + ")";
    if (LightingSetting.ShouldOverride()) _levelName += " - (Lighting)";
    if (FogSetting.ShouldOverride()) _levelName += " - (Fog)";
}

Engine::IntRange DungeonGlobalConfiguration::MinMaxCurve::GetValueAtDepth(float depth) const {
    const float t = Engine::Mathf::Clamp01(Curve.Evaluate(depth));
    const float min = StartRange.min + (EndRange.min - StartRange.min) * t;
    const float max = StartRange.max + (EndRange.max - StartRange.max) * t;
    return {RoundToEven(min), RoundToEven(max)};
}

float DungeonGlobalConfiguration::FloatCurve::GetValueAtDepth(float depth) const {
    return Range.min + (Range.max - Range.min) * Engine::Mathf::Clamp01(Curve.Evaluate(depth));
}

} // namespace WildWeave
