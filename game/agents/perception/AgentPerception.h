#pragma once
// The perception placed on the creatures; everything it does is BasePerception's.
#include "packages/ai/perception/BasePerception.h"

namespace Verrin::WildWeave::Agents {

class AgentPerception : public Verrin::AI::PerceptionSystem::BasePerception {
public:
    AgentPerception();
};

} // namespace Verrin::WildWeave::Agents
