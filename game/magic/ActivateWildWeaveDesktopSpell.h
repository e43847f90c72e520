#pragma once
// A power chosen on the flat screen; the held magic hears it whatever the target, at order 0.
#include "game/magic/WildWeavePower.h"

namespace WildWeave {

struct ActivateWildWeaveDesktopSpell {
    ::WildWeave::WildWeavePower WildWeavePower = ::WildWeave::WildWeavePower::Gather;
};

} // namespace WildWeave
