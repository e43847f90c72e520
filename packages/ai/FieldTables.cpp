#include "packages/ai/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IFleeBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IHover.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"
#include "packages/ai/interfaces/IReactionSystem.h"

namespace Verrin::AI {

namespace {
template <class I>
void RegisterInterface(const char* name, const char* ns) {
    if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<I>())) Engine::TypeBuilder<I>(name, ns).Interface().Register();
}
} // namespace

void RegisterAgentFrameworkFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.AI", [] {
        RegisterInterface<Interfaces::IBehavior>("Verrin.AI.Interfaces.IBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IMotion>("Verrin.AI.Interfaces.IMotion", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IGaze>("Verrin.AI.Interfaces.IGaze", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IPerception>("Verrin.AI.Interfaces.IPerception", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IAttackingBehavior>("Verrin.AI.Interfaces.IAttackingBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IFleeBehavior>("Verrin.AI.Interfaces.IFleeBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IProjectileAttackBehavior>("Verrin.AI.Interfaces.IProjectileAttackBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IReactionSystem>("Verrin.AI.Interfaces.IReactionSystem", "Verrin.AI.Interfaces");
        RegisterInterface<WildWeave::Agents::IHover>("Verrin.WildWeave.Agents.IHover", "Verrin.WildWeave.Agents");

        using Gaze = Behavior::GazeBehavior;
        Engine::FieldTableBuilder<Gaze>("Verrin.AI.Behavior.GazeBehavior", "Verrin.AI.Behavior")
            .Implements<Interfaces::IGaze>()
            .Field("_fLook", &Gaze::_fLook)
            .Field("_root", &Gaze::_root)
            .Field("_maxLookAtDamping", &Gaze::_maxLookAtDamping)
            .Field("_lookAtIncreaseSpeed", &Gaze::_lookAtIncreaseSpeed)
            .Register();
        Engine::FieldTableBuilder<Behavior::AgentBehavior>("Verrin.AI.Behavior.AgentBehavior", "Verrin.AI.Behavior")
            .Implements<Interfaces::IBehavior>()
            .Register();
    });
}

} // namespace Verrin::AI
