/*
 * Carries pushes from the golem's parts to its root body. A part subscribes to its entity's push
 * event while enabled, scales each push and passes it to the manager by kind. The manager gathers
 * them in two slots, one for mass-ignoring and one for mass-respecting pushes, and a routine
 * empties both after each physics step.
 */
#include "game/agents/golem/adapters/GolemPushRouting.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
// As an acceleration, or as a force: the instant kinds spread over the pause-aware step (0 while paused).
Engine::Vector3 OverTheStep(Engine::Vector3 v) { return v / Common::VerrinTime::fixedDeltaTime(); }
} // namespace

// ---- Route manager

GolemPushEventRouteManager::GolemPushEventRouteManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<GolemPushEventRouteManager>(&GolemPushEventRouteManager::CopyFields), true);
    (void)registered;
}

GolemPushEventRouteManager::GolemPushEventRouteManager(const GolemPushEventRouteManager& other)
    : Engine::SceneComponent(other) {
    CopyFields(other, *this);
}

void GolemPushEventRouteManager::CopyFields(const GolemPushEventRouteManager& from, GolemPushEventRouteManager& to) {
    to._conductAudio = from._conductAudio;
    to._conductAudioThreshold = from._conductAudioThreshold;
    to._conductAudioCooldown = from._conductAudioCooldown;
}

// Optional, so the entity may stay null; Apply checks it before playing a sound.
void GolemPushEventRouteManager::InjectMembers(Engine::DI::Injector& in) { in.Optional(_thisEntity); }

void GolemPushEventRouteManager::Start() { Common::TryGetPhysicsBody(sceneObject(), _physicsBody); }

// With a step of 0.02 s, a velocity change of 0.1 becomes an acceleration of 5 and replaces a kept
// 4, while a second 5 is dropped. A zero push never sets the flag. An unsupported mode throws
// before anything is stored.
void GolemPushEventRouteManager::ForceWithIgnoreMass(Engine::Vector3 force, Engine::ForceMode forceMode) {
    Engine::Vector3 acceleration;
    switch (forceMode) {
    case Engine::ForceMode::Acceleration: acceleration = force; break;
    case Engine::ForceMode::VelocityChange: acceleration = OverTheStep(force); break;
    default: throw Engine::ArgumentOutOfRangeException("forceMode");
    }
    // Compared as accelerations: a velocity change against a kept acceleration is otherwise a mix of units.
    if (acceleration.sqrMagnitude() <= _ignoreMassForce.sqrMagnitude()) return;
    _hasSetIgnoreForce = true;
    // The whole vector is replaced, direction included; nothing is blended.
    _ignoreMassForce = acceleration;
}

// With a step of 0.02 s, an impulse of 2 becomes a force of 100, and a force of 10 the same way
// makes 110. Opposite pushes cancel out.
void GolemPushEventRouteManager::ForceWithMass(Engine::Vector3 force, Engine::ForceMode forceMode) {
    switch (forceMode) {
    case Engine::ForceMode::Force: break;
    case Engine::ForceMode::Impulse: force = OverTheStep(force); break;
    default: throw Engine::ArgumentOutOfRangeException("forceMode");
    }
    _hasSetMassForce = true;
    _massForce += force;
}

void GolemPushEventRouteManager::OnEnable() { StartRoutine(ApplyAfterEveryPhysicsStep()); }

// Ends the endless loop, so enabling again does not leave two of them applying pushes.
void GolemPushEventRouteManager::OnDisable() { StopAllRoutines(); }

Engine::Routine GolemPushEventRouteManager::ApplyAfterEveryPhysicsStep() {
    for (;;) {
        // Waiting comes first, so nothing is applied at the moment of enabling.
        co_yield Engine::WaitForFixedUpdate{};
        Apply();
    }
}

void GolemPushEventRouteManager::Apply() {
    if (!_physicsBody.IsNull()) {
        if (_hasSetIgnoreForce) _physicsBody.AddForce(_ignoreMassForce, Engine::ForceMode::Acceleration);
        if (_hasSetMassForce) _physicsBody.AddForce(_massForce, Engine::ForceMode::Force);
    }
    if (_hasSetMassForce && _conductAudio.Get() != nullptr) {
        const float now = Common::VerrinTime::time();
        ::WildWeave::HealthComponent health;
        // The time limit starts at 0 and moves only when a sound plays: one at 10 s with a
        // cooldown of 2 allows the next after 12 s. Quiet pushes and a dead golem leave it alone.
        if (now > _timeOfNextAllowedConductionAudio && _massForce.magnitude() > _conductAudioThreshold &&
            !_thisEntity.IsNull() && _thisEntity.TryGet(health) && !::WildWeave::HealthComponentExtensions::IsDead(health)) {
            ::WildWeave::AudioClipComponentExtensions::EmitSound(_thisEntity, *_conductAudio.Get()).Play();
            _timeOfNextAllowedConductionAudio = now + _conductAudioCooldown;
        }
    }
    // Cleared even without a physics body, otherwise the forces would pile up from step to step.
    _hasSetIgnoreForce = false;
    _hasSetMassForce = false;
    _ignoreMassForce = Engine::Vector3::zero();
    _massForce = Engine::Vector3::zero();
}

// ---- Part

GolemRoutePushEventToParent::GolemRoutePushEventToParent() {
    static const bool registered =
        (Engine::ComponentTypes::Register<GolemRoutePushEventToParent>(&GolemRoutePushEventToParent::CopyFields), true);
    (void)registered;
}

GolemRoutePushEventToParent::GolemRoutePushEventToParent(const GolemRoutePushEventToParent& other)
    : Engine::SceneComponent(other) {
    CopyFields(other, *this);
}

// The subscription was made with this object's address, so it must end before the object does.
// OnDisable does nothing if it has already run.
GolemRoutePushEventToParent::~GolemRoutePushEventToParent() { OnDisable(); }

// The subscription is not copied; a copy makes its own when enabled.
void GolemRoutePushEventToParent::CopyFields(const GolemRoutePushEventToParent& from, GolemRoutePushEventToParent& to) {
    to._parentArticulation = from._parentArticulation;
    to._routeManager = from._routeManager;
    to._forceMultiplierWhenUsingMass = from._forceMultiplierWhenUsingMass;
    to._forceMultiplierWhenIgnoringMass = from._forceMultiplierWhenIgnoringMass;
}

void GolemRoutePushEventToParent::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void GolemRoutePushEventToParent::Run() {
    ::Verrin::Entities::Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void GolemRoutePushEventToParent::OnEnable() {
    // A second try, for an entity that did not exist yet when the component was created.
    if (_entity.IsNull()) Run();
    if (!_listeningEntity.IsNull() || _entity.IsNull()) return;
    // Kept apart from _entity so that OnDisable unsubscribes from the entity actually subscribed
    // to, even if Run has found another since. While set, it also prevents a second subscription.
    _listeningEntity = _entity;
    EntityEventListenerDelegateExtensions::Implement<&GolemRoutePushEventToParent::OnPushed>(_listeningEntity, this, PushOrder);
}

void GolemRoutePushEventToParent::OnDisable() {
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::Unimplement<&GolemRoutePushEventToParent::OnPushed>(_listeningEntity, this);
    _listeningEntity = ::Verrin::Entities::Entity::Null;
}

// Scaling happens before the manager compares or sums, so a part's multiplier also decides whether
// its push is the strongest. A velocity change of 3 with multiplier 0.5 arrives as 1.5.
void GolemRoutePushEventToParent::OnPushed(::WildWeave::EntityPushedEvent& pushed) {
    GolemPushEventRouteManager* manager = _routeManager.Get();
    if (manager == nullptr) return;
    if (IsIgnoringMass(pushed.ForceMode))
        manager->ForceWithIgnoreMass(pushed.Force * _forceMultiplierWhenIgnoringMass, pushed.ForceMode);
    else
        manager->ForceWithMass(pushed.Force * _forceMultiplierWhenUsingMass, pushed.ForceMode);
}

} // namespace Verrin::WildWeave::Agents::Golem
