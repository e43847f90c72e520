/*
 * Turns per-frame player input into per-step capsule movement. SetInputs stores a world-space move
 * vector, a pending jump and the sprint state; FixedUpdate reads them, updates the velocity and
 * moves the controller. Frames and physics steps need not alternate, so the stored values bridge
 * the two.
 */
#include "game/desktop/DesktopCharacterController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace Verrin::WildWeave {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
constexpr float FlatEpsilon = 0.00001f;

void RegisterCopy() {
    // The comma expression gives the static a value to hold, so registration runs once, when the
    // first instance is constructed.
    static const bool registered = (Engine::ComponentTypes::Register<DesktopCharacterController>(
                                        &DesktopCharacterController::CopyFields),
                                    true);
    (void)registered;
}

// `v` on the ground plane, normalised; zero when it has no part there.
Vector3 Flat(Vector3 v) {
    // A camera looking straight down has forward (0, -1, 0), which flattens to zero; the threshold
    // avoids dividing by such a length.
    v.y = 0.0f;
    const float length = v.magnitude();
    return length > FlatEpsilon ? v / length : Vector3::zero();
}
} // namespace

DesktopCharacterController::DesktopCharacterController() { RegisterCopy(); }

// Copies settings only: input, velocity, jump and sprint state are left out, so a clone starts at
// rest.
void DesktopCharacterController::CopyFields(const DesktopCharacterController& from, DesktopCharacterController& to) {
    to._controller = from._controller;
    to.MaxStableMoveSpeed = from.MaxStableMoveSpeed;
    to.SprintMultiplier = from.SprintMultiplier;
    to.JumpUpSpeed = from.JumpUpSpeed;
}

void DesktopCharacterController::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The copied handle still names the source's controller until it is mapped here.
    _controller = remap.Map(_controller.Get());
}

void DesktopCharacterController::InjectMembers(Engine::DI::Injector& in) { in.Optional(MaxStableMoveSpeed, MoveSpeedId); }

void DesktopCharacterController::SetInputs(const PlayerCharacterInputs& inputs) {
    Vector3 move(inputs.MoveAxisRight, 0.0f, inputs.MoveAxisForward);
    // Only longer input is shortened: (1, 0, 1) becomes about (0.71, 0, 0.71), while a half-pushed
    // stick keeps its 0.5.
    if (move.sqrMagnitude() > 1.0f) move = move.normalized();
    Vector3 heading = Flat(inputs.CameraRotation * Vector3::forward());
    if (heading == Vector3::zero()) heading = Flat(inputs.CameraRotation * Vector3::up());
    _moveInputVector = heading == Vector3::zero() ? Vector3::zero() : Quaternion::LookRotation(heading) * move;
    // Latched, never cleared here, so a press survives later frames that arrive before the next
    // physics step.
    if (inputs.JumpDown) _jumpRequested = true;
    // If both flags arrive together the state flips: on when it was off, off when it was on.
    if (inputs.SprintingOn && !_isSprinting)
        _isSprinting = true;
    else if (inputs.SprintingOff)
        _isSprinting = false;
}

void DesktopCharacterController::FixedUpdate() {
    Engine::CharacterController* controller = _controller.Get();
    if (controller == nullptr) return;
    const float dt = Engine::Time::fixedDeltaTime();
    if (controller->isGrounded()) {
        const float speed = MaxStableMoveSpeed * (_isSprinting ? SprintMultiplier : 1.0f);
        _velocity = _moveInputVector * speed;
        // Must follow the assignment above, which replaces the whole velocity and leaves y at 0.
        if (_jumpRequested) _velocity.y = JumpUpSpeed;
    } else {
        _velocity += Engine::Physics::gravity() * dt;
    }
    // Cleared in the air too, so a press in mid-air does not fire on landing.
    _jumpRequested = false;
    controller->Move(_velocity * dt);
}

} // namespace Verrin::WildWeave
