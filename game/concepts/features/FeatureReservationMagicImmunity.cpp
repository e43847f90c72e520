/*
 * Keeps an entity's magic immunities in step with its reserved features by working them out afresh
 * on each change notice. The entity is looked up once at creation; enabling subscribes one handler
 * per configured feature, and disabling removes what was recorded then. The handler ignores its
 * arguments and asks FeatureReservations for the current state, which works because notices go out
 * after the entity's reservation list has changed.
 */
#include "game/concepts/features/FeatureReservationMagicImmunity.h"

#include <cstdint>

#include "game/concepts/features/FeatureReservations.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::ImmuneToMagicComponentExtensions;
using Verrin::Entities::Components::MagicImmunities;

// The subscribed handlers are bound to this object, so they must not outlive it; after an earlier
// disable this does nothing.
FeatureReservationMagicImmunity::~FeatureReservationMagicImmunity() { OnDisable(); }

void FeatureReservationMagicImmunity::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void FeatureReservationMagicImmunity::OnEnable() {
    // The second test keeps a repeated enable from subscribing the handlers twice.
    if (_entity.IsNull() || !_subscribedEntity.IsNull()) return;
    _subscribedEntity = _entity;
    const auto handler =
        FeatureReservationChangedEventHandler::From<&FeatureReservationMagicImmunity::OnReservationChanged>(this);
    for (const FeatureTypeImmunities& entry : _featureTypeImmunities) {
        FeatureReservations::SubscribeToFeatureReservationChangedEvent(_subscribedEntity, entry.FeatureType.Get(), handler);
        _subscribed.push_back(entry.FeatureType);
    }
}

void FeatureReservationMagicImmunity::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    const auto handler =
        FeatureReservationChangedEventHandler::From<&FeatureReservationMagicImmunity::OnReservationChanged>(this);
    for (const Engine::Handle<FeatureType>& type : _subscribed) {
        // Unsubscribing a null feature would throw, so one that is gone is skipped.
        if (type.Get() == nullptr) continue;
        FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(_subscribedEntity, type.Get(), handler);
    }
    _subscribed.clear();
    _subscribedEntity = Entity::Null;
}

void FeatureReservationMagicImmunity::OnReservationChanged(Entity, const FeatureType*, bool, FeatureReservation*) {
    int32_t immunities = 0;
    bool anyReserved = false;
    for (const FeatureTypeImmunities& entry : _featureTypeImmunities) {
        if (entry.FeatureType.Get() == nullptr || !FeatureReservations::IsFeatureReserved(_entity, entry.FeatureType.Get()))
            continue;
        // Tracked apart from the bits: a reserved feature configured with None still makes a
        // request, with value 0, instead of withdrawing it.
        anyReserved = true;
        immunities |= static_cast<int32_t>(entry.MagicImmunities);
    }
    const Verrin::Entities::ObjectKey key(this);
    if (anyReserved)
        ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(_entity, key, static_cast<MagicImmunities>(immunities));
    else
        ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(_entity, key);
}

} // namespace WildWeave
