#pragma once
// On a cast particle cluster or lightning bolt: the booster settings it was cast with, so that the
// magic effects bound to those settings mark what its particles hit.
#include "engine/core/Handle.h"
#include "game/magic/WildWeaveSettings.h"

namespace WildWeave {

struct MagicEffectCastComponent {
    Engine::Handle<::WildWeave::WildWeaveSettings> WildWeaveSettings;
};

} // namespace WildWeave
