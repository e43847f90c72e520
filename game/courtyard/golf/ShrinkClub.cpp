/*
 * Shortens a held club when something blocks its length, so that the head rests at the obstacle.
 * OnEnable stores the normal pose and subscribes to grab and release; those handlers set
 * _isGrabbed and the club's layer. While the club is held, FixedUpdate casts a ray along it and
 * either restores the pose or scales the shaft and shifts the head by the blocked share.
 */
#include "game/courtyard/golf/ShrinkClub.h"

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

ShrinkClub::ShrinkClub() {
    static const bool registered = (Engine::ComponentTypes::Register<ShrinkClub>(&ShrinkClub::CopyFields), true);
    (void)registered;
}

void ShrinkClub::CopyFields(const ShrinkClub& from, ShrinkClub& to) {
    to._ignoreRaycastCollisionLayers = from._ignoreRaycastCollisionLayers;
    to._raycastBegin = from._raycastBegin;
    to._raycastEnd = from._raycastEnd;
    to._shaftEnd = from._shaftEnd;
    to._shaft = from._shaft;
    to._head = from._head;
}

void ShrinkClub::OnEnable() {
    // Restore and the shrinking both work from these stored values, so repeated steps do not add
    // up.
    if (Engine::SceneObject* head = _head.Get()) _headOriginPosition = head->transform().localPosition();
    if (Engine::SceneObject* shaft = _shaft.Get()) _shaftOriginalScale = shaft->transform().localScale();
    // A non-null _subscribed means the handlers are already attached, which prevents a second
    // subscription.
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ShrinkClub::OnGrabbed>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&ShrinkClub::OnReleased>(_entity, this, 0);
}

void ShrinkClub::OnDisable() {
    if (_subscribed.IsNull()) return;
    // Unsubscribes from the remembered entity, which stays the right one even if _entity has
    // changed since.
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ShrinkClub::OnGrabbed>(_subscribed, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ShrinkClub::OnReleased>(_subscribed, this);
    _subscribed = Verrin::Entities::Entity::Null;
}

void ShrinkClub::OnGrabbed(GrabbedEvent&) {
    _isGrabbed = true;
    SetLayers(GolfLayers::Cup);
}

void ShrinkClub::OnReleased(ReleasedEvent&) {
    _isGrabbed = false;
    SetLayers(GolfLayers::Ball);
}

// Walks the whole hierarchy, this object included, with an explicit stack. An object named
// TriggerName keeps its layer, but its children are still visited.
void ShrinkClub::SetLayers(int layer) {
    std::vector<Engine::Transform*> pending{&transform()};
    while (!pending.empty()) {
        Engine::Transform* next = pending.back();
        pending.pop_back();
        Engine::SceneObject& object = next->sceneObject();
        if (object.name() != TriggerName) object.SetLayer(layer);
        for (std::size_t i = 0; i < next->childCount(); ++i) pending.push_back(&next->GetChild(i));
    }
}

void ShrinkClub::Restore() {
    if (Engine::SceneObject* head = _head.Get()) head->transform().SetLocalPosition(_headOriginPosition);
    if (Engine::SceneObject* shaft = _shaft.Get()) shaft->transform().SetLocalScale(_shaftOriginalScale);
}

void ShrinkClub::FixedUpdate() {
    if (!_isGrabbed) return;
    const Engine::Transform* begin = _raycastBegin.Get();
    const Engine::Transform* end = _raycastEnd.Get();
    if (begin == nullptr || end == nullptr) return;
    const Engine::Vector3 from = begin->position();
    const Engine::Vector3 to = end->position();
    const float length = Engine::Vector3::Distance(from, to);
    // Coinciding end points give a zero direction rather than a division by zero.
    const Engine::Vector3 direction = length > 0.00001f ? (to - from) / length : Engine::Vector3::zero();
    // The mask is inverted: layers set in the field are the ones the ray passes through. Trigger
    // colliders are ignored too.
    if (!Engine::Physics::Raycast(from, direction, _rayHit, length, ~_ignoreRaycastCollisionLayers.value,
                                  Engine::QueryTriggerInteraction::Ignore)) {
        Restore();
        return;
    }
    // Depth is the part of the ray beyond the hit. With a length of 1 and a hit at 0.8, share is
    // 0.2, so the shaft keeps 80 percent of its original z scale and the head moves by 0.2 of the
    // shaft end's local y.
    const float depth = length - _rayHit.distance;
    // A hit exactly at either end leaves the current pose as it is; a full share would flatten the
    // shaft to zero.
    if (!(depth > 0.0f && depth < length)) return;
    const float share = depth / length;
    if (Engine::SceneObject* shaft = _shaft.Get()) {
        Engine::Vector3 scale = shaft->transform().localScale();
        scale.z = (1.0f - share) * _shaftOriginalScale.z;
        shaft->transform().SetLocalScale(scale);
    }
    Engine::SceneObject* head = _head.Get();
    const Engine::Transform* shaftEnd = _shaftEnd.Get();
    if (head != nullptr && shaftEnd != nullptr) {
        Engine::Vector3 position = head->transform().localPosition();
        // Only y is replaced, so the head keeps its current local x and z.
        position.y = _headOriginPosition.y - share * shaftEnd->localPosition().y;
        head->transform().SetLocalPosition(position);
    }
}

} // namespace WildWeave
