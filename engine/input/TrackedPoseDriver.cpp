/*
 * Copies a tracked pose onto the object's local transform. PerformUpdate collects a pose and flags
 * from either the provider or the XR device, then writes just the parts whose flag is set. The
 * constructor registers the field copier that carries the source node and the provider to a copy.
 */
#include "engine/input/TrackedPoseDriver.h"

#include "engine/input/XRInputDevices.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
void RegisterCopy() {
    // The function-local static makes the registration run once, however many drivers are
    // constructed.
    static const bool registered = (ComponentTypes::Register<TrackedPoseDriver>(&TrackedPoseDriver::CopyFields), true);
    (void)registered;
}
} // namespace

TrackedPoseDriver::TrackedPoseDriver() { RegisterCopy(); }

void TrackedPoseDriver::CopyFields(const TrackedPoseDriver& from, TrackedPoseDriver& to) {
    to._poseSource = from._poseSource;
    to._poseProvider = from._poseProvider;
}

void TrackedPoseDriver::PerformUpdate() {
    Pose pose;
    PoseDataFlags flags = PoseDataFlags::NoData;
    BasePoseProvider* provider = _poseProvider.Get();
    if (provider != nullptr && provider->isActiveAndEnabled()) {
        // An enabled provider that returns NoData leaves the transform as it is; the device is not
        // asked instead.
        flags = provider->GetPoseFromProvider(pose);
    } else {
        const XRInputDevice device = XRInputDevices::GetDeviceAtXRNode(_poseSource);
        bool tracked = false;
        if (device.TryGetIsTracked(tracked) && tracked) {
            if (device.TryGetDevicePosition(pose.position)) flags = flags | PoseDataFlags::Position;
            if (device.TryGetDeviceRotation(pose.rotation)) flags = flags | PoseDataFlags::Rotation;
        }
    }
    if (HasFlag(flags, PoseDataFlags::Position)) transform().SetLocalPosition(pose.position);
    if (HasFlag(flags, PoseDataFlags::Rotation)) transform().SetLocalRotation(pose.rotation);
}

} // namespace Engine
