#pragma once
// A binding method that gives the component of a new template copy:
//
//     Container().Bind<ISubtitles>().FromMethod(Engine::ComponentInNewTemplate<SubtitlesDisplay>(subtitlesTemplate)).AsSingle();
//
// Each call makes a copy of the template through the binding container's ObjectTemplateInstantiator
// (so the copy is injected from that container before it wakes) under `parent` (none, or a parent
// that is gone: the root of the active scene) with the template's local pose, and gives the copy's
// first T (on its root, else on its children, inactive ones included). The copy is engine-owned: the
// binding refers to the component without owning it, and Ref<T> members read null once it is
// destroyed. NullReferenceException for a template that is not set or was destroyed, or a copy
// without a T (the copy is destroyed then).
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

template <class T>
auto ComponentInNewTemplate(Handle<ObjectTemplate> objectTemplate, Handle<Transform> parent = {}) {
    return [objectTemplate, parent](DI::DiContainer& container) -> T* {
        const ObjectTemplate* original = objectTemplate.Get();
        if (original == nullptr)
            throw NullReferenceException("The object template for a new '" + DI::TypeName<T>() + "' is not set or was destroyed.");
        SceneObject* made = container.InstantiateTemplate<ObjectTemplateInstantiator>(*original, TemplatePlacement::Under(parent.Get()));
        if (made == nullptr) return nullptr;
        T* component = made->GetComponent<T>();
        if (component == nullptr) component = made->GetComponentInChildren<T>(true);
        if (component == nullptr) {
            const std::string name = made->name();
            Object::DestroyImmediate(made);
            throw NullReferenceException("The copy '" + name + "' of the object template has no '" + DI::TypeName<T>() + "'.");
        }
        return component;
    };
}

} // namespace Engine
