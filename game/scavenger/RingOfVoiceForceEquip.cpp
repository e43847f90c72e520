/*
 * Turns two triggers, the first frame and a grab, into a request that the ring go onto a finger
 * slot. Start checks the saved state and the permission and then forces the right hand; OnGrabbed
 * passes the grabbing hand unforced. Both end in EquipOntoHand, which picks the slot at once and
 * raises the event a frame later. Grabs are heard only if the wiring or Awake has found the ring's
 * entity before OnEnable.
 */
#include "game/scavenger/RingOfVoiceForceEquip.h"

#include <limits>

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/scavenger/ForceEquipVoiceRingToHandOnGrab.h"
#include "game/scavenger/ForceEquipWearableEvent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/WearableObject.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/speech/MicrophonePermission.h"

namespace Scavenger_Update {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

RingOfVoiceForceEquip::RingOfVoiceForceEquip() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RingOfVoiceForceEquip>(&RingOfVoiceForceEquip::CopyFields), true);
    (void)registered;
}

void RingOfVoiceForceEquip::CopyFields(const RingOfVoiceForceEquip& from, RingOfVoiceForceEquip& to) {
    to._excludeComponent = from._excludeComponent;
    to._micSaveData = from._micSaveData;
    to._userEntities = from._userEntities;
}

void RingOfVoiceForceEquip::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_micSaveData);
    in.Optional(_userEntities);
}

// Scene objects get their entity as their proxy wakes, after the fields were wired.
void RingOfVoiceForceEquip::Awake() {
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void RingOfVoiceForceEquip::Start() {
    // Both are injected optionally; without either one the ring is not put on by itself, though
    // grabs still work.
    if (_micSaveData == nullptr || _userEntities == nullptr) return;
    if (!_micSaveData->TutorialFinished() || !_micSaveData->RingOfVoiceWasEquipped()) return;
    if (!Verrin::Speech::MicrophonePermission::HasPermission()) return;
    // Put on already (the record of worn items, a forced put-on): it stays on its finger.
    if (const WearableObject* wearable = sceneObject().GetComponent<WearableObject>(); wearable != nullptr && wearable->IsBeingWorn())
        return;
    // The flag is static and so shared by every ring. It is cleared before the request goes out,
    // so that it is already off when the ring comes alive.
    RingOfVoice::SetShouldPlayEffects(false);
    EquipOntoHand(_userEntities->RightHand, true);
}

void RingOfVoiceForceEquip::OnEnable() {
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    EntityEventListenerDelegateExtensions::SubscribeTo<&RingOfVoiceForceEquip::OnGrabbed>(_entity, this);
}

void RingOfVoiceForceEquip::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&RingOfVoiceForceEquip::OnGrabbed>(_entity, this);
}

void RingOfVoiceForceEquip::OnGrabbed(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>& entityEvent) {
    EquipOntoHand(entityEvent.Component().Grabber, false);
}

void RingOfVoiceForceEquip::EquipOntoHand(Entity hand, bool forced) {
    if (hand.IsNull() || _entity.IsNull()) return;
    const bool handForces = hand.Has<ForceEquipVoiceRingToHandOnGrab>();
    // A forced call skips this test. An unforced one, with the ring not floating, goes on only if
    // the hand carries the component.
    if (!forced && !_entity.Has<Verrin::Entities::Components::MakeFloatableComponent>() && !handForces) return;

    const Engine::Vector3 ringPosition = transform().position();
    _entities.clear();
    hand.GetAllChildrenRecursively(_entities);
    Entity chosen;
    float best = std::numeric_limits<float>::infinity();
    for (const Entity candidate : _entities) {
        if (!candidate.Has<FingerEquippableSlotComponent>()) continue;
        if (WearableObject::IsSlotOccupied(candidate)) continue;
        if (!_excludeComponent.IsNull() &&
            Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::Has(candidate, _excludeComponent))
            continue;
        Engine::SceneObject* slotObject = Verrin::Entities::Components::GetGameObject(candidate);
        // A slot without a scene object is infinitely far. Since infinity is not less than
        // infinity, it can be chosen only when the hand forces.
        const float distance = slotObject != nullptr ? Engine::Vector3::Distance(slotObject->transform().position(), ringPosition)
                                                     : std::numeric_limits<float>::infinity();
        // Slots at 0.12, 0.05 and 0.08 in that order give the second one; with handForces each
        // suitable slot replaces the one before, giving the third. Without it, the earlier of two
        // equally near slots stays, as the comparison is strict.
        if (distance < best || handForces) {
            chosen = candidate;
            best = distance;
        }
    }
    _entities.clear();
    if (chosen.IsNull()) return;

    const Entity ring = _entity;
    // The lambda holds its own copies of ring and slot, as it runs after this function has
    // returned.
    Verrin::Common::DelayedInvoke::DelayTillNextFrame(Engine::Action::FromLambda(this, [ring, chosen] {
        EntityEvents::Invoke(ForceEquipWearableEvent(chosen), ring, Entity::Null);
    }));
}

} // namespace Scavenger_Update
