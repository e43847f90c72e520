/*
 * Plays spoken clips for one entity through a single audio source. While listening, it answers a
 * spawned entity that has both a SpokenByComponent and a clip by consuming the event and playing
 * the clip. An interruption or an added MuteSpeechComponent stops the source. OnEnable sets up the
 * three listeners on the entity, and StopListening removes them again.
 */
#include "game/voice/player/BasicSpokenByPlayer.h"

#include "engine/core/Log.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;

void BasicSpokenByPlayer::OnEnable() {
    // Drops earlier subscriptions first, so enabling twice does not leave two sets of listeners.
    StopListening();
    if (_entity.IsNull()) return;
    // Remembered separately, because StopListening must address the entity that was subscribed to
    // even if _entity has changed since.
    _listeningEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeToSource<&BasicSpokenByPlayer::OnEntitySpawned>(_listeningEntity, this,
                                                                                                  SpawnOrder);
    EntityEventListenerDelegateExtensions::Implement<&BasicSpokenByPlayer::OnSpeechInterrupted>(_listeningEntity, this,
                                                                                              StopOrder);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BasicSpokenByPlayer::OnMuted>(_listeningEntity, this, StopOrder);
}

void BasicSpokenByPlayer::StopListening() {
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&BasicSpokenByPlayer::OnEntitySpawned>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::Unimplement<&BasicSpokenByPlayer::OnSpeechInterrupted>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BasicSpokenByPlayer::OnMuted>(_listeningEntity, this);
    // With this cleared, a second call returns at once.
    _listeningEntity = ::Verrin::Entities::Entity::Null;
}

void BasicSpokenByPlayer::OnEntitySpawned(::Verrin::Entities::Spawning::EntitySpawnedEvent&, ::Verrin::Entities::Entity target) {
    if (target.IsNull() || !target.Has<::WildWeave::SpokenByComponent>()) return;
    ::WildWeave::AudioClipComponent clip;
    if (!target.TryGet(clip)) return;
    // Consumed before the audio source is looked up, so the event counts as handled even when
    // there is nothing to play it on.
    EntityEvents::ConsumeEvent();
    Engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        Engine::Log::Warning("BasicSpokenByPlayer has no audio source to speak with.", this);
        return;
    }
    // There is one source, so a new clip cuts off the one still playing.
    source->Stop();
    source->SetClip(clip.AudioClip.Get());
    source->Play();
}

void BasicSpokenByPlayer::OnSpeechInterrupted(::WildWeave::EntitySpeechInterruptedEvent&) { StopSpeech(); }

void BasicSpokenByPlayer::OnMuted(::Verrin::Entities::Events::EntityComponentAddedEvent<::WildWeave::MuteSpeechComponent>&) {
    StopSpeech();
}

void BasicSpokenByPlayer::StopSpeech() {
    if (Engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

} // namespace Verrin::WildWeave::Voice
