/*
 * Attaches a new component that re-raises contact reports to the scene object owning a given
 * collider, one more per call.
 */
#include "packages/common/physics/FullColliderEvents.h"

#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

FullColliderEvents* FullColliderEvents::Create(Engine::Collider* collider) {
    if (collider == nullptr) return nullptr;
    return collider->sceneObject().AddComponent<FullColliderEvents>();
}

} // namespace Verrin::Common::ColliderEvents
