#pragma once
// Speech of an entity played through the audio source on this scene object instead of a pooled one.
// The entity is the one of this object or its nearest parent with one. While enabled:
//
// - a sound entity spawned from the entity (EntitySpawnedEvent with it as source, After band, order
//   -100) that is speech (an enabled SpokenByComponent) with an AudioClipComponent is taken: the
//   spawn event is consumed, so the pooled spawner (After band, order 0) leaves it alone, and its clip
//   plays on the audio source, cutting off what played there;
// - EntitySpeechInterruptedEvent on the entity (During band, order 0), or MuteSpeechComponent put on
//   it (After band, order 0), stops the audio source.
//
// Without an entity it hears nothing; without an audio source it still takes the speech (and
// logs that it cannot play it). Main thread only.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/entities/EntitySpeechEvents.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"

namespace Verrin::WildWeave::Voice {

class BasicSpokenByPlayer : public Common::WiredComponent<BasicSpokenByPlayer> {
public:
    static constexpr int32_t SpawnOrder = -100;
    static constexpr int32_t StopOrder = 0;
    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentInParentsAttribute(&BasicSpokenByPlayer::_entity),
                                  Common::GetComponentAttribute(&BasicSpokenByPlayer::_audioSource));
    }

    BasicSpokenByPlayer() = default;
    BasicSpokenByPlayer(const BasicSpokenByPlayer& other) : Common::WiredComponent<BasicSpokenByPlayer>(other) {}
    ~BasicSpokenByPlayer() override { StopListening(); }

    ::Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    Engine::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnEntitySpawned(::Verrin::Entities::Spawning::EntitySpawnedEvent& entityEvent, ::Verrin::Entities::Entity target);
    void OnSpeechInterrupted(::WildWeave::EntitySpeechInterruptedEvent& entityEvent);
    void OnMuted(::Verrin::Entities::Events::EntityComponentAddedEvent<::WildWeave::MuteSpeechComponent>& entityEvent);
    void StopSpeech();

    ::Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::AudioSource> _audioSource;
    // The entity listened to since the last enable.
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::Voice
