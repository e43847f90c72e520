#pragma once
// Injects the IInjectableComponent components of a hierarchy or of a whole scene, inactive objects
// and disabled components included, in hierarchy order (depth first, children in order; on one
// object in component order).
namespace Engine {
class Scene;
class SceneObject;
}
namespace Engine::DI {
class DiContainer;
}

namespace Engine {

class ComponentInjector {
public:
    // The first failing injection ends the walk; its error goes to the caller.
    static void InjectHierarchy(DI::DiContainer& container, SceneObject& root);
    // Every root tree of the scene; a failing injection is logged with its component and the rest
    // still run.
    static void InjectScene(DI::DiContainer& container, const Scene& scene);
};

} // namespace Engine
