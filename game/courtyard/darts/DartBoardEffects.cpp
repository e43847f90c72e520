/*
 * Listens for the bullseye's event while enabled and answers a hit with up to two spawned
 * entities. The entity subscribed to is kept in _subscribed, so that disabling unsubscribes from
 * that same one and a repeated enable adds no second listener.
 */
#include "game/courtyard/darts/DartBoardEffects.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/darts/DartEvents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

DartBoardEffects::DartBoardEffects() {
    static const bool registered = (Engine::ComponentTypes::Register<DartBoardEffects>(&DartBoardEffects::CopyFields), true);
    (void)registered;
}

void DartBoardEffects::CopyFields(const DartBoardEffects& from, DartBoardEffects& to) {
    to._hitEffect = from._hitEffect;
    to._hitAudio = from._hitAudio;
}

void DartBoardEffects::OnEnable() {
    // Without an entity _subscribed stays null, and the matching OnDisable then returns at once.
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&DartBoardEffects::OnHit>(_subscribed, this, 0);
}

void DartBoardEffects::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DartBoardEffects::OnHit>(_subscribed, this);
    _subscribed = Entity::Null;
}

void DartBoardEffects::OnHit(DartBoardCenterHitEntityEvent&, Entity) {
    const Engine::Vector3 at = transform().position();
    const Entity board = _entity;
    // Effect and sound do not depend on each other: with one left unset, the other still spawns.
    // The position is read at the time of the hit, so a moved board is followed.
    if (_hitEffect)
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_hitEffect)
            .WithPosition(at)
            .WithRotation(Engine::Quaternion::identity())
            .SpawnedBy(board);
    if (Verrin::Audio::AudioAsset* audio = _hitAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(at).SpawnedBy(board);
}

} // namespace WildWeave
