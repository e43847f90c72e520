#pragma once
// The ice spike: the root component of a pooled spike template, beside its rigid body and collider. At
// every spawn (OnSpawned) it stands at its spawn position, starts its looping sound and grows its model
// from 0.001 to its own scale in FormingTime (0.7 s), motionless; then it flies off (Shoot: the spawn
// velocity as an instant velocity change). The first contact with an object on _collisionLayerMask
// deals Damage (30, kinetic) from the spike's entity to the object's entity, if it has one, and ends the
// spike (Kill); contacts with other layers and later contacts do nothing. Kill stops the looping sound,
// plays the hit sound, leaves the shatter effect for 5 s of real time and destroys the spike's entity,
// which sends it back to its pool. A reused spike starts at rest. Missing editor parts leave out what
// needs them (no model: it flies at once). Main thread only.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave::Code::Snippets {

class Projectile final : public Engine::SceneComponent,
                         public Verrin::Common::ISpawnable,
                         public Verrin::Common::IGetComponentAttributeContainer {
public:
    static constexpr float FormingTime = 0.7f;
    static constexpr float Damage = 30.0f;
    static constexpr float DeathParticlesLifetime = 5.0f;

    Projectile();
    static void CopyFields(const Projectile& from, Projectile& to);

    // Finds the body, the collider and the entity on this object.
    void Run() override;
    void OnSpawned(bool firstSpawn) override;
    void Shoot();
    void Kill();

    bool HasBeenKilled() const noexcept { return _hasBeenKilled; }
    Engine::Vector3 StartingLocalScale() const noexcept { return _startingLocalScale; }

    // Editor data.
    Engine::LayerMask _collisionLayerMask{Engine::LayerMask(0)};
    Verrin::Common::Prefab _deathParticles;
    Engine::Handle<Engine::SceneObject> _model;
    Engine::Handle<Verrin::Audio::AudioAsset> _hitAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _formingAudio;
    Engine::Handle<Engine::AudioSource> _loopingAudioSource;

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Engine::Collider> _collider;
    ::Verrin::Entities::Entity _thisEntity;
    bool _hasBeenKilled = false;
    Engine::Vector3 _startingLocalScale = Engine::Vector3::one();
};

} // namespace WildWeave::Code::Snippets
