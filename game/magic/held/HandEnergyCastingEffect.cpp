/*
 * Turns one hand's movement into effector reach, sound, thrown casts and eating. Each Update with
 * a loaded rig and a tracked hand measures the step since the last one; the radius, sounds and
 * flick state that follow read that measurement, so it has to stay ahead of them. The flick goes
 * from Idle to ThrowCast to Cooldown and back, with at most one change per update. The conductor's
 * volume takes another path: a tween moves the number, and UpdateSounds hands it to the audio
 * source.
 */
#include "game/magic/held/HandEnergyCastingEffect.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/scene/user/IUserHand.h"

namespace WildWeave {

using Verrin::Common::VerrinTime;
using Verrin::Input::InputSource;

void HandEnergyCastingEffect::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    in(_wildWeave);
}

// The base radius has to be read before Update first changes RadiusMax, or a radius scaled by
// velocity would become the base. Setting _lastPos keeps the starting position from counting as a
// first movement.
void HandEnergyCastingEffect::Start() {
    if (const auto* effector = _mainHandEffector.Get()) _handEffectorMaxRadiusInitial = effector->RadiusMax();
    _lastPos = transform().localPosition();
}

void HandEnergyCastingEffect::SetMainHandEffector(Verrin::ParticleEffectors::Effectors::GravityParticleEffector* effector) {
    _mainHandEffector = effector;
    _handEffectorMaxRadiusInitial = effector != nullptr ? effector->RadiusMax() : 0.0f;
}

// The tween's getter and setter use this object, so the tween must not run on after it.
void HandEnergyCastingEffect::OnDestroy() {
    if (_conductorTween.IsActive()) _conductorTween.Kill();
}

void HandEnergyCastingEffect::Update() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    Verrin::Scene::User::IUserHand* hand =
        _handType == InputSource::LeftHand ? _userInfo->LeftHand() : _userInfo->RightHand();
    if (hand == nullptr || !hand->IsTracked()) return;

    auto* effector = _mainHandEffector.Get();
    if (effector != nullptr) {
        const auto* grabHandler = hand->GrabHandler();
        effector->SetForceMultiplier(grabHandler != nullptr && grabHandler->IsGrabbing() ? 0.0f : 1.0f);
    }

    const auto* counter = _ParticleCounter.Get();
    const int32_t particles = counter != nullptr ? counter->ParticleCount() : 0;
    // Sound grows linearly with the particle count: half of FullSoundParticles gives 0.5, and no
    // particles or no counter gives silence.
    _allAudioMultiplier = particles > FullSoundParticles ? 1.0f : static_cast<float>(particles) / FullSoundParticles;

    const Engine::Vector3 position = transform().localPosition();
    const Engine::Vector3 d = position - _lastPos;
    _handVelocityDirection = d;
    const float dt = VerrinTime::deltaTime().Value;
    // A zero time step yields zero velocity instead of a division by zero.
    _handVelocityVector = dt != 0.0f ? d / dt : Engine::Vector3::zero();
    _handVelocity = dt != 0.0f ? d.magnitude() / dt : 0.0f;
    _lastPos = position;

    // With a strong force the radius follows the hand: base 0.4 and velocity 2 give (2 + 0.4) ×
    // 0.5 = 1.2, while a still hand gets 0.2, half the base.
    if (effector != nullptr)
        effector->SetRadiusMax(effector->Force() >= StrongForce ? (_handVelocity + _handEffectorMaxRadiusInitial) * 0.5f
                                                                : _handEffectorMaxRadiusInitial);

    UpdateSounds(particles);

    const float frameTime = Engine::Time::deltaTime();
    _averageVelocity.AddValue(d.magnitude() * frameTime / _deltaTimeDamper);
    RunState(frameTime);
    Eat(hand->Transform().position(), frameTime);
}

void HandEnergyCastingEffect::UpdateSounds(int32_t particles) {
    if (auto* conductor = _audioSourceConductor.Get()) {
        conductor->SetVolume(_allAudioMultiplier * _conductorAudioVolume);
        conductor->SetPitch(std::clamp(_handVelocity, 1.0f, 1.5f));
    }
    // std::clamp needs the minimum to be no greater than the maximum. With limits 0.2 and 0.8, 50
    // particles give 0.5 and 300 give 0.8.
    if (auto* addon = _audioSourceAddon.Get()) {
        const float factor =
            std::clamp(static_cast<float>(particles) / 100.0f, _audioVolumeAddonHandsOnlyMin, _audioVolumeAddonMax);
        addon->SetVolume(_allAudioMultiplier * factor);
    }
}

void HandEnergyCastingEffect::RunState(float frameTime) {
    switch (_state) {
        case State::Idle:
            ClearPeak();
            SetState(State::ThrowCast);
            return;
        case State::ThrowCast:
            if (!ShouldCastSpell(frameTime)) return;
            // A listener's exception is logged here and does not stop the cooldown from starting.
            // Without a cooldown, the same flick could cast again on the next update.
            if (!OnOneHandCastEvent.Empty())
                OnOneHandCastEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, &sceneObject()); },
                                                 transform().position(), _handVelocityDirection * CastVelocityScale,
                                                 _handType);
            SetState(State::Cooldown);
            return;
        case State::Cooldown:
            _timer += frameTime;
            if (_timer >= _cooldownTime) SetState(State::Idle);
            return;
    }
    throw Engine::ArgumentOutOfRangeException("The flick state " + std::to_string(static_cast<int32_t>(_state)) +
                                              " of '" + sceneObject().name() + "' is not a state.");
}

bool HandEnergyCastingEffect::ShouldCastSpell(float frameTime) {
    const Engine::Vector3 d = _handVelocityDirection;
    const float s = d.sqrMagnitude() * frameTime / _deltaTimeDamper;
    const float peak = _maxVelocityReached.sqrMagnitude();
    // A new peak is recorded and waits: a cast can come only on a later update that does not set
    // another peak.
    if (s > peak) {
        _maxVelocityReached = d * frameTime / _deltaTimeDamper;
        _timeMaxVelocityWasReached = Engine::Time::time();
        return false;
    }
    if (peak < _minVelocity * _minVelocity) return false;
    if (Engine::Time::time() > _timeMaxVelocityWasReached + _maxTimeSinceVelocityReached) {
        ClearPeak();
        return false;
    }
    return _averageVelocity.GetAverage() > _maxVelocityAfterCast;
}

// The -1 is not used as a time: with the peak at zero, any _minVelocity above zero makes
// ShouldCastSpell return before reading it.
void HandEnergyCastingEffect::ClearPeak() noexcept {
    _maxVelocityReached = Engine::Vector3::zero();
    _timeMaxVelocityWasReached = -1.0f;
}

void HandEnergyCastingEffect::Eat(const Engine::Vector3& handPosition, float frameTime) {
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr || !wildWeave->CanEatParticles()) return;
    const auto* mouth = wildWeave->GetMouthEatingCounter();
    const Engine::Transform* center = mouth != nullptr ? mouth->CenterOfRadius() : nullptr;
    if (center == nullptr) return;
    _distanceToHand = Engine::Vector3::Distance(center->position(), handPosition);
    // Leaving the range, or a count of 0 or 1, sets the timer back to zero, so the hand has to
    // stay near the mouth without a break.
    if (_distanceToHand >= EatingDistance || mouth->ParticleCount() <= 1) {
        _eatingCooldown = 0.0f;
        return;
    }
    _eatingCooldown += frameTime;
    if (_eatingCooldown <= _eatingCooldownMax) return;
    wildWeave->ClearSimulatedParticles();
    wildWeave->PlayEatingAudio();
}

// Update sets the radius again whenever the rig is loaded and the hand tracked, so a value given
// here holds until then.
void HandEnergyCastingEffect::SetGravityEffectorMaxRadius(float maxRadius) {
    if (auto* effector = _mainHandEffector.Get()) effector->SetRadiusMax(maxRadius);
}

void HandEnergyCastingEffect::StartAudioEffects() {
    if (auto* modulator = _audioSourceVolumeModulator.Get()) modulator->FadeInVolume();
    if (auto* modulator = _audioSourceAddonHandsOnlyVolumeModulator.Get()) modulator->FadeInVolume();
    TweenConductorVolume(ConductorVolumeOn);
}

void HandEnergyCastingEffect::StopAudioEffects() {
    if (auto* modulator = _audioSourceVolumeModulator.Get()) modulator->FadeOutVolume();
    if (auto* modulator = _audioSourceAddonHandsOnlyVolumeModulator.Get()) modulator->FadeOutVolume();
    TweenConductorVolume(0.0f);
}

// The old tween is killed first so that two never write the same volume. The new one starts from
// the current value: a fade-in stopped at 0.6 goes from 0.6 down to 0 without a jump.
void HandEnergyCastingEffect::TweenConductorVolume(float end) {
    if (_conductorTween.IsActive()) _conductorTween.Kill();
    _conductorTween =
        Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [this] { return _conductorAudioVolume; }),
                           Engine::Delegate<void(float)>::FromLambda(this, [this](float v) { _conductorAudioVolume = v; }),
                           end, ConductorFadeSeconds);
    _conductorTween.SetTarget(this);
}

void HandEnergyCastingEffect::SetGenerateParticlesAudioVolume(float) {}

void HandEnergyCastingEffect::SetState(State state) {
    if (state != State::Idle && state != State::ThrowCast && state != State::Cooldown)
        throw Engine::ArgumentOutOfRangeException("The flick state " + std::to_string(static_cast<int32_t>(state)) +
                                                  " is not a state.");
    // Setting the current state again leaves its timer running; a real change starts the timer
    // from zero, which the cooldown relies on.
    if (state == _state) return;
    _state = state;
    _timer = 0.0f;
}

} // namespace WildWeave
