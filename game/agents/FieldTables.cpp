/*
 * Describes the agent part installers to the field table system, so that their stored fields can
 * be matched to members. A shared template starts each table with the field for the installer's
 * companion object; the caller adds further fields and ends the chain with Register. The AI tables
 * and the reaction's task type are registered first, outside the once-guard, so those two calls
 * run on each call of the function.
 */
#include "game/agents/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/installers/PartInstallers.h"
#include "game/agents/reactions/AgentGeneralReactionNC.h"
#include "packages/ai/FieldTables.h"

namespace Verrin::WildWeave::Agents {

namespace {
// The companion is stored under the part's name with the interface mark appended.
template <class TInstaller>
Engine::FieldTableBuilder<TInstaller> PartTable(const char* storedName, const char* ns, const std::string& part) {
    Engine::FieldTableBuilder<TInstaller> table(storedName, ns);
    // For "_gaze" the stored field name is "_gaze" followed by the four mark bytes. They are part
    // of the key, so changing them changes which stored field is matched.
    table.Field(part + "\xF0\x9F\x85\x98", &TInstaller::_partObject);
    return table;
}
} // namespace

void RegisterAgentFieldTables() {
    AI::RegisterAIFieldTables();
    Reactions::AgentGeneralReactionNC::RegisterTaskType();
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents", [] {
        using namespace Installers;
        // This installer stores an _id besides its companion, so it adds a field before Register.
        PartTable<BehaviorInstaller>("Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "Verrin.WildWeave.Agents.Installers", "_behavior")
            .Field("_id", &BehaviorInstaller::_id)
            .Register();
        PartTable<PerceptionInstaller>("Verrin.WildWeave.Agents.Installers.PerceptionInstaller", "Verrin.WildWeave.Agents.Installers", "_perception")
            .Register();
        PartTable<MotionInstaller>("Verrin.WildWeave.Agents.Installers.MotionInstaller", "Verrin.WildWeave.Agents.Installers", "_motion").Register();
        PartTable<GazeInstaller>("Verrin.WildWeave.Agents.Installers.GazeInstaller", "Verrin.WildWeave.Agents.Installers", "_gaze").Register();
        PartTable<AttackingBehaviorInstaller>("Verrin.WildWeave.Agents.Installers.AttackingBehaviorInstaller",
                                              "Verrin.WildWeave.Agents.Installers", "_attackingBehavior")
            .Register();
        PartTable<HoverInstaller>("Verrin.WildWeave.Agents.Installers.HoverInstaller", "Verrin.WildWeave.Agents.Installers", "_hover").Register();
        PartTable<WILD_WEAVE::Agents::Installers::FleeBehaviorInstaller>("Verrin.WildWeave.WILD_WEAVE.Agents.Installers.FleeBehaviorInstaller",
                                                                         "Verrin.WildWeave.WILD_WEAVE.Agents.Installers", "_fleeBehavior")
            .Register();
        // The stored name is given as text and not derived from the C++ type; here it has no
        // Agents.Installers segment, unlike the tables above.
        PartTable<ProjectileAttackInstaller>("Verrin.WildWeave.ProjectileAttackInstaller", "Verrin.WildWeave", "_projectileAttack").Register();
    });
}

} // namespace Verrin::WildWeave::Agents
