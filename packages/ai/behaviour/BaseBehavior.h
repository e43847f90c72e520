#pragma once
// The scene component that runs one action at a time. StartAction's routine starts the wrapper on
// this component (its first step at once): the wrapper asks ChangeAction whether the action replaces
// the current one; a refused action is dropped without any call. Each frame the behaviour's update
// calls OnUpdate of a running current action, and later in the frame (routines run after the update
// scripts) the wrapper ends when the action is no longer current, or clears the slot when the action
// reached a final status. Disabling or destroying the object stops the wrapper.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ai/behaviour/IBehavior.h"

namespace Verrin::AI::Behavior {

class BaseBehavior : public Engine::SceneComponent, public Interfaces::IBehavior {
public:
    BaseBehavior() = default;
    // A copy (an instantiated template) starts idle.
    BaseBehavior(const BaseBehavior& other) : Engine::SceneComponent(other) {}
    BaseBehavior& operator=(const BaseBehavior&) = delete;

    // Interrupts a running or paused current action (Failed, OnInterruption, OnEnd) and always
    // clears the slot.
    void ForceStopCurrentAction() override;
    // A null action throws NullReferenceException when the routine runs; a behaviour that is gone
    // when it runs, too. On a disabled behaviour the wrapper cannot start (logged) and the routine ends.
    Engine::Routine StartAction(std::shared_ptr<Actions::BaseAction> action, bool forceAction) override;

    const std::shared_ptr<Actions::BaseAction>& CurrentAction() const noexcept { return _currentAction; }

protected:
    void Update() override;
    // Whether newAction replaces the current action; when it does, it is current and begun.
    virtual bool ChangeAction(const std::shared_ptr<Actions::BaseAction>& newAction, bool forceAction) = 0;
    // The wrapper itself, for a subclass's own sequence to run inline.
    Engine::Routine ActionWrapper(std::shared_ptr<Actions::BaseAction> action, bool forceAction);
    // Interrupts the action when it is running or paused.
    static void Interrupt(Actions::BaseAction& action);

    std::shared_ptr<Actions::BaseAction> _currentAction;

private:
    static Engine::Routine StartThroughWrapper(Engine::Handle<BaseBehavior> self, std::shared_ptr<Actions::BaseAction> action,
                                               bool forceAction);
};

} // namespace Verrin::AI::Behavior
