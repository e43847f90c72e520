/*
 * Runs one of two paths, chosen when the component is created. With a graph owner on its object,
 * it keeps that owner, receives a container through Construct and injects the graph in Start.
 * Without one, it subscribes to the scene-context-installing event and adds injectors of its own
 * kind across its scene. Those must be added before the context injects the scene, since Start
 * relies on Construct having run.
 */
#include "game/flow/installers/injection/GraphAutoInjector.h"

#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

void GraphAutoInjector::InjectMembers(Engine::DI::Injector& in) { in.Method(this, &GraphAutoInjector::Construct); }

// Held weakly, so the component does not keep the container alive; Start finds out whether it is
// still there.
void GraphAutoInjector::Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

void GraphAutoInjector::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    _graphOwner = FindOwner(sceneObject());
    if (_graphOwner.Get() != nullptr) return;
    const Engine::Scene* scene = sceneObject().scene();
    if (scene == nullptr)
        throw Engine::NullReferenceException(std::string("The ") + KindName() + " on '" + sceneObject().name() +
                                             "' has neither a graph owner nor a scene context.");
    // The callback holds a handle, not a bare this, so a call after the component's destruction
    // does nothing.
    const Engine::Handle<GraphAutoInjector> self(this);
    _installing = Engine::GameRuntime::sceneContextInstalling().Subscribe(
        Engine::Delegate<void(Engine::Scene&, Engine::DI::SceneContext&)>::FromLambda(this, [self](Engine::Scene& installing, Engine::DI::SceneContext&) {
            if (GraphAutoInjector* injector = self.Get()) injector->OnSceneContextInstalling(installing);
        }));
}

void GraphAutoInjector::OnSceneContextInstalling(Engine::Scene& scene) {
    if (sceneObject().scene() != &scene) return;
    std::vector<Engine::SceneObject*> roots;
    scene.GetRootSceneObjects(roots);
    std::vector<Engine::BT::GraphOwner*> owners;
    // An object with two owners can be listed twice here; the second check below then keeps it to
    // one injector. Handles guard against a target destroyed by the start-up code of an injector
    // added before it.
    std::vector<Engine::Handle<Engine::SceneObject>> targets;
    for (Engine::SceneObject* root : roots) {
        CollectOwners(*root, owners);
        for (Engine::BT::GraphOwner* owner : owners)
            if (!HasInjectorOfKind(owner->sceneObject())) targets.emplace_back(&owner->sceneObject());
    }
    // Added after the walk: a new component's own start-up code must not change the lists being read.
    for (const auto& target : targets)
        if (Engine::SceneObject* object = target.Get())
            if (!HasInjectorOfKind(*object)) AddInjectorOfKind(*object);
}

void GraphAutoInjector::Start() {
    if (_done) return;
    // Set before the early exits, so a Start that found no owner or container is not retried.
    _done = true;
    Engine::BT::GraphOwner* owner = _graphOwner.Get();
    if (owner == nullptr) {
        // Added before its owner on the same object.
        owner = FindOwner(sceneObject());
        _graphOwner = owner;
    }
    if (owner == nullptr) return;
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    if (!container) {
        Engine::Log::Error(std::string("The ") + KindName() + " on '" + sceneObject().name() +
                               "' was not injected; its graph's tasks get no services.",
                           this);
        return;
    }
    InjectGraph(*owner, *container);
}

} // namespace Verrin::WildWeave
