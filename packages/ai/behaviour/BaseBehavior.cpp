/*
 * Runs one current action at a time. The routine from StartAction launches ActionWrapper on the
 * behaviour, which installs the action through ChangeAction and then watches it until it ends or
 * is replaced. Update separately gives the current action its OnUpdate, and _currentAction is the
 * state that links the two.
 */
#include "packages/ai/behaviour/BaseBehavior.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"

namespace Verrin::AI::Behavior {

void BaseBehavior::Interrupt(Actions::BaseAction& action) { action.ForceStop(); }

void BaseBehavior::ForceStopCurrentAction() {
    // Moved out and cleared first, so the hooks see no current action and one they start is not
    // wiped afterwards; the local keeps the old action alive meanwhile.
    std::shared_ptr<Actions::BaseAction> current = std::move(_currentAction);
    _currentAction.reset();
    if (current) Interrupt(*current);
}

Engine::Routine BaseBehavior::StartAction(std::shared_ptr<Actions::BaseAction> action, bool forceAction) {
    return StartThroughWrapper(Engine::Handle<BaseBehavior>(this), std::move(action), forceAction);
}

// Hosted by the caller; keeps the behaviour by handle, since it may go while the routine waits.
Engine::Routine BaseBehavior::StartThroughWrapper(Engine::Handle<BaseBehavior> self, std::shared_ptr<Actions::BaseAction> action,
                                                  bool forceAction) {
    BaseBehavior* behavior = self.Get();
    if (behavior == nullptr) throw Engine::NullReferenceException("The behaviour an action was started on has been destroyed.");
    // The wrapper is hosted by the behaviour, not by the caller, who only waits on its handle.
    Engine::RoutineHandle wrapper = behavior->StartRoutine(behavior->ActionWrapper(std::move(action), forceAction));
    if (wrapper) co_yield wrapper;
}

void BaseBehavior::Update() {
    // A paused action gets no updates but stays current.
    if (_currentAction && _currentAction->IsRunning()) _currentAction->OnUpdate();
}

Engine::Routine BaseBehavior::ActionWrapper(std::shared_ptr<Actions::BaseAction> action, bool forceAction) {
    if (!action) throw Engine::NullReferenceException("An action was started without an action object.");
    if (!ChangeAction(action, forceAction)) co_return;
    co_yield nullptr;
    for (;;) {
        // Another action has taken over, so leave without clearing _currentAction, which now
        // belongs to it.
        if (_currentAction != action) co_return;
        // Paused counts as live, so callers waiting on the routine keep waiting through a pause.
        if (!action->IsLive()) {
            _currentAction.reset();
            co_return;
        }
        co_yield nullptr;
    }
}

} // namespace Verrin::AI::Behavior
