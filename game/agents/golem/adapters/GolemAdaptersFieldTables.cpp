/*
 * Describes the golem adapters' and the demolisher's editor data to the scene loader, tying each
 * stored type and field name to a C++ member. One function does it all: it first registers the
 * tables of the types referred to, then builds its own inside a block that runs once.
 */
#include "game/agents/golem/adapters/GolemAdaptersFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/golem/GolemFieldTables.h"
#include "game/agents/golem/adapters/Demolisher.h"
#include "game/agents/golem/adapters/GolemPushRouting.h"
#include "game/agents/golem/adapters/GolemSizeHandler.h"
#include "game/agents/golem/adapters/GolemZeroGravityHandler.h"
#include "game/courtyard/FieldTables.h"
#include "game/explosive/FieldTables.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::Golem {

// The once-guard covers only the tables built here, under its own key; the three calls before it
// are made every time.
void RegisterGolemAdaptersFieldTables() {
    // The mover, the hands, the constant force and the ticker are referenced by type.
    RegisterGolemFieldTables();
    ::WildWeave::RegisterCourtyardFieldTables();
    Explosive::RegisterExplosiveFieldTables();
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Golem.Adapters", [] {
        using Engine::FieldTableBuilder;
        using R = GolemPushEventRouteManager;
        // The names are plain strings that the compiler does not check against the members.
        // Renaming a member leaves stored data readable only while its string stays the same. The
        // sums gathered during a step are run-time state and have no entry.
        FieldTableBuilder<R>("Verrin.WildWeave.Agents.Golem.GolemPushEventRouteManager", "Verrin.WildWeave")
            .Field("_conductAudio", &R::_conductAudio)
            .Field("_conductAudioThreshold", &R::_conductAudioThreshold)
            .Field("_conductAudioCooldown", &R::_conductAudioCooldown)
            .Register();
        using P = GolemRoutePushEventToParent;
        // FormerName ties a second stored name to the same member, so both multipliers can also be
        // found under that name. Dropping it would lose the values in data that still uses it.
        FieldTableBuilder<P>("Verrin.WildWeave.Agents.Golem.GolemRoutePushEventToParent", "Verrin.WildWeave")
            .Field("_parentArticulation", &P::_parentArticulation)
            .Field("_routeManager", &P::_routeManager)
            .Field("_forceMultiplierWhenUsingMass", &P::_forceMultiplierWhenUsingMass).FormerName("_instantForceMultiplier")
            .Field("_forceMultiplierWhenIgnoringMass", &P::_forceMultiplierWhenIgnoringMass).FormerName("_continuousForceMultiplier")
            .Register();
        using S = GolemSizeHandler;
        // _golemMover and _articulationConstantForces point at types from other tables, which is
        // why those are registered first.
        FieldTableBuilder<S>("Verrin.WildWeave.Agents.Golem.GolemSizeHandler", "Verrin.WildWeave")
            .Field("_wheelFloorAnchor", &S::_wheelFloorAnchor)
            .Field("_articulationBodies", &S::_articulationBodies)
            .Field("_severableArticulations", &S::_severableArticulations)
            .Field("_scaleThresholdToDisableSeverable", &S::_scaleThresholdToDisableSeverable)
            .Field("_articulationConstantForces", &S::_articulationConstantForces)
            .Field("_golemMover", &S::_golemMover)
            .Field("_forceRange", &S::_forceRange)
            .Register();
        using Z = GolemZeroGravityHandler;
        FieldTableBuilder<Z>("Verrin.WildWeave.Agents.Golem.GolemZeroGravityHandler", "Verrin.WildWeave")
            .Field("_articulationConstantForces", &Z::_articulationConstantForces)
            .Register();
        using D = DemolisherBehavior;
        // No field of its own: the ticker is found at run time and the attack flag is not stored.
        // The base entry brings in the agent behaviour's data, and the interface entry records
        // that this type can stand where an IAttackingBehavior is wanted.
        FieldTableBuilder<D>("Verrin.WildWeave.Agents.Golem.DemolisherBehavior", "Verrin.WildWeave")
            .Base<AI::Behavior::AgentBehavior>()
            .Implements<AI::Interfaces::IAttackingBehavior>()
            .Register();
        using M = DemolisherMeshRagdoller;
        // Only the six object references are stored. _hasRagdolled is not, so a loaded component
        // starts with its swap still to come.
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.Golem.DemolisherMeshRagdoller", "Verrin.WildWeave")
            .Field("_startingChest", &M::_startingChest)
            .Field("_explodedChest", &M::_explodedChest)
            .Field("_startingLeftArm", &M::_startingLeftArm)
            .Field("_explodedLeftArm", &M::_explodedLeftArm)
            .Field("_startingRightArm", &M::_startingRightArm)
            .Field("_explodedRightArm", &M::_explodedRightArm)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::Golem
