/*
 * Describes the well's components, reactions and conditions to the engine's field tables, giving
 * each type a name, its fields and, where needed, a codec. The reactions and conditions form a
 * tree: WellFunctionality holds a list of conditions, a condition holds reactions and further
 * conditions, and a delay reaction wraps another reaction. Two list codecs, built before the
 * tables that use them, carry that tree.
 */
#include "game/courtyard/well/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/well/CrankGrabProcessor.h"
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"
#include "game/courtyard/well/ValveAttaching.h"
#include "game/courtyard/well/WellEvents.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/courtyard/well/WellStory.h"
#include "game/courtyard/well/WellTossTrigger.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterCourtyardWellFieldTables() {
    // RegisterOnce guards the whole block under one key, so a new type of the well belongs inside
    // the lambda; a registration placed after it would run again at every call.
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Well", [] {
        using Engine::FieldTableBuilder;
        using namespace Well;
        // No fields are listed, as the type serves as a mark whose presence ValveAttaching tests.
        // It goes into three registries: the field tables, the boxed entity values and the entity
        // component types.
        FieldTableBuilder<WellEntityComponent>("WildWeave.WellEntityComponent", "WildWeave").Register();
        Verrin::Entities::BoxedValueTypes::Register<WellEntityComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<WellEntityComponent>::RegisterType();

        // Both codecs are built on the base type because one list can mix derived types, for
        // example a VoiceLineReaction next to a DelayReaction, each with fields that the base does
        // not have.
        const auto reactions = Engine::Codecs::List(Engine::Codecs::Polymorphic<Reaction>());
        const auto conditions = Engine::Codecs::List(Engine::Codecs::Polymorphic<Condition>());
        // The base lists no fields, but the reactions below name it through Base, so its table is
        // registered ahead of theirs.
        FieldTableBuilder<Reaction>("WildWeave.WellFunctionality.Reaction", "WildWeave").Register();
        FieldTableBuilder<VoiceLineReaction>("WildWeave.WellFunctionality.VoiceLineReaction", "WildWeave")
            .Base<Reaction>()
            .Field("_spawnPoint", &VoiceLineReaction::_spawnPoint)
            .Field("_voiceLine", &VoiceLineReaction::_voiceLine)
            .Register();
        FieldTableBuilder<BucketNoiseReaction>("WildWeave.WellFunctionality.BucketNoiseReaction", "WildWeave")
            .Base<Reaction>()
            .Field("_bucket", &BucketNoiseReaction::_bucket)
            .Field("_force", &BucketNoiseReaction::_force)
            .Register();
        FieldTableBuilder<VanticEventReaction>("WildWeave.WellFunctionality.VanticEventReaction", "WildWeave")
            .Base<Reaction>()
            .Field("_vanticEvent", &VanticEventReaction::_vanticEvent)
            .Register();
        // The wrapped reaction is a single polymorphic value, not a list, and it can itself be a
        // DelayReaction, so delays can nest.
        FieldTableBuilder<DelayReaction>("WildWeave.WellFunctionality.DelayReaction", "WildWeave")
            .Base<Reaction>()
            .Field("_reactionToDelay", &DelayReaction::_reactionToDelay, Engine::Codecs::Polymorphic<Reaction>())
            .Field("_delay", &DelayReaction::_delay)
            .Register();

        // The conditions below take these three fields through Base and list only what they add.
        // SubConditions uses the same codec as the list in WellFunctionality, which lets
        // conditions nest to any depth.
        FieldTableBuilder<Condition>("WildWeave.WellFunctionality.Condition", "WildWeave")
            .Field("_executeOnce", &Condition::_executeOnce)
            .Field("Reactions", &Condition::Reactions, reactions)
            .Field("SubConditions", &Condition::SubConditions, conditions)
            .Register();
        // The string is the field's name in the table and is independent of the member's
        // identifier, so renaming a member such as distanceToTrigger and renaming its entry are
        // two separate edits.
        FieldTableBuilder<RopeDistanceCondition>("WildWeave.WellFunctionality.RopeDistanceCondition", "WildWeave")
            .Base<Condition>()
            .Field("_crankGrabProcessor", &RopeDistanceCondition::_crankGrabProcessor)
            .Field("distanceToTrigger", &RopeDistanceCondition::distanceToTrigger)
            .Field("_threshold", &RopeDistanceCondition::_threshold)
            .Register();
        FieldTableBuilder<BoolCondition>("WildWeave.WellFunctionality.BoolCondition", "WildWeave")
            .Base<Condition>()
            .Field("_boolInput", &BoolCondition::_boolInput)
            .Field("_boolValue", &BoolCondition::_boolValue)
            .Register();
        FieldTableBuilder<DistanceCondition>("WildWeave.WellFunctionality.DistanceCondition", "WildWeave")
            .Base<Condition>()
            .Field("_pointOfReference", &DistanceCondition::_pointOfReference)
            .Field("_objectToCompare", &DistanceCondition::_objectToCompare)
            .Field("_distanceAmount", &DistanceCondition::_distanceAmount)
            .Register();

        using Crank = PhysicalCrankGrabProcessor;
        // _degreeRange is private in both cranks, so it goes through DegreeRange and
        // SetDegreeRange, while the public fields use member pointers. Each crank's table covers
        // the same fields as its CopyFields; a field added to one has to be added to the other, or
        // the two drift apart.
        FieldTableBuilder<Crank>("WildWeave.PhysicalCrankGrabProcessor", "WildWeave")
            .Field("_distanceNeededToBreak", &Crank::_distanceNeededToBreak)
            .Field("_desktopAngleChangePerSecond", &Crank::_desktopAngleChangePerSecond)
            .Field("_rotationalTransform", &Crank::_rotationalTransform)
            .Field("_articulationBodyReference", &Crank::_articulationBodyReference)
            .Field("_degreeRange", &Crank::DegreeRange, &Crank::SetDegreeRange)
            .Field("_wellGuyEntityProxy", &Crank::_wellGuyEntityProxy)
            .Register();
        FieldTableBuilder<CrankGrabProcessor>("WildWeave.CrankGrabProcessor", "WildWeave")
            .Field("_rotationSpeed", &CrankGrabProcessor::_rotationSpeed)
            .Field("_rotationalTransform", &CrankGrabProcessor::_rotationalTransform)
            .Field("_degreeRange", &CrankGrabProcessor::DegreeRange, &CrankGrabProcessor::SetDegreeRange)
            .Field("_distanceNeededToBreak", &CrankGrabProcessor::_distanceNeededToBreak)
            .Field("_distanceNeededToStick", &CrankGrabProcessor::_distanceNeededToStick)
            .Register();
        // ValveAttaching has nothing to list, as its one member, _entity, is filled by its wiring.
        FieldTableBuilder<ValveAttaching>("WildWeave.ValveAttaching", "WildWeave").Register();
        FieldTableBuilder<WellTossTrigger>("WildWeave.WellTossTrigger", "WildWeave").Register();

        using Machine = WellFunctionality;
        // The two flags at the end appear both as fields, read through the getter and written
        // through the setter, and as methods, so the setter can also be found by name. Giving
        // Field the setter makes a value from the table take the same path as a call. _conditions
        // is the root of the condition tree and is given its polymorphic codec explicitly.
        FieldTableBuilder<Machine>("WildWeave.WellFunctionality", "WildWeave")
            .Field("_machineCollider", &Machine::_machineCollider)
            .Field("_crankCollider", &Machine::_crankCollider)
            .Field("_bucketHandleCollider", &Machine::_bucketHandleCollider)
            .Field("_ropeColliders", &Machine::_ropeColliders)
            .Field("_attachEffect", &Machine::_attachEffect)
            .Field("_ropeParts", &Machine::_ropeParts)
            .Field("_joints", &Machine::_joints)
            .Field("_ropeLineRenderer", &Machine::_ropeLineRenderer)
            .Field("_physicalCrankGrabProcessor", &Machine::_physicalCrankGrabProcessor)
            .Field("_valve", &Machine::_valve)
            .Field("_crankAudioSource", &Machine::_crankAudioSource)
            .Field("_crankingParticles", &Machine::_crankingParticles)
            .Field("_maxEmissionParticles", &Machine::_maxEmissionParticles)
            .Field("_ropeMaxScale", &Machine::_ropeMaxScale)
            .Field("_edgeHitMaxTimer", &Machine::_edgeHitMaxTimer)
            .Field("_turnHaptic", &Machine::_turnHaptic)
            .Field("_metalClangAudio", &Machine::_metalClangAudio)
            .Field("_edgeHitAudio", &Machine::_edgeHitAudio)
            .Field("_degreeHitAudio", &Machine::_degreeHitAudio)
            .Field("_valueToPlayAudio", &Machine::_valueToPlayAudio)
            .Field("_desktopValueToPlayAudio", &Machine::_desktopValueToPlayAudio)
            .Field("_volumeRange", &Machine::_volumeRange)
            .Field("_pitchRange", &Machine::_pitchRange)
            .Field("_edgeHitHaptic", &Machine::_edgeHitHaptic)
            .Field("_featureType", &Machine::_featureType)
            .Field("_conditions", &Machine::_conditions, conditions)
            .Field("BucketFullyExtended", &Machine::BucketFullyExtended, &Machine::SetBucketFullyExtended)
            .Field("WellGuyFinished", &Machine::WellGuyFinished, &Machine::SetWellGuyFinished)
            .Method("SetBucketFullyExtended", &Machine::SetBucketFullyExtended)
            .Method("SetWellGuyFinished", &Machine::SetWellGuyFinished)
            .Register();
    });
}

} // namespace WildWeave
