#pragma once
// Lightning, the first charged spell: a crackle charged between the hands and thrown as a bolt.
//
// Each frame (update scripts): the lightning gesture is detected when the held magic counts at least
// MinParticleCount particles near both hands together and, only then, the gesture graph holds on the
// newest body frame. While it is detected this component's key silences the rival graphs. The charge
// (LightningChargeComponent on the user's entity) grows by the magic's frame time (0 while paused) over
// ChargeDuration while the gesture holds or the flat screen charges; otherwise it drains over
// DischargeDuration while the spell is active and over ChargeDuration below that. Above MinCharge the
// spell is active: the charge effect is spawned under this component and follows the point between the
// hands (the right palm on the flat screen), the crackle loops and the charge haptic runs on both
// hands; the crackle's pitch, volume, the effect's emission and its flashing light follow the charge.
//
// A throw (MagicThrownEvent on the user's entity, After band at MagicThrowListenerOrder::Lightning) at
// a charge of at least MinCharge, and ThrowCooldown after the last bolt, casts a bolt and consumes the
// throw, so no later spell and not the default cast casts it too; otherwise the throw goes on. A bolt:
// a Lightning cast event, DischargePerThrow off the charge, every held particle gone, the bolt
// spawned at the throw's origin along its direction (aimed at the nearest live enemy in a 12 m, 15
// degree cone where the platform has full aim assistance; at what the head looks at on the flat
// screen), lasting 5 s of real time, and its sounds and haptics.
//
// A spoken Lightning (WWPowerVoiceEvent not taken by an implementer) fills the charge at once; a
// neutron orb or hand tornado that starts (MagicSpellStartedEvent on the user's entity) empties it;
// ClearMagicEvent and a pause empty it too, a pause also stops the effects. Every change of the charge
// raises the component's changed event on the user's entity. Flat screen: ChargingSpellComponent with
// Lightning added to the user's entity starts charging from MinCharge; DesktopMagicThrownEvent with
// Lightning (order -110, never consumed) ends it, casts when the throw succeeded and empties the charge.
//
// The held magic, the user's entities, the rig and the body history are required (nothing happens
// without them); the pause manager is optional. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/LightningChargeComponent.h"
#include "game/magic/MagicSpellStartedEvent.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/charge/HeldMagicSpellComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveLightning : public HeldMagicSpellComponent {
public:
    // Physics layers of the aim assistance.
    static constexpr int32_t DynamicEnvironmentalPropsLayer = 6;
    static constexpr int32_t StaticEnvironmentalPropsLayer = 7;
    static constexpr int32_t PhysicalObjectsLayer = 8;
    static constexpr int32_t FloorLayer = 13;
    static constexpr int32_t EnemyLayer = 17;
    static constexpr int32_t WallLayer = 18;
    static constexpr float AimAssistDistance = 12.0f;
    static constexpr float AimAssistAngle = 15.0f;
    // An aimed direction longer than this is cut to it.
    static constexpr float AimAssistMaxDirectionLength = 1.5f;
    static constexpr int32_t AimAssistColliderCount = 32;
    static constexpr float BoltLifetime = 5.0f;
    // The flat-screen bolt leaves from beside the head and aims at the point this far ahead of it.
    static constexpr float DesktopOriginOffset = 0.25f;
    static constexpr float DesktopAimDistance = 100.0f;
    static constexpr float CrackleMaxDistance = 5.0f;

    WildWeaveLightning() = default;
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~WildWeaveLightning() override;

    // Editor data; set before the object wakes. The durations, charges, count and cooldown refuse a
    // negative or non-finite value, a charge outside 0..1 (ArgumentOutOfRangeException).
    void SetLightningPrefab(Verrin::Common::Prefab bolt) { _LightningPrefab = std::move(bolt); }
    // Its first child carries a particle system, its second a light.
    void SetLightningHandsEffectPrefab(Verrin::Common::Prefab effect) { _LightningHandsEffectPrefab = std::move(effect); }
    void SetLightIntensity(float value) noexcept { _lightIntensity = value; }
    void SetLightFlashSpeed(float value) noexcept { _lightFlashSpeed = value; }
    void SetEmissionMagnitude(float value) noexcept { _emissionMagnitude = value; }
    void SetBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) { _behaviorGraph = graph; }
    void SetBehaviorGraphsToDisable(const std::vector<Verrin::Gestures::BehaviorGraph*>& graphs);
    void SetChargeDuration(float seconds);
    void SetDischargeDuration(float seconds);
    void SetMinCharge(float charge);
    void SetDischargePerThrow(float charge);
    void SetThrowCooldown(float seconds);
    void SetMinParticleCount(int32_t count);
    void SetLoopVolume(float volume) noexcept { _loopVolume = volume; }
    void SetThrownAudios(Verrin::Audio::AudioAsset* audios, Verrin::Audio::AudioAsset* extra) {
        _lightningThrownAudios = audios;
        _lightningThrownAudiosExtra = extra;
    }
    void SetElectricLoop(Engine::AudioClip* clip, Engine::AudioMixerGroup* mixerGroup) {
        _electricLoop = clip;
        _sfxMixerGroup = mixerGroup;
    }
    void SetHaptics(Engine::Ref<Verrin::Input::IHapticAction> throwHaptic, Engine::Ref<Verrin::Input::IHapticAction> chargeHaptic) {
        _throwHaptic = std::move(throwHaptic);
        _chargeHaptic = std::move(chargeHaptic);
    }
    void SetFullAimAssistPlatformMask(Verrin::WildWeave::PlatformMask mask) noexcept { _fullAimAssistPlatformMask = mask; }

    float ChargeDuration() const noexcept { return _chargeDuration; }
    float DischargeDuration() const noexcept { return _dischargeDuration; }
    float MinCharge() const noexcept { return _minCharge; }
    float DischargePerThrow() const noexcept { return _dischargePerThrow; }
    float ThrowCooldown() const noexcept { return _throwCooldown; }
    int32_t MinParticleCount() const noexcept { return _minParticleCount; }

    // The charge ------------------------------------------------------------------------------------
    // charge = clamp01(charge + delta) on the user's entity (the component added when missing); a
    // change beyond the engine's approximate equality raises the component's changed event there.
    // InvalidOperationException without the user's entities.
    LightningChargeComponent& AddCharge(float delta);
    LightningChargeComponent& GetCharge();

    // State -----------------------------------------------------------------------------------------
    bool IsPlaying() const noexcept { return _isPlaying; }
    bool WasDetected() const noexcept { return _wasDetected; }
    bool IsDesktopCharging() const noexcept { return _desktopActivatedCharge; }
    // The charge effect while active, else null.
    Verrin::Entities::Entity LightningEffect() const noexcept { return _lightningEffect; }
    Engine::AudioSource* ElectricLoopSource() const noexcept { return _source.Get(); }

    // Casting ---------------------------------------------------------------------------------------
    void ThrowLightning(const Verrin::Common::RayData& ray);
    // Toward the nearest enemy in the 12 m, 15 degree cone (a collider with a body and an entity), at
    // most 1.5 m long, unless it is dead or a wall hides it: then the direction as given. Without an
    // enemy in the cone the direction as given too, on the flat screen what its ray meets.
    Engine::Vector3 AimAssist(Engine::Vector3 origin, Engine::Vector3 direction);
    // From the effect origin toward what the ray meets on the environment, floor, enemy and wall
    // layers; the ray's direction when it meets nothing.
    Engine::Vector3 DesktopAimAssist(Engine::Vector3 raycastOrigin, Engine::Vector3 raycastDirection,
                                     Engine::Vector3 effectOrigin) const;
    void SetIsPlaying(bool value);
    void StopLightningEffects();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterLightningFieldTables(); // the stored fields' table
    void Unsubscribe();
    void SetDetected(bool detected);
    float UserScale() const;
    Engine::Vector3 EffectPoint() const;
    void UpdateEffects(float charge);
    void PlayHaptic(const Engine::Ref<Verrin::Input::IHapticAction>& haptic) const;
    void StopHaptic(const Engine::Ref<Verrin::Input::IHapticAction>& haptic) const;

    void OnThrown(MagicThrownEvent& thrown);
    void OnDesktopThrown(DesktopMagicThrownEvent& thrown);
    void OnSpellStarted(MagicSpellStartedEvent& started);
    void OnChargingSpellAdded(Verrin::Entities::Events::EntityComponentAddedEvent<ChargingSpellComponent>& added);
    void OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent);
    void OnClearMagic(ClearMagicEvent& clearEvent);
    void OnPauseStateChanged(bool isPaused) override;

    Verrin::Common::Prefab _LightningPrefab;
    Verrin::Common::Prefab _LightningHandsEffectPrefab;
    float _lightIntensity = 20.0f;
    float _lightFlashSpeed = 2.0f;
    float _emissionMagnitude = 20.0f;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    std::vector<Engine::Handle<Verrin::Gestures::BehaviorGraph>> _behaviorGraphsToDisable;
    float _chargeDuration = 2.0f;
    float _dischargeDuration = 1.0f;
    float _minCharge = 0.25f;
    float _dischargePerThrow = 0.25f;
    float _throwCooldown = 0.5f;
    int32_t _minParticleCount = 10;
    float _loopVolume = 0.5f;
    Engine::Handle<Verrin::Audio::AudioAsset> _lightningThrownAudios;
    Engine::Handle<Verrin::Audio::AudioAsset> _lightningThrownAudiosExtra;
    Engine::Handle<Engine::AudioClip> _electricLoop;
    Engine::Handle<Engine::AudioMixerGroup> _sfxMixerGroup;
    Engine::Ref<Verrin::Input::IHapticAction> _throwHaptic;
    Engine::Ref<Verrin::Input::IHapticAction> _chargeHaptic;
    Verrin::WildWeave::PlatformMask _fullAimAssistPlatformMask;

    Verrin::Entities::Entity _lightningEffect;
    Engine::Handle<Engine::ParticleSystem> _lightningParticleSystem;
    Engine::Handle<Engine::Light> _flashingLight;
    bool _isPlaying = false;
    double _nextValidThrowTimestamp = 0.0;
    Engine::Handle<Engine::AudioSource> _source;
    Engine::Handle<Engine::SceneObject> _sourceGameObject;
    // frame-local
    std::array<Engine::Collider*, AimAssistColliderCount> _colliders{};
    bool _wasDetected = false;
    bool _desktopActivatedCharge = false;
};

} // namespace WildWeave
