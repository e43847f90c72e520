#pragma once
// The base of the behaviour-graph injectors: they hand the container's services to the tasks inside a
// graph owner's graph, which no injecting path reaches otherwise.
//
// On an object with a graph owner of its kind (found when the component is made, else when it starts)
// it waits for its Start: it runs before nearly every other component, so before the owner starts the
// graph, and then injects that graph's tasks from the container that injected it (Construct) once.
//
// Without an owner it serves its whole scene: as the scene's context is about to install, it adds an
// injector of its own kind to every object of the scene, inactive ones included, that carries a graph
// owner of its kind and no such injector yet; those are injected with the rest of the scene. Made on
// an object with no owner that is in no scene (inside a template) it throws NullReferenceException.
// An injector with an owner that nobody injected logs an error when it starts and injects nothing. A
// graph made after the walk (a nested graph first made later) is not revisited. Main thread only.
#include <memory>
#include <vector>

#include "engine/behaviour/GraphOwner.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class GraphAutoInjector : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Before nearly every other component.
    static constexpr int ExecutionOrder = -9999999;

    void InjectMembers(Engine::DI::Injector& in) override;
    void Construct(Engine::DI::DiContainer& container);

    // The owner on its object; null for an injector that serves its scene.
    Engine::BT::GraphOwner* graphOwner() const noexcept { return _graphOwner.Get(); }

    void OnComponentCreated() override;
    void Start() override;

protected:
    // The owner of this injector's kind on the object, or null.
    virtual Engine::BT::GraphOwner* FindOwner(const Engine::SceneObject& object) const = 0;
    // Every owner of this kind in the tree under `root`, inactive objects included.
    virtual void CollectOwners(const Engine::SceneObject& root, std::vector<Engine::BT::GraphOwner*>& out) const = 0;
    virtual bool HasInjectorOfKind(const Engine::SceneObject& object) const = 0;
    virtual void AddInjectorOfKind(Engine::SceneObject& object) const = 0;
    virtual void InjectGraph(Engine::BT::GraphOwner& owner, Engine::DI::DiContainer& container) const = 0;
    // "behaviour-tree injector", for messages.
    virtual const char* KindName() const noexcept = 0;

private:
    void OnSceneContextInstalling(Engine::Scene& scene);

    Engine::Handle<Engine::BT::GraphOwner> _graphOwner;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    Engine::Subscription _installing;
    bool _done = false;
};

} // namespace Verrin::WildWeave
