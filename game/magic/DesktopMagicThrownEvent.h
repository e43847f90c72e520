#pragma once
// A flat-screen cast: raised on the user's entity by the flat-screen magic when charging ends, heard in
// the After band at the orders of MagicThrowListenerOrder (the tornado at TornadoDetectionDesktop).
#include "game/magic/WildWeavePower.h"
#include "packages/common/transforms/RayData.h"

namespace WildWeave {

struct DesktopMagicThrownEvent {
    // The power that was being charged.
    WildWeavePower SpellType = WildWeavePower::Gather;
    Verrin::Common::RayData Velocity;
    // False when the charge was cancelled.
    bool WasThrowSuccessful = false;
};

} // namespace WildWeave
