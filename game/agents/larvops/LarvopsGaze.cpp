/*
 * Turns a gaze target into a yaw torque on the rigid body. The setters store either a point or a
 * transform and clear the other, TargetPoint resolves whichever is set, and FixedUpdate steers
 * towards it. A transform is read afresh each step, so a moving target is followed without another
 * call.
 */
#include "game/agents/larvops/LarvopsGaze.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"

namespace Verrin::WildWeave::Agents::Larvops {

namespace {
// Squared length, so the cut-off is a horizontal distance of about 0.00001; below it there is no
// usable heading for LookRotation.
constexpr float MinSquaredDirection = 1e-10f;
}

LarvopsGaze::LarvopsGaze() {
    static const bool registered = (Engine::ComponentTypes::Register<LarvopsGaze>(&LarvopsGaze::CopyFields), true);
    (void)registered;
}

LarvopsGaze::LarvopsGaze(const LarvopsGaze& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

void LarvopsGaze::CopyFields(const LarvopsGaze& from, LarvopsGaze& to) {
    to._rigidbody = from._rigidbody;
    to._rotationOffset = from._rotationOffset;
    to._frequency = from._frequency;
    to._damping = from._damping;
    to._eyes = from._eyes;
    to._defaultEyeTarget = from._defaultEyeTarget;
}

void LarvopsGaze::SetGazeTarget(Engine::Transform* gazeTarget) {
    _target = Engine::Handle<Engine::Transform>(gazeTarget);
    _targetPos.reset();
    if (Engine::LookAtAnimator* eyes = _eyes.Get()) eyes->SetEyesTarget(gazeTarget);
}

// The eyes are not told, so they keep the target they were last given.
void LarvopsGaze::SetGazeTarget(Engine::Vector3 position) {
    _targetPos = position;
    _target = {};
}

void LarvopsGaze::ResetGazeTarget() {
    _targetPos.reset();
    _target = {};
    if (Engine::LookAtAnimator* eyes = _eyes.Get()) eyes->SetEyesTarget(_defaultEyeTarget.Get());
}

std::optional<Engine::Vector3> LarvopsGaze::TargetPoint() const {
    if (_targetPos) return _targetPos;
    // A target destroyed since it was set leaves the handle empty, and the gaze then acts as if
    // none were set.
    if (const Engine::Transform* target = _target.Get()) return target->position();
    return std::nullopt;
}

void LarvopsGaze::FixedUpdate() {
    const std::optional<Engine::Vector3> point = TargetPoint();
    Engine::RigidBody* body = _rigidbody.Get();
    if (!point || body == nullptr) return;
    const Engine::Vector3 from = body->transform().position();
    // Dropping the height keeps the wanted heading level: from (0, 2, 0) to (3, 5, 4) it is (3, 0,
    // 4).
    const Engine::Vector3 direction(point->x - from.x, 0.0f, point->z - from.z);
    if (direction.sqrMagnitude() < MinSquaredDirection) return;
    // Multiplying on the right applies the offset in the turned frame, so it stays relative to the
    // facing direction.
    const Engine::Quaternion desired = Engine::Quaternion::LookRotation(direction, Engine::Vector3::up()) *
                                       Engine::Quaternion::Euler(_rotationOffset.x, _rotationOffset.y, _rotationOffset.z);
    const Engine::Vector3 torque = Common::VerrinMath::QuaternionPDController(
        body->transform().rotation(), body->angularVelocity(), body->inertiaTensorRotation(), body->inertiaTensor(), desired, _frequency, _damping);
    const Common::PhysicsBody physicsBody = Common::AsPhysicsBody(body);
    if (physicsBody.IsNull()) return;
    // Yaw only.
    physicsBody.AddTorque(Engine::Vector3(0.0f, torque.y, 0.0f), Engine::ForceMode::Force);
}

} // namespace Verrin::WildWeave::Agents::Larvops
