/*
 * Describes the silverfish's four components to the field table system, tying each stored name to
 * a C++ member, base or interface. A single call registers all four tables, after requesting the
 * AI ones that cover the package these bases and interfaces come from.
 */
#include "game/agents/silverfish/SilverfishFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/silverfish/SilverfishBehavior.h"
#include "game/agents/silverfish/SilverfishGaze.h"
#include "game/agents/silverfish/SilverfishMover.h"
#include "game/agents/silverfish/SilverfishReactionSystem.h"
#include "packages/ai/FieldTables.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

void RegisterSilverfishFieldTables() {
    AI::RegisterAIFieldTables();
    // The string is the key for the whole group, so repeated calls to this function are harmless
    // and the lambda's tables are built together.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.SecondaryAgents.Silverfish", [] {
        using Engine::FieldTableBuilder;
        using B = SilverfishBehavior;
        // Stored names are plain strings, independent of the members: renaming a member leaves
        // them valid, while changing a string breaks the match with stored data. The fields here
        // are the same ones SilverfishBehavior::CopyFields copies, so a new editor field belongs
        // in both places.
        FieldTableBuilder<B>("Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.SilverfishBehavior", "Verrin.WildWeave")
            .Base<AI::Behavior::AgentBehavior>()
            .Field("_silverFishParent", &B::_silverFishParent)
            .Field("_idleTime", &B::_idleTime)
            .Field("_silverFish", &B::_silverFish)
            .Field("_layersToCheck", &B::_layersToCheck)
            .Field("_chirpSound", &B::_chirpSound)
            .Field("_deathSound", &B::_deathSound)
            .Field("SamplePositionRetries", &B::SamplePositionRetries)
            .Field("SampleForwardDistance", &B::SampleForwardDistance)
            .Field("SampleRadius", &B::SampleRadius)
            .Field("AngleIncrement", &B::AngleIncrement)
            .Field("_mover", &B::_mover)
            .Method("Kill", &B::Kill)
            .Register();
        using M = SilverfishMover;
        // _movementSpeed goes through a getter and setter because the member is a private
        // Modifiable; what is read and written is its base value, a plain float, without any
        // modifiers.
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.SilverfishMover", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IMotion>()
            .Field("_rootTransform", &M::_rootTransform)
            .Field("_speed", &M::_speed)
            .Field("_movementSpeed", &M::MovementSpeedBase, &M::SetMovementSpeedBase)
            .Register();
        using G = SilverfishGaze;
        FieldTableBuilder<G>("Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.SilverfishGaze", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IGaze>()
            .Field("_rotateTowards", &G::_rotateTowards)
            .Register();
        using R = SilverfishReactionSystem;
        FieldTableBuilder<R>("Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.SilverfishReactionSystem", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IBehavior>()
            .Implements<AI::Interfaces::IReactionSystem>()
            .Field("_spotsUser", &R::_spotsUser)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
