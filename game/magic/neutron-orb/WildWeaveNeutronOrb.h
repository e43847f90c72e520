#pragma once
// The two-handed neutron orb: a ball of energy that grows between the hands while the user holds more
// than the settings' minimum of particles near it and makes the forming gesture (an instance of the
// forming graph whose "Hands Distance Range" is the accepted distance between the palms), and drains
// otherwise. Above the activation charge the ball is active: shown between the hands (headset), the
// held magic wears the orb's own look without the extra trail and cannot eat particles, the charge
// haptic plays and MagicSpellStartedEvent tells the other charging spells to let go; the accepted
// distance becomes the wider one while active. Below it the orb stops and all of that is undone.
// The settings are the orb's look's EnergySphereSettings.
//
// A throw (MagicThrownEvent on the user's entity, After band, MagicThrowListenerOrder::NeutronOrb, any
// throw type) is taken above the throw charge: the held particles go, an orb flies along the throw
// (WildWeaveCastEvent NeutronOrb; the orb template spawned at the throw's origin at the user's scale,
// 1 on the flat screen, with the throw's velocity, from the user's entity, gone after 5 real seconds),
// the charge empties and the event is consumed. Both fists closed empty with the explosion gesture
// above the explosion charge burst it in place (WildWeaveCastEvent NeutronOrbExplosion; the burst
// template at the ball, gone after 3 real seconds; the held particles go, the charge empties).
//
// Voice (WWPowerVoiceEvent not carried out by another listener): NeutronOrbExplosion fills the charge
// and bursts at the head; NeutronOrb throws along the head's gaze from 0.25 m below it when there is
// one. A spoken orb holds the charge only while it is carried out: the charge moves by gesture again
// afterwards. Flat screen: ChargingSpellComponent with the orb charges it steadily while present;
// DesktopMagicThrownEvent (same order, never consumed) throws along its ray, or fills and bursts at its
// origin, when successful. A pause empties the charge and stops the orb at once; nothing comes back on
// resume.
//
// Each frame (engine frame time): the component moves to the midpoint of the hands (the right palm on
// the flat screen); the ball's collider grows toward 0.75 x the distance between the hands x charge by
// clamp01(7 dt); the charge sound starts at half the activation charge and follows the charge (pitch
// curve, volume up to the maximum); the ball's light eases toward 3 while active, 0 after a stop, by
// clamp01(4 dt). Main thread only.
// Stopping the orb takes off the orb's own look only; a booster something else gave stays.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeaveNeutronOrbSettings.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveNeutronOrb : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using Settings = WildWeaveNeutronOrbSettings;
    static constexpr const char* HandDistanceRangeProperty = "Hands Distance Range";
    static constexpr float OrbLifetime = 5.0f;
    static constexpr float ExplosionLifetime = 3.0f;
    static constexpr float ActiveLightIntensity = 3.0f;
    // How far below the gaze origin a spoken orb starts.
    static constexpr float VoiceThrowBelowGaze = 0.25f;

    ~WildWeaveNeutronOrb() override;
    // The body history, the user's entities, the rig and the held magic; the pause manager optionally.
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data ---------------------------------------------------------------------------------
    void SetPrefabs(Verrin::Common::Prefab clusterEffect, Verrin::Common::Prefab centerExplosion) {
        _clusterEffect = std::move(clusterEffect);
        _centerExplosion = std::move(centerExplosion);
    }
    // The ball between the hands; its first child carries the ball's light.
    void SetFormationBall(Engine::SceneObject* ball, Engine::SphereCollider* collider) noexcept {
        _centerFormationBall = ball;
        _centerFormationBallCollider = collider;
    }
    void SetAudios(Verrin::Audio::AudioAsset* forming, Verrin::Audio::AudioAsset* explosion, Verrin::Audio::AudioAsset* extraKick,
                   Verrin::Audio::AudioAsset* chargeDone) noexcept {
        _formingMagicAudios = forming;
        _centerExplosionAudios = explosion;
        _extraKickSounds = extraKick;
        _formingAudioChargeDone = chargeDone;
    }
    void SetChargeAudio(Engine::AudioSource* source, Engine::AnimationCurve pitchCurve, float maxVolume = 0.7f) {
        _chargeAudioSource = source;
        _pitchCurve = std::move(pitchCurve);
        _maxAudioVolume = maxVolume;
    }
    void SetParticleCounter(Verrin::ParticleEffectors::ParticleCountWithinRadius* counter) noexcept { _particleCount = counter; }
    // The orb's own look; its EnergySphereSettings drive the orb.
    void SetSettings(WildWeaveSettings* settings) noexcept { _WWSetting = settings; }
    void SetBehaviors(Verrin::Gestures::BehaviorGraph* forming, Verrin::Gestures::BehaviorGraph* explosion) noexcept {
        _formingBehavior = forming;
        _explosionBehavior = explosion;
    }
    void SetHandDistanceRanges(Verrin::Common::Range forming, Verrin::Common::Range whenActive) noexcept {
        _handDistanceRange = forming;
        _handDistanceRangeWhenActive = whenActive;
    }
    void SetHaptics(Engine::Ref<Verrin::Input::IHapticAction> explosion, Engine::Ref<Verrin::Input::IHapticAction> thrown,
                    Engine::Ref<Verrin::Input::IHapticAction> charge) {
        _explosionHaptic = std::move(explosion);
        _throwHaptic = std::move(thrown);
        _chargeHaptic = std::move(charge);
    }

    // State -----------------------------------------------------------------------------------------
    float Charge() const noexcept { return _charge; }
    bool IsActive() const noexcept { return _isActive; }
    bool IsVoiceActivated() const noexcept { return _isVoiceActivated; }
    bool IsDesktopActivated() const noexcept { return _isDesktopActivated; }
    // The forming gesture's instance; invalid before the component is enabled.
    Verrin::Gestures::BehaviorGraphInstance& FormingCondition() noexcept { return _formingCondition; }

    void Throw(const Verrin::Common::RayData& ray);
    void Explosion(Engine::Vector3 point);
    void SetActive(bool active);
    void StopNeutronOrb();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend void RegisterNeutronOrbFieldTables(); // the stored fields' table
    using ChargingAddedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<ChargingSpellComponent>;
    using ChargingRemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<ChargingSpellComponent>;
    void OnMagicThrown(MagicThrownEvent& thrown);
    void OnDesktopMagicThrown(DesktopMagicThrownEvent& thrown);
    void OnChargingSpellAdded(ChargingAddedEvent& added);
    void OnChargingSpellRemoved(ChargingRemovedEvent& removed);
    void OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent);
    void OnPauseStateChanged(bool isPaused);

    const Settings& OrbSettings() const;
    bool IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }
    float UserScale() const { return IsVR() ? _userInfo->Scale() : 1.0f; }
    Verrin::Entities::Entity User() const;
    Engine::Vector3 EffectPoint() const;
    Engine::Vector3 BallPosition() const;
    void PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position, Verrin::Entities::Entity source) const;
    void PlayHaptic(const Engine::Ref<Verrin::Input::IHapticAction>& haptic, bool rightFirst) const;
    void ShowBall(bool shown);

    Verrin::Common::Prefab _clusterEffect;
    Verrin::Common::Prefab _centerExplosion;
    Engine::Handle<Engine::SceneObject> _centerFormationBall;
    Engine::Handle<Engine::SphereCollider> _centerFormationBallCollider;
    Engine::Handle<Engine::Light> _centerLight;
    Engine::Handle<Verrin::Audio::AudioAsset> _formingMagicAudios;
    Engine::Handle<Verrin::Audio::AudioAsset> _centerExplosionAudios;
    Engine::Handle<Verrin::Audio::AudioAsset> _extraKickSounds;
    Engine::Handle<Verrin::Audio::AudioAsset> _formingAudioChargeDone;
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _particleCount;
    Engine::Handle<WildWeaveSettings> _WWSetting;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _formingBehavior;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _explosionBehavior;
    Engine::AnimationCurve _pitchCurve;
    Engine::Handle<Engine::AudioSource> _chargeAudioSource;
    Verrin::Common::Range _handDistanceRange{0.1f, 0.45f};
    Verrin::Common::Range _handDistanceRangeWhenActive{0.05f, 0.8f};
    Engine::Ref<Verrin::Input::IHapticAction> _explosionHaptic;
    Engine::Ref<Verrin::Input::IHapticAction> _throwHaptic;
    Engine::Ref<Verrin::Input::IHapticAction> _chargeHaptic;
    float _maxAudioVolume = 0.7f;

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::WildWeave::PauseManager> _pauseManager;
    std::shared_ptr<Verrin::WildWeave::PauseManager> _subscribedPauseManager;
    Verrin::Entities::Entity _listenedUser;

    float _charge = 0.0f;
    float _formingTime = 0.0f;
    bool _isActive = false;
    Verrin::Gestures::BehaviorGraphInstance _formingCondition;
    Verrin::Gestures::BehaviorGraphInstance _explosionCondition;
    bool _isVoiceActivated = false;
    bool _isDesktopActivated = false;
    bool _listening = false;
};

} // namespace WildWeave
