/*
 * Turns a death or a manual request into a single blast. Both routes meet in SetupExplode, which
 * guards against repeats through _hasExploded and then runs Explode at once or after the delay.
 * Explode first copies what it needs from the component, then spawns sound and effect, applies
 * damage and force, and finally raises the events on the entity. The entity is found at creation,
 * so that has to happen before enabling can subscribe to its death.
 */
#include "game/explosive/ExplosiveElement.h"

#include <optional>

#include "engine/base/Delegate.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Explosive {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterExplosiveElementCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ExplosiveElement>(&ExplosiveElement::CopyFields), true);
    (void)registered;
}
} // namespace

ExplosiveElement::ExplosiveElement() { RegisterExplosiveElementCopy(); }

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ExplosiveElement::~ExplosiveElement() { OnDisable(); }

// Lists the editor fields by hand, so a new one has to be added here and in the field table. The
// explosion flag and both entities are left out on purpose: copying _subscribedEntity would make
// the copy believe it already has a listener.
void ExplosiveElement::CopyFields(const ExplosiveElement& from, ExplosiveElement& to) {
    to._explodeModes = from._explodeModes;
    to._explosiveEffectPrefab = from._explosiveEffectPrefab;
    to._explosionAudio = from._explosionAudio;
    to._explosionRadius = from._explosionRadius;
    to._explosionForceRadius = from._explosionForceRadius;
    to._explosionForce = from._explosionForce;
    to._randomizedExplosionPosRadius = from._randomizedExplosionPosRadius;
    to._destroySelfOnExplode = from._destroySelfOnExplode;
    to._explosionDamageAmount = from._explosionDamageAmount;
    to._useRelativeVelocity = from._useRelativeVelocity;
    to._delay = from._delay;
    to._userDamageMultiplier = from._userDamageMultiplier;
    to._otherEntityDamageMultiplier = from._otherEntityDamageMultiplier;
    to._enemyForceMultiplier = from._enemyForceMultiplier;
}

void ExplosiveElement::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void ExplosiveElement::Run() {
    Entity entity;
    Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void ExplosiveElement::OnEnable() {
    // The mode is read only at this moment. Setting OnDeath on an element that is already enabled
    // attaches no listener until the next enable, and clearing it does not detach an existing one.
    if (!HasMode(_explodeModes, ExplodeModes::OnDeath)) return;
    if (_entity.IsNull() || !_subscribedEntity.IsNull()) return;
    _subscribedEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ExplosiveElement::OnEntityEvent>(_subscribedEntity, this, 0);
}

void ExplosiveElement::OnDisable() {
    // Only the listener is dropped here. A blast already scheduled by SetupExplode is not
    // withdrawn, and _hasExploded stays set, so enabling again does not rearm the element.
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ExplosiveElement::OnEntityEvent>(_subscribedEntity, this);
    _subscribedEntity = Entity::Null;
}

void ExplosiveElement::OnEntityEvent(::WildWeave::EntityKilledEvent&, Entity, Entity source) { SetupExplode(source); }

void ExplosiveElement::TriggerExplode(Entity sourceEntity) {
    // The modes are bit flags: OnDeath | Manual is 1 | 2 = 3, and 3 & 2 = 2 lets the request
    // through, while OnDeath alone gives 1 & 2 = 0 and the request is dropped without using up the
    // one explosion.
    if (HasMode(_explodeModes, ExplodeModes::Manual)) SetupExplode(sourceEntity);
}

void ExplosiveElement::SetupExplode(Entity sourceEntity) {
    if (_hasExploded) return;
    // Set before the blast: what the blast raises may ask again.
    _hasExploded = true;
    // With exactly zero delay the blast runs inside the caller's own call, so its events are
    // raised before SetupExplode returns. Any other value goes through the routine host.
    if (_delay == 0.0f) {
        Explode(sourceEntity);
        return;
    }
    // The lambda may outlive the element, so it holds a handle and resolves it when it runs
    // instead of using a raw this. The source entity is captured by value.
    const Engine::Handle<ExplosiveElement> self(this);
    Common::CoroutineStarter::Invoke(Engine::Action::FromLambda(this,
                                                                [self, sourceEntity] {
                                                                    if (ExplosiveElement* element = self.Get())
                                                                        element->Explode(sourceEntity);
                                                                }),
                                     _delay, false);
}

void ExplosiveElement::Explode(Entity sourceEntity) {
    // Every step may raise events that destroy this element: what the later steps need is read now.
    const Entity entity = _entity;
    // The position is taken when the blast happens, not when it was requested, so an element that
    // moves during the delay explodes where it is by then.
    const Engine::Vector3 position = transform().position();
    const Common::Prefab effect = _explosiveEffectPrefab;
    const bool destroySelf = _destroySelfOnExplode;
    const float damageRadius = _explosionRadius;
    const float forceRadius = _explosionForceRadius;
    const float damage = _explosionDamageAmount;
    const float force = _explosionForce;
    const float scatter = _randomizedExplosionPosRadius;
    const float userMultiplier = _userDamageMultiplier;
    const float otherMultiplier = _otherEntityDamageMultiplier;
    const float enemyForceMultiplier = _enemyForceMultiplier;
    // Stays empty unless the option is on and a physics body is found, which passes "no relative
    // force" to the damage call rather than a zero vector.
    std::optional<Engine::Vector3> relativeForce;
    Common::PhysicsBody body;
    if (_useRelativeVelocity && Common::TryGetPhysicsBody(static_cast<const Engine::Component&>(*this), body))
        relativeForce = body.velocity();

    if (Audio::AudioAsset* audio = _explosionAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(entity);
    if (effect)
        Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect).WithPosition(position).SpawnedBy(entity);
    ::WildWeave::EntityDamageExplosionExtensions::ExplosionDamageAndForce(
        entity, position, damageRadius, forceRadius, damage, force, ::WildWeave::DamageType::Kinetic, std::nullopt,
        relativeForce, scatter, userMultiplier, otherMultiplier, enemyForceMultiplier);
    // Sound, effect and damage need no entity of their own and have already been issued; only the
    // events below need one to be raised on.
    if (entity.IsNull()) return;
    // Carries the force radius, not the damage radius, so listeners see the reach of the push.
    entity.Event(::WildWeave::ExplosionEvent{position, forceRadius, force}).Invoke();
    entity.Event(::WildWeave::ExplosionCameraShakeEvent{position, 1.0f}).Invoke();
    // Comes last so that listeners on the entity receive both explosion events before its
    // destruction is raised. The source passed on is whoever set off the blast, whereas the damage
    // above is attributed to the exploding entity itself.
    if (destroySelf) entity.DestroyedEvent().From(sourceEntity).Invoke();
}

} // namespace Verrin::WildWeave::Explosive
