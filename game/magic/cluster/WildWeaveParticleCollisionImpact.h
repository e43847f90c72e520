#pragma once
// On the looping particle system's object of a cast cluster (or another magic projectile): turns the
// hits of that system's particles into game effects. For each collision the engine reports
// (OnParticleCollision, at most 256 per call), in order:
//   - a share of SuccessHitRatio of the hits is thrown away at random (0 keeps all, 1 none);
//   - on a casting cluster, the settings' hit sound plays at the hit point (spawned by this entity)
//     when more than HitAudioSpawningFrequency seconds passed since the last;
//   - a hit object outside the settings' hit layers ends the call; one without an entity is passed
//     over; one whose root entity carries an enabled ImmuneToExplosionForceComponent ends the call;
//   - otherwise MagicParticleHitEntityEvent goes to the hit entity from this entity, an impulse along
//     the particle's velocity (ParticleForceMultiplier at the speed's place in
//     ParticleForceImpactVelocities, times SpeedModifier) pushes it from the projectile's entity, and
//     a particle faster than the damage speed (times the user's scale in headset play) deals the
//     per-particle damage times StrengthModifier as Kinetic damage from the projectile's entity (on to
//     its parents), with
//     the damage sound under the same cooldown as the hit sound but counted apart;
//   - with the hit effect on, the hit effect is spawned at the point for one second of real time.
// Headset play uses the settings' headset damage and speed, the flat screen their desktop values; the
// values are read from the settings in force at each hit. Without settings nothing happens.
//
// This entity is the nearest entity up the parents, read at each call (a pooled copy is bound to a new
// entity at every spawn); the projectile's entity that of the projectile
// object (editor data; the null entity without one). Both audio cooldowns run on scaled time.
// Main thread only.
#include <vector>
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveParticleCollisionImpact : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t CollisionEventBufferSize = 256;
    static constexpr float DefaultSuccessHitRatio = 0.5f;
    // Real seconds a hit effect lives.
    static constexpr float HitEffectLifetime = 1.0f;

    WildWeaveParticleCollisionImpact();

    // The copy a template instantiation makes: the editor data only.
    static void CopyFields(const WildWeaveParticleCollisionImpact& from, WildWeaveParticleCollisionImpact& to);
    // A projectile object within the copied tree becomes the copy's.
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The held magic and the rig, both optional: without the held magic a plain impact has no settings
    // until handed some; without the rig the headset values apply at scale 1.
    void InjectMembers(Engine::DI::Injector& in) override;

    // Null until settings were handed or taken, and once they are gone.
    WildWeaveSettings* SettingsSO() const noexcept { return _SettingsSO.Get(); }
    void SetSettingsSO(WildWeaveSettings* settings) noexcept { _SettingsSO = settings; }

    // Editor data ---------------------------------------------------------------------------------
    void SetHitBlossiPrefab(Verrin::Common::Prefab prefab) { _hitBlossiPrefab = std::move(prefab); }
    void SetSpecialBlossiEnabled(bool enabled) noexcept { _SpecialBlossiEnabed = enabled; }
    // A casting cluster plays the hit sound and keeps the settings it is handed.
    void SetIsOnCastingCluster(bool value) noexcept { _IsOnCastingCluster = value; }
    bool IsOnCastingCluster() const noexcept { return _IsOnCastingCluster; }
    // The object whose entity pushes and damages.
    void SetProjectileEntity(Engine::SceneObject* projectile) noexcept { _projectileEntity = projectile; }
    // ArgumentOutOfRangeException outside 0..1.
    void SetSuccessHitRatio(float ratio);
    float SuccessHitRatio() const noexcept { return _successHitRatio; }
    void SetWildWeaveBehavior(Engine::Ref<WildWeaveBehavior> wildWeave) { _wildWeave = std::move(wildWeave); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    Verrin::ModifiableVars::Modifiable<float>& SpeedModifier() noexcept { return _speedModifier; }
    Verrin::ModifiableVars::Modifiable<float>& StrengthModifier() noexcept { return _strengthModifier; }

    void OnParticleCollision(Engine::SceneObject& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend void RegisterClusterFieldTables(); // the stored fields' table
    bool IsVR() const;
    float UserScale() const;
    void PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) const;
    // One reported hit on an entity-bearing object; false when the call is to stop.
    bool Hit(const Engine::ParticleCollisionEvent& collision, Engine::SceneObject& other, const WildWeaveSettings& settings);

    // Filled and read within one call; sized once.
    std::vector<Engine::ParticleCollisionEvent> _collisionEvents =
        std::vector<Engine::ParticleCollisionEvent>(CollisionEventBufferSize);

    Engine::Handle<WildWeaveSettings> _SettingsSO;
    Verrin::Common::Prefab _hitBlossiPrefab;
    bool _SpecialBlossiEnabed = false;
    bool _IsOnCastingCluster = false;
    Engine::Handle<Engine::SceneObject> _projectileEntity;
    Verrin::ModifiableVars::Modifiable<float> _speedModifier{1.0f};
    Verrin::ModifiableVars::Modifiable<float> _strengthModifier{1.0f};
    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    float _successHitRatio = DefaultSuccessHitRatio;
    float _audioCooldown = 0.0f;
    float _audioCooldown2 = 0.0f;
    Engine::Handle<Engine::ParticleSystem> _part;
};

} // namespace WildWeave
