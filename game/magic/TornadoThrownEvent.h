#pragma once
// A throw of a charged hand tornado, raised on the throwing hand's entity.
#include "packages/common/transforms/RayData.h"

namespace WildWeave {

struct TornadoThrownEvent {
    Verrin::Common::RayData Velocity;
};

} // namespace WildWeave
