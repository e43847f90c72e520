#pragma once
// The joints of one hand: the wrist, then five joints per finger (the thumb has no intermediate one).
// Count is the number of joints, not a joint.
#include <cstdint>

namespace Verrin::Input {

enum class HandJointType : int32_t {
    Wrist = 0,
    ThumbMetacarpal = 1,
    ThumbProximal = 2,
    ThumbDistal = 3,
    ThumbTip = 4,
    IndexMetacarpal = 5,
    IndexProximal = 6,
    IndexIntermediate = 7,
    IndexDistal = 8,
    IndexTip = 9,
    MiddleMetacarpal = 10,
    MiddleProximal = 11,
    MiddleIntermediate = 12,
    MiddleDistal = 13,
    MiddleTip = 14,
    RingMetacarpal = 15,
    RingProximal = 16,
    RingIntermediate = 17,
    RingDistal = 18,
    RingTip = 19,
    LittleMetacarpal = 20,
    LittleProximal = 21,
    LittleIntermediate = 22,
    LittleDistal = 23,
    LittleTip = 24,
    Count = 25,
};

} // namespace Verrin::Input
