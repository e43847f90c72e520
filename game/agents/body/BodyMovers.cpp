/*
 * Turns, shakes and weights physical bodies through independent components. The articulation mover
 * holds one goal at a time, either a fixed point or a followed transform, and on each physics step
 * either reports arrival or steers its look articulation. The noise components share a base that
 * samples Perlin noise per axis and passes it to the subclass, which adds it to a pose remembered
 * at Start. The others vary a body's mass, place its centre of mass and scale the pushes sent to
 * its entity. Configured fields are copied between instances, while run-time state is not.
 */
#include "game/agents/body/BodyMovers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents {

using Engine::Quaternion;
using Engine::Vector3;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
// Steps by at most maxDelta without overshooting: from 0 towards 10 with a step of 3 gives 3, and
// from 8 gives 10. A negative maxDelta means no limit and jumps straight to the target.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 change = target - current;
    const float distance = change.magnitude();
    if (maxDelta < 0.0f || distance <= maxDelta || distance == 0.0f) return target;
    return current + change / distance * maxDelta;
}
// Shortens without changing direction: (3, 4, 0) has length 5, so a limit of 2.5 gives (1.5, 2,
// 0).
Vector3 ClampLength(Vector3 v, float limit) { return v.magnitude() > limit ? v.normalized() * limit : v; }
} // namespace

// MoveArticulationBody ------------------------------------------------------------------------------

MoveArticulationBody::MoveArticulationBody() {
    // The function-local static makes the registration run once, when the first instance is
    // constructed. The other components here use the same pattern.
    static const bool registered = (Engine::ComponentTypes::Register<MoveArticulationBody>(&MoveArticulationBody::CopyFields), true);
    (void)registered;
}

// The current goal is not copied, so a copy starts idle.
void MoveArticulationBody::CopyFields(const MoveArticulationBody& from, MoveArticulationBody& to) {
    to._velocityLimit = from._velocityLimit;
    to._angularVelocityLimit = from._angularVelocityLimit;
    to._maxDistanceDelta = from._maxDistanceDelta;
    to._rotationOffset = from._rotationOffset;
    to._lookArticulation = from._lookArticulation;
}

void MoveArticulationBody::Awake() { _articulationBody = sceneObject().GetComponent<Engine::ArticulationBody>(); }

bool MoveArticulationBody::MoveToTransform(Engine::Transform* target) {
    _target = target;
    // FixedUpdate prefers the fixed point over the transform, so a leftover point would win over
    // the new target.
    _targetPos.reset();
    if (auto* audio = sceneObject().GetComponent<Engine::AudioSource>()) audio->Play();
    return true;
}

bool MoveArticulationBody::MoveToPos(Vector3 position) {
    _targetPos = position;
    _target = nullptr;
    if (auto* audio = sceneObject().GetComponent<Engine::AudioSource>()) audio->Play();
    return true;
}

void MoveArticulationBody::StopMoving() {
    ResetTargets();
    if (auto* audio = sceneObject().GetComponent<Engine::AudioSource>()) audio->Pause();
}

void MoveArticulationBody::ResetTargets() noexcept {
    _targetPos.reset();
    _target = nullptr;
}

Vector3 MoveArticulationBody::CurrentTrajectory() const {
    const Engine::ArticulationBody* body = _articulationBody.Get();
    return body != nullptr ? body->velocity() : Vector3::zero();
}

// Finds the world-space rotation that leads from the current to the wanted orientation and uses
// its angle in degrees, along its axis, as the velocity to approach. A larger error therefore asks
// for a faster turn. With 90 degrees to go, a velocity of zero, maxDistanceDelta 5 and a limit of
// 3, the step reaches 5 and the clamp cuts it to 3.
Vector3 MoveArticulationBody::TurnVelocity(Quaternion current, Vector3 velocity, Vector3 toGoal, Vector3 rotationOffset,
                                           float maxDistanceDelta, float angularVelocityLimit) {
    const Quaternion wanted = Quaternion::LookRotation(toGoal) * Quaternion::Euler(rotationOffset);
    const Quaternion delta = wanted * Quaternion::Inverse(current);
    float angle = 0.0f;
    Vector3 axis;
    delta.ToAngleAxis(angle, axis);
    // Takes the short way round: 270 degrees becomes -90.
    if (angle > 180.0f) angle -= 360.0f;
    // With almost no angle left the axis has no useful direction, so the velocity is passed
    // through unchanged.
    if (std::fabs(angle) <= 1e-5f) return velocity;
    return ClampLength(MoveTowards(velocity, axis * angle, maxDistanceDelta), angularVelocityLimit);
}

void MoveArticulationBody::FixedUpdate() {
    const Engine::Transform* target = _target.Get();
    if (!_targetPos && target == nullptr) return;
    const Vector3 goal = _targetPos ? *_targetPos : target->position();
    const Vector3 here = transform().position();
    _distanceToTarget = Vector3::Distance(here, goal);
    // Arrival is tested before steering, so no look direction is built from a goal already within
    // DISTANCE_TO_FINISH.
    if (_distanceToTarget < DISTANCE_TO_FINISH) {
        // Listeners run while the old goal is still set, and StopMoving clears the goal right
        // afterwards, so a follow-up goal has to be given after this step. Exceptions go to the
        // log handler.
        _destinationReached.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); });
        StopMoving();
        return;
    }
    Engine::Debug::DrawLine(here, goal, Engine::Color::cyan());
    Engine::ArticulationBody* look = _lookArticulation.Get();
    // Without a look articulation there is no steering, but arrival above is still reported.
    if (look == nullptr) return;
    look->SetAngularVelocity(TurnVelocity(look->transform().rotation(), look->angularVelocity(), goal - here, _rotationOffset,
                                          _maxDistanceDelta, _angularVelocityLimit));
}

// PerlinNoise ---------------------------------------------------------------------------------------

void PerlinNoise::CopyNoiseFields(const PerlinNoise& from, PerlinNoise& to) {
    to.GlobalMultiplier = from.GlobalMultiplier;
    to._xSettings = from._xSettings;
    to._ySettings = from._ySettings;
    to._zSettings = from._zSettings;
    to._cullIfOutOfView = from._cullIfOutOfView;
}

void PerlinNoise::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Initialize();
}

void PerlinNoise::Initialize() {
    // Runs from creation and again from each GetPerlin call; the flag keeps the random offset and
    // directions fixed, since drawing them anew would make the noise jump.
    if (_hasInitialized) return;
    _hasInitialized = true;
    _startOffset = Engine::Random::Range(0.0f, 10.0f);
    // Each axis walks through the noise plane in its own random direction at speed
    // PerlinTimeFactor. The range serves as a pair, not as bounds: min is the x speed and max the
    // y speed, so direction (0.6, 0.8) with factor 2 gives 1.2 and 1.6.
    for (PerlinNoiseSettings* s : {&_xSettings, &_ySettings, &_zSettings}) {
        Engine::Vector2 direction = Engine::Random::insideUnitCircle();
        const float length = direction.magnitude();
        // A zero-length draw can't be normalized; it leaves the axis sampling one spot, which
        // makes its noise constant.
        direction = length > 0.0f ? direction / length : Engine::Vector2(0.0f, 0.0f);
        s->PerlinTime = Common::Range(direction.x * s->PerlinTimeFactor, direction.y * s->PerlinTimeFactor);
    }
    // A renderer on this object is preferred because the visibility callbacks then keep _isVisible
    // current. A child's renderer has to be polled in ShouldUpdate instead.
    if (sceneObject().GetComponent<Engine::Renderer>() != nullptr) {
        _rendererMode = RendererMode::HasRenderer;
    } else if (Engine::Renderer* child = sceneObject().GetComponentInChildren<Engine::Renderer>(true)) {
        _rendererMode = RendererMode::HasChildRenderer;
        _childRenderer = child;
    }
}

void PerlinNoise::OnBecameVisible() {
    if (_rendererMode == RendererMode::HasRenderer) _isVisible = true;
}

void PerlinNoise::OnBecameInvisible() {
    if (_rendererMode == RendererMode::HasRenderer) _isVisible = false;
}

bool PerlinNoise::ShouldUpdate() {
    if (!_cullIfOutOfView) return true;
    if (_rendererMode == RendererMode::HasChildRenderer) {
        if (const Engine::Renderer* child = _childRenderer.Get()) {
            _isVisible = child->isVisible();
            return _isVisible;
        }
        // The child renderer is gone, so culling is given up for good and the noise runs on every
        // step from here on.
        _rendererMode = RendererMode::None;
        _isVisible = true;
        return true;
    }
    return !(_rendererMode == RendererMode::HasRenderer && !_isVisible);
}

// Maps noise from 0..1 to -1..1 before scaling, so the offset swings both ways. The clamp is there
// because Perlin samples can stray slightly outside 0..1. A sample of 0.75 with multipliers 3 and
// 2 gives 3 * 2 * 0.5 = 3.
float PerlinNoise::Axis(const PerlinNoiseSettings& s) const {
    const float n = Engine::Mathf::PerlinNoise(_startOffset + s.PerlinTime.min * _time, _startOffset + s.PerlinTime.max * _time);
    return GlobalMultiplier * s.FinalMultiplier * (std::clamp(n, 0.0f, 1.0f) * 2.0f - 1.0f);
}

Vector3 PerlinNoise::GetPerlin() {
    Initialize();
    const Vector3 noise(Axis(_xSettings), Axis(_ySettings), Axis(_zSettings));
    // Time advances after all three axes have sampled the same moment, and only when this is
    // called. A culled object therefore resumes its noise where it left off.
    _time += Engine::Time::fixedDeltaTime();
    return noise;
}

void PerlinNoise::FixedUpdate() {
    if (ShouldUpdate()) ApplyPerlin(GetPerlin());
}

PerlinNoisePosition::PerlinNoisePosition() {
    static const bool registered = (Engine::ComponentTypes::Register<PerlinNoisePosition>(&PerlinNoisePosition::CopyFields), true);
    (void)registered;
}

void PerlinNoisePosition::CopyFields(const PerlinNoisePosition& from, PerlinNoisePosition& to) {
    CopyNoiseFields(from, to);
    to._useLocalPosition = from._useLocalPosition;
}

// The noise is added to this remembered position, not to the current one, so offsets don't pile up
// into drift. The flag must match between here and ApplyPerlin, or the base would be in the wrong
// space.
void PerlinNoisePosition::Start() { _startPos = _useLocalPosition ? transform().localPosition() : transform().position(); }

void PerlinNoisePosition::ApplyPerlin(Vector3 noise) {
    if (_useLocalPosition) transform().SetLocalPosition(_startPos + noise);
    else transform().SetPosition(_startPos + noise);
}

PerlinNoiseRotation::PerlinNoiseRotation() {
    static const bool registered = (Engine::ComponentTypes::Register<PerlinNoiseRotation>(&PerlinNoiseRotation::CopyFields), true);
    (void)registered;
}

void PerlinNoiseRotation::CopyFields(const PerlinNoiseRotation& from, PerlinNoiseRotation& to) {
    CopyNoiseFields(from, to);
    to._useLocalRotation = from._useLocalRotation;
}

void PerlinNoiseRotation::Start() { _startRot = _useLocalRotation ? transform().localRotation() : transform().rotation(); }

void PerlinNoiseRotation::ApplyPerlin(Vector3 noise) {
    // Multiplying on the right applies the noise angles about the axes of the start rotation.
    const Quaternion rotation = _startRot * Quaternion::Euler(noise);
    if (_useLocalRotation) transform().SetLocalRotation(rotation);
    else transform().SetRotation(rotation);
}

// MassNoise ------------------------------------------------------------------------------------------

MassNoise::MassNoise() {
    static const bool registered = (Engine::ComponentTypes::Register<MassNoise>(&MassNoise::CopyFields), true);
    (void)registered;
}

void MassNoise::CopyFields(const MassNoise& from, MassNoise& to) {
    to._noiseRange = from._noiseRange;
    to._perlinScale = from._perlinScale;
}

void MassNoise::Start() {
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
    // Update scales this original mass; scaling the current mass would compound the factor every
    // frame.
    if (const Engine::RigidBody* body = _rigidbody.Get()) _startMass = body->mass();
}

void MassNoise::Update() {
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    const float t = Engine::Time::time();
    // The noise picks a factor within _noiseRange: with a range of 0.5 to 1.5, a sample of 0.25
    // and a start mass of 10, the mass becomes 7.5. No random offset is used, so bodies with equal
    // settings change in step.
    body->SetMass(Common::Lerp(_noiseRange, Engine::Mathf::PerlinNoise(_perlinScale.x * t, _perlinScale.y * t)) * _startMass);
}

// SetCenterOfMass ----------------------------------------------------------------------------------------

SetCenterOfMass::SetCenterOfMass() {
    static const bool registered = (Engine::ComponentTypes::Register<SetCenterOfMass>(&SetCenterOfMass::CopyFields), true);
    (void)registered;
}

void SetCenterOfMass::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Set();
}

void SetCenterOfMass::Set() {
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
    // Recorded before the early return, so that an absent body or marker isn't retried on every
    // LateUpdate.
    _prevScale = transform().localScale();
    Engine::RigidBody* body = _rigidbody.Get();
    const Engine::Transform* marker = _centerOfMass.Get();
    if (body == nullptr || marker == nullptr) return;
    // Undoes the rotation but not the scale. A child marker 1 up under a scale of 2 is 2 up in the
    // world and gives (0, 2, 0), which is why a scale change calls for a new computation.
    body->SetCenterOfMass(Quaternion::Inverse(transform().rotation()) * (marker->position() - transform().position()));
}

void SetCenterOfMass::LateUpdate() {
    // Only the scale is watched; the squared threshold ignores changes shorter than 1e-5.
    if ((transform().localScale() - _prevScale).sqrMagnitude() >= 1e-10f) Set();
}

// Pushable --------------------------------------------------------------------------------------------

Pushable::Pushable() {
    static const bool registered = (Engine::ComponentTypes::Register<Pushable>(&Pushable::CopyFields), true);
    (void)registered;
}

// Unsubscribes in case the object is destroyed while enabled; if OnDisable has already run, the
// null entity makes this do nothing.
Pushable::~Pushable() { OnDisable(); }

void Pushable::CopyFields(const Pushable& from, Pushable& to) {
    to._forceMultiplierWhenUsingMass = from._forceMultiplierWhenUsingMass;
    to._forceMultiplierWhenIgnoringMass = from._forceMultiplierWhenIgnoringMass;
}

// VelocityChange and Acceleration are the modes in which physics disregards mass; the remaining
// modes take the other multiplier.
float Pushable::GetMultiplier(Engine::ForceMode forceMode) const noexcept {
    return forceMode == Engine::ForceMode::VelocityChange || forceMode == Engine::ForceMode::Acceleration
               ? _forceMultiplierWhenIgnoringMass
               : _forceMultiplierWhenUsingMass;
}

void Pushable::OnEnable() {
    Entities::Entity entity;
    if (!_subscribed.IsNull() || !Entities::TryGetEntity(sceneObject(), entity)) return;
    // Remembered so that OnDisable unsubscribes from this same entity, and so that a repeated
    // enable doesn't subscribe twice.
    _subscribed = entity;
    EntityEventListenerDelegateExtensions::Implement<&Pushable::OnPushed>(_subscribed, this, -10);
}

void Pushable::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::Unimplement<&Pushable::OnPushed>(_subscribed, this);
    _subscribed = Entities::Entity::Null;
}

// Replaces the event in place, so whoever reads it next sees the scaled force with its mode and
// source position kept. A force of (0, 0, 10) with a multiplier of 0.5 becomes (0, 0, 5).
void Pushable::OnPushed(::WildWeave::EntityPushedEvent& entityEvent) {
    entityEvent = ::WildWeave::EntityPushedEvent{entityEvent.Force * GetMultiplier(entityEvent.ForceMode), entityEvent.ForceMode,
                                                 entityEvent.SourcePosition};
}

} // namespace Verrin::WildWeave::Agents
