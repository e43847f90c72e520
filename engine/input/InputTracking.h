#pragma once
// The engine's generic tracked nodes: each node's position and rotation in the tracking space, as the
// active headset runtime reports them. A stand-in: the feed (tests, the game runner) writes them;
// nodes never fed read as zero position and identity rotation. Main thread only.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class XRNode : int32_t {
    LeftEye = 0,
    RightEye = 1,
    CenterEye = 2,
    Head = 3,
    LeftHand = 4,
    RightHand = 5,
    GameController = 6,
    TrackingReference = 7,
    HardwareTracker = 8,
};

class InputTracking {
public:
    InputTracking() = delete;

    // Values outside XRNode read as zero and identity, and are ignored when set.
    static Vector3 GetLocalPosition(XRNode node);
    static Quaternion GetLocalRotation(XRNode node);

    static void SetLocalPosition(XRNode node, Vector3 position);
    static void SetLocalRotation(XRNode node, Quaternion rotation);
    static void Reset();
};

} // namespace Engine
