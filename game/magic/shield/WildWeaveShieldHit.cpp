/*
 * Turns collisions with the shield into sound, particles, damage and a push, and passes on the
 * death of the shield's entity. OnEnable finds the entity and particle system, builds the colour
 * gradient and starts both subscriptions; OnDisable ends them. OnOtherCollisionEnter drops
 * contacts that are too soon or too slow, then gives its feedback and only after that deals
 * damage. The gradient must exist before a health colour is read from it, so OnEnable has to come
 * before OnSpawned and before any strike. Copies of a template get their editor data through
 * CopyFields and their own collider through OnAfterClone.
 */
#include "game/magic/shield/WildWeaveShieldHit.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPoint.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/types/DamageType.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/ColliderEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Common::ColliderEvents::ColliderEvents;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// Both arguments are taken by value because the routine outlives the call that starts it. The
// effect may be destroyed during the wait, hence the handle and the check after it. Until the
// delay is over the particles keep the collision mask of their template.
Engine::Routine DelaySetLayerMask(Engine::Handle<Engine::ParticleSystem> effect, int32_t mask) {
    co_yield Engine::WaitForSeconds{WildWeaveShieldHit::HitEffectCollisionDelay};
    if (Engine::ParticleSystem* system = effect.Get()) system->collision().collidesWith = Engine::LayerMask(mask);
}

} // namespace


namespace {
void RegisterCopy() {
    // A function-local static is initialised once, so the first construction registers the copy
    // function and later ones skip it. The comma expression only supplies a value to initialise it
    // with.
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveShieldHit>(&WildWeaveShieldHit::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveShieldHit::WildWeaveShieldHit() { RegisterCopy(); }

// A new editor field has to be added here, or copies keep its default. Run-time state is left out
// on purpose: entity, subscriptions, last strike time, strength modifier and hand entity start
// fresh in the copy.
void WildWeaveShieldHit::CopyFields(const WildWeaveShieldHit& from, WildWeaveShieldHit& to) {
    to._collider = from._collider;
    to._damageAmount = from._damageAmount;
    to._forceAmount = from._forceAmount;
    to._hitCooldown = from._hitCooldown;
    to._maxForce = from._maxForce;
    to._damageRange = from._damageRange;
    to._hitAudioRange = from._hitAudioRange;
    to._startColor = from._startColor;
    to._settings = from._settings;
}

void WildWeaveShieldHit::OnAfterClone(const Engine::ComponentRemap& remap) {
    // CopyFields leaves the handle on the template's own collider object; this moves it to the
    // matching object in the copy. It has to happen before OnEnable, which listens to whatever
    // _collider names at that moment.
    if (Engine::SceneObject* collider = _collider.Get()) _collider = &remap.Map(&collider->transform())->sceneObject();
}

WildWeaveShieldHit::~WildWeaveShieldHit() {
    if (Engine::SceneObject* listened = _listenedCollider.Get()) ColliderEvents::RemoveCollisionListener(*listened, this);
}

void WildWeaveShieldHit::SetCollider(Engine::SceneObject* collider) { _collider = collider; }

void WildWeaveShieldHit::OnEnable() {
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    _shieldParticleSystem = GetComponentInChildren<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* system = _shieldParticleSystem.Get()) system->Emit(ShieldParticleBurst);
    SetStartParticleColor();
    if (!_entity.IsNull()) {
        // Entity and collider are remembered as they were when subscribed, so OnDisable leaves the
        // same ones even if _entity or _collider has changed since. A SetCollider call while
        // enabled therefore takes effect at the next enable.
        _subscribedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&WildWeaveShieldHit::Handler>(_subscribedEntity, this, 0);
    }
    if (Engine::SceneObject* collider = _collider.Get()) {
        _listenedCollider = collider;
        ColliderEvents::AddCollisionListener(*collider, this);
    }
}

void WildWeaveShieldHit::OnDisable() {
    if (!_subscribedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WildWeaveShieldHit::Handler>(_subscribedEntity, this);
        _subscribedEntity = Entity::Null;
    }
    if (Engine::SceneObject* listened = _listenedCollider.Get()) ColliderEvents::RemoveCollisionListener(*listened, this);
    _listenedCollider = nullptr;
}

void WildWeaveShieldHit::SetStartParticleColor() {
    // Position 0 on the gradient is full health and 1 is none. The second list holds the alpha,
    // which falls from 1 to 0.5 along the way.
    _shieldColor.SetKeys({{_startColor, 0.0f}, {Engine::Color::red(), 1.0f}}, {{1.0f, 0.0f}, {0.5f, 1.0f}});
    _particleColor = _shieldColor.Evaluate(0.0f);
}

Engine::Color WildWeaveShieldHit::HealthColor() const {
    HealthComponent health;
    const float current = _entity.TryGet(health) ? health.Current() : 1.0f;
    // Health is used as a fraction from 0 to 1. Example: 0.25 reads the gradient at 0.75, three
    // quarters of the way to red. An entity without health counts as 1 and gets the start colour.
    return _shieldColor.Evaluate(1.0f - current);
}

void WildWeaveShieldHit::SetShieldParticleColor(Engine::Color color) {
    if (Engine::ParticleSystem* system = _shieldParticleSystem.Get()) system->main().startColor = Engine::MinMaxGradient(color);
}

void WildWeaveShieldHit::OnSpawned(bool) {
    if (!_entity.Has<HealthComponent>()) return;
    _particleColor = HealthColor();
    if (Engine::ParticleSystem* system = _shieldParticleSystem.Get()) {
        // Removes the burst from OnEnable, which was emitted before the health colour was applied.
        // The new colour is set before Emit because particles take their start colour when they
        // are emitted.
        system->Clear(true);
        system->main().startColor = Engine::MinMaxGradient(_particleColor);
        system->Emit(ShieldParticleBurst);
    }
}

void WildWeaveShieldHit::Handler(EntityKilledEvent&) { ShieldBreakEvent.Invoke(); }

Entity WildWeaveShieldHit::DamageSource() const {
    Entity owner;
    return _entity.TryGetSpawnedBy(owner) && !owner.IsNull() ? owner : _entity;
}

void WildWeaveShieldHit::OnOtherCollisionEnter(Engine::SceneObject&, const Engine::Collision& collision) {
    const float now = Engine::Time::time();
    // Example with a cooldown of 1: after a strike at 10.0 s, a contact at 10.6 s is dropped and
    // one at 11.0 s counts. The initial time of minus infinity stays so after the addition, which
    // lets the first strike through.
    if (now < _timeLastHit + _hitCooldown) return;
    const float speed = collision.relativeVelocity().magnitude();
    if (speed < MinimumImpactSpeed) return;

    // Raised before the health is read, so a change a listener makes to it during the call already
    // shows in the colour.
    ShieldHitEvent.Invoke();
    _particleColor = HealthColor();
    SetShieldParticleColor(_particleColor);

    const bool hasContact = collision.contactCount() > 0;
    const Engine::Vector3 point = hasContact ? collision.GetContact(0).point : transform().position();
    // Without a contact point the normal is zero, so the push below comes out as a zero force
    // while the damage still applies.
    const Engine::Vector3 normal = hasContact ? collision.GetContact(0).normal : Engine::Vector3::zero();
    const WildWeaveShieldSettings* settings = _settings.Get();
    if (settings != nullptr) {
        if (Verrin::Audio::AudioAsset* audio = settings->HitAudio()) {
            // Example with the default range 0.5 to 1: a speed of 0.75 gives volume 0.5, and a
            // speed of 0.5 gives 0, raised to 0.25 so that every counted strike can be heard.
            const float volume = std::clamp(Verrin::Common::InverseLerp(_hitAudioRange, speed), 0.25f, 1.0f);
            AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(point).WithVolumeMultiplier(volume).SpawnedBy(_entity);
        }
        if (settings->HitEffect()) {
            const Entity effect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(settings->HitEffect())
                                      .WithPosition(point)
                                      .WithRotation(Engine::Quaternion::LookRotation(-normal))
                                      .SpawnedBy(_entity);
            effect.DelayedDestroy(HitEffectLifetime, true);
            Engine::Transform* effectTransform = nullptr;
            if (Verrin::Entities::Components::TryGetTransform(effect, effectTransform) && effectTransform != nullptr) {
                if (auto* system = effectTransform->sceneObject().GetComponentInChildren<Engine::ParticleSystem>(true)) {
                    system->main().startColor = Engine::MinMaxGradient(_particleColor);
                    StartRoutine(DelaySetLayerMask(system, settings->HitEffectCollisionMask()));
                }
            }
        }
    }

    float damage = _damageAmount;
    Engine::Vector3 handVelocity;
    // Example with the defaults and strength 1: a hand at 0.2 m/s gives 25 * 0.2 = 5, which lies
    // within 2.5 to 6 and stays. A resting hand gives 0, raised to 2.5. A hand without a velocity
    // leaves 25, cut to 6.
    if (_currentHandEntity.TryGetVelocity(handVelocity)) damage *= handVelocity.magnitude();

    Entity struck;
    if (collision.collider() != nullptr && Verrin::Entities::TryGetEntity(*collision.collider(), struck)) {
        const Entity source = DamageSource();
        EntityDamageExtensions::DirectDamage(source, struck,
                                             Verrin::Common::Clamp(_damageRange, damage * _strengthModifier.Value()),
                                             DamageType::Kinetic);
        Engine::Vector3 force = -normal * (speed * _forceAmount * _strengthModifier.Value());
        // With the defaults and strength 1 even the slowest counted strike reaches the cap: 0.5 *
        // 12 = 6, cut to 4. Speed shows in the push only with a lower force amount or strength, or
        // a higher cap. A zero force never gets normalised here.
        if (force.magnitude() > _maxForce) force = force.normalized() * _maxForce;
        EntityPushedEventExtensions::PushEvent(source, force, std::nullopt, Engine::ForceMode::Impulse).To(struck).Invoke();
    }
    // Set for every counted strike, including one on a collider that belongs to no entity.
    _timeLastHit = now;
}

} // namespace WildWeave
