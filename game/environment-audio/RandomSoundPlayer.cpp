#include "game/environment-audio/RandomSoundPlayer.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/environment-audio/EnvironmentSound.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

// Instantiated copies keep their settings.
RandomSoundPlayer::RandomSoundPlayer() {
    static const bool registered = (Engine::ComponentTypes::Register<RandomSoundPlayer>(), true);
    (void)registered;
}

void RandomSoundPlayer::Start() { _randomTimer = Engine::Random::Range(_minRandomTime, _maxRandomTime); }

void RandomSoundPlayer::Update() {
    _countTimer += Engine::Time::deltaTime();
    if (!(_randomTimer < _countTimer)) return;
    // The object's entity, which it gets as its behaviour wakes, after the fields were set.
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    EnvironmentSound::SpawnAt(_audioAssetCollection.Get(), transform().position(), _entity);
    _countTimer = 0.0f;
    _randomTimer = Engine::Random::Range(_minRandomTime, _maxRandomTime);
}

} // namespace WildWeave
