#pragma once
// The XR layer's devices by tracking node, read from the active headset runtime. A device is valid
// while a headset runtime runs (XRManager has an active loader) and the node is one the runtime
// tracks (the eyes, the head, the two hands); a read of an invalid device fails. The values are the
// frame's latched state in the engine's convention: position (x, y, -z), rotation (-x, -y, z, w) of the
// runtime's. Main thread only.
#include "engine/input/InputTracking.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class XRInputDevice {
public:
    // An invalid device.
    XRInputDevice() = default;

    XRNode node() const noexcept { return _node; }
    bool isValid() const;
    // Tracked: the runtime tracks both its position and its orientation this frame.
    bool TryGetIsTracked(bool& tracked) const;
    bool TryGetDevicePosition(Vector3& position) const;
    bool TryGetDeviceRotation(Quaternion& rotation) const;

private:
    friend class XRInputDevices;
    explicit XRInputDevice(XRNode node) : _node(node), _bound(true) {}

    XRNode _node = XRNode::CenterEye;
    bool _bound = false;
};

class XRInputDevices {
public:
    XRInputDevices() = delete;

    // The device at the node; invalid while no headset runtime runs or for a node it does not track.
    static XRInputDevice GetDeviceAtXRNode(XRNode node);
};

} // namespace Engine
