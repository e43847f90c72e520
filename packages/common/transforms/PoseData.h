#pragma once
// The pose of a tracked thing (head, hand, controller, joint): position, rotation, linear and angular
// velocity, and whether the tracker lost it. A value transform: its local values are its position and
// rotation, its scale is always (1, 1, 1) and writes of a scale are ignored. A value made with {} is all
// zeros (rotation (0, 0, 0, 0)); Identity() is the identity.
//
// Frame conversions are called on the parent. The returning forms report LostTracking false; the forms
// with a result parameter combine the two flags. Every form may write its result over one of its inputs.
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/TransformStruct.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

struct PoseData : TransformValueDefaults<PoseData> {
    Common::Position Position;
    Engine::Quaternion Rotation;
    Common::Direction Velocity;
    Common::Direction AngularVelocity;
    bool LostTracking = false;

    constexpr PoseData() = default;
    constexpr PoseData(Common::Position position, Engine::Quaternion rotation, Common::Direction velocity,
                       Common::Direction angularVelocity, bool lostTracking)
        : Position(position), Rotation(rotation), Velocity(velocity), AngularVelocity(angularVelocity),
          LostTracking(lostTracking) {}
    // Zero velocities, tracked.
    constexpr PoseData(Common::Position position, Engine::Quaternion rotation) : Position(position), Rotation(rotation) {}
    // The transform's world position and rotation; zero velocities, tracked.
    explicit PoseData(const Engine::Transform& transform);
    // Zero velocities, tracked.
    constexpr PoseData(const Engine::Pose& pose) : Position(pose.position), Rotation(pose.rotation) {}

    constexpr operator Engine::Pose() const { return {Position, Rotation}; }
    explicit operator TransformStruct() const { return {Position, Rotation}; }

    static constexpr PoseData Identity() { return {Common::Position::zero(), Engine::Quaternion::identity()}; }
    static constexpr PoseData IdentityLostTracking() {
        return {Common::Position::zero(), Engine::Quaternion::identity(), Common::Direction::zero(),
                Common::Direction::zero(), true};
    }

    Common::Direction Forward() const { return Rotation * Common::Direction::forward(); }
    Common::Direction Up() const { return Rotation * Common::Direction::up(); }
    Common::Direction Right() const { return Rotation * Common::Direction::right(); }

    // The transform contract's own slots; the rest are the value defaults.
    Engine::Vector3 localPosition() const noexcept { return Position; }
    void SetLocalPosition(Engine::Vector3 value) noexcept { Position = value; }
    Engine::Quaternion localRotation() const noexcept { return Rotation; }
    void SetLocalRotation(Engine::Quaternion value) noexcept { Rotation = value; }
    Engine::Vector3 localScale() const noexcept { return Engine::Vector3::one(); }
    void SetLocalScale(Engine::Vector3) noexcept {}

    // child given relative to this pose, in the space this pose is given in: position, rotation and both
    // velocities turned by this rotation (the position also moved). LostTracking false.
    PoseData LocalToWorld(const PoseData& child) const {
        return {Position + Rotation * child.Position, Rotation * child.Rotation, Rotation * child.Velocity,
                Rotation * child.AngularVelocity, false};
    }
    // The inverse of LocalToWorld. LostTracking false.
    PoseData WorldToLocal(const PoseData& child) const {
        const Engine::Quaternion inverse = Engine::Quaternion::Inverse(Rotation);
        return {inverse * (child.Position - Position), inverse * child.Rotation, inverse * child.Velocity,
                inverse * child.AngularVelocity, false};
    }
    // As the returning forms; LostTracking is set when either pose has it.
    void LocalToWorld(const PoseData& child, PoseData& result) const {
        PoseData world = LocalToWorld(child);
        world.LostTracking = LostTracking || child.LostTracking;
        result = world;
    }
    void WorldToLocal(const PoseData& child, PoseData& result) const {
        PoseData local = WorldToLocal(child);
        local.LostTracking = LostTracking || child.LostTracking;
        result = local;
    }
    // A plain child has no velocities: the result carries this pose's own velocities and LostTracking.
    void LocalToWorld(const Engine::Pose& child, PoseData& result) const {
        result = PoseData(Position + Rotation * Common::Position(child.position), Rotation * child.rotation, Velocity,
                          AngularVelocity, LostTracking);
    }
    Engine::Pose WorldToLocal(const Engine::Pose& child) const {
        const Engine::Quaternion inverse = Engine::Quaternion::Inverse(Rotation);
        return {inverse * (child.position - Position.AsVector3()), inverse * child.rotation};
    }
};

static_assert(WritableTransform<PoseData>);

} // namespace Verrin::Common
