/*
 * Two handlers on one scale event work as a pair: the first stores the spot before the scale
 * changes, the second hands it to the locomotion manager afterwards. The stored point, rotation
 * and flag pass between them, and the flag is cleared at both ends so that a spot serves a single
 * event.
 */
#include "game/user/UserSizeHandler.h"

#include "engine/core/Log.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::User {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

void UserSizeHandler::OnEnable() {
    // Kept apart from _entity so that OnDisable unsubscribes from the entity that was subscribed.
    _listeningEntity = _entity;
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeToBefore<&UserSizeHandler::OnBeforeScale>(_listeningEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&UserSizeHandler::OnAfterScale>(_listeningEntity, this, 0);
}

void UserSizeHandler::OnDisable() {
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFromBefore<&UserSizeHandler::OnBeforeScale>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&UserSizeHandler::OnAfterScale>(_listeningEntity, this);
    _listeningEntity = ::Verrin::Entities::Entity::Null;
}

void UserSizeHandler::OnBeforeScale(::WildWeave::ScaleEntityEvent&) {
    _hasUserPoint = false;
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return;
    const Common::ITransform& headTransform = head->Transform();
    const Engine::Vector3 position = headTransform.position();
    // The head's local height times the scale is its height in the world, so subtracting it gives
    // the floor: world y 3.2, local y 1.6 and scale 2 give 0. This needs the old scale, hence the
    // Before handler.
    _userPoint = Engine::Vector3(position.x, position.y - headTransform.localPosition().y * _userInfo->Scale(), position.z);
    _userRotation = headTransform.rotation();
    _hasUserPoint = true;
}

void UserSizeHandler::OnAfterScale(::WildWeave::ScaleEntityEvent&) {
    // Without a head there was no spot to record; placing at an old (or never set) one would move the
    // rig somewhere unrelated.
    if (!_hasUserPoint) return;
    _hasUserPoint = false;
    if (_locomotionManager == nullptr) {
        Engine::Log::Warning("UserSizeHandler has no locomotion manager: the rescaled user is not re-centred.", this);
        return;
    }
    _locomotionManager->SetPosition(_userPoint, _userRotation);
}

} // namespace Verrin::WildWeave::User
