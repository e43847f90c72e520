/*
 * Reports the valve's contact with the well to the well's entity, then removes the valve's own
 * entity.
 */
#include "game/courtyard/well/ValveAttaching.h"

#include "game/courtyard/well/WellEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

void ValveAttaching::OnTriggerEnter(Engine::Collider& other) {
    Verrin::Entities::Entity well;
    if (!Verrin::Entities::TryGetEntity(other, well) || !well.Has<WellEntityComponent>()) return;
    // Copied before the event, so that Destroy does not depend on this component outliving the
    // event's handlers.
    const Verrin::Entities::Entity self = _entity;
    ValveStickEntityEvent stick;
    Verrin::Entities::Events::EntityEvents::Invoke(stick, well, self);
    if (!self.IsNull()) self.Destroy();
}

} // namespace WildWeave
