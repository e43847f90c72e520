/*
 * Describes the editor data of the dodge and its affectors to the engine, so that scene text can
 * fill them by field name. The affector is described as a structure of its own, which the dodge's
 * two body lists then use for their elements.
 */
#include "game/agents/golem/dodge/GolemDodgeFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/golem/dodge/GolemDodge.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::Golem {

// Has to run before a scene that contains the golem's dodge is loaded.
void RegisterGolemDodgeFieldTables() {
    // The key names the whole group, so repeated calls register both tables once.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Golem.Dodge", [] {
        using Engine::FieldTableBuilder;
        using A = ArticulationAffector;
        // The two ranges go through their setters because a direct write would leave the derived
        // fade bands unset. Either order in the data works, as each setter derives again.
        FieldTableBuilder<A>("Verrin.WildWeave.Agents.Golem.ArticulationAffector", "Verrin.WildWeave")
            .Field("_ArticulationBody", &A::_ArticulationBody)
            .Field("_MaxAttractionForce", &A::_MaxAttractionForce)
            .Field("_InnerDistanceRange", &A::InnerDistanceRange, &A::SetInnerDistanceRange)
            .Field("_OuterDistanceRange", &A::OuterDistanceRange, &A::SetOuterDistanceRange)
            .Register();
        using D = GolemDodge;
        // One list codec serves both body lists.
        const auto affectors = Engine::Codecs::List(Engine::Codecs::Struct<A>());
        // A field missing here cannot be set by name from scene text.
        FieldTableBuilder<D>("Verrin.WildWeave.Agents.Golem.GolemDodge", "Verrin.WildWeave")
            .Field("_onlyDodgeUser", &D::_onlyDodgeUser)
            .Field("_dodgeAudio", &D::_dodgeAudio)
            .Field("_cooldown", &D::_cooldown)
            .Field("_reactionDistance", &D::_reactionDistance)
            .Field("_fallbackTimer", &D::_fallbackTimer)
            .Field("_reactionTimeRange", &D::_reactionTimeRange)
            .Field("_disableOrbital", &D::_disableOrbital)
            .Field("_disableOrbitalDelay", &D::_disableOrbitalDelay)
            .Field("_gameObjectsToToggle", &D::_gameObjectsToToggle)
            .Field("_dontDodgeIfInAttack", &D::_dontDodgeIfInAttack)
            .Field("_glanceDuration", &D::_glanceDuration)
            .Field("_distanceToGlanceTo", &D::_distanceToGlanceTo)
            .Field("_bodiesToAttract", &D::_bodiesToAttract, affectors)
            .Field("_bodiesToDistract", &D::_bodiesToDistract, affectors)
            .Field("_backwardsDodgeFactor", &D::_backwardsDodgeFactor)
            .Field("_exponentOfWeightAverage", &D::_exponentOfWeightAverage)
            .Field("_fallbackDurationWindow", &D::_fallbackDurationWindow)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::Golem
