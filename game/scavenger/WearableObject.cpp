/*
 * Lets a scene object be worn: it goes on a slot by hand, by event or from the saved record, and
 * comes off by a grab or an event. Putting on goes through WearableObjectEquipped and taking off
 * through WearableObjectUnequipped, which keep the worn flags, the slot's IsOccupied component,
 * the record and the transform in step. Awake has to run before either, since it captures the
 * parent and scale that taking off restores. Both raise their put-on or taken-off events last,
 * when the new state is in place, because a listener may call back into this object or destroy it.
 */
#include "game/scavenger/WearableObject.h"

#include <limits>

#include "engine/di/Injector.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/damage/explosions/WearableTakenOffEvent.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/EquippableSlotUseCylinderDistance.h"
#include "game/scavenger/ForceWearableUnequipEvent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/speech/MicrophoneEvents.h"

namespace Scavenger_Update {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Engine::Vector3;

namespace {

void RegisterWearableObjectCopy() {
    // A function-local static, so the copy function is registered by the first constructor call
    // and later ones skip it.
    static const bool registered = (Engine::ComponentTypes::Register<WearableObject>(&WearableObject::CopyFields), true);
    (void)registered;
}

bool HasType(Entity entity, Engine::TypeId type) {
    return !type.IsNull() && Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::Has(entity, type);
}

// Projects the point on the segment and clamps to its ends. From (0,0,0) to (0,0,0.2), the point
// (0.03,0,0.24) gives t = 0.048 / 0.04 = 1.2, clamped to 1, so the distance is taken to the end:
// 0.05.
float DistanceToSegment(Vector3 point, Vector3 start, Vector3 end) {
    const Vector3 along = end - start;
    const float lengthSquared = along.sqrMagnitude();
    // A segment of no length would divide by zero below; a CylinderDistance of 0 ends here and
    // measures to the slot's point.
    if (lengthSquared <= 0.0f) return Vector3::Distance(point, start);
    float t = Vector3::Dot(point - start, along) / lengthSquared;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Vector3::Distance(point, start + along * t);
}

} // namespace

WearableObject::WearableObject() { RegisterWearableObjectCopy(); }

// Copies the editor data only. Entity, services and worn state belong to each instance, so a new
// editor field must be added here and a runtime field must not.
void WearableObject::CopyFields(const WearableObject& from, WearableObject& to) {
    to._wearableType = from._wearableType;
    to._attachDistance = from._attachDistance;
    to._anchor = from._anchor;
    to._offsetPos = from._offsetPos;
    to._offsetRot = from._offsetRot;
    to._requireComponent = from._requireComponent;
    to._excludeComponent = from._excludeComponent;
}

// CopyFields leaves the anchor pointing at the source's transform; the remap replaces it with the
// clone's counterpart.
void WearableObject::OnAfterClone(const Engine::ComponentRemap& remap) { _anchor = remap.Map(_anchor.Get()); }

void WearableObject::InjectMembers(Engine::DI::Injector& in) {
    // Both services are optional: without user info the scale is 1, and without save data nothing
    // is restored or recorded.
    in.Optional(_userinfo);
    in.Optional(_saveData);
}

bool WearableObject::IsSlotOccupied(Entity slot, Engine::TypeId kind) {
    return slot.Has<IsOccupied>(ObjectKey(kind));
}

bool WearableObject::IsSlotOccupied(Entity slot) { return slot.GetMultiComponentCount<IsOccupied>() > 0; }

void WearableObject::Awake() {
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    // Read before Start can put the item on a slot; captured later, they could be the slot's
    // transform and a scaled size.
    _defParent = transform().parent();
    _defaultScale = transform().localScale();
}

void WearableObject::Start() { CheckIfShouldForceEquipOnLoad(); }

void WearableObject::OnEnable() {
    if (_entity.IsNull() || _subscribed) return;
    _subscribed = true;
    EntityEventListenerDelegateExtensions::SubscribeTo<&WearableObject::ObjectGrabbed>(_entity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&WearableObject::ObjectUngrabbed>(_entity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&WearableObject::OnForceEquipWearableEvent>(_entity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&WearableObject::OnForceUnequipWearableEvent>(_entity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&WearableObject::OnUserDeniedMicUsage>(_entity, this);
}

void WearableObject::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WearableObject::ObjectGrabbed>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WearableObject::ObjectUngrabbed>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WearableObject::OnForceEquipWearableEvent>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WearableObject::OnForceUnequipWearableEvent>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WearableObject::OnUserDeniedMicUsage>(_entity, this);
}

void WearableObject::OnDestroy() {
    // A destroyed item frees its slot; the record keeps its entry, so it is put back on in the next scene.
    if (_isBeingWorn && !_entityEquippedOn.IsNull()) _entityEquippedOn.Remove<IsOccupied>(ObjectKey(_typeEquippedOn));
}

float WearableObject::UserScale() const { return _userinfo != nullptr ? _userinfo->Scale() : 1.0f; }

void WearableObject::ObjectGrabbed(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>&) {
    _isHeld = true;
    // Does nothing unless the item is worn. If it is, this starts the delay that keeps it from
    // snapping straight back to the slot while held.
    WearableObjectUnequipped(false);
}

void WearableObject::ObjectUngrabbed(Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbed>&) { _isHeld = false; }

void WearableObject::OnForceEquipWearableEvent(ForceEquipWearableEvent& entityEvent) {
    const Entity slot = entityEvent.WearableSlotEntity;
    if (slot.IsNull() || !slot.Has<EquippableSlotIDComponent>()) return;
    // The order of _wearableType decides which kind is used when the slot carries several.
    // Distance and root filters play no part on this path.
    for (const Engine::TypeId type : _wearableType) {
        const EquippableSlotKind* kind = EquippableSlotKinds::Find(type);
        if (kind == nullptr || !kind->Has(slot)) continue;
        WearableObjectEquipped(slot, type);
        return;
    }
}

void WearableObject::OnForceUnequipWearableEvent(ForceWearableUnequipEvent&) { WearableObjectUnequipped(true); }

// The player refused the microphone for the item they wear: it comes off, and its saved flags stay.
void WearableObject::OnUserDeniedMicUsage(Verrin::Speech::UserDeniedMicUsageEvent&) {
    // Goes through the item's own event, so OnForceUnequipWearableEvent does the work with
    // wasForced true, and other listeners to that event on this entity are told as well.
    EntityEvents::Invoke(ForceWearableUnequipEvent{}, _entity, Entity::Null);
}

void WearableObject::CheckIfShouldForceEquipOnLoad() {
    if (_hasInitialized) return;
    _hasInitialized = true;
    // Already put on (by an event, before the rig was loaded): not a second time.
    if (_saveData == nullptr || _isBeingWorn) return;
    const auto& record = _saveData->EquippedWearables();
    const auto found = record.find(sceneObject().name());
    if (found == record.end()) return;
    // A copy, because putting the item on erases and rewrites this entry of the record.
    const std::string slotId = found->second;
    for (const Engine::TypeId type : _wearableType) {
        const EquippableSlotKind* kind = EquippableSlotKinds::Find(type);
        if (kind == nullptr) continue;
        // The slot is only remembered inside the loop and used after it: putting the item on
        // changes components and runs listeners, which should not happen while the slots are being
        // enumerated.
        Entity chosen;
        for (auto e = kind->Entities().GetEnumerator(); e.MoveNext();) {
            const Entity slot = e.Current();
            EquippableSlotIDComponent id;
            if (IsSlotOccupied(slot, type) || !slot.TryGet<EquippableSlotIDComponent>(id) || id.SlotID() != slotId) continue;
            chosen = slot;
            break;
        }
        // No free slot of this kind has the recorded identifier, so the next kind is tried. If
        // none fits, the item stays where it is and its entry is kept.
        if (chosen.IsNull()) continue;
        WearableObjectEquipped(chosen, type);
        return;
    }
}

bool WearableObject::PassesRootFilters(Entity slot) const {
    const Entity root = slot.GetRootParent();
    if (!_requireComponent.IsNull() && !HasType(root, _requireComponent)) return false;
    if (!_excludeComponent.IsNull() && HasType(root, _excludeComponent)) return false;
    return true;
}

void WearableObject::Update() {
    if (_isBeingWorn || !_isHeld || Engine::Time::time() < _putOnIgnoreTime || _entity.IsNull()) return;
    Grabbed grabbed;
    // Supplies the holding hand and confirms the flag: an ungrab while this component was disabled
    // is not heard, so _isHeld may be out of date.
    if (!_entity.TryGet<Grabbed>(grabbed)) return;
    TryAttachToNearestSlot(grabbed.Grabber);
}

void WearableObject::TryAttachToNearestSlot(Entity grabber) {
    const Engine::Transform* anchor = _anchor.Get();
    const Vector3 reference = anchor != nullptr ? anchor->position() : transform().position();
    const Vector3 forward = transform().forward();
    // With an attach distance of 0.1 and a player scale of 0.5, a slot must be closer than 0.05.
    const float reach = _attachDistance * UserScale();
    float best = std::numeric_limits<float>::infinity();
    Entity bestSlot;
    Engine::TypeId bestType;
    for (const Engine::TypeId type : _wearableType) {
        const EquippableSlotKind* kind = EquippableSlotKinds::Find(type);
        if (kind == nullptr) continue;
        for (auto e = kind->Entities().GetEnumerator(); e.MoveNext();) {
            const Entity slot = e.Current();
            if (slot.IsNull() || !PassesRootFilters(slot)) continue;
            if (!grabber.IsNull() && slot.IsChildOf(grabber)) continue;
            if (IsSlotOccupied(slot, type)) continue;
            const Engine::Transform* slotTransform = Verrin::Entities::Components::GetTransform(slot);
            if (slotTransform == nullptr) continue;
            const Vector3 at = slotTransform->position();
            EquippableSlotUseCylinderDistance cylinder;
            // The segment starts at the slot but runs along the item's forward axis, so turning
            // the item in the hand changes the measured distance.
            const float distance = slot.TryGet<EquippableSlotUseCylinderDistance>(cylinder)
                                       ? DistanceToSegment(reference, at, at + forward * cylinder.CylinderDistance)
                                       : Vector3::Distance(reference, at);
            // Both tests are strict: a slot exactly at the reach is refused, and of two equally
            // near slots the first one found stays. With a reach of 0.1, distances of 0.08, 0.05
            // and 0.05 pick the second.
            if (distance < best && distance < reach) {
                best = distance;
                bestSlot = slot;
                bestType = type;
            }
        }
    }
    // The identifier is tested on the winner alone, so a nearest slot without one blocks a farther
    // slot that has it.
    if (!bestSlot.IsNull() && bestSlot.Has<EquippableSlotIDComponent>()) WearableObjectEquipped(bestSlot, bestType);
}

void WearableObject::WearableObjectEquipped(Entity entityToEquipOn, Engine::TypeId typeEquippedOn) {
    if (entityToEquipOn.IsNull()) return;
    // A slot without a scene transform cannot hold it: what is worn stays on.
    Engine::Transform* slotTransform = Verrin::Entities::Components::GetTransform(entityToEquipOn);
    if (slotTransform == nullptr) return;
    // Frees the old slot and tells its listeners before the fields below are overwritten with the
    // new one.
    if (_isBeingWorn) WearableObjectUnequipped(false);
    _isBeingWorn = true;
    const EquippableSlotKind* kind = EquippableSlotKinds::Find(typeEquippedOn);
    const float slotScale = kind != nullptr ? kind->GetScale(entityToEquipOn) : 1.0f;
    const Engine::Handle<WearableObject> self(this);

    // Removing the component also raises the event that ObjectUngrabbed listens to, which clears
    // _isHeld.
    if (!_entity.IsNull()) _entity.Remove<Grabbed>();
    if (Engine::RigidBody* body = sceneObject().GetComponent<Engine::RigidBody>()) body->SetIsKinematic(true);

    _rootEntityParent = entityToEquipOn.GetRootParent();
    _isEquippedOnPlayer = _rootEntityParent.Has<Verrin::Entities::Components::UserComponent>();
    _entityEquippedOn = entityToEquipOn;
    _typeEquippedOn = typeEquippedOn;
    // Keyed by kind, so a slot that carries two kinds can hold one item under each.
    entityToEquipOn.AddOrReplace<IsOccupied>(ObjectKey(typeEquippedOn), IsOccupied(_entity));

    transform().SetParent(slotTransform, false);
    transform().SetLocalPosition(_offsetPos);
    transform().SetLocalEulerAngles(_offsetRot);
    transform().SetLocalScale(_defaultScale * slotScale);

    if (_isEquippedOnPlayer && _saveData != nullptr) {
        auto& record = _saveData->EquippedWearables();
        // Erased first, so that a slot without an identifier leaves no entry from an earlier slot
        // behind. The record is written before the events, so a listener that takes the item off
        // finds the entry to erase.
        record.erase(sceneObject().name());
        EquippableSlotIDComponent id;
        if (entityToEquipOn.TryGet<EquippableSlotIDComponent>(id)) record[sceneObject().name()] = id.SlotID();
    }

    // Listeners may take the item off again or destroy it.
    if (_isEquippedOnPlayer) EntityEvents::Invoke(::WildWeave::WearablePutOnEvent{}, _entity, Entity::Null);
    // The handle has to be tested first: if a listener destroyed the item, reading _isBeingWorn
    // would touch freed memory.
    if (self.Get() == nullptr || !_isBeingWorn) return;
    EntityEvents::Invoke(::WildWeave::WearablePutOnEvent{}, entityToEquipOn, _entity);
}

void WearableObject::WearableObjectUnequipped(bool wasForced) {
    if (!_isBeingWorn) return;
    // Cleared before anything else, so a nested call made by a listener returns at once.
    _isBeingWorn = false;
    // The slot and wearer are kept in locals because the fields are reset before the events that
    // need them.
    const Entity slot = _entityEquippedOn;
    const bool wasOnPlayer = _isEquippedOnPlayer;
    const Engine::Handle<WearableObject> self(this);

    if (Engine::RigidBody* body = sceneObject().GetComponent<Engine::RigidBody>()) body->SetIsKinematic(false);
    // Taken off at 10.0 s, the item ignores slots until 10.25 s; Update then looks again if it is
    // still held.
    _putOnIgnoreTime = Engine::Time::time() + RemoveDelay;
    if (!slot.IsNull()) slot.Remove<IsOccupied>(ObjectKey(_typeEquippedOn));
    _entityEquippedOn = Entity::Null;
    _typeEquippedOn = Engine::TypeId();
    _rootEntityParent = Entity::Null;
    _isEquippedOnPlayer = false;

    // Keeps the world pose, so the item stays where it was taken off. That may change the local
    // scale, which is why the scale is set afterwards.
    transform().SetParent(_defParent.Get(), true);
    transform().SetLocalScale(wasOnPlayer ? _defaultScale * UserScale() : _defaultScale);

    bool wasRecorded = false;
    // Erase returns the number of entries removed, so the item's own event below is raised only if
    // the record held it.
    if (wasOnPlayer && _saveData != nullptr) wasRecorded = _saveData->EquippedWearables().erase(sceneObject().name()) > 0;

    EntityEvents::Invoke(::WildWeave::WearableTakenOffEvent(wasForced), slot, _entity);
    if (self.Get() == nullptr) return;
    if (wasRecorded) EntityEvents::Invoke(::WildWeave::WearableTakenOffEvent(wasForced), _entity, Entity::Null);
}

} // namespace Scavenger_Update
