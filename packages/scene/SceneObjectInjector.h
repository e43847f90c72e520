#pragma once
// Makes scene objects from templates through an injection container. The copy is made switched off
// under the pool's hidden holder, moved under its parent, wired (ComponentWiring) and injected (every
// IInjectable component of its hierarchy, inactive ones included, in hierarchy order), and only then
// switched on, so that its components' Awake and OnEnable already see their wired fields and
// injected services. A template whose root carries an Engine::ObjectContext is installed and injected
// from a context of its own, a sub-container of the given one (engine/runtime/ObjectContext.h).
namespace Engine {
class SceneObject;
class Transform;
}
namespace Engine::DI {
class DiContainer;
}

namespace Verrin::Scene {

class SceneObjectInjector {
public:
    // A copy of the template under `parent` with the template's local pose (null parent: at the root
    // of the active scene, at the template's world pose), named as Engine::Instantiate names it.
    // When injection fails the copy is destroyed before the error goes on.
    static Engine::SceneObject* Instantiate(Engine::DI::DiContainer& container, const Engine::SceneObject& objectTemplate,
                                            Engine::Transform* parent);
    // Injects every IInjectable component of the hierarchy, inactive ones included.
    static void InjectHierarchy(Engine::DI::DiContainer& container, Engine::SceneObject& root);
};

} // namespace Verrin::Scene
