/*
 * Takes one clone through a fixed sequence: clone under the holder, switch off, reparent, wire,
 * inject, switch on. The order matters because a clone that left the holder with its flag still
 * set would wake with unfilled fields. InjectHierarchy is the plain injection step and can also be
 * run alone on an existing hierarchy.
 */
#include "packages/scene/SceneObjectInjector.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/wiring/ComponentWiring.h"
#include "packages/common/wiring/IInjectable.h"
#include "packages/scene/PrefabPool.h"

namespace Verrin::Scene {

using Common::IInjectable;
using Common::ListPool;

void SceneObjectInjector::InjectHierarchy(Engine::DI::DiContainer& container, Engine::SceneObject& root) {
    std::vector<IInjectable*>* found = nullptr;
    auto scoped = ListPool<IInjectable*>::Get(found);
    root.GetComponentsInChildren(*found, true);
    for (IInjectable* injectable : *found) container.Inject(*injectable);
}

Engine::SceneObject* SceneObjectInjector::Instantiate(Engine::DI::DiContainer& container,
                                                      const Engine::SceneObject& objectTemplate, Engine::Transform* parent) {
    // Under the inactive holder nothing wakes yet.
    Engine::SceneObject& holder = PrefabPool::GetOrCreateInactivePrefabParent();
    Engine::SceneObject* made = Engine::Instantiate(objectTemplate, &holder.transform(), false);
    Engine::Handle<Engine::SceneObject> copy(made);
    if (!copy) return nullptr;

    // The flag is read before it is cleared, so a template saved inactive gives an inactive copy.
    const bool activeSelf = made->activeSelf();
    made->SetActive(false);
    try {
        made->transform().SetParent(parent, false);
        // Without a parent the kept local pose would be wrong for a nested template: one at local
        // x = 1 under an unrotated, unscaled parent at x = 5 must land at x = 6, not 1.
        if (parent == nullptr) {
            made->MoveToActiveScene();
            made->transform().SetPositionAndRotation(objectTemplate.transform().position(),
                                                     objectTemplate.transform().rotation());
        }
        Common::ComponentWiring::RunAll(*made);
        if (made->GetComponent<Engine::ObjectContext>() != nullptr)
            Engine::ObjectContext::InstallOwnContext(container, *made);
        else
            InjectHierarchy(container, *made);
    } catch (...) {
        // Wiring errors end up here as well as injection errors. The handle check skips a copy
        // that has already been destroyed.
        if (copy) Engine::Object::DestroyImmediate(copy.Get());
        throw;
    }
    if (activeSelf) made->SetActive(true);
    return copy.Get();
}

} // namespace Verrin::Scene
