/*
 * Registers the golem's attack and dash tasks and the general flee task, each with a stored type
 * name, a display name, a menu path and a table tying stored field names to members. The strings
 * are what saved data is matched by, so renaming a C++ member is harmless while changing a string
 * is not.
 */
#include "game/agents/golem/attack/GolemAttackFieldTables.h"

#include "engine/behaviour/TaskTypes.h"
#include "engine/scene/data/FieldCodec.h"
#include "game/agents/golem/attack/GolemAttackTasks.h"
#include "packages/ai/tasks/AgentTasks.h"

namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemAttackFieldTables() {
    // Makes repeated calls harmless: the flag is set before any registration, so later calls
    // return at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    AI::Tasks::RegisterAgentTaskTypes();
    const char* golem = "[Verrin]/Agents/Golem";
    Engine::BT::TaskTypes::Register<GolemAttackNC>("Verrin.WildWeave.Agents.Golem.GolemAttackNC", "Golem Attack", golem,
                                                   [](auto& table) { table.Field("_actionSettings", &GolemAttackNC::_actionSettings); });
    Engine::BT::TaskTypes::Register<GolemDashNC>("Verrin.WildWeave.Agents.Golem.GolemDashNC", "Golem Dash", golem, [](auto& table) {
        using D = DashDirection;
        // The direction is stored by name, so a new DashDirection value needs its own pair here.
        table.Field("_DashDirection", &GolemDashNC::_DashDirection,
                    Engine::Codecs::Enum<D>({{"Back", D::Back}, {"Forward", D::Forward}, {"Sideways", D::Sideways}}))
            .Field("_DashAngleRange", &GolemDashNC::_DashAngleRange)
            .Field("_MoveRadius", &GolemDashNC::_MoveRadius);
    });
    using F = AI::Actions::Navigation::FleeFromTransformNC;
    Engine::BT::TaskTypes::Register<F>("Verrin.AI.Actions.Navigation.FleeFromTransformNC", "Agent Flee", "[Verrin]/Agents",
                                       [](auto& table) { table.Field("_actionSettings", &F::_actionSettings); });
}

} // namespace Verrin::WildWeave::Agents::Golem
