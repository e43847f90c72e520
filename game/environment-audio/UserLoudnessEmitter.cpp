/*
 * Samples the speed of the user's head and reports the average as loudness. Each run that finds a
 * head stores position and time for the next one, so the first such run only sets the reference.
 * With time passing between runs, the ninth is the first to hold eight samples and raise the
 * event.
 */
#include "game/environment-audio/UserLoudnessEmitter.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

// Instantiated copies keep their settings.
UserLoudnessEmitter::UserLoudnessEmitter() {
    static const bool registered = (Engine::ComponentTypes::Register<UserLoudnessEmitter>(), true);
    (void)registered;
}

UserLoudnessEmitter::UserLoudnessEmitter(const UserLoudnessEmitter& other)
    : Verrin::AI::BaseSense(other),
      Engine::IInjectableComponent(other),
      _finalMultiplier(other._finalMultiplier),
      _range(other._range) {}

void UserLoudnessEmitter::InjectMembers(Engine::DI::Injector& in) {
    in(_userEntity);
    in(_userInfo);
}

void UserLoudnessEmitter::UpdateSense() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    // Leaves the reference untouched, so the next sample spans the whole gap.
    if (head == nullptr) return;

    const Engine::Vector3 position = head->Transform().position();
    const float now = Engine::Time::time();
    const float elapsed = now - _lastUpdate;
    const bool sampled = _hasInitialized && elapsed > 0.0f;
    if (sampled) {
        // A move of 0.5 m in 0.25 s is a speed of 2; a jump of the head counts as MaxUserSpeed at
        // most.
        const float speed = Engine::Vector3::Distance(position, _prevPos) / elapsed;
        _averageUserSpeed.AddValue(Engine::Mathf::Clamp(speed, 0.0f, MaxUserSpeed));
    }
    // Worked out before _hasInitialized is set below, otherwise the first run would look like a
    // paused one.
    const bool skipped = _hasInitialized && !sampled;
    _prevPos = position;
    _lastUpdate = now;
    _hasInitialized = true;
    if (skipped || _averageUserSpeed.QueueCount() < AverageUserSpeedSampleCount) return;

    const Verrin::Entities::Entity user = _userEntity;
    user.Event(Verrin::AI::EntityEmittedSoundEvent(_averageUserSpeed.GetAverage() * _finalMultiplier, _range))
        .From(user)
        .Invoke();
}

} // namespace WildWeave
