/*
 * Makes the silverfish's reaction system a registered, copyable component; the reactions
 * themselves come from BaseReactionarySystem.
 */
#include "game/agents/silverfish/SilverfishReactionSystem.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

SilverfishReactionSystem::SilverfishReactionSystem() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SilverfishReactionSystem>(&SilverfishReactionSystem::CopyFields), true);
    (void)registered;
}

// The base copies its own part first, then CopyFields assigns _spotsUser, the same function
// registered for component copies.
SilverfishReactionSystem::SilverfishReactionSystem(const SilverfishReactionSystem& other) : BaseReactionarySystem(other) {
    CopyFields(other, *this);
}

void SilverfishReactionSystem::CopyFields(const SilverfishReactionSystem& from, SilverfishReactionSystem& to) {
    to._spotsUser = from._spotsUser;
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
