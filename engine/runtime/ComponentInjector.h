#pragma once
// Injects the IInjectableComponent components of a hierarchy or of a whole scene, inactive objects
// and disabled components included, in hierarchy order (depth first, children in order; on one
// object in component order). A walk does not enter an object that carries an ObjectContext other
// than its own root: that sub-tree belongs to the object context's container.
#include <vector>

#include "engine/runtime/ObjectContext.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Scene;

namespace DI {
class DiContainer;
}

class ComponentInjector {
public:
    // The first failing injection ends the walk; its error goes to the caller.
    static void InjectHierarchy(DI::DiContainer& container, SceneObject& root);
    // Every root tree of the scene; a failing injection is logged with its component and the rest
    // still run.
    static void InjectScene(DI::DiContainer& container, const Scene& scene);

    // Appends to `out` every T (a component type or an interface components implement) in the part of
    // the hierarchy under `root` that belongs to root's context, in the walk's order.
    template <class T>
    static void CollectInContext(const SceneObject& root, std::vector<T*>& out) {
        std::vector<T*> here;
        root.GetComponents(here);
        out.insert(out.end(), here.begin(), here.end());
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            const SceneObject& child = root.GetChild(i);
            if (child.GetComponent<ObjectContext>() == nullptr) CollectInContext(child, out);
        }
    }
};

} // namespace Engine
