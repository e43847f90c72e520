#pragma once
// From an entity to what it is in the scene: its scene object, transform, physics body, renderers,
// bounds and scene components. The scene object and the body are the entity's value components
// (ValueComponent<Handle<SceneObject>>, ValueComponent<PhysicsBody>) that its proxy stores
// (EntityBehavior.h); renderers and bounds are its RenderersComponent and BoundsComponent.
//
// The look-ups never fail: no scene object, no component or the Null entity gives false and an empty or
// zero result. Only GetPhysicsBody raises, MissingComponentException, when no body is stored.
// Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"

namespace Engine {
class Transform;
} // namespace Engine

namespace Verrin::Entities::Components {

// The stored scene object and whether one is stored. A stored object that has been destroyed since is
// still reported (true, with a handle that reads null).
bool TryGetGameObject(Entity entity, Engine::Handle<Engine::SceneObject>& gameObject);
// The stored scene object while it is alive; null otherwise.
Engine::SceneObject* GetGameObject(Entity entity);

// The stored scene object's transform. False and null also when the stored object has been destroyed:
// a destroyed object has no transform to hand out.
bool TryGetTransform(Entity entity, Engine::Transform*& transform);
Engine::Transform* GetTransform(Entity entity);

// The stored body and whether it holds a live component; without a stored body, the body found on the
// entity's scene object (Common::TryGetPhysicsBody); otherwise false and the empty body.
bool TryGetPhysicsBody(Entity entity, Common::PhysicsBody& physicsBody);
// The stored body itself. MissingComponentException<ValueComponent<PhysicsBody>> when none is stored.
Common::PhysicsBody& GetPhysicsBody(Entity entity);
// The entity of the body's transform (TryGetEntity of EntitySceneObjectExtensions.h).
bool TryGetEntity(const Common::PhysicsBody& physicsBody, Entity& entity);

// The renderers of an enabled RenderersComponent; false and an empty list without one.
bool TryGetRenderers(Entity entity, RenderersComponent::RendererList& renderers);
// The box of an enabled BoundsComponent; false and a zero box (centre and extents 0) without one.
bool TryGetBounds(Entity entity, Engine::Bounds& bounds);

// The first scene component of kind T on the entity's scene object; false and null without an object
// or a match.
template <class T>
bool TryGetVanticComponent(Entity entity, T*& component) {
    component = nullptr;
    Engine::SceneObject* gameObject = GetGameObject(entity);
    if (gameObject == nullptr) return false;
    component = gameObject->GetComponent<T>();
    return component != nullptr;
}
template <class T>
T* GetVanticComponent(Entity entity) {
    T* component = nullptr;
    TryGetVanticComponent(entity, component);
    return component;
}
// The first T on the scene object or its descendants, active objects only; null without an object.
template <class T>
T* GetVanticComponentInChildren(Entity entity) {
    Engine::SceneObject* gameObject = GetGameObject(entity);
    return gameObject == nullptr ? nullptr : gameObject->GetComponentInChildren<T>();
}
// Fills results (cleared first) with every T on the scene object and its descendants; left untouched
// when the entity has no scene object.
template <class T>
void GetVanticComponentsInChildren(Entity entity, std::vector<T*>& results, bool includeInactive = false) {
    Engine::SceneObject* gameObject = GetGameObject(entity);
    if (gameObject != nullptr) gameObject->GetComponentsInChildren(results, includeInactive);
}

} // namespace Verrin::Entities::Components
