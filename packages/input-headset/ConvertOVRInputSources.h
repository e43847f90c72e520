#pragma once
// Translation between input sources and the headset runtime's controller masks, hands and nodes, and
// from the runtime's right-handed poses to the engine's. Values outside an enumeration are programming
// errors and throw ArgumentOutOfRangeException naming the argument.
#include <cstdint>

#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Pose.h"
#include "engine/math/Vector3.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

class ConvertOVRInputSources {
public:
    ConvertOVRInputSources() = delete;

    // LeftHand 1, RightHand 2, Any all; Head, None and anything else 0.
    static uint32_t Convert(InputSource inputSource) noexcept;
    // All -> Any, None -> None, LTouch -> LeftHand, RTouch -> RightHand, any other mask -> None.
    static InputSource Convert(uint32_t controller) noexcept;
    static Engine::HeadsetHand ConvertToHand(InputSource inputSource);
    static Engine::HeadsetNode ConvertToNode(InputSource inputSource);
    static Engine::HeadsetNode ConvertToNode(Engine::HeadsetHand hand);
    // The eyes' centre and the head are the head, the hand nodes the hands, the keyboard throws.
    static InputSource Convert(Engine::HeadsetNode node);

    // Without flipX: position (x, y, -z), rotation (-x, -y, z, w). With it: position (-x, y, z),
    // rotation (x, -y, -z, w).
    static Engine::Pose ToPose(const Engine::Pose& pose, bool flipX);
    static constexpr Engine::Vector3 FlipZ(Engine::Vector3 v) noexcept { return {v.x, v.y, -v.z}; }
    static constexpr Engine::Vector3 FlipX(Engine::Vector3 v) noexcept { return {-v.x, v.y, v.z}; }
    static constexpr Engine::Quaternion FlipZ(Engine::Quaternion q) noexcept { return {-q.x, -q.y, q.z, q.w}; }
    static constexpr Engine::Quaternion FlipX(Engine::Quaternion q) noexcept { return {q.x, -q.y, -q.z, q.w}; }
};

} // namespace Verrin::Input
