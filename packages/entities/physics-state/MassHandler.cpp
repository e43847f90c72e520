/*
 * Carries mass from entity to physics: a change event for MassComponent reaches the file-local
 * OnChanged, which passes the new mass to OnMassChanged, and that looks up the entity's body and
 * sets it there.
 */
#include "packages/entities/physics-state/MassHandler.h"

#include "engine/core/MainThread.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"

namespace Verrin::Entities::Components {

namespace {

using ChangedEvent = Events::EntityComponentChangedEvent<MassComponent>;

void OnChanged(ChangedEvent& entityEvent, Entity entity) { MassHandler::OnMassChanged(entity, entityEvent.Component.Mass); }

const auto ChangedHandler = Engine::Delegate<void(ChangedEvent&, Entity)>::From(&OnChanged);

} // namespace

void MassHandler::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("MassHandler::OnInitialize");
    // Both pairs of calls use the same stored delegate, so unsubscribing first keeps a repeated
    // OnInitialize from leaving two subscriptions and applying each mass twice.
    Events::EntityEvents::UnsubscribeFrom<ChangedEvent>(ChangedHandler);
    Events::EntityEvents::SubscribeTo<ChangedEvent>(ChangedHandler, 0);
}

void MassHandler::OnMassChanged(Entity entity, float mass) {
    WW_ASSERT_MAIN_THREAD("MassHandler::OnMassChanged");
    Common::PhysicsBody body;
    if (TryGetPhysicsBody(entity, body)) body.SetMass(mass);
}

} // namespace Verrin::Entities::Components
