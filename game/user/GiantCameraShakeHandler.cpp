/*
 * Turns horizontal movement of the user's rig root into giant footsteps, each raising a camera
 * shake event and a sound. Update measures movement from _lastPosition, which OnScaleEntity also
 * refreshes, so a scale event starts a new baseline. The scale listener lives from OnEnable to
 * OnDisable.
 */
#include "game/user/GiantCameraShakeHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::User {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;

void GiantCameraShakeHandler::OnEnable() {
    // Kept apart from _entity, which SetEntity may replace while enabled; OnDisable must
    // unsubscribe from the entity used here.
    _listeningEntity = _entity;
    if (!_listeningEntity.IsNull())
        EntityEventListenerDelegateExtensions::SubscribeTo<&GiantCameraShakeHandler::OnScaleEntity>(_listeningEntity, this, 0);
}

void GiantCameraShakeHandler::OnDisable() {
    if (!_listeningEntity.IsNull())
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GiantCameraShakeHandler::OnScaleEntity>(_listeningEntity, this);
    _listeningEntity = ::Verrin::Entities::Entity::Null;
}

void GiantCameraShakeHandler::Start() {
    _timeNextAllowed = Engine::Time::realtimeSinceStartup() + _cooldown;
}

void GiantCameraShakeHandler::OnScaleEntity(::WildWeave::ScaleEntityEvent&) { _lastPosition = RootPosition(); }

Engine::Vector3 GiantCameraShakeHandler::RootPosition() const {
    return _userInfo != nullptr ? _userInfo->Transform().position() : Engine::Vector3::zero();
}

void GiantCameraShakeHandler::Update() {
    if (_userInfo == nullptr || _userInfo->IsVR() || _userInfo->Scale() < _userScaleRequiredForShake) return;
    const Engine::Vector3 position = RootPosition();
    const Engine::Vector3 moved = position - _lastPosition;
    const float horizontal = Engine::Vector3(moved.x, 0.0f, moved.z).magnitude();
    // With a step length of 1, a jump of 5 adds only 1, so a total starting at 0 cannot pass the
    // threshold in that frame.
    _totalDistanceMoved += std::clamp(horizontal, 0.0f, _distanceRequiredBetweenSteps);
    // At the default 0.5 per second, moving slower than 0.5 units a second never builds up a step.
    _totalDistanceMoved = std::max(0.0f, _totalDistanceMoved - _distanceDecayRatePerSecond * Engine::Time::deltaTime());
    _lastPosition = position;

    const float now = Engine::Time::realtimeSinceStartup();
    // During the cooldown the total is kept, so a step can fire as soon as the time is up.
    if (_totalDistanceMoved <= _distanceRequiredBetweenSteps || now < _timeNextAllowed) return;
    EntityEvents::Invoke(CameraShakeEvent(_cameraShakeEffectSettings));
    if (Audio::AudioAsset* audio = _giantStepAudio.Get()) {
        const Scene::User::IUserHead* head = _userInfo->Head();
        const Engine::Vector3 at = head != nullptr ? head->Transform().position() : position;
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(at).SpawnedBy(_entity);
    }
    _totalDistanceMoved = 0.0f;
    _timeNextAllowed = now + _cooldown;
}

} // namespace Verrin::WildWeave::User
