/*
 * Gathers the wiring containers below a root and runs them one after another. Both public
 * functions share one walk and differ only in the error callback: rethrowing leaves the loop,
 * logging lets it continue. The list is complete before the first Run, so containers added during
 * the walk are not visited.
 */
#include "packages/common/wiring/ComponentWiring.h"

#include <exception>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/wiring/DefaultGetComponentResolver.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"

namespace Verrin::Common {

namespace {

template <class OnError>
void Walk(Engine::SceneObject& root, OnError&& onError) {
    // Borrowed lists per call: a Run that wires another hierarchy must not disturb this walk.
    std::vector<IGetComponentAttributeContainer*>* found = nullptr;
    auto scopedFound = ListPool<IGetComponentAttributeContainer*>::Get(found);
    root.GetComponentsInChildren(*found, true);
    // Held as handles: a Run may destroy components further down the list.
    std::vector<Engine::Handle<Engine::Component>>* components = nullptr;
    auto scopedComponents = ListPool<Engine::Handle<Engine::Component>>::Get(components);
    // Adds one handle per container, so index i means the same component in both lists.
    for (IGetComponentAttributeContainer* container : *found)
        components->emplace_back(dynamic_cast<Engine::Component*>(container));

    DefaultGetComponentResolver::PendingActivation pending(root);
    for (std::size_t i = 0; i < found->size(); ++i) {
        // The raw pointer in found may dangle after an earlier Run, so the handle is checked
        // before it is used.
        Engine::Component* component = (*components)[i].Get();
        if (component == nullptr) continue;
        try {
            (*found)[i]->Run();
        } catch (...) {
            // The handle is read again because the failing Run may have destroyed its own
            // component.
            onError((*components)[i].Get(), std::current_exception());
        }
    }
}

} // namespace

void ComponentWiring::RunAll(Engine::SceneObject& root) {
    Walk(root, [](const Engine::Component*, std::exception_ptr error) { std::rethrow_exception(error); });
}

void ComponentWiring::RunAllGuarded(Engine::SceneObject& root) {
    Walk(root, [](const Engine::Component* component, std::exception_ptr error) {
        Engine::Log::Exception(error, component);
    });
}

} // namespace Verrin::Common
