/*
 * Carries one shot from spawn to hit. OnSpawned readies a new or reused copy and launches it with
 * the position and velocity stored on its entity, and OnCollisionEnter spends it on a contact and
 * schedules the entity's destruction. _hasDestroyed ties the two together: the hit sets it and the
 * next spawn clears it. The hit works on the entity, body and light that the set-up stored.
 */
#include "game/agents/larvops/LarvopsProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace Verrin::WildWeave::Agents::Larvops {

using Verrin::Entities::Entity;

// The static's initialiser runs once, at the first construction, so later instances do not
// register the type again.
LarvopsProjectile::LarvopsProjectile() {
    static const bool registered = (Engine::ComponentTypes::Register<LarvopsProjectile>(&LarvopsProjectile::CopyFields), true);
    (void)registered;
}

LarvopsProjectile::LarvopsProjectile(const LarvopsProjectile& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

// Copies editor data only. The entity, body, light and hit flag belong to one instance and are
// found or reset at its own spawn. A new editor field has to be added here, or copies get its
// default.
void LarvopsProjectile::CopyFields(const LarvopsProjectile& from, LarvopsProjectile& to) {
    to._damage = from._damage;
    to._lifetimeAfterHit = from._lifetimeAfterHit;
    to._hitPrefab = from._hitPrefab;
    to._hitAudio = from._hitAudio;
    to._castAudio = from._castAudio;
    to._fadeLight = from._fadeLight;
    to._lightFadeInDuration = from._lightFadeInDuration;
    to._lightFadeOutDuration = from._lightFadeOutDuration;
    to._particleSystemToStop = from._particleSystemToStop;
    to._layersToIgnore = from._layersToIgnore;
}

// When no entity is found, _thisEntity keeps its old value, which is why OnSpawned clears it
// before calling this.
void LarvopsProjectile::Run() {
    _rigidbody = Engine::Handle<Engine::RigidBody>(sceneObject().GetComponent<Engine::RigidBody>());
    Entity entity;
    if (Verrin::Entities::TryGetEntity(sceneObject(), entity)) _thisEntity = entity;
}

void LarvopsProjectile::OnSpawned(bool) {
    // A pooled copy is bound to a new entity at every spawn.
    _thisEntity = Entity::Null;
    Run();
    for (const auto& particles : _particleSystemToStop)
        if (Engine::ParticleSystem* system = particles.Get()) system->Play(true);
    Engine::RigidBody* body = _rigidbody.Get();
    // A hit with _fadeLight set leaves the body kinematic, so a reused copy has to be made dynamic
    // again before it is given its spawn velocity.
    if (body != nullptr) body->SetIsKinematic(false);
    _hasDestroyed = false;
    if (!_thisEntity.IsNull()) {
        Verrin::Entities::Spawning::SpawnPositionComponent spawnPosition;
        if (_thisEntity.TryGet(spawnPosition)) transform().SetPosition(spawnPosition.Position);
        Verrin::Entities::Spawning::SpawnVelocityComponent spawnVelocity;
        if (body != nullptr && _thisEntity.TryGet(spawnVelocity)) body->SetVelocity(spawnVelocity.Velocity);
    }
    // Comes after the position is set, because the sound is placed where the projectile now
    // stands.
    if (Verrin::Audio::AudioAsset* cast = _castAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*cast).WithPosition(transform().position()).SpawnedBy(_thisEntity);
    if (_fadeLight) {
        _light = Engine::Handle<Engine::Light>(sceneObject().GetComponentInChildren<Engine::Light>(true));
        if (Engine::Light* light = _light.Get()) {
            const float intensity = light->intensity();
            light->SetIntensity(0.0f);
            Engine::Tweens::LightIntensity(*light, intensity, _lightFadeInDuration);
        }
    }
}

void LarvopsProjectile::OnCollisionEnter(const Engine::Collision& collision) {
    if (_hasDestroyed) return;
    // Set before any damage is dealt, so a further contact reported while this one is handled
    // cannot hit twice.
    _hasDestroyed = true;
    Entity struck;
    const Engine::Collider* collider = collision.collider();
    // An ignored layer or a struck object without an entity only leaves out the damage; the sound,
    // the effect and the destruction below still follow.
    if (collider != nullptr && Verrin::Entities::TryGetEntity(collision, struck) && !_layersToIgnore.Contains(collider->sceneObject().layer()))
        ::WildWeave::EntityDamageExtensions::DirectDamage(_thisEntity, struck, _damage, ::WildWeave::DamageType::Kinetic);
    // A collision may carry no contact points; the projectile's own position then stands in.
    const Engine::Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    if (Verrin::Audio::AudioAsset* hit = _hitAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*hit).WithPosition(point).SpawnedBy(_thisEntity);
    if (_hitPrefab) {
        const Entity effect =
            Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_hitPrefab).WithPosition(point).SpawnedBy(_thisEntity);
        effect.DelayedDestroy(HitEffectLifetime, true);
    }
    if (_fadeLight) {
        if (Engine::Light* light = _light.Get()) {
            // A hit during the fade-in would otherwise leave two tweens writing the same
            // intensity.
            Engine::TweenManager::Kill(light);
            Engine::Tweens::LightIntensity(*light, 0.0f, _lightFadeOutDuration);
        }
        if (Engine::RigidBody* body = _rigidbody.Get()) body->SetIsKinematic(true);
        for (const auto& particles : _particleSystemToStop)
            if (Engine::ParticleSystem* system = particles.Get()) system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    }
    if (!_thisEntity.IsNull()) _thisEntity.DelayedDestroy(_lifetimeAfterHit, true);
}

} // namespace Verrin::WildWeave::Agents::Larvops
