#pragma once
// The user's held magic, one per scene on the user rig; the scene's container binds it
// (WildWeaveInstaller). It owns the particle system that holds the magic particles of both hands, the
// two per-hand gather gestures and the active settings, and answers the other magic parts' queries.
//
// Each frame, unless magic is blocked on the user entity or the game is paused (then nothing moves,
// not even SpawnPosition): the two hands' spawn points are read on the newest frame of the body
// history (SpawnPosition, DistanceBetweenHands, Extendedness). While any entity is held by
// telekinesis gathering is off, and it comes back at the next half-second tick of a re-arm timer after
// the hold ends. Otherwise a hand that is closed and empty (grab input held, its grab handler holding
// nothing) runs the gather test once per closing: it waits out the settings' cooldown since the hand
// was last used (HandIsBeingUsedComponent), then evaluates the hand's gesture, and when that holds it
// gathers: a Gather cast event on the user entity, the gather sound at the head, the hand's haptic, and
// the settings' particles per throw made at the hand's energy effect. For _castDelay seconds after a
// gather the user cannot cast; that delay, and the mouth counter's move below the head, run only in
// frames in which gathering is allowed.
//
// Voice and flat screen: a spoken Gather (WWPowerVoiceEvent not taken by another listener) gathers at
// the left and then the right hand without the gesture, latch or cooldown; a spoken SonicScream plays
// the eating sound; ActivateWildWeaveDesktopSpell with Gather gathers at the right hand. ClearMagicEvent
// and a pause of the game remove every held particle; nothing comes back on resume.
//
// In headset play the user's scale multiplies the mouth point's offsets from the head; on the flat
// screen the scale is 1. Editor data is set before the object wakes; a missing particle system, hand
// effect, sound or haptic leaves out what needs it. Without settings or a gather graph it logs so when
// it wakes, and a gather for a hand without its energy effect is logged and makes no particles.
// Regeneration writes back only the particles it copied out of the held system. Main thread only.
#include <vector>
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/ActivateWildWeaveDesktopSpell.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "game/magic/held/WildWeaveGesture.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveBehavior : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ParticleArraySize = 500;
    // Seconds of the re-arm timer's tick after telekinesis let go.
    static constexpr float RegenerationRearmPeriod = 0.5f;
    // Real seconds the regeneration light lives.
    static constexpr float RegenerationLightLifetime = 1.5f;
    // The mouth point relative to the head, in metres along the head's up and forward axes.
    static constexpr float MouthBelowHead = 0.12f;
    static constexpr float MouthAheadOfHead = 0.05f;

    WildWeaveBehavior() = default;
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~WildWeaveBehavior() override;

    // The body history, the rig, the user's entities and the grab input (InputActions::Grab) are
    // required; the pause manager is optional.
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data -----------------------------------------------------------------------------------
    void SetParticleSystems(Engine::ParticleSystem* mainParticleSystem, Engine::ParticleSystem* boosterEffectParticles) {
        _mainParticleSystem = mainParticleSystem;
        _boosterEffectParticles = boosterEffectParticles;
    }
    // The default look; remembered as the initial settings when the component wakes.
    void SetSettings(WildWeaveSettings* settings) { _SettingsSO = settings; }
    void SetHandEnergies(HandEnergyCastingEffect* right, HandEnergyCastingEffect* left) {
        _handEnergyR = right;
        _handEnergyL = left;
    }
    // The gather graph asset; it must expose a parameter of type Hand.
    void SetGatherMagicBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) { _gatherMagicBehaviorGraph = graph; }
    void SetRegenerationLight(Verrin::Common::Prefab light) { _regenerationLight = light; }
    void SetHapticActionRegen(Engine::Ref<Verrin::Input::IHapticAction> haptic) { _hapticActionRegen = std::move(haptic); }
    void SetAudioAssetRegen(Verrin::Audio::AudioAsset* audio) { _audioAssetRegen = audio; }
    void SetAudioEatParticle(Verrin::Audio::AudioAsset* audio) { _audioEatParticle = audio; }
    void SetCastDelay(float seconds) noexcept { _castDelay = seconds; }
    void SetMouthParticleCounter(Verrin::ParticleEffectors::ParticleCountWithinRadius* counter) {
        _MouthParticleCounter = counter;
    }
    // The default cast, asked for the particles near each hand.
    void SetEffectCast(Engine::Ref<IWildWeaveEffectCast> effectCast) { _effectCast = std::move(effectCast); }

    // Normally injected.
    void SetUserHistory(std::shared_ptr<Verrin::Gestures::IUserHistory> history) { _userHistory = std::move(history); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> entities) { _userEntities = std::move(entities); }
    void SetGrabAction(std::shared_ptr<Verrin::Input::IInputAction_Boolean> grabAction) { _grabAction = std::move(grabAction); }

    // Written each frame ----------------------------------------------------------------------------
    // Mean of the two hands' extendedness.
    float Extendedness() const noexcept { return _extendedness; }
    // Midpoint of the two hands' spawn points, world space.
    Engine::Vector3 SpawnPosition() const noexcept { return _spawnPosition; }
    // Metres between the two spawn points.
    float DistanceBetweenHands() const noexcept { return _distanceBetweenHands; }

    // Queries and commands --------------------------------------------------------------------------
    // The grab input of that hand is held and its grab handler holds nothing: an empty closed hand.
    // False while the rig has no such hand (before it loads, or once the hand is unloaded).
    bool RightHandGrabbed() const;
    bool LeftHandGrabbed() const;
    bool EitherHandGrabbed() const { return LeftHandGrabbed() || RightHandGrabbed(); }
    // False for _castDelay seconds after each gather.
    bool CanUserCast() const noexcept { return _canCast; }

    // The active settings, and the initial ones (the default look). Null when none were given.
    WildWeaveSettings* GetSettings() const noexcept { return _SettingsSO.Get(); }
    WildWeaveSettings* GetDefaultCastSettings() const noexcept { return _initialWildWeaveSettings.Get(); }
    bool IsUsingDefaultForcePushSettings() const noexcept { return _SettingsSO == _initialWildWeaveSettings; }
    // Makes a booster look active (nothing when it already is): the booster trail emits 2 particles per
    // second, its object is switched on when additionalTrail, and the booster's and the held particles'
    // start colours become the booster's default colour. ArgumentNullException for null settings.
    void SetBoosterForcePushSettings(WildWeaveSettings* settings, bool additionalTrail);
    // Back to the initial look: the trail stops and is switched off, both start colours return.
    void RevertToDefaultForcePushSettings();
    // The start colour of held particles made from now on.
    void SetMainParticleStartColor(Engine::Color color);
    void ClearSimulatedParticles();
    // Moves the held system to a world position and makes `rate` more held particles there while fewer
    // than the settings' cap (500 without settings) are held, else exactly the cap; of those held so
    // far, as many as the larger of `rate` and the particles added (at most all of them) are kept where
    // they were. The source hand is not used. ArgumentOutOfRangeException for a negative rate.
    void RegenerateParticles(Engine::Vector3 position, int32_t rate,
                             Verrin::Input::InputSource source = Verrin::Input::InputSource::None);

    // Held particles near that hand, from the default cast's counters (0 without them).
    // ArgumentOutOfRangeException on "hand" for a hand other than Left or Right.
    int32_t GetParticleCount(Verrin::Common::Hand hand) const;
    int32_t ParticleCountLeft() const;
    int32_t ParticleCountRight() const;
    int32_t ParticleCountBoth() const { return ParticleCountLeft() + ParticleCountRight(); }
    // The held system's particles now (0 without it); the count at the last gather or regeneration.
    int32_t GetParticlesCount() const;
    int32_t GetParticlesAliveCount() const noexcept { return _particlesAliveCount; }

    HandEnergyCastingEffect* GetHandEnergyR() const noexcept { return _handEnergyR.Get(); }
    HandEnergyCastingEffect* GetHandEnergyL() const noexcept { return _handEnergyL.Get(); }
    Verrin::ParticleEffectors::ParticleCountWithinRadius* GetMouthEatingCounter() const noexcept {
        return _MouthParticleCounter.Get();
    }
    Engine::ParticleSystem* MainParticleSystem() const noexcept { return _mainParticleSystem.Get(); }
    Engine::ParticleSystem* BoosterEffectParticles() const noexcept { return _boosterEffectParticles.Get(); }
    // Null until the component woke, and after it was destroyed.
    WildWeaveGesture* RightWildWeave() const noexcept { return _rightWildWeave.get(); }
    WildWeaveGesture* LeftWildWeave() const noexcept { return _leftWildWeave.get(); }

    // The eating sound at the head; HasEatenParticles becomes true.
    void PlayEatingAudio();
    bool HasEatenParticles() const noexcept { return _hasEatenParticles; }
    void SetHasEatenParticles(bool value) noexcept { _hasEatenParticles = value; }
    bool CanEatParticles() const noexcept { return _canEatParticles; }
    void SetCanEatParticles(bool value) noexcept { _canEatParticles = value; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    bool IsHandGrabbed(Verrin::Common::Hand hand) const;
    bool IsMagicBlocked() const;
    // The gather test of one hand (DetectRegenerationGrabFastPerHand).
    void DetectRegenerationGrabFastPerHand(Verrin::Common::Hand hand, const Verrin::Gestures::UserFrame& frame);
    // The gather itself.
    void SpawnParticleSuccess(Verrin::Common::Hand hand);
    void RearmTick(float deltaTime);
    void PlaceMouthCounter();
    // The head's world position, or this component's before the rig loads.
    Engine::Vector3 HeadPosition() const;
    // The user's scale in headset play, 1 on the flat screen.
    float UserScale() const;
    void PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) const;

    void OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent);
    void OnDesktopSpell(ActivateWildWeaveDesktopSpell& spellEvent);
    void OnClearMagic(ClearMagicEvent& clearEvent);
    void OnPauseStateChanged(bool isPaused);

    Verrin::Common::Prefab _regenerationLight;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::WildWeave::PauseManager> _pauseManager;
    // The manager whose pause event this listens to.
    std::shared_ptr<Verrin::WildWeave::PauseManager> _subscribedPauseManager;

    float _extendedness = 0.0f;
    Engine::Vector3 _spawnPosition;
    float _distanceBetweenHands = 0.0f;
    bool _canCast = true;

    Engine::Handle<Engine::ParticleSystem> _mainParticleSystem;
    Engine::Handle<Engine::ParticleSystem> _boosterEffectParticles;
    Engine::Handle<WildWeaveSettings> _SettingsSO;
    Engine::Handle<HandEnergyCastingEffect> _handEnergyR;
    Engine::Handle<HandEnergyCastingEffect> _handEnergyL;
    Engine::Ref<Verrin::Input::IHapticAction> _hapticActionRegen;
    Engine::Handle<Verrin::Audio::AudioAsset> _audioAssetRegen;
    float _castDelay = 0.5f;
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _MouthParticleCounter;
    Engine::Handle<Verrin::Audio::AudioAsset> _audioEatParticle;
    Engine::Ref<IWildWeaveEffectCast> _effectCast;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _gatherMagicBehaviorGraph;
    std::unique_ptr<WildWeaveGesture> _rightWildWeave;
    std::unique_ptr<WildWeaveGesture> _leftWildWeave;
    Engine::Handle<WildWeaveSettings> _initialWildWeaveSettings;
    float _castTimer = 0.0f;
    bool _canRegenerateRight = true;
    bool _canRegenerateLeft = true;
    int32_t _particlesAliveCount = 0;
    // The held particles copied out and back within one call; sized once, so a frame allocates nothing.
    std::vector<Engine::Particle> _particles = std::vector<Engine::Particle>(ParticleArraySize);
    bool _canRegenerateGrabbedBound = true;
    float _regenTimer = 0.0f;
    bool _hasEatenParticles = false;
    bool _canEatParticles = true;
    bool _listening = false;
};

} // namespace WildWeave
