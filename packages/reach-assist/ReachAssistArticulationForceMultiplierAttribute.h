#pragma once
// Scales the pull of an articulated prop by the total mass of its bodies, applied as a plain force.
// Built by the prop from the bodies of its object tree and added to its grabbable's attributes.
#include <vector>

#include "engine/core/CallbackList.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/reach-assist/ReachAssistAttributes.h"

namespace Verrin::ReachAssist {

class ReachAssistArticulationForceMultiplierAttribute final : public IReachAssistForceMultiplierAttribute {
public:
    explicit ReachAssistArticulationForceMultiplierAttribute(std::vector<Common::PhysicsBody> physicsBodies)
        : _physicsBodies(std::move(physicsBodies)) {}

    Engine::ForceMode ForceMode() const override { return Engine::ForceMode::Force; }
    // The masses of the live bodies summed, times ForceMultiplier.
    float GetForceMultiplier(Interaction::Handlers::IGrabHandler& grabHandler,
                             Interaction::Interactables::IGrabbable& grabbable) override;
    Interaction::Interactables::IGrabbable* Interactable() const override { return nullptr; }
    bool IsEnabled() const override { return _isEnabled; }
    // Does not raise IsEnabledChangedEvent.
    void SetIsEnabled(bool value) override { _isEnabled = value; }
    void SubscribeIsEnabledChangedEvent(const Interaction::Attributes::IsEnabledChangedHandler& handler) override {
        IsEnabledChangedEvent.Add(handler);
    }
    void UnsubscribeIsEnabledChangedEvent(const Interaction::Attributes::IsEnabledChangedHandler& handler) override {
        IsEnabledChangedEvent.Remove(handler);
    }

    float ForceMultiplier = 1.0f;
    Engine::CallbackList<void(bool)> IsEnabledChangedEvent;

private:
    std::vector<Common::PhysicsBody> _physicsBodies;
    bool _isEnabled = true;
};

} // namespace Verrin::ReachAssist
