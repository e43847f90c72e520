/*
 * Plays sounds at random intervals near the user's head. Start draws the first interval, and
 * Update draws the next one after each sound. Without a head, or out of range, Update returns
 * before it touches _timer, so the time counted so far is kept.
 */
#include "game/environment-audio/RandomAudioPlayer.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/environment-audio/EnvironmentSound.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

// Instantiated copies keep their settings.
RandomAudioPlayer::RandomAudioPlayer() {
    static const bool registered = (Engine::ComponentTypes::Register<RandomAudioPlayer>(), true);
    (void)registered;
}

void RandomAudioPlayer::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void RandomAudioPlayer::Start() { _randomTime = Engine::Random::Range(_minInterwal, _maxInterwal); }

void RandomAudioPlayer::Update() {
    const Verrin::Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
    if (head == nullptr) return;
    const Engine::Vector3 offset = transform().position() - head->Transform().position();
    // Compares squares, so no root is needed: the limit is 20 × 20 = 400, and a head at exactly 20
    // still counts.
    if (offset.sqrMagnitude() > HearingDistance * HearingDistance) return;
    _timer += Engine::Time::deltaTime();
    if (!(_randomTime <= _timer)) return;
    // The object's entity, which it gets as its behaviour wakes, after the fields were set.
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    EnvironmentSound::SpawnAt(_audioAssetCollection.Get(), transform().position(), _entity);
    // The excess over the interval is dropped, not carried into the next one.
    _timer = 0.0f;
    _randomTime = Engine::Random::Range(_minInterwal, _maxInterwal);
}

} // namespace WildWeave
