#pragma once
// The root component of a lightning bolt's template, on the object of the bolt's particle system.
// Pooled by the spawner, so its set-up runs at every spawn (OnSpawned): the hit list empties, the bolt's
// entity gets a MagicEffectCastComponent with the bolt's settings when it has none (so the magic
// effects bound to those settings mark what it strikes), the hit damage and force and the system's
// start speed become their values at creation times the user's scale, and the light returns to its
// intensity at creation. Each frame after that the light's intensity halves.
//
// Hits (the system's particle collisions with another object): for each collision with an object of an
// entity, in order, until one whose entity was the last one struck: the light jumps to the hit at
// LightStrength; the entity hears MagicParticleHitEntityEvent (all fields zero), is pushed by an
// impulse of the hit force along the particle's direction at the hit, and is dealt the hit damage times
// the strength modifier as Kinetic damage, all from the bolt's entity; the hit effect is spawned there
// (by the bolt's entity, gone after 1 s of real time) and the entity is remembered. So a bolt strikes
// an entity once however many of its particles reach it, until it strikes another. Then, for any
// collision with the object: a camera shake on the bolt's entity when the shake has a duration and the
// head is close enough for the distance range to give more than 0, and one electric sound at the first
// hit (spawned by the null entity).
//
// Without the user rig the scale is 1 and no shake is raised; missing editor parts leave out what needs
// them. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/user/CameraShakeEffectSettings.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveLightningBolt : public Engine::SceneComponent,
                               public Engine::IInjectableComponent,
                               public Verrin::Common::ISpawnable {
public:
    static constexpr float DefaultHitDamage = 5.0f;
    static constexpr float DefaultHitForce = 100.0f;
    static constexpr float DefaultLightStrength = 20.0f;
    // Real seconds a hit effect lives.
    static constexpr float HitEffectLifetime = 1.0f;

    WildWeaveLightningBolt();

    // The copy a template instantiation makes: the editor data only.
    static void CopyFields(const WildWeaveLightningBolt& from, WildWeaveLightningBolt& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The rig is optional (scale 1 without it); the strength modifier takes its modifiers.
    void InjectMembers(Engine::DI::Injector& in) override;
    void OnSpawned(bool firstSpawn) override;

    // Editor data ---------------------------------------------------------------------------------
    // ArgumentOutOfRangeException for a negative or non-finite damage or force.
    void SetHitDamage(float damage);
    void SetHitForce(float force);
    void SetHitBlossiPrefab(Verrin::Common::Prefab prefab) { _hitBlossiPrefab = std::move(prefab); }
    void SetLight(Engine::Light* light) noexcept { _Light = light; }
    void SetParticleSystem(Engine::ParticleSystem* system) noexcept { part = system; }
    void SetSettingsSO(WildWeaveSettings* settings) noexcept { SettingsSO = settings; }
    void SetElectricAudios(Verrin::Audio::AudioAsset* audio) noexcept { _electricAudios = audio; }
    void SetHitCameraShakeEffectSettings(Verrin::WildWeave::User::CameraShakeEffectSettings settings) {
        _hitCameraShakeEffectSettings = std::move(settings);
    }
    void SetDistanceMultiplierRange(Verrin::Common::CurvedRange range) { _distanceMultiplierRange = std::move(range); }
    void SetLightStrength(float strength) noexcept { lightStrength = strength; }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // State -----------------------------------------------------------------------------------------
    // The damage and force of the next hit (scaled at the last spawn).
    float HitDamage() const noexcept { return _HitDamage; }
    float HitForce() const noexcept { return _HitForce; }
    WildWeaveSettings* GetSettingsSO() const noexcept { return SettingsSO.Get(); }
    Verrin::Entities::Entity LastHitEntity() const noexcept { return _lastHitEntity; }
    Verrin::ModifiableVars::Modifiable<float>& StrengthModifier() noexcept { return _strengthModifier; }

protected:
    void Awake() override;
    void Update() override;
    void OnParticleCollision(Engine::SceneObject& other) override;

private:
    friend void RegisterLightningFieldTables(); // the stored fields' table
    void Remember();
    float UserScale() const;

    float _HitDamage = DefaultHitDamage;
    float _HitForce = DefaultHitForce;
    std::vector<Engine::ParticleCollisionEvent> _collisionEvents;
    Verrin::Common::Prefab _hitBlossiPrefab;
    Engine::Handle<Engine::Light> _Light;
    Engine::Handle<WildWeaveSettings> SettingsSO;
    Engine::Handle<Verrin::Audio::AudioAsset> _electricAudios;
    Verrin::WildWeave::User::CameraShakeEffectSettings _hitCameraShakeEffectSettings;
    Verrin::Common::CurvedRange _distanceMultiplierRange;
    Verrin::ModifiableVars::Modifiable<float> _strengthModifier{1.0f};
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<Engine::ParticleSystem> part;
    float lightStrength = DefaultLightStrength;
    Verrin::Entities::Entity _lastHitEntity;
    Verrin::Entities::Entity _entity;

    bool _remembered = false;
    float _initialLightIntensity = 0.0f;
    float _initialHitForce = DefaultHitForce;
    float _initialHitDamage = DefaultHitDamage;
    float _initialStartSpeedMultiplier = 1.0f;
};

} // namespace WildWeave
