#pragma once
// A behaviour that runs at most one action at a time. StartAction returns a routine that the caller
// runs as a timed sequence and usually waits for; nothing happens before it runs. The routine lasts
// from the start until the frame after the action ends, is replaced or is stopped; its end says
// nothing about success (read the action's CurrentStatus).
#include <memory>

#include "engine/scene/Routine.h"
#include "packages/ai/actions/BaseAction.h"

namespace Verrin::AI::Interfaces {

class IBehavior {
public:
    virtual ~IBehavior() = default;
    virtual void ForceStopCurrentAction() = 0;
    virtual Engine::Routine StartAction(std::shared_ptr<Actions::BaseAction> action, bool forceAction) = 0;
};

} // namespace Verrin::AI::Interfaces
