#pragma once
// One joint's pose relative to its hand's root pose.
#include "engine/math/Pose.h"

namespace Verrin::Input {

struct HandJoint {
    Engine::Pose Pose;

    constexpr HandJoint() = default;
    constexpr explicit HandJoint(Engine::Pose pose) : Pose(pose) {}

    static constexpr HandJoint Identity() { return HandJoint(Engine::Pose::identity()); }
};

} // namespace Verrin::Input
