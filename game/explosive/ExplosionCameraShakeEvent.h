#pragma once
// The explosion's camera-shake request is the game's shared event, so the shake handler here hears
// every explosion that raises it (explosives and the neutron orb alike).
#include "game/concepts/events/ExplosionCameraShakeEvent.h"

namespace Verrin::WildWeave::Explosive {

using ExplosionCameraShakeEvent = ::WildWeave::ExplosionCameraShakeEvent;

} // namespace Verrin::WildWeave::Explosive
