/*
 * Runs a spike through a reusable cycle of forming, flight and end. Spawning clears the last use,
 * binds the new entity and starts the growth tween, whose completion launches the spike; a
 * matching contact then deals damage and kills it. The killed flag links these steps: it stops a
 * late tween from launching and a second contact from hurting. Awake has to come before the first
 * spawn, because it records the scale that the growth ends at.
 */
#include "game/dungeon/traps/Projectile.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace WildWeave::Code::Snippets {

using Verrin::Entities::Entity;

Projectile::Projectile() {
    static const bool registered = (Engine::ComponentTypes::Register<Projectile>(&Projectile::CopyFields), true);
    (void)registered;
}

void Projectile::CopyFields(const Projectile& from, Projectile& to) {
    to._collisionLayerMask = from._collisionLayerMask;
    to._deathParticles = from._deathParticles;
    to._model = from._model;
    to._hitAudio = from._hitAudio;
    to._formingAudio = from._formingAudio;
    to._loopingAudioSource = from._loopingAudioSource;
}

void Projectile::Run() {
    _rigidbody = Engine::Handle<Engine::RigidBody>(sceneObject().GetComponent<Engine::RigidBody>());
    _collider = Engine::Handle<Engine::Collider>(sceneObject().GetComponent<Engine::Collider>());
    Entity entity;
    if (Verrin::Entities::TryGetEntity(sceneObject(), entity)) _thisEntity = entity;
}

void Projectile::Awake() {
    // Recorded here because OnSpawned shrinks the model: a copy killed while it was still growing
    // would otherwise take a reduced scale for its own.
    if (const Engine::SceneObject* model = _model.Get()) _startingLocalScale = model->transform().localScale();
    Run();
}

void Projectile::OnSpawned(bool) {
    _hasBeenKilled = false;
    // A pooled copy is bound to a new entity at every spawn.
    _thisEntity = Entity::Null;
    // With the entity cleared first, a failed lookup leaves it null instead of pointing at the
    // previous spawn's entity.
    Run();
    if (!_thisEntity.IsNull()) {
        Verrin::Entities::Spawning::SpawnPositionComponent spawnPosition;
        if (_thisEntity.TryGet(spawnPosition)) {
            if (spawnPosition.IsLocal) transform().SetLocalPosition(spawnPosition.Position);
            else transform().SetPosition(spawnPosition.Position);
        }
    }
    // What a reused copy kept of its last flight.
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetVelocity(Engine::Vector3::zero());
        body->SetAngularVelocity(Engine::Vector3::zero());
    }
    if (Engine::AudioSource* looping = _loopingAudioSource.Get()) looping->Play();
    if (Engine::SceneObject* model = _model.Get()) {
        Engine::Transform& modelTransform = model->transform();
        // A growth tween left from an earlier spawn would compete for the scale and could launch
        // this spike too soon.
        Engine::TweenManager::Kill(&modelTransform);
        modelTransform.SetLocalScale(Engine::Vector3(0.001f, 0.001f, 0.001f));
        const Engine::Handle<Projectile> self(this);
        // The handle and the flag are checked on completion, since the spike may be gone or killed
        // by then.
        Engine::Tweens::Scale(modelTransform, _startingLocalScale, FormingTime).OnComplete(Engine::Action::FromLambda(this, [self] {
            if (Projectile* spike = self.Get(); spike != nullptr && !spike->_hasBeenKilled) spike->Shoot();
        }));
    } else {
        Shoot();
    }
    if (Verrin::Audio::AudioAsset* forming = _formingAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*forming).WithPosition(transform().position()).SpawnedBy(_thisEntity);
}

void Projectile::Shoot() {
    Engine::RigidBody* body = _rigidbody.Get();
    Verrin::Entities::Spawning::SpawnVelocityComponent velocity;
    // VelocityChange ignores mass, and OnSpawned has zeroed the body, so a spawn velocity of 8 m/s
    // yields 8 m/s whatever the body weighs.
    if (body != nullptr && !_thisEntity.IsNull() && _thisEntity.TryGet(velocity))
        body->AddForce(velocity.Velocity, Engine::ForceMode::VelocityChange);
}

void Projectile::OnCollisionEnter(const Engine::Collision& collision) {
    if (_hasBeenKilled) return;
    const Engine::Collider* other = collision.collider();
    if (other == nullptr || !_collisionLayerMask.Contains(other->sceneObject().layer())) return;
    // Set first: what the damage or the kill raises may hand this copy out again.
    _hasBeenKilled = true;
    Entity struck;
    // An object without an entity takes no damage but still ends the spike.
    if (Verrin::Entities::TryGetEntity(collision, struck) && !struck.IsNull())
        ::WildWeave::EntityDamageExtensions::DirectDamage(_thisEntity, struck, Damage, ::WildWeave::DamageType::Kinetic);
    Kill();
}

void Projectile::Kill() {
    // Repeated from the contact path because Kill is public and may be called directly.
    _hasBeenKilled = true;
    if (Engine::SceneObject* model = _model.Get()) Engine::TweenManager::Kill(&model->transform());
    if (Engine::AudioSource* looping = _loopingAudioSource.Get()) looping->Stop();
    const Engine::Vector3 at = transform().position();
    if (Verrin::Audio::AudioAsset* hit = _hitAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*hit).WithPosition(at).SpawnedBy(_thisEntity);
    if (_deathParticles) {
        const Entity effect =
            Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_deathParticles).WithPosition(at).SpawnedBy(_thisEntity);
        effect.DelayedDestroy(DeathParticlesLifetime, true);
    }
    // Comes last because the sound and the effect above still name this entity as their spawner.
    if (!_thisEntity.IsNull()) _thisEntity.Destroy();
}

} // namespace WildWeave::Code::Snippets
