#pragma once
// Drives its object's local pose from an XR device every frame, early (after the headset camera rig,
// before default components), so that scripts read the frame's pose. A pose provider set as the
// override replaces the device while it is alive and enabled: the flags it returns say which of its
// position and rotation apply; the parts it does not give keep their last value. Without an override
// the device's tracked values apply while the device is valid. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/input/InputTracking.h"
#include "engine/math/Pose.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

enum class PoseDataFlags : uint32_t { NoData = 0, Position = 1, Rotation = 2 };
constexpr PoseDataFlags operator|(PoseDataFlags a, PoseDataFlags b) {
    return static_cast<PoseDataFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(PoseDataFlags flags, PoseDataFlags flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

// A replaceable source of a tracked pose (in the driver's parent space).
class BasePoseProvider : public SceneComponent {
public:
    virtual PoseDataFlags GetPoseFromProvider(Pose& output) = 0;
};

class TrackedPoseDriver : public SceneComponent {
public:
    static constexpr int ExecutionOrder = -9000;

    XRNode poseSource() const noexcept { return _poseSource; }
    void SetPoseSource(XRNode node) noexcept { _poseSource = node; }
    // Null while none is set or once it is destroyed.
    BasePoseProvider* poseProviderComponent() const noexcept { return _poseProvider.Get(); }
    void SetPoseProviderComponent(BasePoseProvider* provider) noexcept { _poseProvider = provider; }

    // Applies the frame's pose now (Update does it every frame).
    void PerformUpdate();

    static void CopyFields(const TrackedPoseDriver& from, TrackedPoseDriver& to);

    TrackedPoseDriver();

protected:
    void Update() override { PerformUpdate(); }

private:
    XRNode _poseSource = XRNode::CenterEye;
    Handle<BasePoseProvider> _poseProvider;
};

} // namespace Engine
