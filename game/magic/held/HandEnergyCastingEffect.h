#pragma once
// The magic's effect object on one hand. The held magic makes a gathering hand's new particles at this
// object's position. Each frame while its rig hand is tracked it measures its own velocity from its
// local position (so in its parent's frame), lets the hand's gravity effector pull the held particles
// unless the hand grabs something, drives the hand sounds by the particles near the hand and its
// speed, watches for a quick one-handed flick (OnOneHandCastEvent), and eats the held particles when
// the hand stays at the mouth. An untracked hand freezes all of it, the measured velocity included.
//
// Every editor part is optional: without a counter the hand holds 0 particles, without an effector or
// a sound that part is skipped. Nothing happens before the rig loads; while the held magic is gone,
// or has no mouth counter with a centre, nothing is eaten. Main thread only.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Tween.h"
#include "packages/audio/VelocityBasedVolume.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/input/actions/InputSource.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveBehavior;

using OneHandCastHandler =
    Engine::Delegate<void(Engine::Vector3 position, Engine::Vector3 velocity, Verrin::Input::InputSource hand)>;

class HandEnergyCastingEffect : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // After the energy casting effect has moved the hand objects, before the held magic reads them.
    static constexpr int ExecutionOrder = -40;

    enum class State : int32_t { Idle = 0, ThrowCast = 1, Cooldown = 2 };

    // Particles at which the sounds are at their full particle factor.
    static constexpr int32_t FullSoundParticles = 50;
    // The effector force from which the pull's radius grows with the hand's speed.
    static constexpr float StrongForce = 500.0f;
    static constexpr float EatingDistance = 0.2f;
    // Scale of the flick's movement into the velocity handed to the subscribers.
    static constexpr float CastVelocityScale = 50.0f;
    static constexpr float ConductorVolumeOn = 0.7f;
    static constexpr float ConductorFadeSeconds = 2.0f;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Metres per second; 0 over a frame of no time.
    float HandVelocity() const noexcept { return _handVelocity; }
    // In the parent object's frame, metres per second.
    Engine::Vector3 HandVelocityVector() const noexcept { return _handVelocityVector; }

    // Until the next tracked frame sets it again.
    void SetGravityEffectorMaxRadius(float maxRadius);
    // Fade both hand sounds in (out) and tween the conductor volume to 0.7 (0) over 2 s.
    void StartAudioEffects();
    void StopAudioEffects();
    // Kept for the scene's bindings; the hand sounds do not depend on it.
    void SetGenerateParticlesAudioVolume(float volume);
    // A new state starts its timer at 0; the same state keeps it. ArgumentOutOfRangeException for a
    // value outside State.
    void SetState(State state);
    State state() const noexcept { return _state; }
    float timer() const noexcept { return _timer; }

    // Raised on a flick with this object's world position, the flick's velocity and the hand.
    // Subscribers' exceptions are logged.
    Engine::CallbackList<void(Engine::Vector3, Engine::Vector3, Verrin::Input::InputSource)> OnOneHandCastEvent;

    // Read by the hand sounds and tests.
    float allAudioMultiplier() const noexcept { return _allAudioMultiplier; }
    float conductorAudioVolume() const noexcept { return _conductorAudioVolume; }
    float distanceToHand() const noexcept { return _distanceToHand; }
    float eatingCooldown() const noexcept { return _eatingCooldown; }

    // Editor data.
    Verrin::Input::InputSource handType() const noexcept { return _handType; }
    void SetHandType(Verrin::Input::InputSource hand) noexcept { _handType = hand; }
    void SetParticleCounter(Verrin::ParticleEffectors::ParticleCountWithinRadius* counter) { _ParticleCounter = counter; }
    // Its maximum radius now (and again when this component starts) is the radius the pull grows from.
    void SetMainHandEffector(Verrin::ParticleEffectors::Effectors::GravityParticleEffector* effector);
    void SetSounds(Engine::AudioSource* conductor, Engine::AudioSource* addon) {
        _audioSourceConductor = conductor;
        _audioSourceAddon = addon;
    }
    void SetVolumeModulators(Verrin::Audio::VelocityBasedVolume* hand, Verrin::Audio::VelocityBasedVolume* addonHandsOnly) {
        _audioSourceVolumeModulator = hand;
        _audioSourceAddonHandsOnlyVolumeModulator = addonHandsOnly;
    }
    void SetConductorAudioVolume(float volume) noexcept { _conductorAudioVolume = volume; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    void UpdateSounds(int32_t particles);
    void RunState(float frameTime);
    bool ShouldCastSpell(float frameTime);
    void ClearPeak() noexcept;
    void Eat(const Engine::Vector3& handPosition, float frameTime);
    void TweenConductorVolume(float end);

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Ref<WildWeaveBehavior> _wildWeave;

    float _handVelocity = 0.0f;
    Engine::Vector3 _handVelocityVector{};
    Engine::Vector3 _lastPos{};
    Engine::Vector3 _handVelocityDirection{};
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _ParticleCounter;
    Engine::Handle<Verrin::ParticleEffectors::Effectors::GravityParticleEffector> _mainHandEffector;
    float _handEffectorMaxRadiusInitial = 0.0f;
    Engine::Handle<Verrin::Audio::VelocityBasedVolume> _audioSourceVolumeModulator;
    Engine::Handle<Verrin::Audio::VelocityBasedVolume> _audioSourceAddonHandsOnlyVolumeModulator;
    Engine::Handle<Engine::AudioSource> _audioSourceAddon;
    float _audioVolumeAddonHandsOnlyMin = 0.2f;
    float _audioVolumeAddonMax = 1.0f;
    Engine::Handle<Engine::AudioSource> _audioSourceConductor;
    float _conductorAudioVolume = 0.0f;
    Engine::Tween _conductorTween;
    float _allAudioMultiplier = 1.0f;

    float _deltaTimeDamper = 0.012f;
    float _minVelocity = 0.08f;
    float _maxTimeSinceVelocityReached = 0.4f;
    float _maxVelocityAfterCast = 0.0005f;
    Engine::Vector3 _maxVelocityReached{};
    float _timeMaxVelocityWasReached = -1.0f;
    float _cooldownTime = 1.0f;
    State _state = State::Idle;
    float _timer = 0.0f;
    Verrin::Common::MovingAverageFloat _averageVelocity{4};
    Verrin::Input::InputSource _handType = Verrin::Input::InputSource::RightHand;

    float _eatingCooldown = 0.0f;
    float _eatingCooldownMax = 1.2f;
    float _distanceToHand = 0.0f;
};

} // namespace WildWeave
