/*
 * Describes the perception and incoming-threat components to the scene reader, pairing each type
 * and field name used in data with a class and member. The registration is keyed, so calling it
 * again does nothing, and it has to run before a scene that names these types is loaded.
 */
#include "game/agents/perception/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/perception/AgentPerception.h"
#include "game/agents/perception/SensoryMotion.h"

namespace Verrin::WildWeave::Agents {

void RegisterAgentPerceptionFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Perception", [] {
        using Engine::FieldTableBuilder;
        // Scene files must use this exact name, which has a shorter prefix than the one below.
        FieldTableBuilder<AgentPerception>("Agents.AgentPerception", "WildWeave")
            .Implements<AI::Interfaces::IPerception>()
            .Field("_resetTimeForThreat", &AgentPerception::_resetTimeForThreat)
            .Register();
        // _thisEntity and _vision have no entry because they are found at run time.
        FieldTableBuilder<SensoryMotion>("Verrin.WildWeave.Agents.SensoryMotion", "WildWeave")
            .Field("_refreshRate", &SensoryMotion::_refreshRate)
            .Field("_intimateSpaceHeight", &SensoryMotion::_intimateSpaceHeight)
            .Field("_intimateSpaceRadius", &SensoryMotion::_intimateSpaceRadius)
            .Field("_personalSpaceRadius", &SensoryMotion::_personalSpaceRadius)
            .Field("_intimateSpaceReferencePoint", &SensoryMotion::_intimateSpaceReferencePoint)
            .Field("_intimateSpaceReferencePointHeightOffset", &SensoryMotion::_intimateSpaceReferencePointHeightOffset)
            .Field("_velocityThreshold", &SensoryMotion::_velocityThreshold)
            .Field("_hitTimeThreshold", &SensoryMotion::_hitTimeThreshold)
            .Field("_drawGizmos", &SensoryMotion::_drawGizmos)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents
