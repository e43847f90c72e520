#pragma once
// Plays a sound entity of a collection at this object's position, with `_entity` as its source (its object's entity when none is given), each
// time the counted scaled time strictly exceeds an interval drawn between _minRandomTime and
// _maxRandomTime (both included); a new interval is drawn after each sound.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class RandomSoundPlayer : public Engine::SceneComponent {
public:
    RandomSoundPlayer();
    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::Audio::AudioAssetCollection> _audioAssetCollection;
    float _maxRandomTime = 10.0f;
    float _minRandomTime = 1.0f;

    float RandomTimer() const noexcept { return _randomTimer; }

protected:
    void Start() override;
    void Update() override;

private:
    float _randomTimer = 0.0f;
    float _countTimer = 0.0f;
};

} // namespace WildWeave
