/*
 * Makes the reference component known to the engine, attaches it to scene objects and keeps its
 * handle on the right proxy when objects are cloned. The copy constructor first takes over the
 * handle unchanged, and OnAfterClone then swaps the target for its mapped counterpart.
 */
#include "packages/entities/proxies/EntityProxyReference.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::Entities {

namespace {
void RegisterEntityProxyReferenceCopy() {
    static const bool registered = [] {
        Engine::ComponentTypes::Register<EntityProxyReference>();
        return true;
    }();
    (void)registered;
}
} // namespace

EntityProxyReference::EntityProxyReference() { RegisterEntityProxyReferenceCopy(); }

// No registration here: the object copied from already ran it, itself or through the one it was
// copied from.
EntityProxyReference::EntityProxyReference(const EntityProxyReference& other)
    : EntityProxy(other), _entity(other._entity) {}

EntityProxyReference* EntityProxyReference::Create(Engine::SceneObject& sceneObject, EntityProxy* proxy) {
    EntityProxyReference* reference = sceneObject.AddComponent<EntityProxyReference>();
    if (reference != nullptr) reference->SetReference(proxy);
    return reference;
}

void EntityProxyReference::OnAfterClone(const Engine::ComponentRemap& remap) {
    // A handle that is empty or whose proxy is gone is left as it is.
    if (EntityProxy* target = _entity.Get()) _entity = remap.Map(target);
}

} // namespace Verrin::Entities
