/*
 * Turns component events on a hand entity into sounds. The handlers for an added component start
 * sounds and store any loop they begin, and the handlers for a removed one stop the stored loop.
 * One-shots and loops both go through Play, which attaches the new audio entity to AudioParent,
 * while StartLoop adds the fade-in on top. The hand entity has to be set before OnEnable, because
 * the subscriptions are made for the entity held at that moment.
 */
#include "game/hands/GrabInteractionAudioHandler.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Listen = EntityEventListenerDelegateExtensions;

// The binding is optional: when the injector has no entity, one set earlier through SetHandEntity
// stays in place.
void GrabInteractionAudioHandler::InjectMembers(Engine::DI::Injector& in) {
    Verrin::Entities::Entity entity;
    in.Optional(entity);
    if (!entity.IsNull()) _handEntity = HandEntity(entity);
}

void GrabInteractionAudioHandler::OnEnable() {
    // Remembers the entity subscribed to, so that OnDisable unsubscribes from the same one even if
    // SetHandEntity was called in between.
    _subscribed = _handEntity;
    Listen::SubscribeTo<&GrabInteractionAudioHandler::OnGrabbingAdded>(_subscribed, this, 0);
    Listen::SubscribeTo<&GrabInteractionAudioHandler::OnGrabbingRemoved>(_subscribed, this, 0);
    Listen::SubscribeTo<&GrabInteractionAudioHandler::OnChargingAdded>(_subscribed, this, 0);
    Listen::SubscribeTo<&GrabInteractionAudioHandler::OnChargingRemoved>(_subscribed, this, 0);
}

void GrabInteractionAudioHandler::OnDisable() {
    Listen::UnsubscribeFrom<&GrabInteractionAudioHandler::OnGrabbingAdded>(_subscribed, this);
    Listen::UnsubscribeFrom<&GrabInteractionAudioHandler::OnGrabbingRemoved>(_subscribed, this);
    Listen::UnsubscribeFrom<&GrabInteractionAudioHandler::OnChargingAdded>(_subscribed, this);
    Listen::UnsubscribeFrom<&GrabInteractionAudioHandler::OnChargingRemoved>(_subscribed, this);
}

// Falls back to this component's own transform when no parent is set or the handle to it yields
// null.
Engine::Transform* GrabInteractionAudioHandler::AudioParent() const {
    if (_audioParent.ShouldOverride())
        if (Engine::Transform* parent = _audioParent.Value().Get()) return parent;
    return &transform();
}

// A null asset gives a default AudioEntity, which StartLoop treats as nothing to fade. Volume and
// looping are touched only when the caller asks for something other than the defaults.
AudioEntity GrabInteractionAudioHandler::Play(Verrin::Audio::AudioAsset* asset, float volumeMultiplier, bool loop) const {
    if (asset == nullptr) return AudioEntity();
    AudioClipEntityContext context = AudioClipComponentExtensions::AsNewEntity(*asset).WithParent(AudioParent());
    if (volumeMultiplier != 1.0f) context = context.WithVolumeMultiplier(volumeMultiplier);
    if (loop) context = context.WithLooping(true);
    return context.Play();
}

AudioEntity GrabInteractionAudioHandler::StartLoop(Verrin::Audio::AudioAsset* asset, float fadeDuration, Engine::Ease ease) {
    AudioEntity loop = Play(asset, 1.0f, true);
    if (!loop.IsValid()) return loop;
    // The volume is read before it is zeroed because it is the target of the fade: a loop that
    // starts at 0.8 drops to 0 and climbs back to 0.8.
    const float volume = loop.Volume();
    loop.SetVolume(0.0f);
    // The hand may let go before the fade ends, so both lambdas check that the loop is still
    // valid.
    Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [loop] { return loop.IsValid() ? loop.Volume() : 0.0f; }),
                       Engine::Delegate<void(float)>::FromLambda(this, [loop](float v) {
                           if (loop.IsValid()) loop.SetVolume(v);
                       }),
                       volume, fadeDuration)
        .SetEase(ease);
    return loop;
}

void GrabInteractionAudioHandler::OnGrabbingAdded(Added<IsGrabbing>&) {
    Play(_grabAudio.Get());
    if (_loopedWhileGrabbingAudio.ShouldOverride())
        _loopedGrabAudio = StartLoop(_loopedWhileGrabbingAudio.Value().Get(), grabFadeDuration, grabEase);
}

void GrabInteractionAudioHandler::OnGrabbingRemoved(Removed<IsGrabbing>&) {
    if (_loopedWhileGrabbingAudio.ShouldOverride() && _loopedGrabAudio.IsValid()) _loopedGrabAudio.Stop();
    Engine::Vector3 velocity, angularVelocity;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> handler;
    if (!_handEntity.IsNull() && _handEntity.Entity.TryGetValue(handler))
        if (auto* live = handler.Get()) live->GetThrowingVelocities(velocity, angularVelocity);
    const float speed = velocity.magnitude();
    // With a throw range of 2 to 9.5, a speed of 5.75 gives t = 3.75 / 7.5 = 0.5; a volume range
    // of 0.5 to 1 then gives a multiplier of 0.75.
    const float t = Verrin::Common::InverseLerp(_throwVelocityRange, speed);
    const float volumeMultiplier = Verrin::Common::Lerp(_velocityVolumeRange, t);
    // The comparison is strict, so a speed exactly at the minimum still plays the release sound.
    if (speed > _throwVelocityRange.min)
        Play(_throwAudio.Get(), volumeMultiplier);
    else
        Play(_releaseAudio.Get());
}

void GrabInteractionAudioHandler::OnChargingAdded(Added<DesktopIsThrowChargingComponent>&) {
    if (_throwChargeAudio.ShouldOverride())
        _loopedThrowChargeAudio = StartLoop(_throwChargeAudio.Value().Get(), throwChargeFadeDuration, throwEase);
}

void GrabInteractionAudioHandler::OnChargingRemoved(Removed<DesktopIsThrowChargingComponent>&) {
    if (_throwChargeAudio.ShouldOverride() && _loopedThrowChargeAudio.IsValid()) _loopedThrowChargeAudio.Stop();
}

} // namespace WildWeave
