#pragma once
// The base of attribute components. When created (before default components) it finds the interactable
// on its own scene object and registers its Attribute() there under the kind T (T1); it unregisters when
// destroyed. Without an interactable it logs an error and removes itself. IsEnabled is the component's
// own enabled flag: an attribute on an inactive object still reports enabled.
//
// BaseAttributeComponent<T> takes any IInteractable; BaseAttributeComponent<T1, T2> an interactable of
// kind T2 (looked up on first use and kept), which its Interactable() returns.
#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/interaction/contracts/AttributesHandler.h"
#include "packages/interaction/contracts/IAttribute.h"
#include "packages/interaction/contracts/IInteractable.h"

namespace Verrin::Interaction::Attributes {

template <class T1, class T2 = void>
class BaseAttributeComponent;

template <class T>
class BaseAttributeComponent<T, void> : public Engine::SceneComponent, public T {
public:
    static constexpr int ExecutionOrder = -100;
    static constexpr const char* NO_INTERACTABLE =
        "A BaseComponentAttribute was found on an object without an interactable component!";

    bool IsEnabled() const override { return enabled(); }
    void SetIsEnabled(bool value) override { SetEnabled(value); }
    void SubscribeIsEnabledChangedEvent(const IsEnabledChangedHandler& handler) override {
        IsEnabledChangedEvent.Add(handler);
    }
    void UnsubscribeIsEnabledChangedEvent(const IsEnabledChangedHandler& handler) override {
        IsEnabledChangedEvent.Remove(handler);
    }
    // The object registered under T: the component itself in every attribute here.
    virtual T& Attribute() = 0;
    // The interactable the attribute registered with, or null.
    Interactables::IInteractable<>* FoundInteractable() const { return _interactable.Get(); }

protected:
    // The interactable of this scene object (parents and children are not searched).
    virtual Interactables::IInteractable<>* LookUpInteractable() {
        return sceneObject().template GetComponent<Interactables::IInteractable<>>();
    }

    void Awake() override {
        Interactables::IInteractable<>* interactable = LookUpInteractable();
        if (interactable == nullptr || dynamic_cast<Engine::Component*>(interactable) == nullptr) {
            Engine::Log::Error(NO_INTERACTABLE, &sceneObject());
            Engine::Object::Destroy(this);
            return;
        }
        _interactable = interactable;
        interactable->AttributesHandler().template AddAttribute<T>(Attribute());
    }
    void Start() override { OnFirstEnable(); }
    virtual void OnFirstEnable() {}
    void OnEnable() override { IsEnabledChangedEvent.Invoke(true); }
    void OnDisable() override { IsEnabledChangedEvent.Invoke(false); }
    void OnDestroy() override {
        if (Interactables::IInteractable<>* interactable = FoundInteractable())
            interactable->AttributesHandler().template RemoveAttribute<T>(Attribute());
        _interactable.Reset();
    }

    Engine::CallbackList<void(bool)> IsEnabledChangedEvent;

private:
    Engine::Ref<Interactables::IInteractable<>> _interactable;
};

template <class T1, class T2>
class BaseAttributeComponent : public BaseAttributeComponent<T1, void> {
public:
    // The T2 of this scene object, looked up on first use and kept; null when there is none.
    T2* Interactable() const override {
        if (T2* kept = _interactable.Get()) return kept;
        _interactable = this->sceneObject().template GetComponent<T2>();
        return _interactable.Get();
    }

protected:
    Interactables::IInteractable<>* LookUpInteractable() override { return Interactable(); }

private:
    mutable Engine::Ref<T2> _interactable;
};

} // namespace Verrin::Interaction::Attributes
