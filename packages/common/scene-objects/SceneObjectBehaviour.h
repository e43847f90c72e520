#pragma once
// A scene component that is an ISceneObject<T>: its name and transform are its scene object's, Destroy()
// destroys the whole scene object at the end of the frame, and the destroyed event is raised once, when
// the engine destroys the component (by Destroy(), with its scene object or with its scene), after
// OnDestroyed. The engine's OnDestroy runs only for components that were awakened, so a component
// whose object never became active raises nothing.
//
// Subclasses hook OnAwake and OnDestroyed (Awake and OnDestroy are taken) and say what they are as T
// through SceneObject().
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/scene-objects/ISceneObject.h"
#include "packages/common/transforms/TransformWrapper.h"

namespace Verrin::Common {

template <class T>
class SceneObjectBehaviour : public Engine::SceneComponent, public ISceneObject<T> {
public:
    using DestroyedEventHandler = typename ISceneObject<T>::DestroyedEventHandler;
    // Object::Destroy(object, delay) stays reachable beside Destroy().
    using Engine::Object::Destroy;

    // Safe from any thread.
    void SubscribeDestroyedEvent(const DestroyedEventHandler& handler) override { _destroyedEvent.Add(handler); }
    void UnsubscribeDestroyedEvent(const DestroyedEventHandler& handler) override { _destroyedEvent.Remove(handler); }

    std::string Name() const override { return sceneObject().name(); }
    // True once the engine has released the component.
    bool IsDestroyed() const noexcept override { return Engine::Object::IsDestroyed(); }
    // Destroys the component's whole scene object at the end of the frame.
    void Destroy() override { Engine::Object::Destroy(&sceneObject()); }
    // The wrapper around the component's own engine transform.
    ITransform& Transform() const override { return _transformWrapper; }

    // This component seen as its T.
    virtual T& SceneObject() = 0;

    void Awake() final { OnAwake(); }
    void OnDestroy() final {
        OnDestroyed();
        _destroyedEvent.Invoke(SceneObject());
    }

protected:
    SceneObjectBehaviour() : _transformWrapper(transform()) {}
    // A copy wraps its own transform and starts without subscribers.
    SceneObjectBehaviour(const SceneObjectBehaviour& other)
        : Engine::SceneComponent(other), ISceneObject<T>(other), _transformWrapper(transform()) {}

    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    mutable TransformWrapper _transformWrapper;
    Engine::CallbackList<void(T&)> _destroyedEvent;
};

} // namespace Verrin::Common
