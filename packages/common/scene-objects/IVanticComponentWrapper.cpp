/*
 * Default property reads for a component wrapper: each call fetches the scene object anew through
 * the subclass's gameObject() and forwards to it, so nothing is cached between calls and a
 * vanished object gives an exception rather than a stale value.
 */
#include "packages/common/scene-objects/IVanticComponentWrapper.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::Common {

Engine::SceneObject& IVanticComponentWrapper::RequireGameObject() const {
    Engine::SceneObject* sceneObject = gameObject();
    // Null is tested first, so IsDestroyed() runs only on a real pointer.
    if (sceneObject == nullptr || sceneObject->IsDestroyed()) throw Engine::NullReferenceException("The wrapped scene object is gone.");
    return *sceneObject;
}

Engine::Transform& IVanticComponentWrapper::transform() const { return RequireGameObject().transform(); }

std::string IVanticComponentWrapper::tag() const { return RequireGameObject().tag(); }

Engine::HideFlags IVanticComponentWrapper::hideFlags() const { return RequireGameObject().hideFlags(); }

std::string IVanticComponentWrapper::name() const { return RequireGameObject().name(); }

} // namespace Verrin::Common
