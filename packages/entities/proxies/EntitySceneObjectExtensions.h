#pragma once
// The entity behind a piece of the scene. Each look-up walks from a transform up through its parents
// and stops at the first transform a scene-object proxy is registered under (EntityProxy.h); that
// proxy's entity is the answer, made on demand as the proxy makes it. Past the top of the hierarchy the
// answer is Entity::Null and false. Never fails. Main thread only.
//
//   Entity hitEntity;
//   if (TryGetEntity(hit, hitEntity)) hitEntity.Destroy();
#include "packages/entities/core/Entity.h"

namespace Engine {
class Collision;
class Component;
class SceneObject;
class Transform;
struct RaycastHit;
} // namespace Engine

namespace Verrin::Entities {

bool TryGetEntity(const Engine::Transform& transform, Entity& entity);
bool TryGetEntity(const Engine::SceneObject& gameObject, Entity& entity);
// Scene components included: they start at their object's transform.
bool TryGetEntity(const Engine::Component& component, Entity& entity);
// From the transform of the hit body, else of the hit collider (Collision::transform()).
bool TryGetEntity(const Engine::Collision& collision, Entity& entity);
// From the transform of the collider that was hit, not of its body.
bool TryGetEntity(const Engine::RaycastHit& hit, Entity& entity);

} // namespace Verrin::Entities
