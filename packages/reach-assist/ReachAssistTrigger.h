#pragma once
// The base of the reach-assist triggers: a fixed-step service that, while enabled, chooses an entity
// every physics step and publishes it as enter and exit events of its grabbable.
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/di/IFixedTickable.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/reach-assist/IReachAssistTrigger.h"

namespace Verrin::ReachAssist {

class ReachAssistTrigger : public IReachAssistTrigger, public Engine::DI::IFixedTickable {
public:
    bool IsEnabled() const override { return _isEnabled; }
    // Switching off raises Exit for the current grabbable and forgets it.
    void SetIsEnabled(bool value) override;
    void SubscribeEnterEvent(const ReachAssistTriggerEnterEventHandler& handler) override { EnterEvent.Add(handler); }
    void UnsubscribeEnterEvent(const ReachAssistTriggerEnterEventHandler& handler) override {
        EnterEvent.Remove(handler);
    }
    void SubscribeExitEvent(const ReachAssistTriggerExitEventHandler& handler) override { ExitEvent.Add(handler); }
    void UnsubscribeExitEvent(const ReachAssistTriggerExitEventHandler& handler) override { ExitEvent.Remove(handler); }

    void FixedTick() override;

    // Not kinematic, not attached, and the body's object has a free, reach-assistable grabbable.
    static bool IsSelectable(Entities::Entity entity, const Common::PhysicsBody& physicsBody);

    Interaction::Interactables::IGrabbable* CurrentGrabbable() const { return _currentGrabbable.Get(); }

protected:
    virtual void ProcessReachAssistSelection() = 0;
    // The Null entity raises Exit (every step while nothing is selected); an entity with a grabbable
    // raises Exit for a different current one, then Enter.
    void ProcessSelectedGrabbable(Entities::Entity entity);

    Engine::CallbackList<void(Interaction::Interactables::IGrabbable*)> EnterEvent;
    Engine::CallbackList<void(Interaction::Interactables::IGrabbable*)> ExitEvent;
    // Null once its component is destroyed.
    Engine::Ref<Interaction::Interactables::IGrabbable> _currentGrabbable;
    bool _isEnabled = false;
};

} // namespace Verrin::ReachAssist
