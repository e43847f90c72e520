/*
 * Cuts a limb loose from its creature and spawns the effects of the cut. A killed event, a wrench
 * test run in Update and direct callers all meet in Sever, which a flag lets through once. The
 * wrench test remembers a fast spin and a bend separately, each for a limited time, so the two
 * need not fall in the same frame. The entity is looked up on creation, and enabling and disabling
 * add and remove the event subscription. SeverEffect keeps a once-only flag of its own.
 */
#include "game/agents/sever/SeverableArticulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace Verrin::WildWeave::Agents::Sever {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;
using ::WildWeave::EntityKilledEvent;
using ::WildWeave::HealthComponent;

SeverableArticulation::SeverableArticulation() {
    // The local static registers the type with its copy function when the first instance is
    // constructed; the comma expression supplies the bool that initialises it.
    static const bool registered =
        (Engine::ComponentTypes::Register<SeverableArticulation>(&SeverableArticulation::CopyFields), true);
    (void)registered;
}

// Unsubscribes, so that the entity's event is not left with a pointer to a destroyed component.
// After an earlier disable this does nothing, because _subscribed is already Null.
SeverableArticulation::~SeverableArticulation() { OnDisable(); }

// Copies the authored fields only. The severed flag, the timers, the entity and the code callbacks
// belong to one instance and stay as they are in the target.
void SeverableArticulation::CopyFields(const SeverableArticulation& from, SeverableArticulation& to) {
    to._severAudio = from._severAudio;
    to._severOnHealth = from._severOnHealth;
    to._severOnExtremeAngle = from._severOnExtremeAngle;
    to._severOnAngleSettings = from._severOnAngleSettings;
    to._debugOn = from._debugOn;
    to._onSeverCalls = from._onSeverCalls;
}

void SeverableArticulation::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void SeverableArticulation::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void SeverableArticulation::Run() {
    _articulationBody = sceneObject().GetComponent<Engine::ArticulationBody>();
    Entity entity;
    Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void SeverableArticulation::OnEnable() {
    // The object may have had no entity yet when the component was created, so the lookup is tried
    // again here.
    if (_entity.IsNull()) Run();
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    // Remembering the entity subscribed to blocks a second subscription and lets OnDisable
    // unsubscribe from that same entity, even if Run has since changed _entity.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&SeverableArticulation::OnKilled>(_subscribed, this, 0);
}

void SeverableArticulation::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&SeverableArticulation::OnKilled>(_subscribed, this);
    _subscribed = Entity::Null;
}

void SeverableArticulation::OnKilled(EntityKilledEvent&) {
    if (_severOnHealth) Sever();
}

float SeverableArticulation::AngleBetween(Engine::Vector3 a, Engine::Vector3 b) {
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, for which acos would return NaN, so it is
    // clamped first.
    const float cosine = std::clamp(Engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

void SeverableArticulation::Update() {
    if (_hasBeenSevered || !_severOnExtremeAngle) return;
    const float now = Engine::Time::time();
    constexpr float never = -std::numeric_limits<float>::infinity();
    // Expiry comes before this frame's measurements, so a condition that still holds is set again
    // with the new time. A spin last seen at 10.0 s counts until 11.5 s, a bend last seen then
    // until 10.5 s.
    if (_hasReachedRequiredVelocity && now > _timeOfReachingVelocity + VelocityMemory) {
        _hasReachedRequiredVelocity = false;
        _timeOfReachingVelocity = never;
    }
    if (_hasReachedRequiredAngle && now > _timeOfReachingAngle + AngleMemory) {
        _hasReachedRequiredAngle = false;
        _timeOfReachingAngle = never;
    }
    const Engine::ArticulationBody* body = _articulationBody.Get();
    const float w = body != nullptr ? body->angularVelocity().magnitude() : 0.0f;
    if (w > _severOnAngleSettings._requiredVelocity) {
        _hasReachedRequiredVelocity = true;
        _timeOfReachingVelocity = now;
    }
    const Engine::Transform* reference = _severOnAngleSettings._referenceAngle.Get();
    // The offset is given in the limb's own space and turned into world space here; the default
    // (0, 0, 1) stands for the limb's local z axis.
    const Engine::Vector3 axis = transform().rotation() * _severOnAngleSettings._axisOffset;
    const float angle = reference != nullptr ? AngleBetween(reference->forward(), axis) : 0.0f;
    // Without a reference the angle is 0, which would pass the limit, so the reference has to be
    // tested here as well.
    if (reference != nullptr && angle <= _severOnAngleSettings._angleToSeverOn) {
        _hasReachedRequiredAngle = true;
        _timeOfReachingAngle = now;
    }
    if (_debugOn) {
        char line[128];
        std::snprintf(line, sizeof line, "Velocity: %.1f, Angle: %.1f - %.1f", static_cast<double>(w), static_cast<double>(angle),
                      static_cast<double>(now));
        Engine::Log::Info(line, &sceneObject());
    }
    if (_hasReachedRequiredVelocity && _hasReachedRequiredAngle) {
        if (!_entity.IsNull()) _entity.Event(EntityKilledEvent{}).From(Entity::Null).Invoke();
        // Needed for limbs with _severOnHealth off, whose killed handler does not cut; when the
        // handler has already cut, the flag makes this call return.
        Sever();
    }
}

void SeverableArticulation::Sever() {
    if (_hasBeenSevered) return;
    // Set before any callback runs, so that a callback or a killed event that leads back here
    // cannot start a second cut. Callbacks also run before Detach and still find the limb attached
    // to the creature.
    _hasBeenSevered = true;
    _onSever.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); });
    _onSeverCalls.Invoke();
    Detach();
    if (Verrin::Audio::AudioAsset* audio = _severAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_entity);
}

void SeverableArticulation::Detach() {
    if (!_entity.IsNull()) {
        HealthComponent health;
        // Health is written only where the entity already has it, so a limb without health does
        // not gain the component by being cut.
        if (_entity.TryGet(health)) _entity.Set(HealthComponent(0.0f));
        // The root is looked up before ChildEntityComponent is removed, while the limb's entity
        // still belongs to the creature.
        if (Engine::Transform* root = Entities::Components::GetTransform(_entity.GetRootParent()))
            transform().SetParent(root->parent(), true);
        _entity.Remove<Entities::Components::ChildEntityComponent>();
    }
    // Stands outside the entity check, so a limb without an entity is handed over too.
    if (TESSERA::DungeonObjectDespawner* despawner = _objectDespawner.Get()) despawner->MarkForDespawn(&sceneObject());
}

SeverEffect::SeverEffect() {
    static const bool registered = (Engine::ComponentTypes::Register<SeverEffect>(&SeverEffect::CopyFields), true);
    (void)registered;
}

void SeverEffect::CopyFields(const SeverEffect& from, SeverEffect& to) {
    to._parentTransform = from._parentTransform;
    to._parentEffect = from._parentEffect;
    to._parentOffset = from._parentOffset;
    to._parentRotationOffset = from._parentRotationOffset;
    to._effect = from._effect;
    to._offset = from._offset;
    to._rotationOffset = from._rotationOffset;
    to._drawGizmos = from._drawGizmos;
}

void SeverEffect::InjectMembers(Engine::DI::Injector& in) { in.Optional(_thisEntity); }

void SeverEffect::StartSeverEffect() {
    if (_hasSevered) return;
    // Marks the call rather than a spawn: later calls do nothing even when no template was set the
    // first time.
    _hasSevered = true;
    using Entities::Spawning::PrefabComponentExtensions;
    if (Engine::Transform* parent = _parentTransform.Get(); parent != nullptr && _parentEffect)
        PrefabComponentExtensions::AsNewEntity(_parentEffect)
            .WithParent(parent)
            .WithLocalPosition(_parentOffset)
            .WithLocalRotation(Engine::Quaternion::Euler(_parentRotationOffset))
            .SpawnedBy(_thisEntity);
    if (_effect)
        PrefabComponentExtensions::AsNewEntity(_effect)
            .WithParent(&transform())
            .WithLocalPosition(_offset)
            .WithLocalRotation(Engine::Quaternion::Euler(_rotationOffset))
            .SpawnedBy(_thisEntity);
}

} // namespace Verrin::WildWeave::Agents::Sever
