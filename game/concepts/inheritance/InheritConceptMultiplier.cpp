/*
 * Ties a destination concept entity to a source concept entity while the component is enabled.
 * OnEnable finds the related entity, resolves both ends, copies the present multiplier across and
 * then subscribes three listeners that pass later events on through ConceptEventForwarding. Both
 * ends stay fixed until the next enable, so OnDisable unsubscribes from the very entity that was
 * subscribed, even if the parent or spawner has changed since.
 */
#include "game/concepts/inheritance/InheritConceptMultiplier.h"

#include "engine/base/Exceptions.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/inheritance/ConceptEventForwarding.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

InheritConceptMultiplier::~InheritConceptMultiplier() { OnDisable(); }

// The proxy is asked on each call and has to be wired before the first enable; without it there is
// neither a source to start from nor a destination.
Entity InheritConceptMultiplier::ThisEntity() const {
    Verrin::Entities::EntityProxy* proxy = _thisEntityProxy.Get();
    if (proxy == nullptr) throw Engine::InvalidOperationException("InheritConceptMultiplier needs an entity on its object.");
    return proxy->Entity();
}

Entity InheritConceptMultiplier::GetSourceEntity() const {
    switch (_sourceEntity) {
        case SourceEntity::This:
            return ThisEntity();
        case SourceEntity::Parent:
            return ThisEntity().GetDirectParent();
        case SourceEntity::RootParent:
            return ThisEntity().GetRootParent();
        case SourceEntity::SpawnedBy:
            return ThisEntity().GetSpawnedBy();
        case SourceEntity::RootSpawnedBy:
            return ThisEntity().GetRootSpawnedBy();
    }
    // The switch has no default, so only a number outside the enum, such as a stored 7, gets here.
    throw Engine::ArgumentOutOfRangeException("_sourceEntity");
}

void InheritConceptMultiplier::OnEnable() {
    // Enabling twice in a row must not subscribe twice, or each change would be multiplied onto
    // the destination two times.
    if (_following) return;
    const Entity sourceOwner = GetSourceEntity();
    // Checked before any field changes, so a failed enable leaves _following false and OnDisable
    // has nothing to undo.
    if (sourceOwner.IsNull())
        throw Engine::InvalidOperationException("InheritConceptMultiplier found no source entity to follow.");
    _sourceConceptEntity = _sourceConcept.Resolve(sourceOwner);
    _destinationConceptEntity = _destinationConcept.Resolve(ThisEntity());
    MultiplierComponent current;
    // The present value travels as a set, so it replaces what the destination had. A source
    // without a multiplier sends nothing and the destination keeps its own. No event started this,
    // so the source concept entity itself is given as the source.
    if (_sourceConceptEntity.TryGet(current))
        ConceptEventForwarding::Forward(SetEntityMultiplierEvent{current.Multiplier}, _sourceConceptEntity,
                                        _destinationConceptEntity,
                                        _sourceConceptEntity);
    _following = true;
    EntityEventListenerDelegateExtensions::SubscribeTo<&InheritConceptMultiplier::OnModify>(_sourceConceptEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&InheritConceptMultiplier::OnRevert>(_sourceConceptEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&InheritConceptMultiplier::OnSet>(_sourceConceptEntity, this, 0);
}

void InheritConceptMultiplier::OnDisable() {
    if (!_following) return;
    // Only the flag is reset; the destination gets no revert and keeps the last multiplier it was
    // given.
    _following = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&InheritConceptMultiplier::OnModify>(_sourceConceptEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&InheritConceptMultiplier::OnRevert>(_sourceConceptEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&InheritConceptMultiplier::OnSet>(_sourceConceptEntity, this);
}

// The target parameter is left unnamed because these listeners sit on _sourceConceptEntity alone.
void InheritConceptMultiplier::OnModify(ModifyEntityMultiplierEvent& modify, Entity, Entity source) {
    ConceptEventForwarding::Forward(modify, _sourceConceptEntity, _destinationConceptEntity, source);
}

void InheritConceptMultiplier::OnSet(SetEntityMultiplierEvent& set, Entity, Entity source) {
    ConceptEventForwarding::Forward(set, _sourceConceptEntity, _destinationConceptEntity, source);
}

void InheritConceptMultiplier::OnRevert(RevertEntityMultiplierEvent& revert, Entity, Entity source) {
    ConceptEventForwarding::Forward(revert, _sourceConceptEntity, _destinationConceptEntity, source);
}

} // namespace WildWeave
