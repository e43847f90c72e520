/*
 * Drives the scene through the user's death and back, in answer to the killed and revived events
 * of the entity found in Awake. A kill saves the current fog, then starts tweens on fog and time
 * scale, sounds, the mixer snapshot and the message screen. A revive or a disable while dead stops
 * the tweens and then calls RestoreScene. The _wasKilled flag ties the two halves together: the
 * saved fog has meaning only while it is set.
 */
#include "game/damage/UserOnDeathEffect.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/components/MuteUserComponent.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/MagicBlockerComponent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Engine::RenderSettings;

void UserOnDeathEffect::InjectMembers(Engine::DI::Injector& in) { in(_timeScale); }

void UserOnDeathEffect::Awake() { ::Verrin::Entities::TryGetEntity(*this, _entity); }

void UserOnDeathEffect::OnEnable() {
    // Without an entity there is nothing to listen to, and the effect stays idle.
    if (_entity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<&UserOnDeathEffect::OnEntityKilled>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&UserOnDeathEffect::OnEntityRevived>(_entity, this, 0);
}

void UserOnDeathEffect::OnDisable() {
    if (!_entity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&UserOnDeathEffect::OnEntityKilled>(_entity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&UserOnDeathEffect::OnEntityRevived>(_entity, this);
    }
    // Killed before the scene is restored, since a tween still running would write over the
    // restored fog and time scale.
    Engine::TweenManager::Kill(&sceneObject());
    // The killed flag and the blocks stay: only the scene is put back.
    if (_wasKilled) RestoreScene();
}

void UserOnDeathEffect::OnEntityKilled(::WildWeave::EntityKilledEvent&) {
    // A repeated kill would otherwise save the darkened fog as the state to return to.
    if (_wasKilled) return;
    _wasKilled = true;
    // Both blocks are requested in the name of this component, and the revive withdraws them with
    // the same pointer.
    _entity.WantToAdd<::WildWeave::MagicBlockerComponent>(this);
    _entity.WantToAdd<::WildWeave::MuteUserComponent>(this);
    Entity::Null.Event(::WildWeave::ClearMagicEvent{}).Invoke();

    // Has to be read before the tweens below start to change it.
    _prevEndFog = RenderSettings::fogEndDistance();
    _prevStartFog = RenderSettings::fogStartDistance();
    _prevFogColor = RenderSettings::fogColor();
    // One tag for all the tweens here lets a single Kill stop them together.
    const Engine::Object* tag = &sceneObject();
    // Unscaled time matters because the time scale itself is being faded: at the default end scale
    // of 0.001, one scaled second would last 1000 real ones and the fade would hardly finish.
    Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [] { return RenderSettings::fogEndDistance(); }),
                       Engine::Delegate<void(float)>::FromLambda(this, [](float v) { RenderSettings::SetFogEndDistance(v); }),
                       _endFogDistance, _fadeOutDuration)
        .SetUpdate(Engine::TweenTime::Unscaled)
        .SetTarget(tag);
    Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [] { return RenderSettings::fogStartDistance(); }),
                       Engine::Delegate<void(float)>::FromLambda(this, [](float v) { RenderSettings::SetFogStartDistance(v); }),
                       _startFogDistance, _fadeOutDuration)
        .SetUpdate(Engine::TweenTime::Unscaled)
        .SetTarget(tag);
    Engine::Tweens::To(Engine::Delegate<Engine::Color()>::FromLambda(this, [] { return RenderSettings::fogColor(); }),
                       Engine::Delegate<void(Engine::Color)>::FromLambda(
                           this, [](Engine::Color c) { RenderSettings::SetFogColor(c); }),
                       _endFogColor, _fadeOutDuration)
        .SetUpdate(Engine::TweenTime::Unscaled)
        .SetTarget(tag);
    if (_timeScale != nullptr) {
        // The lambdas hold their own shared pointer, so the TimeScale object lives at least as
        // long as they do.
        std::shared_ptr<TimeScale> timeScale = _timeScale;
        Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [timeScale] { return timeScale->Scale(); }),
                           Engine::Delegate<void(float)>::FromLambda(this, [timeScale](float v) { timeScale->SetScale(v); }),
                           _endTimeScale, _fadeOutDuration)
            .SetUpdate(Engine::TweenTime::Unscaled)
            .SetTarget(tag);
    }

    if (Audio::AudioAsset* deathAudio = _deathAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*deathAudio).SpawnedBy(Entity::Null);
    if (_onDeathAudioLaughs.Get() != nullptr) StartRoutine(PlayLaughAfterDelay());

    _entity.Event(::WildWeave::SetUserInputEvent{false}).Invoke();
    // A missing snapshot is only logged, so the message screen below is still shown.
    if (Engine::AudioMixer* mixer = _audioMixer.Get()) {
        if (Engine::AudioMixerSnapshot* snapshot = mixer->FindSnapshot(DeathSnapshotName))
            snapshot->TransitionTo(SnapshotTransitionTime);
        else
            Engine::Log::Error(std::string("UserOnDeathEffect: the mixer has no snapshot \"") + DeathSnapshotName + "\".",
                               &sceneObject());
    }
    if (Engine::SceneObject* screen = _messageScreen.Get()) screen->SetActive(true);
}

void UserOnDeathEffect::OnEntityRevived(::WildWeave::EntityRevivedEvent&) {
    // A revive without a death must not go on: the saved fog would still be at its initial zero
    // distances.
    if (!_wasKilled) return;
    _wasKilled = false;
    _entity.WantToRemove<::WildWeave::MagicBlockerComponent>(this);
    _entity.WantToRemove<::WildWeave::MuteUserComponent>(this);
    // A revive during the fade stops it, or it would darken the living scene again.
    Engine::TweenManager::Kill(&sceneObject());
    // The fog and the screen go back at once, without a fade; only the mixer below takes its
    // transition time.
    RestoreScene();
    // The user lives again: input and sound come back as they were before the death.
    _entity.Event(::WildWeave::SetUserInputEvent{true}).Invoke();
    if (Engine::AudioMixer* mixer = _audioMixer.Get()) mixer->startSnapshot()->TransitionTo(SnapshotTransitionTime);
}

// Shared by revive and disable. Call it only after a kill has filled the saved fog values and once
// the tweens are stopped. Input and the mixer are not touched here; the revive handles those.
void UserOnDeathEffect::RestoreScene() {
    RenderSettings::SetFogEndDistance(_prevEndFog);
    RenderSettings::SetFogStartDistance(_prevStartFog);
    RenderSettings::SetFogColor(_prevFogColor);
    // The time scale is reset rather than put back to a saved value, as the kill stores only the
    // fog.
    if (_timeScale != nullptr) _timeScale->Reset();
    if (Engine::SceneObject* screen = _messageScreen.Get()) screen->SetActive(false);
}

Engine::Routine UserOnDeathEffect::PlayLaughAfterDelay() {
    // Waits in real time, since the game's time is slowing down meanwhile. The collection is
    // looked up again afterwards, because it may have gone during the wait.
    co_yield Engine::WaitForSecondsRealtime{_deathLaughsAudioDelay};
    if (Audio::AudioAssetCollection* laughs = _onDeathAudioLaughs.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*laughs).SpawnedBy(Entity::Null);
}

} // namespace Verrin::WildWeave::Damage
