#pragma once
// A tracked point of the user: the head, a hand or the play space (the rig root).
#include <cstdint>

namespace Verrin::Gestures {

enum class UserTrackingPoint : int32_t {
    Head = 0,
    LeftHand = 1,
    RightHand = 2,
    PlaySpace = 3,
};

} // namespace Verrin::Gestures
