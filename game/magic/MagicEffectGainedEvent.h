#pragma once
// A booster was picked up: its settings become the active look of the user's magic. Raised by the
// booster on itself; the listener does not care which entity it is raised on.
#include "engine/core/Handle.h"
#include "game/magic/WildWeaveSettings.h"

namespace WildWeave {

struct MagicEffectGainedEvent {
    Engine::Handle<::WildWeave::WildWeaveSettings> WildWeaveSettings;
};

} // namespace WildWeave
