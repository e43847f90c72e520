/*
 * Turns a trigger crossing into a thrown-over-the-wall event through a chain of early returns.
 * Enabling starts the monitor that supplies the time since release, and OnTriggerEnter relies on
 * that time to tell a throw from other movement.
 */
#include "game/skull/courtyard-reactions/ObjectThrownOverCourtyardWall.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/skull/courtyard-reactions/CourtyardWallMarkers.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;

ObjectThrownOverCourtyardWall::ObjectThrownOverCourtyardWall() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ObjectThrownOverCourtyardWall>(&ObjectThrownOverCourtyardWall::CopyFields), true);
    (void)registered;
}

void ObjectThrownOverCourtyardWall::CopyFields(const ObjectThrownOverCourtyardWall& from, ObjectThrownOverCourtyardWall& to) {
    to._maxTimeSinceGrabbed = from._maxTimeSinceGrabbed;
}

// The _monitoring flag pairs one start with one stop per instance, which matters because the
// monitor is reached through static calls and not owned by this object.
void ObjectThrownOverCourtyardWall::OnEnable() {
    if (_monitoring) return;
    _monitoring = true;
    EntityComponentRemoveMonitor<IsGrabbedComponent>::StartMonitoring();
}

void ObjectThrownOverCourtyardWall::OnDisable() {
    if (!_monitoring) return;
    _monitoring = false;
    EntityComponentRemoveMonitor<IsGrabbedComponent>::StopMonitoring();
}

void ObjectThrownOverCourtyardWall::OnTriggerEnter(Engine::Collider& other) {
    Entity wall;
    if (!Verrin::Entities::TryGetEntity(other, wall) || !wall.Has<OverCourtyardWallTriggerComponent>()) return;
    if (_entity.IsNull() || _entity.Has<IsGrabbedComponent>()) return;
    // Written as a negated <= so that a NaN time is rejected too. With the default limit, 5.0
    // seconds passes and 5.1 does not.
    if (!(EntityComponentRemoveMonitor<IsGrabbedComponent>::GetTimeSinceEntityHadComponent(_entity) <= _maxTimeSinceGrabbed)) return;
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(_entity, body)) return;
    // Velocity (0, 3, -2) against a forward of (0, 0, 1) gives -2 and is dropped as inbound; a
    // product of exactly 0, such as straight up, still counts.
    if (Engine::Vector3::Dot(body.velocity(), other.transform().forward()) < 0.0f) return;
    EntityThrownOverCourtyardWallEvent thrown;
    Verrin::Entities::Events::EntityEvents::Invoke(thrown, _entity, Entity::Null);
}

} // namespace WildWeave
