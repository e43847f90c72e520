#pragma once
// A pose with a uniform scale (the play space, the root of a tracked hand). A value made with {} is all
// zeros; Identity() has scale 1.
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"

namespace Verrin::Common {

struct PoseScale {
    Common::Position Position;
    Engine::Quaternion Rotation;
    float Scale = 0.0f;

    constexpr PoseScale() = default;
    constexpr PoseScale(Common::Position position, Engine::Quaternion rotation, float scale)
        : Position(position), Rotation(rotation), Scale(scale) {}

    static constexpr PoseScale Identity() { return {Common::Position::zero(), Engine::Quaternion::identity(), 1.0f}; }

    // position + rotation * (localPoint * scale).
    Engine::Vector3 TransformPoint(Engine::Vector3 localPoint) const {
        return Position.AsVector3() + Rotation * (localPoint * Scale);
    }
    // The child's position and rotation by TransformPoint's rule; its velocities and LostTracking are
    // copied unchanged (neither turned nor scaled). result may be child.
    void LocalToWorld(const PoseData& child, PoseData& result) const {
        result = PoseData(Position + Rotation * (child.Position * Scale), Rotation * child.Rotation, child.Velocity,
                          child.AngularVelocity, child.LostTracking);
    }
    void LocalToWorld(const Engine::Pose& child, Engine::Pose& result) const {
        result = Engine::Pose(TransformPoint(child.position), Rotation * child.rotation);
    }
};

} // namespace Verrin::Common
