/*
 * Flies the body by force: context steering picks a direction, which is capped, smoothed and fed
 * to a PID controller as its error. The destination is a fixed point or a transform, and
 * MoveToDestination sets one and clears the other. The mover uses it just to detect arrival, since
 * the heading comes from the steering. The smoothed direction also goes to the hover, which shifts
 * its lift to match.
 */
#include "game/agents/larvops/LarvopsMover.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::WildWeave::Agents::Larvops {

LarvopsMover::LarvopsMover() {
    static const bool registered = (Engine::ComponentTypes::Register<LarvopsMover>(&LarvopsMover::CopyFields), true);
    (void)registered;
}

LarvopsMover::LarvopsMover(const LarvopsMover& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

// The rigid body is not copied: the copy looks up its own in Awake, so it never pushes the
// original's body.
void LarvopsMover::CopyFields(const LarvopsMover& from, LarvopsMover& to) {
    to._contextSteering = from._contextSteering;
    to._lerpSpeed = from._lerpSpeed;
    to._larvopsHover = from._larvopsHover;
    to._maxMagnitude = from._maxMagnitude;
    to.Kp = from.Kp;
    to.Ki = from.Ki;
    to.Kd = from.Kd;
    to._forceMode = from._forceMode;
}

void LarvopsMover::InjectMembers(Engine::DI::Injector& in) {
    // The gains take injected members of their own, so the injector is passed on to them.
    in.Into(Kp);
    in.Into(Ki);
    in.Into(Kd);
}

void LarvopsMover::Awake() { Run(); }

void LarvopsMover::Run() { _rigidbody = Engine::Handle<Engine::RigidBody>(sceneObject().GetComponentInParent<Engine::RigidBody>(true)); }

bool LarvopsMover::MoveToDestination(Engine::Vector3 target) {
    _hasReachedDestination = false;
    _targetPos = target;
    _target = {};
    // Smoothing restarts from zero, so the push towards a new goal builds up instead of carrying
    // on the old heading.
    _lerpedTargetDirection = Engine::Vector3::zero();
    if (auto* steering = _contextSteering.Get()) steering->SetTarget(target);
    // True means the order was taken, not that the point can be reached.
    return true;
}

bool LarvopsMover::MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget) {
    _target = Engine::Handle<Engine::Transform>(target);
    _hasReachedDestination = false;
    _targetPos.reset();
    _lerpedTargetDirection = Engine::Vector3::zero();
    if (auto* steering = _contextSteering.Get()) steering->SetTarget(target, offsetFromTarget);
    return true;
}

void LarvopsMover::StopMoving() {
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetVelocity(Engine::Vector3::zero());
        body->SetAngularVelocity(Engine::Vector3::zero());
    }
    // Without this the next physics step would push the body towards the old goal again.
    ResetTargets();
}

void LarvopsMover::ResetTargets() {
    _target = {};
    _targetPos.reset();
    _lerpedTargetDirection = Engine::Vector3::zero();
    if (auto* steering = _contextSteering.Get()) steering->ResetTargets();
}

Engine::Vector3 LarvopsMover::CurrentPosition() {
    const Engine::RigidBody* body = _rigidbody.Get();
    // Falls back to the mover's own transform while no body has been found.
    return body != nullptr ? body->transform().position() : transform().position();
}

Engine::Vector3 LarvopsMover::CurrentTrajectory() {
    const Engine::RigidBody* body = _rigidbody.Get();
    return body != nullptr ? body->velocity() : Engine::Vector3::zero();
}

void LarvopsMover::FixedUpdate() {
    auto* steering = _contextSteering.Get();
    Engine::RigidBody* body = _rigidbody.Get();
    if (steering == nullptr || body == nullptr) return;
    const std::optional<Engine::Vector3> selected = steering->GetSelectedDirection();
    // With no direction chosen the whole step is skipped, so no force is added and the hover keeps
    // its last weights.
    if (!selected) return;
    Engine::Vector3 destination;
    if (_targetPos) {
        destination = *_targetPos;
    } else if (const Engine::Transform* target = _target.Get()) {
        destination = target->position();
    } else {
        return;
    }
    Engine::Vector3 v = *selected;
    // Caps the length but keeps the direction: with a maximum of 2, (3, 0, 4) becomes (1.2, 0,
    // 1.6).
    if (v.magnitude() > _maxMagnitude) v = v.normalized() * _maxMagnitude;
    const float dt = Common::VerrinTime::fixedDeltaTime().Value;
    // A paused step neither smooths nor pushes: the derivative would divide by zero.
    if (dt <= 0.0f) return;
    _lerpedTargetDirection += (v - _lerpedTargetDirection) * Engine::Mathf::Clamp01(dt * _lerpSpeed);
    const Engine::Vector3 position = body->transform().position();
    // The flag stays set if the body drifts away again; the next MoveToDestination clears it.
    if (Engine::Vector3::Distance(position, destination) < DISTANCE_TO_FINISH) _hasReachedDestination = true;
    const Engine::Vector3 error = _lerpedTargetDirection;
    integral += error * dt;
    // A rise in error from 0 to 0.1 over a 0.02 s step gives a derivative of 5, so quick changes
    // weigh heavily. The old error must be read here before it is overwritten.
    const Engine::Vector3 derivative = (error - previous_error) / dt;
    previous_error = error;
    // Retune the gains if _forceMode changes: Force and Impulse are divided by the body's mass,
    // the other two are not.
    body->AddForce(error * Kp.Value() + integral * Ki.Value() + derivative * Kd.Value(), _forceMode);
    if (LarvopsHover* hover = _larvopsHover.Get()) hover->SetMoveDirection(_lerpedTargetDirection);
}

} // namespace Verrin::WildWeave::Agents::Larvops
