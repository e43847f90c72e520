/*
 * Each Update turns the held keys into a horizontal velocity, lets IsGrounded choose between
 * standing, jumping and falling for the vertical part, and moves the character controller by the
 * result. What the controller really covered is then handed over to the user's rig. The velocity
 * and the time of the last jump carry over between frames, and both feed the next ground check.
 */
#include "game/snippets/monitor-mode/MonitorModeController.h"

#include <algorithm>

#include "engine/input/InputDevices.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"

namespace Snippets {

using Engine::Key;
using Engine::Vector3;

namespace {
void RegisterMonitorModeControllerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<MonitorModeController>(&MonitorModeController::CopyFields), true);
    (void)registered;
}
} // namespace

MonitorModeController::MonitorModeController() { RegisterMonitorModeControllerCopy(); }

void MonitorModeController::CopyFields(const MonitorModeController& from, MonitorModeController& to) {
    // The velocity and the last jump time are left out, so a clone starts at rest.
    to._characterController = from._characterController;
    to._walkSpeed = from._walkSpeed;
    to._sprintMultiplier = from._sprintMultiplier;
    to._gravityMultiplier = from._gravityMultiplier;
    to._jumpVelocity = from._jumpVelocity;
    to._groundLayerMask = from._groundLayerMask;
    to._speedMultiplier = from._speedMultiplier;
}

void MonitorModeController::OnAfterClone(const Engine::ComponentRemap& remap) {
    // Points the clone at its own controller and not at the source's.
    _characterController = remap.Map(_characterController.Get());
}

void MonitorModeController::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    in.Into(_speedMultiplier);
}

void MonitorModeController::Awake() { Engine::Physics::IgnoreLayerCollision(sceneObject().layer(), 0, false); }

void MonitorModeController::OnDisable() { _movementVelocity = Vector3::zero(); }

bool MonitorModeController::IsGrounded(float& gap) const {
    gap = 0.0f;
    const Engine::CharacterController* controller = _characterController.Get();
    // While rising the probe could still meet the floor just left, which would cancel the jump.
    if (controller == nullptr || _movementVelocity.y > 0.0f) return false;
    Engine::RaycastHit hit;
    // With height 2, radius 0.5 and the object at the capsule's middle, the sphere travels 0.5 to
    // touch ground at the foot. A hit at 0.55 therefore gives a gap of 0.05.
    const bool hitGround = Engine::Physics::SphereCast(transform().position(), controller->radius(), Vector3::down(), hit,
                                                       controller->height() * 0.5f + GroundProbeExtra, _groundLayerMask,
                                                       Engine::QueryTriggerInteraction::Ignore);
    if (!hitGround || Engine::Time::realtimeSinceStartup() - _timeLastJumped <= JumpGroundingDelay) return false;
    // How far the capsule's foot is above what the probe met.
    gap = std::max(0.0f, hit.distance - (controller->height() * 0.5f - controller->radius()));
    return true;
}

void MonitorModeController::Update() {
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    const auto held = [keyboard](Key key) { return keyboard != nullptr && keyboard->key(key).isPressed(); };

    Vector3 input;
    if (held(Key::W)) input += Vector3::forward();
    if (held(Key::A)) input += Vector3::left();
    if (held(Key::S)) input += Vector3::back();
    if (held(Key::D)) input += Vector3::right();
    float speed = _walkSpeed * (held(Key::LeftShift) ? _sprintMultiplier : 1.0f) * _speedMultiplier.Value();
    // Opposite keys such as W and S cancel out and end up here.
    if (input.sqrMagnitude() < NoInputSqrLength) speed = 0.0f;
    // Normalizing keeps W with D as fast as W alone.
    const Vector3 horizontal = transform().TransformDirection(input.normalized() * speed);
    // Only x and z are replaced; y keeps the jump or fall built up over earlier frames.
    _movementVelocity.x = horizontal.x;
    _movementVelocity.z = horizontal.z;

    const float deltaTime = Engine::Time::deltaTime();
    float gap = 0.0f;
    const bool grounded = IsGrounded(gap);
    if (grounded) {
        if (held(Key::Space)) {
            _movementVelocity.y = _jumpVelocity;
            _timeLastJumped = Engine::Time::realtimeSinceStartup();
        } else {
            _movementVelocity.y = 0.0f;
        }
    } else {
        _movementVelocity += Engine::Physics::gravity() * deltaTime * _gravityMultiplier;
    }

    Engine::CharacterController* controller = _characterController.Get();
    if (controller == nullptr) return;
    Engine::Transform& moved = controller->transform();
    // Measured around the move, because a collision can make it shorter than the motion asked for.
    const Vector3 before = moved.position();
    Vector3 motion = _movementVelocity * deltaTime;
    // Standing: settle onto the ground the probe met (the controller stops on it).
    if (grounded && _movementVelocity.y == 0.0f) motion.y -= gap;
    controller->Move(motion);
    const Vector3 distance = moved.position() - before;
    if (!_userInfo) return;
    Verrin::Common::ITransform& rig = _userInfo->Transform();
    // The controller rides on the rig, so this shifts it a second time. After a move of 0.05 it
    // stands at 0.10, and the next line brings it back to 0.05. That line must read the position
    // after the rig has moved.
    rig.SetPosition(rig.position() + distance);
    moved.SetPosition(moved.position() - distance);
}

} // namespace Snippets
