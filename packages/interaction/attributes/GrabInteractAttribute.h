/*
 * Keeps the running state of a held object's second action and tells listeners when it starts and
 * stops. Both changes set the state first and raise the event afterwards, so a listener that asks
 * IsInteracting gets the new value.
 */
#pragma once
// A second action of a held object. TryStartInteract refuses while the component is disabled; being
// disabled does not stop an interaction in progress.
#include "engine/core/CallbackList.h"
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"

namespace Verrin::Interaction::Attributes {

class GrabInteractAttribute : public BaseAttributeComponent<IGrabInteractAttribute, Interactables::IGrabbable> {
public:
    IGrabInteractAttribute& Attribute() override { return *this; }

    void SubscribeStartInteractEvent(const GrabInteractEventHandler& handler) override { StartInteractEvent.Add(handler); }
    void UnsubscribeStartInteractEvent(const GrabInteractEventHandler& handler) override {
        StartInteractEvent.Remove(handler);
    }
    void SubscribeStopInteractEvent(const GrabInteractEventHandler& handler) override { StopInteractEvent.Add(handler); }
    void UnsubscribeStopInteractEvent(const GrabInteractEventHandler& handler) override {
        StopInteractEvent.Remove(handler);
    }
    bool IsInteracting() const override { return _isInteracting; }
    bool IsHoldInteraction() const override { return _isHoldInteraction; }
    // Raises the start event again when already interacting.
    bool TryStartInteract() override {
        // Refusing changes nothing: an interaction started before the component was disabled runs
        // on until StopInteract.
        if (!IsEnabled()) return false;
        _isInteracting = true;
        StartInteractEvent.Invoke(*this);
        return true;
    }
    void StopInteract() override {
        // Makes repeated stops harmless: after one start, two calls raise one stop event.
        if (!_isInteracting) return;
        // Cleared before the event, so a listener that calls StopInteract again returns at the
        // check above instead of recursing.
        _isInteracting = false;
        StopInteractEvent.Invoke(*this);
    }
    // Editor data.
    void SetIsHoldInteraction(bool value) noexcept { _isHoldInteraction = value; }

private:
    // Only reported through IsHoldInteraction; starting and stopping here do not depend on it.
    bool _isHoldInteraction = true;
    Engine::CallbackList<void(IGrabInteractAttribute&)> StartInteractEvent;
    Engine::CallbackList<void(IGrabInteractAttribute&)> StopInteractEvent;
    bool _isInteracting = false;
};

} // namespace Verrin::Interaction::Attributes
