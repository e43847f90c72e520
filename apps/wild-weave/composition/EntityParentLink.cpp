/*
 * Copies one parent link from the object hierarchy to the entity hierarchy when the object wakes.
 */
#include "apps/wild-weave/composition/EntityParentLink.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

EntityParentLink::EntityParentLink() {
    // The copy function is empty because the component has no fields to carry over.
    static const bool registered =
        (Engine::ComponentTypes::Register<EntityParentLink>([](const EntityParentLink&, EntityParentLink&) {}), true);
    (void)registered;
}

void EntityParentLink::Awake() {
    Verrin::Entities::EntityProxy* proxy = nullptr;
    if (!Verrin::Entities::EntityProxy::TryGetEntity(transform(), proxy)) return;
    const Verrin::Entities::Entity own = Verrin::Entities::EntityProxy::ToEntity(proxy);
    // The search starts at the parent, since from this object it would find the entity's own proxy
    // and make the entity its own child.
    Engine::Transform* parent = transform().parent();
    Verrin::Entities::Entity ancestor;
    // The nearest proxy at or above the parent.
    if (own.IsNull() || parent == nullptr || !Verrin::Entities::TryGetEntity(*parent, ancestor)) return;
    own.MakeChildOf(ancestor);
}

} // namespace WildWeave
