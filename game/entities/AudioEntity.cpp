/*
 * Calls that touch the sound go through Source(), which fetches the stored handle and asks
 * AudioEntitySpawner whether that source still belongs to this entity. Nothing is cached here, so
 * copies of an AudioEntity agree with each other. Ending a sound means destroying its entity; the
 * spawner's destroy handler then returns the source to its pool.
 */
#include "game/entities/AudioEntity.h"

#include "engine/core/Handle.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/AudioEntitySpawner.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"

namespace WildWeave {

bool AudioEntity::IsValid() const { return !Entity.IsNull() && !Entity.IsDestroyed(); }

float AudioEntity::Duration() const {
    // An explicit range wins over the clip: 1 to 3 on a 4 s clip gives 2. Pitch is not counted, so
    // this is clip time, not listening time.
    AudioTimeRangeComponent range;
    if (Entity.TryGet(range)) return range.Range.max - range.Range.min;
    AudioClipComponent clip;
    if (Entity.TryGet(clip) && clip.AudioClip) return clip.AudioClip->length();
    return 0.0f;
}

Engine::AudioSource* AudioEntity::Source() const {
    // Two different failures: no stored value throws here, while a stored handle whose source is
    // gone yields null.
    Engine::AudioSource* source = Entity.GetValue<Engine::Handle<Engine::AudioSource>>().Get();
    if (source == nullptr || !AudioEntitySpawner::IsSourceOf(*source, Entity)) return nullptr;
    return source;
}

float AudioEntity::Volume() const {
    Engine::AudioSource* s = Source();
    return s != nullptr ? s->volume() : 0.0f;
}

void AudioEntity::SetVolume(float volume) const {
    if (Engine::AudioSource* s = Source()) s->SetVolume(volume);
}

float AudioEntity::Pitch() const {
    Engine::AudioSource* s = Source();
    return s != nullptr ? s->pitch() : 1.0f;
}

void AudioEntity::SetPitch(float pitch) const {
    if (Engine::AudioSource* s = Source()) s->SetPitch(pitch);
}

bool AudioEntity::IsPlaying() const {
    Engine::AudioSource* s = Source();
    return s != nullptr && s->isPlaying();
}

bool AudioEntity::IsLooping() const {
    Engine::AudioSource* s = Source();
    return s != nullptr && s->loop();
}

void AudioEntity::SetLooping(bool looping) const {
    if (Engine::AudioSource* s = Source()) s->SetLoop(looping);
}

void AudioEntity::Pause() const {
    if (Engine::AudioSource* s = Source()) s->Pause();
}

void AudioEntity::Unpause() const {
    if (Engine::AudioSource* s = Source()) s->UnPause();
}

void AudioEntity::Stop() const {
    // Stop must come before Destroy, which gives the source back. If another sound has taken the
    // source, the stop is skipped but this entity still ends.
    if (Engine::AudioSource* s = Source()) s->Stop();
    Entity.Destroy();
}

} // namespace WildWeave
