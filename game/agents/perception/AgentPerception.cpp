/*
 * Registers the creatures' perception as a component type when the first one is constructed, and
 * only then.
 */
#include "game/agents/perception/AgentPerception.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents {

AgentPerception::AgentPerception() {
    static const bool registered = (Engine::ComponentTypes::Register<AgentPerception>(), true);
    (void)registered;
}

} // namespace Verrin::WildWeave::Agents
