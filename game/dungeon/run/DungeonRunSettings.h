#pragma once
// What both dungeon run managers apply to a scene before it generates: fog, baked-light tint and
// reflections, and the rounding of configured ranges. Main thread only.
#include "engine/core/Handle.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/IntRange.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/render/ReflectionProbe.h"
#include "game/dungeon/DungeonLevelsConfiguration.h"
#include "packages/common/math/Range.h"

namespace WildWeave::DungeonRunSettings {

// Global fog on, with the setting's colour; its density range is the start and end distance.
void ApplyFog(const DungeonFogSetting& fog);
// The baked-light tint, and the probe's texture and intensity (no probe: only the tint).
void ApplyLighting(const LightingSetting& lighting, Engine::ReflectionProbe* probe);
// Ends a flow a run manager made (and takes it off the generator that has it); the handle is cleared.
void EndFlow(Engine::Handle<Engine::DungeonFlow>& flow, Engine::RuntimeDungeon* dungeon);
// Each bound rounded to the nearest whole number, halves to even.
Engine::IntRange Rounded(const Verrin::Common::Range& range);

} // namespace WildWeave::DungeonRunSettings
