/*
 * Builds the container of a template copy by two routes that meet in Install. InstallOwnContext
 * makes a sub-container for a copy that carries the component already and lets that component own
 * it; the function FromNewTemplate returns makes the copy itself, for a container it is handed and
 * holds weakly. On both routes the copy has to stay switched off until Install has returned, so
 * waking is the last step.
 */
#include "engine/runtime/ObjectContext.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/runtime/ComponentInjector.h"
#include "engine/runtime/detail/RuntimeHost.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void ObjectContext::CopyFields(const ObjectContext&, ObjectContext&) {}

void ObjectContext::Install(DI::DiContainer& container, SceneObject& made) {
    std::vector<DI::Installer*> installers;
    ComponentInjector::CollectInContext(made, installers);
    // By handle: an installer may destroy parts of the copy.
    std::vector<Handle<Component>> handles;
    for (DI::Installer* installer : installers) handles.emplace_back(dynamic_cast<Component*>(installer));
    for (std::size_t i = 0; i < installers.size(); ++i)
        if (handles[i].Get() != nullptr) container.Install(*installers[i]);
    // Injection follows the last installer, so a component can receive what any of them bound,
    // whatever their order in the hierarchy.
    ComponentInjector::InjectHierarchy(container, made);
}

std::shared_ptr<DI::DiContainer> ObjectContext::InstallOwnContext(DI::DiContainer& parent, SceneObject& made) {
    ObjectContext* context = made.GetComponent<ObjectContext>();
    if (context == nullptr) throw InvalidOperationException("The copy has no object context of its own: '" + made.name() + "'.");
    const Handle<SceneObject> copy(&made);
    std::shared_ptr<DI::DiContainer> own = parent.CreateSubContainer([&](DI::DiContainer& c) { Install(c, made); });
    // Looked up again because an installer may have destroyed the copy or its context component;
    // then no component takes ownership.
    if (copy.Get() != nullptr && (context = made.GetComponent<ObjectContext>()) != nullptr) context->_owned = own;
    return own;
}

std::function<void(DI::DiContainer&)> ObjectContext::FromNewTemplate(Handle<ObjectTemplate> objectTemplate, Handle<Transform> parent) {
    return [objectTemplate, parent](DI::DiContainer& container) {
        const ObjectTemplate* original = objectTemplate.Get();
        if (original == nullptr) throw NullReferenceException("The object template of a new object context is not set or was destroyed.");
        if (!ComponentTypes::IsRegistered<ObjectContext>()) ComponentTypes::Register<ObjectContext>(&ObjectContext::CopyFields);

        SceneObject& holder = Detail::InstantiationHolder();
        const Handle<SceneObject> copy(Engine::Instantiate(*original, &holder.transform(), false));
        SceneObject* made = copy.Get();
        if (made == nullptr) return; // a creation hook destroyed it
        // Read before the switch-off, so that a template whose root is inactive gives an inactive
        // copy.
        const bool activeSelf = made->activeSelf();
        made->SetActive(false);
        try {
            ObjectContext* context = made->GetComponent<ObjectContext>();
            if (context == nullptr) context = made->AddComponent<ObjectContext>();
            context->_container = container.weak_from_this();
            made->transform().SetParent(parent.Get(), false);
            if (parent.Get() == nullptr) made->MoveToActiveScene();

            Install(container, *made);
        } catch (...) {
            if (SceneObject* failed = copy.Get()) Object::DestroyImmediate(failed);
            throw;
        }
        // The handle is tested before `made` is used: the copy's own installers may have destroyed
        // it.
        if (activeSelf && !container.IsValidating() && copy.Get() != nullptr) made->SetActive(true);
    };
}

} // namespace Engine
