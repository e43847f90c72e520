#pragma once
// The eye-glow pulse the golem's reactions share: stop the tweens on the shared material, tween its
// "_EmissionColor" to factor × the emission start colour, then back to it. Nothing without a material.
#include "game/courtyard/CombineMaterialsToSingleInstance.h"

namespace Verrin::WildWeave::Agents::Golem {

void PulseEmission(::WildWeave::CombineMaterialsToSingleInstance* materials, float factor, float toDuration, float backDuration);
// The emission set at once to factor × the start colour (tweens on the material stopped first).
void SetEmission(::WildWeave::CombineMaterialsToSingleInstance* materials, float factor);

} // namespace Verrin::WildWeave::Agents::Golem
