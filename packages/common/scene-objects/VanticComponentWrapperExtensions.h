#pragma once
// Component look-ups through a component wrapper, on the scene object it stands for. Nothing found
// gives null or false; a wrapper whose scene object is gone raises NullReferenceException, as the
// engine's look-up on a destroyed object does. The wrapper is taken as its own type (a value wrapper
// needs no conversion to the contract). Inactive objects are skipped, as the engine's look-ups do by
// default.
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/scene-objects/IVanticComponentWrapper.h"

namespace Verrin::Common {

namespace Detail {
template <VanticComponent W>
Engine::SceneObject& WrappedSceneObject(const W& wrapper) {
    Engine::SceneObject* sceneObject = wrapper.gameObject();
    if (sceneObject == nullptr || sceneObject->IsDestroyed()) throw Engine::NullReferenceException("The wrapped scene object is gone.");
    return *sceneObject;
}
} // namespace Detail

// The first component of type T on the scene object, or null.
template <class T, VanticComponent W>
T* GetComponent(const W& wrapper) {
    return Detail::WrappedSceneObject(wrapper).template GetComponent<T>();
}

// The first of type T on the scene object or below it, depth first, or null.
template <class T, VanticComponent W>
T* GetComponentInChildren(const W& wrapper) {
    return Detail::WrappedSceneObject(wrapper).template GetComponentInChildren<T>();
}

// Clears components, then fills it with every T on the scene object and below it.
template <class T, VanticComponent W>
void GetComponentsInChildren(const W& wrapper, std::vector<T*>& components) {
    Detail::WrappedSceneObject(wrapper).GetComponentsInChildren(components);
}

template <class T, VanticComponent W>
bool TryGetComponent(const W& wrapper, T*& component) {
    component = GetComponent<T>(wrapper);
    return component != nullptr;
}

// From the scene object itself up through its ancestors.
template <class T, VanticComponent W>
bool TryGetComponentInParents(const W& wrapper, T*& component) {
    component = Detail::WrappedSceneObject(wrapper).template GetComponentInParent<T>();
    return component != nullptr;
}

template <class T, VanticComponent W>
bool HasComponent(const W& wrapper) {
    return GetComponent<T>(wrapper) != nullptr;
}

} // namespace Verrin::Common
