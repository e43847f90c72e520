#pragma once
// The thrown neutron orb (and the in-place burst, a template with no lifetime): the root component of
// its template. Spawned: the final effect is hidden; the editor values of the two forces and radii are
// kept at the first spawn and every spawn scales them by the user's scale (1 on the flat screen); the
// body takes the spawn velocity x the spawn velocity multiplier when the entity has one; and the
// object's colliders stay off for the first CollisionDelay real seconds.
//
// Each physics step, unless it burst or the game is paused, its pause-aware time alive grows. Past the
// effect start time (with an implosion radius above 0) every entity within that radius is pulled by a
// continuous force of the implosion force x the strength modifier (a negative force pulls in). Past
// its lifetime it bursts once: the explode sound, every entity within the end radius (above 0) pushed
// away with an impulse of the end force x the strength modifier and damaged by the end damage x the
// strength modifier (Kinetic), from the orb's entity; ExplosionCameraShakeEvent on its entity; the
// final effect shown and the looping sounds stopped. Pushes fall off with distance, from a point within
// 0.05 m of the orb; they and the damage reach the entities as EntityPushedEvent and EntityDamagedEvent
// only, and never the entity that spawned the orb (the caster). Main thread only.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveNeutronOrbEffect : public Engine::SceneComponent,
                                  public Engine::IInjectableComponent,
                                  public Verrin::Common::ISpawnable {
public:
    // Real seconds a spawned orb cannot collide.
    static constexpr float CollisionDelay = 0.25f;
    // How far from the orb a push's origin may be.
    static constexpr float ExplosionPointJitter = 0.05f;

    struct Forces {
        float ImplosionConstantForce = 0.0f;
        float ImplosionConstantRadius = 0.0f;
        float ExplosionEndForce = 0.0f;
        float ExplosionEndRadius = 0.0f;
    };

    WildWeaveNeutronOrbEffect();
    static void CopyFields(const WildWeaveNeutronOrbEffect& from, WildWeaveNeutronOrbEffect& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The rig (optional) and the strength modifier's modifiers.
    void InjectMembers(Engine::DI::Injector& in) override;
    void OnSpawned(bool firstSpawn) override;

    // Editor data ---------------------------------------------------------------------------------
    void SetBody(Engine::RigidBody* body) noexcept { _rigidbody = body; }
    void SetSpawnVelocityMultiplier(float multiplier) noexcept { _spawnVelocityMultiplier = multiplier; }
    void SetForces(const Forces& forces) noexcept { _forces = forces; }
    // Damage dealt to each entity within the end radius when the orb bursts.
    void SetExplosionEndDamage(float damage) noexcept { _ExplosionEndDamage = damage; }
    // Seconds of pause-aware time before the burst, and before the pull starts.
    void SetTimes(float lifeTime, float effectStartTime) noexcept {
        _LifeTime = lifeTime;
        _EffectStartTime = effectStartTime;
    }
    void SetFinalEffect(Engine::SceneObject* finalEffect) noexcept { _FinalEffect = finalEffect; }
    void SetExplodeAudios(Verrin::Audio::AudioAsset* audios) noexcept { _explodeAudios = audios; }
    void SetLoopingAudioSources(std::vector<Engine::AudioSource*> sources);
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    Verrin::ModifiableVars::Modifiable<float>& StrengthModifier() noexcept { return _strengthModifier; }
    // The forces and radii of this flight (the editor values x the user's scale).
    const Forces& CurrentForces() const noexcept { return _forces; }
    bool HasExploded() const noexcept { return _hasExploded; }
    float TimeAlive() const noexcept { return _timeAlive; }

protected:
    void FixedUpdate() override;

private:
    friend void RegisterNeutronOrbFieldTables(); // the stored fields' table
    void Explode();
    // Pushes every entity within radius of the orb away from it (toward it for a negative force), the
    // push falling off to 0 at the radius.
    void ExplosionForce(float radius, float force, Engine::ForceMode mode, float damage) const;
    void SetCollidersEnabled(bool enabled);
    float UserScale() const { return _userInfo != nullptr && _userInfo->IsVR() ? _userInfo->Scale() : 1.0f; }

    Engine::Handle<Engine::RigidBody> _rigidbody;
    Verrin::Entities::Entity _entity;
    float _spawnVelocityMultiplier = 1.5f;
    Forces _forces;
    float _ExplosionEndDamage = 0.0f;
    float _LifeTime = 0.0f;
    float _EffectStartTime = 0.0f;
    Engine::Handle<Engine::SceneObject> _FinalEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> _explodeAudios;
    std::vector<Engine::Handle<Engine::AudioSource>> _loopingAudioSources;
    Verrin::ModifiableVars::Modifiable<float> _strengthModifier{1.0f};
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    float _timeAlive = 0.0f;
    bool _hasExploded = false;
    bool _hasSetValues = false;
    Forces _editorForces;
    // Colliders switched off at this spawn, to switch on again.
    std::vector<Engine::Handle<Engine::Collider>> _disabledColliders;
};

} // namespace WildWeave
