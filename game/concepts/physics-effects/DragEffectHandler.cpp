/*
 * Swaps a body's drag for the effect's values while the effect component is present, and swaps it
 * back afterwards. The saved values live on the entity and not in this handler, so OnAdded and
 * OnRemoved share no state of their own beyond what the entity carries.
 */
#include "game/concepts/physics-effects/DragEffectHandler.h"

#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

DragEffectHandler::~DragEffectHandler() { OnDisable(); }

void DragEffectHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&DragEffectHandler::OnAdded>(this, 0);
    EntityEvents::SubscribeTo<&DragEffectHandler::OnRemoved>(this, 0);
}

void DragEffectHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&DragEffectHandler::OnAdded>(this);
    EntityEvents::UnsubscribeFrom<&DragEffectHandler::OnRemoved>(this);
}

void DragEffectHandler::OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<DragEffectComponent>& added,
                                Entity entity) {
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) return;
    const DragEffectComponent wanted = added.Component();
    // The body must be read before the two setters below, or the effect's own values would be
    // saved as the old ones. With a body at drag 0.3 and an effect of 4, 0.3 is kept, 4 is set,
    // and removal sets 0.3 again.
    entity.AddOrReplace(PreviousDragComponent{body.drag(), body.angularDrag()});
    body.SetDrag(wanted.DragAmount);
    body.SetAngularDrag(wanted.AngularDragAmount);
}

void DragEffectHandler::OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<DragEffectComponent>&,
                                  Entity entity) {
    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) {
        PreviousDragComponent previous;
        // Nothing was kept if, for example, the entity had no body when the effect was added.
        if (!entity.TryGet(previous)) previous = PreviousDragComponent{DefaultDrag, DefaultAngularDrag};
        body.SetDrag(previous.DragAmount);
        body.SetAngularDrag(previous.AngularDragAmount);
    }
    // Outside the body check, so the kept values go even when the body has gone first.
    entity.Remove<PreviousDragComponent>();
}

} // namespace WildWeave
