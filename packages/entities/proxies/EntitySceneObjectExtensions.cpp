/*
 * Finds the entity behind a scene object, component, collision or ray hit by reducing each to a
 * transform and walking up its parents. The transform overload does the walk; the others pick the
 * starting point, and give Null and false when a collision or hit has no live one.
 */
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::Entities {

bool TryGetEntity(const Engine::Transform& transform, Entity& entity) {
    for (const Engine::Transform* current = &transform; current != nullptr; current = current->parent()) {
        EntityProxy* proxy = nullptr;
        if (!EntityProxy::TryGetEntity(*current, proxy)) continue;
        // A proxy whose object is already gone has no entity to give.
        entity = EntityProxy::ToEntity(proxy);
        // The nearest registered proxy decides, even with no entity to give: if a child's proxy
        // yields Null, the result is false although the parent may have a proxy with an entity.
        return !entity.IsNull();
    }
    entity = Entity::Null;
    return false;
}

bool TryGetEntity(const Engine::SceneObject& gameObject, Entity& entity) {
    return TryGetEntity(gameObject.transform(), entity);
}

bool TryGetEntity(const Engine::Component& component, Entity& entity) {
    return TryGetEntity(component.transform(), entity);
}

bool TryGetEntity(const Engine::Collision& collision, Entity& entity) {
    // The transform can be missing or already destroyed by the time the collision is looked at, so
    // both are tested before it is dereferenced.
    if (const Engine::Transform* transform = collision.transform(); (transform != nullptr && !transform->IsDestroyed()))
        return TryGetEntity(*transform, entity);
    entity = Entity::Null;
    return false;
}

bool TryGetEntity(const Engine::RaycastHit& hit, Entity& entity) {
    if (const Engine::Collider* collider = hit.collider(); (collider != nullptr && !collider->IsDestroyed()))
        return TryGetEntity(collider->transform(), entity);
    entity = Entity::Null;
    return false;
}

} // namespace Verrin::Entities
