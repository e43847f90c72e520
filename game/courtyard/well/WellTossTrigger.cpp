/*
 * Turns a collider entering the shaft into a global event when its entity was held recently
 * enough. _monitoring pairs each StartMonitoring with one StopMonitoring, whether the trigger is
 * disabled or destroyed while enabled.
 */
#include "game/courtyard/well/WellTossTrigger.h"

#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/courtyard/well/WellEvents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Components::Interaction::IsGrabbedComponent;

WellTossTrigger::~WellTossTrigger() {
    if (_monitoring) EntityComponentRemoveMonitor<IsGrabbedComponent>::StopMonitoring();
}

void WellTossTrigger::OnEnable() {
    if (_monitoring) return;
    _monitoring = true;
    EntityComponentRemoveMonitor<IsGrabbedComponent>::StartMonitoring();
}

void WellTossTrigger::OnDisable() {
    if (!_monitoring) return;
    _monitoring = false;
    EntityComponentRemoveMonitor<IsGrabbedComponent>::StopMonitoring();
}

void WellTossTrigger::OnTriggerEnter(Engine::Collider& other) {
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    // The limit itself is excluded: 3.9 seconds since the grab raises the event, 4.0 does not.
    // Each collider that enters is tested by itself, so an entity with two colliders can raise it
    // twice.
    if (!(EntityComponentRemoveMonitor<IsGrabbedComponent>::GetTimeSinceEntityHadComponent(entity) < TimeSinceTossedThreshold))
        return;
    ObjectThrownInWellEvent thrown;
    Verrin::Entities::Events::EntityEvents::Invoke(thrown);
}

} // namespace WildWeave
