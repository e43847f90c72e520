/*
 * Counts scaled time up to a drawn interval, then puts a picked clip on the object's own audio
 * source. Awake finds that source. Start draws the first interval, before Update begins to count.
 */
#include "game/environment-audio/RandomEnvironmentClips.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace WildWeave {

// Instantiated copies keep their settings.
RandomEnvironmentClips::RandomEnvironmentClips() {
    static const bool registered = (Engine::ComponentTypes::Register<RandomEnvironmentClips>(), true);
    (void)registered;
}

void RandomEnvironmentClips::Awake() { _source = GetComponent<Engine::AudioSource>(); }

void RandomEnvironmentClips::Start() { _randomCounterMax = Engine::Random::Range(_randomNumMin, _randomNumMax); }

void RandomEnvironmentClips::Update() {
    _randomCounter += Engine::Time::deltaTime();
    if (!(_randomCounter >= _randomCounterMax)) return;
    PlaySound(_randomCollection.Get());
    // Count and interval are renewed even when PlaySound found nothing to play, so the next try
    // comes a whole interval later, not on the next frame.
    _randomCounter = 0.0f;
    _randomCounterMax = Engine::Random::Range(_randomNumMin, _randomNumMax);
}

void RandomEnvironmentClips::PlaySound(Verrin::Audio::AudioAssetCollection* collection) {
    Engine::AudioSource* source = _source.Get();
    if (source == nullptr || collection == nullptr) return;
    Engine::AudioClip* clip = collection->GetAudioClipData().AudioClip.Get();
    if (clip == nullptr) return;
    // The source holds one clip, so a new clip takes the place of the last one.
    source->SetClip(clip);
    source->Play();
}

} // namespace WildWeave
