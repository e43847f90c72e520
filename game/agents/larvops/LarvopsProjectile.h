#pragma once
// The root component of the Larvops's projectile template, beside its rigid body and collider. Pooled,
// so its set-up runs at every spawn (OnSpawned): particles play, the body flies from the entity's spawn
// position with its spawn velocity, the cast sound plays and the light fades in. The first contact hits
// (later ones are ignored until the next spawn): an entity whose object is not on _layersToIgnore takes
// _damage as Kinetic damage from the projectile's entity; the hit sound and effect (gone after 5 s of
// real time) appear at the contact; with _fadeLight the light fades out, the body stops and the
// particles stop emitting; the projectile's entity is destroyed _lifetimeAfterHit real seconds later.
// Missing editor parts leave out what needs them. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsProjectile : public Engine::SceneComponent, public Common::ISpawnable, public Common::IGetComponentAttributeContainer {
public:
    static constexpr float HitEffectLifetime = 5.0f;

    LarvopsProjectile();
    LarvopsProjectile(const LarvopsProjectile& other);
    static void CopyFields(const LarvopsProjectile& from, LarvopsProjectile& to);

    // Finds the entity and the body on this object.
    void Run() override;
    void OnSpawned(bool firstSpawn) override;

    bool HasDestroyed() const noexcept { return _hasDestroyed; }
    Engine::Light* CurrentLight() const { return _light.Get(); }

    // Editor data.
    float _damage = 30.0f;
    float _lifetimeAfterHit = 0.2f;
    Common::Prefab _hitPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _hitAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _castAudio;
    bool _fadeLight = false;
    float _lightFadeInDuration = 0.25f;
    float _lightFadeOutDuration = 0.25f;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystemToStop;
    Engine::LayerMask _layersToIgnore{Engine::LayerMask(0)};

protected:
    void Awake() override { Run(); }
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    ::Verrin::Entities::Entity _thisEntity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Engine::Light> _light;
    bool _hasDestroyed = false;
};

} // namespace Verrin::WildWeave::Agents::Larvops
