/*
 * Replaces the current action unconditionally, which is why ChangeAction ignores its force flag
 * and returns true.
 */
#include "packages/ai/behaviour/AgentBehavior.h"

namespace Verrin::AI::Behavior {

bool AgentBehavior::ChangeAction(const std::shared_ptr<Actions::BaseAction>& newAction, bool) {
    // The local copy keeps the old action alive while its interruption hooks run.
    if (std::shared_ptr<Actions::BaseAction> previous = _currentAction) Interrupt(*previous);
    _currentAction = newAction;
    newAction->Begin();
    return true;
}

void AgentBehavior::OnDisable() { ForceStopCurrentAction(); }

} // namespace Verrin::AI::Behavior
