#pragma once
// The base of the creatures' main behaviours (bound under "Actions"): every new action is accepted,
// interrupting a running or paused current one first. Disabling it interrupts its action.
#include "packages/ai/behaviour/BaseBehavior.h"

namespace Verrin::AI::Behavior {

class AgentBehavior : public BaseBehavior {
public:
    AgentBehavior() = default;
    AgentBehavior(const AgentBehavior& other) : BaseBehavior(other) {}

protected:
    bool ChangeAction(const std::shared_ptr<Actions::BaseAction>& newAction, bool forceAction) override;
    void OnDisable() override;
};

} // namespace Verrin::AI::Behavior
