#pragma once
// Plays a clip picked from a collection on this object's own audio source (which keeps its own volume
// and pitch; no sound entity is made) each time the counted scaled time reaches an interval drawn
// between _randomNumMin and _randomNumMax.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAssetCollection.h"

namespace WildWeave {

class RandomEnvironmentClips : public Engine::SceneComponent {
public:
    RandomEnvironmentClips();
    Engine::Handle<Verrin::Audio::AudioAssetCollection> _randomCollection;
    float _randomNumMax = 150.0f;
    float _randomNumMin = 25.0f;

    // Plays a clip of `collection` on the source; nothing without a source, collection or clip.
    void PlaySound(Verrin::Audio::AudioAssetCollection* collection);

    float RandomCounterMax() const noexcept { return _randomCounterMax; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    float _randomCounterMax = 0.0f;
    float _randomCounter = 0.0f;
};

} // namespace WildWeave
