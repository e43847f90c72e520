/*
 * Drives a cast cluster from its spawn to its end. OnSpawned resets what the last flight left
 * behind, reads the settings through the injected behavior and sets _hasSpawned as its last step;
 * Update does nothing until then. Each frame Update first lets FollowParticles move the follower
 * object, then takes the pitch from the distance moved and the volume and light from the number of
 * live particles. CopyFields and OnAfterClone work as a pair: the first copies the handles, the
 * second redirects them to the copy's own parts.
 */
#include "game/magic/cluster/WildWeaveParticleCluster.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Color32.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

namespace {
// A position of a system's particles in world space.
Engine::Vector3 ToWorld(const Engine::ParticleSystem& system, Engine::Vector3 simulated) {
    switch (system.main().simulationSpace) {
        case Engine::ParticleSystemSimulationSpace::Local: return system.transform().TransformPoint(simulated);
        case Engine::ParticleSystemSimulationSpace::Custom:
            // A custom space whose transform is unset or gone is treated like local space.
            if (const Engine::Transform* custom = system.main().customSimulationSpace.Get())
                return custom->TransformPoint(simulated);
            return system.transform().TransformPoint(simulated);
        case Engine::ParticleSystemSimulationSpace::World: break;
    }
    return simulated;
}

// The function-local static makes the registration run once, at the first construction, however
// many clusters follow. The comma expression only gives the static a value to hold.
void RegisterCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WildWeaveParticleCluster>(&WildWeaveParticleCluster::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveParticleCluster::WildWeaveParticleCluster() { RegisterCopy(); }

// The entity, active settings, time alive, last position, particle buffer and _hasSpawned are left
// at their defaults, so a copy stays idle until its own OnSpawned. A new editor field must be
// added here by hand, and in OnAfterClone too if it points to a part of the tree.
void WildWeaveParticleCluster::CopyFields(const WildWeaveParticleCluster& from, WildWeaveParticleCluster& to) {
    to._wildWeave = from._wildWeave;
    to._particleSystemLooping = from._particleSystemLooping;
    to._firstParticleFollower = from._firstParticleFollower;
    to._castedGravityParticleEffector = from._castedGravityParticleEffector;
    to._audio = from._audio;
    to._light = from._light;
    to._lightLifeTimeCurve = from._lightLifeTimeCurve;
    to._blossarParticles = from._blossarParticles;
    to._trailParticles = from._trailParticles;
    to._collisionImpact = from._collisionImpact;
    to._pitchMultipler = from._pitchMultipler;
    to._onSpawnedParticleCount = from._onSpawnedParticleCount;
    to._initialLightIntensity = from._initialLightIntensity;
    to._initialNoiseFrequency = from._initialNoiseFrequency;
}

// _wildWeave is not remapped, so a copy reads its settings from the same behavior as its source.
void WildWeaveParticleCluster::OnAfterClone(const Engine::ComponentRemap& remap) {
    _particleSystemLooping = remap.Map(_particleSystemLooping.Get());
    _blossarParticles = remap.Map(_blossarParticles.Get());
    _trailParticles = remap.Map(_trailParticles.Get());
    _castedGravityParticleEffector = remap.Map(_castedGravityParticleEffector.Get());
    _audio = remap.Map(_audio.Get());
    _light = remap.Map(_light.Get());
    _collisionImpact = remap.Map(_collisionImpact.Get());
    // The follower is held as a scene object, so it is mapped by way of its transform and turned
    // back afterwards.
    if (Engine::SceneObject* follower = _firstParticleFollower.Get())
        _firstParticleFollower = &remap.Map(&follower->transform())->sceneObject();
}

// Just a handle is kept and the shared pointer ends with this call, so the cluster does not keep
// the behavior alive; OnSpawned therefore checks it for null.
void WildWeaveParticleCluster::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<WildWeaveBehavior> behavior;
    in(behavior);
    _wildWeave = behavior.get();
}

void WildWeaveParticleCluster::SetLight(Engine::Light* light) {
    _light = light;
    _initialLightIntensity = light != nullptr ? light->intensity() : 0.0f;
}

// The count divides the live particles in Update and sizes the buffer in OnSpawned, so zero must
// never get in. A change affects the divisor at once, but the buffer only at the next spawn.
void WildWeaveParticleCluster::SetOnSpawnedParticleCount(int32_t count) {
    if (count < 1)
        throw Engine::ArgumentOutOfRangeException(
            "count", "A cluster's reference particle count is at least 1 (got " + std::to_string(count) + ").");
    _onSpawnedParticleCount = count;
}

// The baselines have to be read before a flight begins, because Update overwrites the light's
// intensity each frame; read later, they would capture a half-faded light.
void WildWeaveParticleCluster::Awake() {
    if (const Engine::Light* light = _light.Get()) _initialLightIntensity = light->intensity();
    if (const Engine::ParticleSystem* looping = _particleSystemLooping.Get()) _initialNoiseFrequency = looping->noise().frequency;
}

void WildWeaveParticleCluster::OnSpawned(bool) {
    // Cleared first, so that the early return below leaves a reused copy idle instead of running
    // on with the last flight's state.
    _hasSpawned = false;
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    WildWeaveSettings* settings = wildWeave != nullptr ? wildWeave->GetSettings() : nullptr;
    if (settings == nullptr) {
        Engine::Log::Error("A cast cluster was spawned without the held magic's settings; it stays dark and silent.",
                           &sceneObject());
        return;
    }
    // A pooled copy is bound to a new entity at every spawn.
    _entity = Verrin::Entities::Entity::Null;
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);

    _timeAlive = 0.0f;
    _lightMaxAfterSpawn = 0.0f;
    if (Engine::Light* light = _light.Get()) {
        // Update may have switched the light off at the end of the previous flight.
        light->SetEnabled(true);
        light->SetIntensity(_initialLightIntensity);
    }
    if (auto* effector = _castedGravityParticleEffector.Get()) effector->SetEnabled(true);

    // GetParticles can fill no more entries than the buffer has, so with 80 live particles and a
    // reference count of 50 the follower's mean is taken from at most 50 of them.
    castingParticles.assign(static_cast<std::size_t>(_onSpawnedParticleCount), Engine::Particle{});

    _SettingsSO = settings;
    // An impact marked as being on a casting cluster does not look up settings in its own Start,
    // so it depends on this hand-over.
    if (WildWeaveParticleCollisionImpact* impact = _collisionImpact.Get()) impact->SetSettingsSO(settings);

    // From where the follower starts, so the first frame hears no jump from the origin.
    const Engine::SceneObject* follower = _firstParticleFollower.Get();
    _lastPosition = follower != nullptr ? follower->transform().position() : Engine::Vector3{};

    if (Engine::AudioSource* audio = _audio.Get()) {
        audio->SetClip(settings->LoopingCastingAudioClip());
        audio->Play();
    }
    if (Engine::ParticleSystem* looping = _particleSystemLooping.Get()) {
        looping->noise().strength = Engine::MinMaxCurve(settings->CastNoiseStrength());
        looping->noise().frequency = _initialNoiseFrequency;
    }

    // The follower gives the effect its place and parent, so without one the effect is not spawned
    // even if the settings have it.
    if (settings->OptionalCastPrefabEffect() && follower != nullptr) {
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(settings->OptionalCastPrefabEffect())
            .WithPosition(follower->transform().position())
            .WithParent(&_firstParticleFollower.Get()->transform())
            .SpawnedBy(_entity);
    }

    const Engine::Color color = settings->ParticleDefaultColor();
    if (Engine::Light* light = _light.Get()) light->SetColor(color);
    if (Engine::ParticleSystem* blossar = _blossarParticles.Get()) blossar->main().startColor = Engine::MinMaxGradient(color);
    if (Engine::ParticleSystem* trail = _trailParticles.Get()) trail->main().startColor = Engine::MinMaxGradient(color);

    if (!_entity.IsNull()) _entity.DelayedDestroy(settings->CastClusterLifetime(), true);
    _hasSpawned = true;
}

void WildWeaveParticleCluster::Update() {
    if (!_hasSpawned) return;
    const WildWeaveSettings* settings = _SettingsSO.Get();

    _timeAlive += Engine::Time::deltaTime();
    // The condition stays true for the rest of the flight, so an effector switched on again after
    // this time is switched off at the next frame.
    if (settings != nullptr && _timeAlive > settings->TimeBeforeGravityEffectorStops())
        if (auto* effector = _castedGravityParticleEffector.Get()) effector->SetEnabled(false);

    const Engine::ParticleSystem* looping = _particleSystemLooping.Get();
    const int32_t particleCount = looping != nullptr ? looping->particleCount() : 0;
    if (particleCount > 0) FollowParticles(particleCount);

    // With a reference count of 50, 25 live particles give 0.5 and 60 give 1.2, as the share is
    // not capped here. No particles, or no looping system, give 0, which silences the sound and
    // darkens the light.
    const float share = static_cast<float>(particleCount) / static_cast<float>(_onSpawnedParticleCount);
    const Engine::SceneObject* follower = _firstParticleFollower.Get();
    // Read after FollowParticles, so it includes this frame's move. Without a follower it equals
    // the last position, which makes the distance and therefore the pitch 0.
    const Engine::Vector3 position = follower != nullptr ? follower->transform().position() : _lastPosition;
    if (Engine::AudioSource* audio = _audio.Get()) {
        audio->SetVolume(share);
        audio->SetPitch(Engine::Vector3::Distance(_lastPosition, position) * _pitchMultipler);
    }
    _lastPosition = position;

    _lightMaxAfterSpawn = (settings != nullptr ? settings->CentralLightIntensity() : 0.0f) * share;
    // For a central intensity of 4 and a share of 0.5 the ceiling is 2; a curve value of 0.25 then
    // gives an intensity of 0.5.
    const float intensity = _lightLifeTimeCurve.Evaluate(_timeAlive) * _lightMaxAfterSpawn;
    if (Engine::Light* light = _light.Get()) {
        // Update does not switch a light back on; that happens in OnSpawned.
        if (intensity <= 0.0f && light->enabled())
            light->SetEnabled(false);
        else
            light->SetIntensity(intensity);
    }
}

void WildWeaveParticleCluster::FollowParticles(int32_t particleCount) {
    const Engine::ParticleSystem* looping = _particleSystemLooping.Get();
    Engine::SceneObject* follower = _firstParticleFollower.Get();
    if (looping == nullptr || follower == nullptr || castingParticles.empty() || particleCount <= 0) return;
    const int32_t copied = looping->GetParticles(castingParticles);
    if (copied <= 0) return;
    // Only the entries this frame filled: the rest of the buffer holds older particles.
    Engine::Vector3 mean;
    Verrin::Common::VerrinMath::ParticleVolumeAverage(
        std::span<const Engine::Particle>(castingParticles.data(), static_cast<std::size_t>(copied)), mean);
    // The average is taken in the system's simulation space and converted afterwards, so one point
    // goes through ToWorld instead of every particle.
    follower->transform().SetPosition(ToWorld(*looping, mean));
}

void WildWeaveParticleCluster::SetOrbitalEffectActive(bool active) {
    if (Engine::ParticleSystem* looping = _particleSystemLooping.Get()) looping->velocityOverLifetime().enabled = active;
}

void WildWeaveParticleCluster::setParticlesColor(Engine::ParticleSystem* particleSystem, Engine::Color targetColor) {
    if (particleSystem == nullptr) return;
    // All of them are written back: writing fewer would drop the rest.
    std::vector<Engine::Particle> particles(static_cast<std::size_t>(particleSystem->particleCount()));
    const int32_t count = particleSystem->GetParticles(particles);
    const Engine::Color32 color = targetColor;
    // With 80 live particles and a reference count of 50, the first 50 are recoloured and all 80
    // are written back.
    for (int32_t i = 0; i < std::min(count, _onSpawnedParticleCount); ++i)
        particles[static_cast<std::size_t>(i)].startColor = color;
    particleSystem->SetParticles(std::span<const Engine::Particle>(particles.data(), static_cast<std::size_t>(count)));
}

} // namespace WildWeave
