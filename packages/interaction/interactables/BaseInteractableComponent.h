#pragma once
// The base of interactable components: the attribute registry (owned for the component's whole life),
// the destroyed event and the transform wrapper. T is the interactable's own contract (IGrabbable,
// ITouchable); Contract the interface the component derives from (T or one derived from it).
// IsEnabled reads enabled and active in the scene; setting it switches the component's own flag.
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/AttributesHandler.h"

namespace Verrin::Interaction::Interactables {

template <class T, class Contract = T>
class BaseInteractableComponent : public Engine::SceneComponent, public Contract {
public:
    using DestroyedEventHandler = Engine::Delegate<void(T&)>;

    bool IsEnabled() const override { return enabled() && sceneObject().activeInHierarchy(); }
    void SetIsEnabled(bool value) override { SetEnabled(value); }
    Attributes::AttributesHandler& AttributesHandler() override { return _attributesHandler; }
    void SubscribeDestroyedEvent(const DestroyedEventHandler& handler) override { DestroyedEvent.Add(handler); }
    void UnsubscribeDestroyedEvent(const DestroyedEventHandler& handler) override { DestroyedEvent.Remove(handler); }
    std::string Name() const override { return sceneObject().name(); }
    // True from the component's destruction on.
    bool IsDestroyed() const override { return _destroyed || Engine::Object::IsDestroyed(); }
    // Destroys the whole scene object.
    void Destroy() override { Engine::Object::Destroy(&sceneObject()); }
    Common::ITransform& Transform() const override { return _transform; }
    virtual T& Interactable() = 0;

protected:
    BaseInteractableComponent() : _attributesHandler(*this), _transform(transform()) {}

    void OnDestroy() override {
        _destroyed = true;
        DestroyedEvent.Invoke(Interactable());
    }

    Engine::CallbackList<void(T&)> DestroyedEvent;

private:
    Attributes::AttributesHandler _attributesHandler;
    mutable Common::TransformWrapper _transform;
    bool _destroyed = false;
};

} // namespace Verrin::Interaction::Interactables
