/*
 * Turns the golem's body towards a gaze target with torques and lets its head follow the look
 * animator. The target is either a transform or a fixed point, and each setter clears the other
 * kind and passes the new target on to the animator. FixedUpdate then asks TargetPoint for the
 * current position and drives first the body, then the head.
 */
#include "game/agents/golem/GolemGaze.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

namespace {
// Equals a horizontal distance of 0.00001 m, below which a direction has no usable heading.
constexpr float MinSquaredDirection = 1e-10f;
}

GolemGaze::GolemGaze() {
    static const bool registered = (Engine::ComponentTypes::Register<GolemGaze>(&GolemGaze::CopyFields), true);
    (void)registered;
}

GolemGaze::GolemGaze(const GolemGaze& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

void GolemGaze::CopyFields(const GolemGaze& from, GolemGaze& to) {
    to._articulationBody = from._articulationBody;
    to._rotationOffset = from._rotationOffset;
    to._frequency = from._frequency;
    to._damping = from._damping;
    to._head = from._head;
    to._headFrequency = from._headFrequency;
    to._headDamping = from._headDamping;
    to._fLook = from._fLook;
}

// The transform is held by handle, so once it is destroyed TargetPoint finds nothing and the
// torques stop.
void GolemGaze::SetGazeTarget(Engine::Transform* gazeTarget) {
    _target = Engine::Handle<Engine::Transform>(gazeTarget);
    _targetPos.reset();
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Follow(gazeTarget);
}

void GolemGaze::SetGazeTarget(Engine::Vector3 position) {
    _targetPos = position;
    _target = {};
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->LookAt(position);
}

void GolemGaze::ResetGazeTarget() {
    _targetPos.reset();
    _target = {};
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Clear();
}

// A glance goes to the animator alone. The body keeps turning towards the gaze target, which stays
// as it was.
void GolemGaze::SetGlanceTarget(Engine::Transform* target, float glanceDuration) {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Glance(target, glanceDuration);
}

void GolemGaze::SetGlanceTarget(Engine::Vector3 target, float glanceDuration) {
    if (Engine::LookAtAnimator* look = _fLook.Get()) look->Glance(target, glanceDuration);
}

// A transform is read anew on each call, so a moving target is followed, while a fixed point stays
// put.
std::optional<Engine::Vector3> GolemGaze::TargetPoint() const {
    if (_targetPos) return _targetPos;
    if (const Engine::Transform* target = _target.Get()) return target->position();
    return std::nullopt;
}

// The controller works from the body's present rotation, spin and inertia, so frequency and
// damping describe the motion whatever the body's mass. The result is a torque applied over the
// physics step, so this belongs in FixedUpdate.
void GolemGaze::DriveTowards(Engine::ArticulationBody& body, Engine::Quaternion desired, float frequency, float damping) {
    const Common::PhysicsBody physicsBody = Common::AsPhysicsBody(&body);
    if (physicsBody.IsNull()) return;
    const Engine::Vector3 torque = Common::VerrinMath::QuaternionPDController(
        body.transform().rotation(), body.angularVelocity(), body.inertiaTensorRotation(), body.inertiaTensor(), desired, frequency, damping);
    physicsBody.AddTorque(torque, Engine::ForceMode::Force);
}

void GolemGaze::FixedUpdate() {
    const std::optional<Engine::Vector3> point = TargetPoint();
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (!point || body == nullptr) return;
    const Engine::Vector3 from = body->transform().position();
    // Height is dropped so that the body turns about the vertical and does not tilt. From (0, 1,
    // 0) to a target at (3, 5, 4) the direction is (3, 0, 4).
    const Engine::Vector3 direction(point->x - from.x, 0.0f, point->z - from.z);
    // A target straight above or below gives no heading. The return also leaves the head without
    // torque for this step.
    if (direction.sqrMagnitude() < MinSquaredDirection) return;
    // The offset stands on the right, so it applies in the body's own frame before the turn
    // towards the target.
    const Engine::Quaternion desired = Engine::Quaternion::LookRotation(direction, Engine::Vector3::up()) *
                                       Engine::Quaternion::Euler(_rotationOffset.x, _rotationOffset.y, _rotationOffset.z);
    DriveTowards(*body, desired, _frequency, _damping);
    Engine::ArticulationBody* head = _head.Get();
    const Engine::LookAtAnimator* look = _fLook.Get();
    if (head == nullptr || look == nullptr) return;
    // The animator's head supplies the rotation to reach, and the physical head is driven towards
    // it with its own frequency and damping.
    if (const Engine::Transform* lookHead = look->head()) DriveTowards(*head, lookHead->rotation(), _headFrequency, _headDamping);
}

} // namespace Verrin::WildWeave::Agents::Golem
