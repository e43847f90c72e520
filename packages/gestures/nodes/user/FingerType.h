#pragma once
// A finger, as the hand-joint index of its distal joint (its tip is the next joint).
#include <cstdint>

namespace Verrin::Gestures {

enum class FingerType : int32_t { Thumb = 3, Index = 8, Middle = 13, Ring = 18, Little = 23 };

} // namespace Verrin::Gestures
