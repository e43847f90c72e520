/*
 * Goes from an entity to its scene side and back. The scene look-ups are layered: TryGetGameObject
 * reads the stored handle, GetGameObject turns it into a live pointer or null, and the transform
 * look-up and the physics body's fallback start from that pointer. Renderers and bounds come from
 * components of their own, and TryGetEntity leads from a body back to an entity through the walk
 * up the transforms.
 */
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/components/ValueComponent.h"
#include "packages/entities/components/ValueComponentExtensions.h"

namespace Verrin::Entities::Components {

namespace {
using GameObjectValue = ValueComponent<Engine::Handle<Engine::SceneObject>>;
using PhysicsBodyValue = ValueComponent<Common::PhysicsBody>;
} // namespace

bool TryGetGameObject(Entity entity, Engine::Handle<Engine::SceneObject>& gameObject) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::TryGetGameObject");
    return entity.TryGetValue(gameObject);
}

Engine::SceneObject* GetGameObject(Entity entity) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::GetGameObject");
    Engine::Handle<Engine::SceneObject> gameObject;
    if (!TryGetGameObject(entity, gameObject)) return nullptr;
    // A stored handle is not enough: Get() gives null once the object is destroyed, so callers
    // need just one null test.
    return gameObject.Get();
}

bool TryGetTransform(Entity entity, Engine::Transform*& transform) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::TryGetTransform");
    Engine::SceneObject* gameObject = GetGameObject(entity);
    transform = gameObject == nullptr ? nullptr : &gameObject->transform();
    return transform != nullptr;
}

Engine::Transform* GetTransform(Entity entity) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::GetTransform");
    Engine::Transform* transform = nullptr;
    TryGetTransform(entity, transform);
    return transform;
}

bool TryGetPhysicsBody(Entity entity, Common::PhysicsBody& physicsBody) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::TryGetPhysicsBody");
    // A stored body ends the search even when it holds no live component: the result is then
    // false, and the scene object is not tried. The fallback below serves entities that have no
    // body stored at all.
    if (entity.TryGetValue(physicsBody)) return static_cast<bool>(physicsBody);
    if (Engine::SceneObject* gameObject = GetGameObject(entity)) return Common::TryGetPhysicsBody(*gameObject, physicsBody);
    physicsBody = Common::PhysicsBody();
    return false;
}

// Unlike TryGetPhysicsBody, this has no fallback to the scene object: an entity whose object
// carries a body that was never stored succeeds there and throws here.
Common::PhysicsBody& GetPhysicsBody(Entity entity) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::GetPhysicsBody");
    // The Null entity has no stored body either: the same error, not the null-entity one.
    if (entity.IsNull()) throw MissingComponentException<PhysicsBodyValue>();
    return entity.GetValue<Common::PhysicsBody>();
}

bool TryGetEntity(const Common::PhysicsBody& physicsBody, Entity& entity) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::TryGetEntity");
    if (physicsBody.IsNull()) {
        entity = Entity::Null;
        return false;
    }
    // The qualified name selects the overloads of the enclosing namespace, so a proxy on an
    // ancestor of the body's transform is found too.
    return ::Verrin::Entities::TryGetEntity(physicsBody.transform(), entity);
}

bool TryGetRenderers(Entity entity, RenderersComponent::RendererList& renderers) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::TryGetRenderers");
    bool exists = false;
    const RenderersComponent& component = entity.TryGetByRef<RenderersComponent>(exists);
    if (!exists) {
        renderers.clear();
        return false;
    }
    // Copies the list over whatever the caller's held, so later changes to the component's list do
    // not show in the result.
    renderers.assign(component.Renderers().begin(), component.Renderers().end());
    return true;
}

bool TryGetBounds(Entity entity, Engine::Bounds& bounds) {
    WW_ASSERT_MAIN_THREAD("GameObjectComponentExtensions::TryGetBounds");
    bool exists = false;
    const BoundsComponent& component = entity.TryGetByRef<BoundsComponent>(exists);
    // Written on both paths, so a box left from an earlier call never survives a miss.
    bounds = exists ? component.Bounds : Engine::Bounds();
    return exists;
}

} // namespace Verrin::Entities::Components
