/*
 * Collects the objects lying at the bottom of the bin and dissolves them together when the frog
 * munches. The trigger callbacks keep _dissolveObjectsList, using Takes as their shared filter,
 * and each entry remembers the kinematic flag that leaving gives back. OnEnable ties OnMunching to
 * events sent from the frog's entity, and OnDisable unties it. OnMunching empties the list before
 * it shrinks and destroys what was in it.
 */
#include "game/courtyard/trash-frog/DissolveTriggerTrashFrog.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Tweens.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
namespace Components = Verrin::Entities::Components;

DissolveTriggerTrashFrog::DissolveTriggerTrashFrog() {
    // The static initializer runs on the first construction only, so the type is registered once
    // however many instances exist. The comma expression makes the flag true whatever Register
    // returns.
    static const bool registered =
        (Engine::ComponentTypes::Register<DissolveTriggerTrashFrog>(&DissolveTriggerTrashFrog::CopyFields), true);
    (void)registered;
}

// Copies the setting alone. The list and the subscription belong to one instance and are left
// untouched in the target.
void DissolveTriggerTrashFrog::CopyFields(const DissolveTriggerTrashFrog& from, DissolveTriggerTrashFrog& to) {
    to._dissolveTime = from._dissolveTime;
}

void DissolveTriggerTrashFrog::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    // Remembers which entity was subscribed to, so OnDisable unsubscribes from that same one even
    // if _entity has changed. A non-null value also keeps a second enable from subscribing twice.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeToSource<&DissolveTriggerTrashFrog::OnMunching>(_entity, this, 0);
}

void DissolveTriggerTrashFrog::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&DissolveTriggerTrashFrog::OnMunching>(_subscribed, this);
    _subscribed = Entity::Null;
}

bool DissolveTriggerTrashFrog::Takes(const Engine::Collider& other, Entity& entity) const {
    if (other.isTrigger() || !Verrin::Entities::TryGetEntity(other, entity)) return false;
    // The lid's mark counts only while its component is enabled; an object with a disabled mark is
    // taken like an unmarked one.
    return !(entity.Has<DumpThroughTrashfrogLidComponent>() && entity.IsComponentEnabled<DumpThroughTrashfrogLidComponent>());
}

void DissolveTriggerTrashFrog::OnTriggerEnter(Engine::Collider& other) {
    Entity entity;
    if (!Takes(other, entity)) return;
    if (Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(entity, Components::MagicImmunities::Transmutation)) return;
    // One entry per object, however many of its colliders come in.
    const auto listed = [entity](const Listed& entry) { return entry.Entity == entity; };
    if (std::any_of(_dissolveObjectsList.begin(), _dissolveObjectsList.end(), listed)) return;
    entity.Event(TrashFrogAtBottomEvent{}).From(_entity).Invoke();
    // Listeners of the event just invoked may destroy the object, in which case it is neither
    // listed nor held.
    if (entity.IsDestroyed()) return;
    Verrin::Common::PhysicsBody body;
    const bool hasBody = Components::TryGetPhysicsBody(entity, body);
    // The flag must be read before the body is made kinematic below, or the exit would restore the
    // held state. Without a body it is stored as false.
    _dissolveObjectsList.push_back(Listed{entity, hasBody && body.isKinematic()});
    if (hasBody) body.SetIsKinematic(true);
}

void DissolveTriggerTrashFrog::OnTriggerExit(Engine::Collider& other) {
    Entity entity;
    if (!Takes(other, entity)) return;
    const auto found = std::find_if(_dissolveObjectsList.begin(), _dissolveObjectsList.end(),
                                    [entity](const Listed& entry) { return entry.Entity == entity; });
    if (found == _dissolveObjectsList.end()) return;
    // Copied out first, because the erase invalidates the iterator.
    const bool wasKinematic = found->WasKinematic;
    _dissolveObjectsList.erase(found);
    Verrin::Common::PhysicsBody body;
    if (Components::TryGetPhysicsBody(entity, body)) body.SetIsKinematic(wasKinematic);
}

void DissolveTriggerTrashFrog::OnMunching(TrashFrogMunchingEvent&) {
    // Taken out first: a destroyed object's transform is not tweened, and nothing is dissolved twice.
    const std::vector<Listed> listed = std::move(_dissolveObjectsList);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    _dissolveObjectsList.clear();
    for (const Listed& entry : listed) {
        if (entry.Entity.IsNull() || entry.Entity.IsDestroyed()) continue;
        if (Engine::Transform* transform = Components::GetTransform(entry.Entity))
            Engine::Tweens::Scale(*transform, 0.001f, _dissolveTime);
        // The delay equals the tween's duration, so the object goes as it reaches its smallest
        // size. An object without a transform is destroyed on the same delay, unshrunk.
        entry.Entity.DelayedDestroy(_dissolveTime, true);
    }
}

} // namespace WildWeave
