/*
 * Turns a steering direction into wheel torque and an upper-body lean on each physics step, and
 * watches for a golem that no longer gets anywhere. The MoveToDestination overloads store one
 * destination and pass it to the steering; FixedUpdate then reads the steering's choice, smooths
 * it and derives arrival, the wheel's cap and both forces from it. StuckDetection runs beside it
 * as a routine on its own clock and shares only the destination and the wheel's position. Arrival
 * just sets a flag: the wheel is driven on until ResetTargets drops the destination.
 */
#include "game/agents/golem/GolemMover.h"

#include <cmath>

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Agents::Golem {

namespace {
// Flat directions no longer than this count as zero, which keeps the normalising division in
// FixedUpdate away from a zero length.
constexpr float MinFlatLength = 1e-5f;
// The vector part times the scalar part of a 45° turn about a unit axis: sin 22.5° × cos 22.5°.
const float TorqueScale = std::sin(22.5f * Engine::Mathf::Deg2Rad) * std::cos(22.5f * Engine::Mathf::Deg2Rad);
// clamp(dt × rate, 0, 1), also for an infinite rate (the flight sets one) on a paused step.
float StepFraction(float dt, float rate) { return dt > 0.0f ? Engine::Mathf::Clamp01(dt * rate) : 0.0f; }
} // namespace

// The function-local static registers the copy function at the first construction only; the comma
// expression merely gives it a value to hold.
GolemMover::GolemMover() {
    static const bool registered = (Engine::ComponentTypes::Register<GolemMover>(&GolemMover::CopyFields), true);
    (void)registered;
}

GolemMover::GolemMover(const GolemMover& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

// Copies settings and references. Destination, arrival and stuck state, _maxVelocity and the two
// public multipliers are left out, so a copy-constructed mover has their defaults.
void GolemMover::CopyFields(const GolemMover& from, GolemMover& to) {
    to._maxSpeed = from._maxSpeed;
    to._platformSpeedMultipliers = from._platformSpeedMultipliers;
    to._wheel = from._wheel;
    to._upperBody = from._upperBody;
    to._slowDownDistance = from._slowDownDistance;
    to._sidewaysForce = from._sidewaysForce;
    to._contextSteering = from._contextSteering;
    to._lerpSpeed = from._lerpSpeed;
    to._maxVelLerpSpeed = from._maxVelLerpSpeed;
    to._distanceToFinish = from._distanceToFinish;
    to._stuckCheckInterval = from._stuckCheckInterval;
    to._stuckDistanceThreshold = from._stuckDistanceThreshold;
    to._stuckCurrentSpeedThreshold = from._stuckCurrentSpeedThreshold;
}

void GolemMover::InjectMembers(Engine::DI::Injector& in) { in.Into(_maxSpeed); }

void GolemMover::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

// The lookup's result is not checked here; FixedUpdate tests _entity for null before asking it for
// a component.
void GolemMover::Run() {
    ::Verrin::Entities::Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void GolemMover::Start() {
    if (Engine::ArticulationBody* wheel = _wheel.Get()) wheel->SetMaxAngularVelocity(0.0f);
    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    // The first entry whose mask includes the platform wins, so order matters where masks overlap.
    // Without a match the multiplier stays 1.
    for (const PlatformSpecificSpeedMultiplier& entry : _platformSpeedMultipliers) {
        if (!entry.PlatformMask.Includes(platform)) continue;
        _platformSpeedMultiplier = entry.MaxSpeedMultiplier;
        break;
    }
}

// Zeroing the smoothed direction along with the cap makes the golem build up speed again, even
// when it was already rolling toward another destination.
void GolemMover::StartFromRest() {
    _hasReachedDestination = false;
    _lerpedTargetDirection = Engine::Vector3::zero();
    if (Engine::ArticulationBody* wheel = _wheel.Get()) wheel->SetMaxAngularVelocity(0.0f);
}

bool GolemMover::MoveToDestination(Engine::Vector3 target) {
    StartFromRest();
    _targetPos = target;
    _target = {};
    if (auto* steering = _contextSteering.Get()) steering->SetTarget(target);
    return true;
}

bool GolemMover::MoveToDestination(Engine::Transform* target, Engine::Vector3) {
    StartFromRest();
    // The point must go, because FixedUpdate prefers it to the transform.
    _targetPos.reset();
    _target = Engine::Handle<Engine::Transform>(target);
    if (auto* steering = _contextSteering.Get()) steering->SetTarget(target);
    return true;
}

void GolemMover::ResetTargets() {
    _targetPos.reset();
    _target = {};
    _lerpedTargetDirection = Engine::Vector3::zero();
    if (auto* steering = _contextSteering.Get()) steering->ResetTargets();
}

Engine::Vector3 GolemMover::CurrentPosition() {
    const Engine::ArticulationBody* wheel = _wheel.Get();
    return wheel != nullptr ? wheel->transform().position() : Engine::Vector3::zero();
}

Engine::Vector3 GolemMover::CurrentTrajectory() {
    const Engine::ArticulationBody* wheel = _wheel.Get();
    return wheel != nullptr ? wheel->velocity() : Engine::Vector3::zero();
}

// The flag can be nearly a whole check interval old, so speed and distance are measured afresh: a
// golem that has just broken free is not reported.
bool GolemMover::IsStuck() {
    return _isStuck && CurrentSpeed() < _stuckCurrentSpeedThreshold &&
           Engine::Vector3::Distance(CurrentPosition(), _lastPositionOfStuckCheck) < _stuckDistanceThreshold;
}

void GolemMover::FixedUpdate() {
    auto* steering = _contextSteering.Get();
    Engine::ArticulationBody* wheel = _wheel.Get();
    if (steering == nullptr || wheel == nullptr) return;
    const std::optional<Engine::Vector3> selected = steering->GetSelectedDirection();
    if (!selected) return;
    Engine::Vector3 destination;
    if (_targetPos)
        destination = *_targetPos;
    else if (const Engine::Transform* target = _target.Get())
        destination = target->position();
    else
        return;

    const float dt = Common::VerrinTime::fixedDeltaTime().Value;
    _lerpedTargetDirection = Engine::Vector3::Lerp(_lerpedTargetDirection, *selected, StepFraction(dt, _lerpSpeed));
    // This is the length of a direction, not metres to the destination. It grows from 0 after a
    // new destination, which also gives the soft start below.
    _distanceToTarget = _lerpedTargetDirection.magnitude();

    const float distance = Engine::Vector3::Distance(wheel->transform().position(), destination);
    if (distance < _distanceToFinish * DistanceToFinishMultiplier) _hasReachedDestination = true;

    Engine::Vector3 flat(_lerpedTargetDirection.x, 0.0f, _lerpedTargetDirection.z);
    const float flatLength = flat.magnitude();
    flat = flatLength > MinFlatLength ? flat / flatLength : Engine::Vector3::zero();
    const Engine::Vector3 torqueDirection = Engine::Vector3::Cross(Engine::Vector3::up(), flat) * TorqueScale;

    // The smaller value rules, so the slow range covers both setting off and arriving. With a step
    // of 0.02 s, _lerpSpeed 1.5 and a selected direction of length 1, the first smoothed length is
    // 0.03; far from the destination, factor is 0.03 / 0.5 = 0.06 and the cap 0.06 × 7 = 0.42.
    const float near = std::min(_distanceToTarget, distance);
    float factor = 1.0f;
    // The strict comparison also keeps a _slowDownDistance of 0 from ever becoming a divisor.
    if (near < _slowDownDistance) {
        factor = near / _slowDownDistance;
        wheel->SetMaxAngularVelocity(factor * _maxVelocity);
    } else {
        const float cap = wheel->maxAngularVelocity();
        wheel->SetMaxAngularVelocity(Engine::Mathf::Lerp(cap, _maxVelocity, StepFraction(dt, _maxVelLerpSpeed)));
    }
    // The axis is horizontal and square to the way: heading along +z gives a torque about +x,
    // which rolls the wheel forward.
    wheel->AddTorque(torqueDirection * (factor * _maxSpeed.Value() * _platformSpeedMultiplier));

    Engine::ArticulationBody* upper = _upperBody.Get();
    if (upper == nullptr || upper->isRoot()) return;
    if (!_entity.IsNull() && _entity.Has<::Verrin::Entities::Components::ZeroGravityComponent>()) return;
    // Not normalised, unlike the torque's direction, so the lean grows with the smoothed direction
    // as well as with factor.
    const Engine::Vector3 lean(_lerpedTargetDirection.x, 0.0f, _lerpedTargetDirection.z);
    upper->AddForce(lean * (_sidewaysForce * factor * SidewaysForceMultiplier));
}

void GolemMover::OnEnable() { StartRoutine(StuckDetection()); }

// A first check with a destination only records the position, since there is nothing to compare
// with yet; moving marks that a comparison is due. With the defaults, a wheel 0.3 from its place 3
// seconds earlier is flagged, as 0.3 < 0.5. Losing the destination clears moving, so a pause
// between journeys never counts as being stuck.
Engine::Routine GolemMover::StuckDetection() {
    bool moving = false;
    _lastPositionOfStuckCheck = Engine::Vector3::zero();
    for (;;) {
        _isStuck = false;
        if (_target.Get() == nullptr && !_targetPos) {
            moving = false;
        } else {
            const Engine::Vector3 position = CurrentPosition();
            if (moving && Engine::Vector3::Distance(position, _lastPositionOfStuckCheck) < _stuckDistanceThreshold) _isStuck = true;
            _lastPositionOfStuckCheck = position;
            moving = true;
        }
        co_yield Common::VerrinTime::WaitForSecondsRealtime(_stuckCheckInterval);
    }
}

} // namespace Verrin::WildWeave::Agents::Golem
