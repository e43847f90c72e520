#pragma once
// A kick back felt in one hand: raised on no particular entity by a punch and by some held tools.
// Nothing in code listens; scenes hang reactions (a haptic pulse) on it.
#include "packages/input/actions/InputSource.h"

namespace WildWeave {

struct KickBackEvent {
    Verrin::Input::InputSource InputSource = Verrin::Input::InputSource::None;
    bool VelocityBased = false;
};

} // namespace WildWeave
