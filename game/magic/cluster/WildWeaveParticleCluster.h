#pragma once
// The root component of a cast cluster's template: while its particles fly it keeps the follower
// object at their mean position, lights and sounds by how many are left, and ends the cluster's entity
// after the settings' lifetime. Pooled by the spawner, so the whole set-up runs again at every spawn
// (OnSpawned); nothing runs per frame before the first.
//
// Spawn: time alive and the light ceiling start at 0, the light is switched on at the intensity it had
// when the component was created, the gravity effector is switched on, the collision impact and this
// component take the held magic's active settings, the flight sound plays the settings' looping clip,
// the looping system's noise strength becomes the settings' cast noise strength and its noise frequency
// the one it had when the component woke (a launch in headset play scales both), the settings' optional
// cast effect is spawned at the follower (parented to it, spawned by the cluster's entity), the light
// and the secondary and trail systems take the settings' default colour, and the entity is destroyed
// after the settings' cluster lifetime in real time.
//
// Each frame after a spawn (Update, so it reads the particles of the previous frame's step): time alive
// grows by the frame's delta and the gravity effector is switched off once it passes the settings' time
// before the effector stops; the follower moves to the mean of the looping system's particles (stays
// where it was without any); volume = particles / reference count; pitch = metres the follower moved
// this frame × pitch multiplier (the first frame measures from the follower's place at the spawn);
// light = light curve at time alive × central intensity × particles / reference count, and a light
// that comes to at most 0 is switched off.
//
// Without the held magic or its settings nothing is set up and an error is logged; a missing light,
// sound, effector, system or follower leaves out what needs it. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/particle-effectors/GravityParticleEffector.h"

namespace WildWeave {

class WildWeaveParticleCluster : public Engine::SceneComponent,
                                 public Engine::IInjectableComponent,
                                 public Verrin::Common::ISpawnable {
public:
    static constexpr int32_t DefaultOnSpawnedParticleCount = 50;

    WildWeaveParticleCluster();

    // The copy a template instantiation makes: the editor data only, nothing of a flight.
    static void CopyFields(const WildWeaveParticleCluster& from, WildWeaveParticleCluster& to);
    // Parts within the copied tree become the copy's.
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The held magic is required.
    void InjectMembers(Engine::DI::Injector& in) override;
    void OnSpawned(bool firstSpawn) override;

    // Editor data ---------------------------------------------------------------------------------
    void SetWildWeaveBehavior(WildWeaveBehavior* behavior) noexcept { _wildWeave = behavior; }
    // The looping system's noise frequency now becomes the one each spawn starts from.
    void SetParticleSystems(Engine::ParticleSystem* looping, Engine::ParticleSystem* blossar,
                            Engine::ParticleSystem* trail) noexcept {
        _particleSystemLooping = looping;
        if (looping != nullptr) _initialNoiseFrequency = looping->noise().frequency;
        _blossarParticles = blossar;
        _trailParticles = trail;
    }
    void SetFirstParticleFollower(Engine::SceneObject* follower) noexcept { _firstParticleFollower = follower; }
    void SetGravityEffector(Verrin::ParticleEffectors::Effectors::GravityParticleEffector* effector) noexcept {
        _castedGravityParticleEffector = effector;
    }
    void SetAudio(Engine::AudioSource* audio) noexcept { _audio = audio; }
    // The light's intensity now becomes the one each spawn starts from.
    void SetLight(Engine::Light* light);
    void SetLightLifeTimeCurve(Engine::AnimationCurve curve) { _lightLifeTimeCurve = std::move(curve); }
    void SetCollisionImpact(WildWeaveParticleCollisionImpact* impact) noexcept { _collisionImpact = impact; }
    void SetPitchMultiplier(float multiplier) noexcept { _pitchMultipler = multiplier; }
    // The particles at which volume and light are full, and the size of the copy buffer.
    // ArgumentOutOfRangeException below 1.
    void SetOnSpawnedParticleCount(int32_t count);

    // Getters -------------------------------------------------------------------------------------
    Engine::SceneObject* FirstParticleFollower() const noexcept { return _firstParticleFollower.Get(); }
    Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    Engine::ParticleSystem* GetLoopingParticles() const noexcept { return _particleSystemLooping.Get(); }
    float GetTimeAlive() const noexcept { return _timeAlive; }
    // The settings of the cast; null before the first spawn.
    WildWeaveSettings* GetForcePushSettings() const noexcept { return _SettingsSO.Get(); }
    bool HasSpawned() const noexcept { return _hasSpawned; }

    // Switches the looping system's velocity-over-lifetime swirl on or off.
    void SetOrbitalEffectActive(bool active);
    // Gives the live particles of a system (at most the reference count of them) that start colour;
    // every particle of the system is written back, the others unchanged.
    void setParticlesColor(Engine::ParticleSystem* particleSystem, Engine::Color targetColor);

protected:
    void Awake() override;
    void Update() override;

private:
    friend void RegisterClusterFieldTables(); // the stored fields' table
    void FollowParticles(int32_t particleCount);

    Engine::Handle<WildWeaveBehavior> _wildWeave;
    Engine::Handle<WildWeaveSettings> _SettingsSO;
    Engine::Handle<Engine::ParticleSystem> _particleSystemLooping;
    Engine::Handle<Engine::SceneObject> _firstParticleFollower;
    Engine::Handle<Verrin::ParticleEffectors::Effectors::GravityParticleEffector> _castedGravityParticleEffector;
    Engine::Handle<Engine::AudioSource> _audio;
    Engine::Handle<Engine::Light> _light;
    Engine::AnimationCurve _lightLifeTimeCurve;
    Engine::Handle<Engine::ParticleSystem> _blossarParticles;
    Engine::Handle<Engine::ParticleSystem> _trailParticles;
    Engine::Handle<WildWeaveParticleCollisionImpact> _collisionImpact;
    float _pitchMultipler = 1.0f;
    float _timeAlive = 0.0f;
    int32_t _onSpawnedParticleCount = DefaultOnSpawnedParticleCount;
    float _lightMaxAfterSpawn = 0.0f;
    bool _hasSpawned = false;
    float _initialLightIntensity = 0.0f;
    // The looping system's noise frequency as the copy was made; a launch scales it.
    float _initialNoiseFrequency = 0.0f;
    Engine::Vector3 _lastPosition;
    std::vector<Engine::Particle> castingParticles;
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
