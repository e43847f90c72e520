/*
 * Makes the golf game's types known by name to the stored data: the club, ball, hole, flag
 * animation, rewards and force field, along with the ball's entity component. Each builder ties
 * stored field names to members and takes effect with its closing Register call. All of them run
 * inside one RegisterOnce callback under a single name. These tables bind fields only, with no
 * steps for stored events to call.
 */
#include "game/courtyard/golf/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/golf/AngleOnHit.h"
#include "game/courtyard/golf/ForceField.h"
#include "game/courtyard/golf/GolfBall.h"
#include "game/courtyard/golf/GolfBallComponent.h"
#include "game/courtyard/golf/GolfHole.h"
#include "game/courtyard/golf/GolfHoleAnimation.h"
#include "game/courtyard/golf/GolfRewards.h"
#include "game/courtyard/golf/ShrinkClub.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

// Has to run before golf data is read by these names. A renamed member may keep its old string
// here, and stored values then still reach it; changing the string cuts them off.
void RegisterCourtyardGolfFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Golf", [] {
        using Engine::FieldTableBuilder;
        // The component's table lists no fields, so stored data can name the type but sets nothing
        // in it through this table.
        FieldTableBuilder<GolfBallComponent>("WildWeave.GolfBallComponent", "WildWeave").Register();
        // Beside its field table, this type is registered as a boxed value and as an entity
        // component. The other types here get a field table alone.
        Verrin::Entities::BoxedValueTypes::Register<GolfBallComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<GolfBallComponent>::RegisterType();
        // This _maxScaleOfObject is the hole's own value. The club has a field of the same name in
        // its own table, so changing one limit leaves the other as it was.
        FieldTableBuilder<GolfHole>("WildWeave.GolfHole", "WildWeave")
            .Field("_delayTime", &GolfHole::_delayTime)
            .Field("_maxScaleOfObject", &GolfHole::_maxScaleOfObject)
            .Register();
        FieldTableBuilder<GolfRewards>("WildWeave.GolfRewards", "WildWeave")
            .Field("_audioReward", &GolfRewards::_audioReward)
            .Field("_particleReward", &GolfRewards::_particleReward)
            .Register();
        // Here _rigidbody is stored data that the editor fills in. On AngleOnHit a member of the
        // same name is wired from the club's own object and is therefore missing from that table.
        FieldTableBuilder<GolfHoleAnimation>("WildWeave.GolfHoleAnimation", "WildWeave")
            .Field("_randomChangeInterval", &GolfHoleAnimation::_randomChangeInterval)
            .Field("_animationSpeed", &GolfHoleAnimation::_animationSpeed)
            .Field("_maxForceOnFlag", &GolfHoleAnimation::_maxForceOnFlag)
            .Field("_articulationBone", &GolfHoleAnimation::_articulationBone)
            .Field("_rigidbody", &GolfHoleAnimation::_rigidbody)
            .Register();
        FieldTableBuilder<ForceField>("WildWeave.ForceField", "WildWeave")
            .Field("_deadZoneRadius", &ForceField::_deadZoneRadius)
            .Field("_forceFieldStrength", &ForceField::_forceFieldStrength)
            .Field("_minVelocityTrigger", &ForceField::_minVelocityTrigger)
            .Field("_maxDistanceFromForceField", &ForceField::_maxDistanceFromForceField)
            .Field("_influenceRangeDegrees", &ForceField::_influenceRangeDegrees)
            .Register();
        FieldTableBuilder<ShrinkClub>("WildWeave.ShrinkClub", "WildWeave")
            .Field("_ignoreRaycastCollisionLayers", &ShrinkClub::_ignoreRaycastCollisionLayers)
            .Field("_raycastBegin", &ShrinkClub::_raycastBegin)
            .Field("_raycastEnd", &ShrinkClub::_raycastEnd)
            .Field("_shaftEnd", &ShrinkClub::_shaftEnd)
            .Field("_shaft", &ShrinkClub::_shaft)
            .Field("_head", &ShrinkClub::_head)
            .Register();
        FieldTableBuilder<GolfBall>("WildWeave.GolfBall", "WildWeave")
            .Field("_rollingAudio", &GolfBall::_rollingAudio)
            .Field("_velocityRange", &GolfBall::_velocityRange)
            .Field("_pitchRange", &GolfBall::_pitchRange)
            .Field("_rollingMaxVolume", &GolfBall::_rollingMaxVolume)
            .Field("_minVelocityMagnitude", &GolfBall::_minVelocityMagnitude)
            .Field("_slowdownForce", &GolfBall::_slowdownForce)
            .Register();
        // Lists the same fifteen members that AngleOnHit::CopyFields copies, and the two lists
        // have to stay in step: a field missing here is not read from stored data, and one missing
        // there is lost when the fields are copied. A field absent from the stored data has the
        // default from the class to fall back on, such as 50 for _maxForce. Wired handles and
        // run-time state such as _hitBall stay out of both lists.
        FieldTableBuilder<AngleOnHit>("WildWeave.AngleOnHit", "WildWeave")
            .Field("_highImpactAudio", &AngleOnHit::_highImpactAudio)
            .Field("_mediumImpactAudio", &AngleOnHit::_mediumImpactAudio)
            .Field("_groundHitAudio", &AngleOnHit::_groundHitAudio)
            .Field("_OnHitHaptics", &AngleOnHit::_OnHitHaptics)
            .Field("_highImpactPlayVelocity", &AngleOnHit::_highImpactPlayVelocity)
            .Field("_mediumImpactPlayVelocity", &AngleOnHit::_mediumImpactPlayVelocity)
            .Field("_groundHitPlayVelocity", &AngleOnHit::_groundHitPlayVelocity)
            .Field("_minCollisionClippingAt", &AngleOnHit::_minCollisionClippingAt)
            .Field("_maxForce", &AngleOnHit::_maxForce)
            .Field("_maxScaleOfObject", &AngleOnHit::_maxScaleOfObject)
            .Field("_disableHitColliderDuration", &AngleOnHit::_disableHitColliderDuration)
            .Field("_maxAngleForBias", &AngleOnHit::_maxAngleForBias)
            .Field("_randomAngleAmount", &AngleOnHit::_randomAngleAmount)
            .Field("_forceRangeCurve", &AngleOnHit::_forceRangeCurve)
            .Field("_angleRangeCurve", &AngleOnHit::_angleRangeCurve)
            .Register();
    });
}

} // namespace WildWeave
