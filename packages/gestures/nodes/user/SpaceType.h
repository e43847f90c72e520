#pragma once
// The space a hand-joint node answers in: Hand, relative to the hand as the joints are recorded, or
// User, the user's local space (the play space) like every pose of the body history.
#include <cstdint>

namespace Verrin::Gestures {

enum class SpaceType : int32_t { Hand = 0, User = 1 };

} // namespace Verrin::Gestures
