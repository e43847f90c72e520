/*
 * Works in two passes: the injectable components are all gathered first, then injected one by one,
 * so objects added by an injection hook are not visited. Both entry points share these passes and
 * differ in what a failure does: InjectHierarchy rethrows it and so ends the loop, InjectScene
 * logs it and goes on.
 */
#include "engine/runtime/ComponentInjector.h"

#include <exception>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

struct Found {
    IInjectableComponent* injectable;
    Handle<Component> component; // an injection hook may destroy components further down the list
};

void Collect(SceneObject& root, std::vector<Found>& out) {
    std::vector<IInjectableComponent*> found;
    ComponentInjector::CollectInContext(root, found);
    for (IInjectableComponent* i : found) out.push_back(Found{i, Handle<Component>(dynamic_cast<Component*>(i))});
}

template <class OnError>
void InjectAll(DI::DiContainer& container, const std::vector<Found>& found, OnError&& onError) {
    for (const Found& f : found) {
        Component* component = f.component.Get();
        if (component == nullptr) continue;
        try {
            container.Inject(*f.injectable);
        } catch (...) {
            // The handle is read again because the failing hook may have destroyed its own
            // component; onError then gets null.
            onError(f.component.Get(), std::current_exception());
        }
    }
}

} // namespace

void ComponentInjector::InjectHierarchy(DI::DiContainer& container, SceneObject& root) {
    std::vector<Found> found;
    Collect(root, found);
    InjectAll(container, found, [](const Component*, std::exception_ptr error) { std::rethrow_exception(error); });
}

void ComponentInjector::InjectScene(DI::DiContainer& container, const Scene& scene) {
    std::vector<SceneObject*> roots;
    scene.GetRootSceneObjects(roots);
    std::vector<Found> found;
    // CollectInContext tests only the children it meets, not the root it is given, so roots with
    // their own ObjectContext are left out here.
    for (SceneObject* root : roots)
        if (root->GetComponent<ObjectContext>() == nullptr) Collect(*root, found);
    InjectAll(container, found, [](const Component* component, std::exception_ptr error) { Log::Exception(error, component); });
}

} // namespace Engine
