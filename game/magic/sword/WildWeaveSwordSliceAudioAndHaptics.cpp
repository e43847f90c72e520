/*
 * Turns a ray test along the hand into slice start and stop callbacks, and answers those callbacks
 * itself with sounds and haptics. Update finds the change between touching and not touching and
 * invokes the public lists, which OnEnable has filled with the two private handlers. HandSpeed
 * feeds the loop's volume, the speed threshold and the slice sounds. The cooldown timer is
 * advanced by Update and reset by the start handler.
 */
#include "game/magic/sword/WildWeaveSwordSliceAudioAndHaptics.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Input::InputSource;


namespace {
void RegisterWildWeaveSwordSliceAudioAndHapticsCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveSwordSliceAudioAndHaptics>(&WildWeaveSwordSliceAudioAndHaptics::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveSwordSliceAudioAndHaptics::WildWeaveSwordSliceAudioAndHaptics() { RegisterWildWeaveSwordSliceAudioAndHapticsCopy(); }

// Takes over settings only. The timer, the slicing and listening flags, the audio source and the
// injected services stay the copy's own, so a copy never believes it is already subscribed.
void WildWeaveSwordSliceAudioAndHaptics::CopyFields(const WildWeaveSwordSliceAudioAndHaptics& from,
                                                    WildWeaveSwordSliceAudioAndHaptics& to) {
    to._swordDistance = from._swordDistance;
    to._swordVelocityNeeded = from._swordVelocityNeeded;
    to._swordAudioCooldown = from._swordAudioCooldown;
    to._swordSliceAudios = from._swordSliceAudios;
    to._swordSliceAudiosMagical = from._swordSliceAudiosMagical;
    to._oneShotHaptic = from._oneShotHaptic;
    to._layersToCollide = from._layersToCollide;
    to._inputSource = from._inputSource;
}

// The callbacks hold this object's address, so they have to be gone before it is. After an
// ordinary disable the listening flag is already false and this does nothing.
WildWeaveSwordSliceAudioAndHaptics::~WildWeaveSwordSliceAudioAndHaptics() { OnDisable(); }

void WildWeaveSwordSliceAudioAndHaptics::InjectMembers(Engine::DI::Injector& in) {
    in(_poseAction, Verrin::Interaction::InputActions::Pose);
    in(_userInfo);
    in.Optional(_hapticsExecutor);
    in(_inputSource);
}

void WildWeaveSwordSliceAudioAndHaptics::Awake() { _source = GetComponent<Engine::AudioSource>(); }

void WildWeaveSwordSliceAudioAndHaptics::OnEnable() {
    // The flag keeps the handlers from being added twice, which would double the sounds and pulses
    // of one slice.
    if (_listening) return;
    _listening = true;
    EntityStartSlice.Add(Engine::Action::From<&WildWeaveSwordSliceAudioAndHaptics::SliceDecalDrawerOnEntityStartSlice>(this));
    EntityStopSlice.Add(Engine::Action::From<&WildWeaveSwordSliceAudioAndHaptics::SliceDecalDrawerOnEntityStopSlice>(this));
}

void WildWeaveSwordSliceAudioAndHaptics::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityStartSlice.Remove(Engine::Action::From<&WildWeaveSwordSliceAudioAndHaptics::SliceDecalDrawerOnEntityStartSlice>(this));
    EntityStopSlice.Remove(Engine::Action::From<&WildWeaveSwordSliceAudioAndHaptics::SliceDecalDrawerOnEntityStopSlice>(this));
}

// Without a pose action, a rig or a hand the speed is 0. With the default threshold of 0.5 a slice
// start then plays the loop but gives no pulse or slice sound.
float WildWeaveSwordSliceAudioAndHaptics::HandSpeed() const {
    if (_poseAction == nullptr || _userInfo == nullptr || !_inputSource.has_value()) return 0.0f;
    const Engine::Vector3 local = _poseAction->GetState(*_inputSource).Velocity;
    return Verrin::Common::TransformUtil::TransformDirection(_userInfo->Transform(), local).magnitude();
}

void WildWeaveSwordSliceAudioAndHaptics::Update() {
    Engine::AudioSource* source = _source.Get();
    // The clamp applies to the loop only: a hand at 0.1 is heard at 0.25 and one at 3 at full
    // volume, while the slice sounds take the unclamped speed.
    if (source != nullptr && source->isPlaying()) source->SetVolume(std::clamp(HandSpeed(), 0.25f, 1.0f));

    const Verrin::Scene::User::IUserHand* hand = nullptr;
    if (_userInfo != nullptr && _inputSource.has_value())
        hand = *_inputSource == InputSource::LeftHand ? _userInfo->LeftHand() : _userInfo->RightHand();
    if (hand != nullptr) {
        const bool hit = Engine::Physics::Raycast(hand->Transform().position(), hand->Forward().forward(), _swordDistance,
                                                  _layersToCollide, Engine::QueryTriggerInteraction::Ignore);
        // The flag changes before the callbacks run, so a listener asking WasSlicing during the
        // call gets the new state. Touching on for many frames raises nothing more.
        if (hit && !_wasSlicing) {
            _wasSlicing = true;
            EntityStartSlice.Invoke();
        } else if (!hit && _wasSlicing) {
            _wasSlicing = false;
            EntityStopSlice.Invoke();
        }
    }
    // Despite its name this counts up from 0 and stops growing once it has passed the cooldown. It
    // runs after the ray test, so a slice start sees the time gathered up to the previous frame.
    if (_swordSliceCountDown <= _swordAudioCooldown) _swordSliceCountDown += Engine::Time::deltaTime();
}

void WildWeaveSwordSliceAudioAndHaptics::SliceDecalDrawerOnEntityStartSlice() {
    if (Engine::AudioSource* source = _source.Get()) source->Play();
    const float speed = HandSpeed();
    // Leaving here keeps the timer as it is, so a slow touch doesn't delay the sounds of the next
    // fast one. The loop has already started by then.
    if (speed < _swordVelocityNeeded) return;
    if (_swordSliceCountDown >= _swordAudioCooldown) {
        const Engine::Vector3 position = transform().position();
        if (Verrin::Audio::AudioAsset* audio = _swordSliceAudios.Get())
            AudioClipComponentExtensions::AsNewEntity(*audio)
                .WithPosition(position)
                .WithVolumeMultiplier(speed)
                .WithPitchMultiplier(speed)
                .SpawnedBy(Verrin::Entities::Entity::Null);
        if (Verrin::Audio::AudioAsset* audio = _swordSliceAudiosMagical.Get())
            AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(Verrin::Entities::Entity::Null);
        // Only a slice that passed both the speed and the cooldown check restarts the wait. At the
        // default 0.25 s, a second start 0.08 s later is silent.
        _swordSliceCountDown = 0.0f;
    }
    // This stands outside the cooldown block so that a start whose sounds are held back still
    // pulses the hand.
    if (_hapticsExecutor != nullptr && _inputSource.has_value())
        _hapticsExecutor->QueueExecuteDuration(*_inputSource, SlicePulseDuration, SlicePulseAmplitude);
}

void WildWeaveSwordSliceAudioAndHaptics::SliceDecalDrawerOnEntityStopSlice() {
    if (Engine::AudioSource* source = _source.Get()) source->Stop();
    if (Verrin::Input::IHapticAction* haptic = _oneShotHaptic.Get(); haptic != nullptr && _inputSource.has_value())
        haptic->Execute(*_inputSource);
}

} // namespace WildWeave
