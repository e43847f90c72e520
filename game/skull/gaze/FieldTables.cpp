/*
 * Ties the stored fields of the skull's gaze types to their C++ members under one registration
 * key. GazeFactor gets a table of its own because the behavior holds two of them as nested
 * structs. The two entry classes are registered as implementing EventToTriggerGaze, which lets the
 * reactions' list hold either kind.
 */
#include "game/skull/gaze/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/data/FieldTable.h"
#include "game/skull/gaze/BonewickGazeBehavior.h"
#include "game/skull/gaze/GazeReactions.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"

namespace WildWeave {

void RegisterSkullGazeFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Gaze", [] {
        using Engine::FieldTableBuilder;
        // The behavior's head and hand factors go through Codecs::Struct<GazeFactor>, so a field
        // added to GazeFactor is named here once and serves both.
        FieldTableBuilder<GazeFactor>("WildWeave.GazeFactor", "WildWeave")
            .Field("BaseFactor", &GazeFactor::BaseFactor)
            .Field("VelocityCurvedRange", &GazeFactor::VelocityCurvedRange)
            .Field("VelocityInterestMultiplier", &GazeFactor::VelocityInterestMultiplier)
            .Field("DistanceCurvedRange", &GazeFactor::DistanceCurvedRange)
            .Field("DistanceInterestMultiplier", &GazeFactor::DistanceInterestMultiplier)
            .Register();
        using Behavior = BonewickGazeBehavior;
        // These are the same fields that BonewickGazeBehavior::CopyFields copies. Add a new
        // setting in both places, or a clone starts with the default instead of the stored value.
        FieldTableBuilder<Behavior>("WildWeave.BonewickGazeBehavior", "WildWeave")
            .Field("_REF_GazeTarget", &Behavior::_REF_GazeTarget)
            .Field("_minGazeDistance", &Behavior::_minGazeDistance)
            .Field("_centerEye", &Behavior::_centerEye)
            .Field("randomGazeInterval", &Behavior::randomGazeInterval)
            .Field("minRandomGazeCount", &Behavior::minRandomGazeCount)
            .Field("maxRandomGazeCount", &Behavior::maxRandomGazeCount)
            .Field("randomGazeTimer", &Behavior::randomGazeTimer)
            .Field("randomGazeRadius", &Behavior::randomGazeRadius)
            .Field("_biasTowardsMostInterestingUserGazeFactor", &Behavior::_biasTowardsMostInterestingUserGazeFactor)
            .Field("_userHeadGazeFactor", &Behavior::_userHeadGazeFactor, Engine::Codecs::Struct<GazeFactor>())
            .Field("_userHandGazeFactor", &Behavior::_userHandGazeFactor, Engine::Codecs::Struct<GazeFactor>())
            .Register();

        // The interface has no stored fields of its own here; each implementing class names its
        // EntityEvent and GazeDuration itself.
        Engine::TypeBuilder<EventToTriggerGaze>("WildWeave.EventToTriggerGaze", "WildWeave").Interface().Register();
        FieldTableBuilder<GazeAtTarget>("WildWeave.GazeAtTarget", "WildWeave")
            .Implements<EventToTriggerGaze>()
            .Field("EntityEvent", &GazeAtTarget::EntityEvent)
            .Field("GazeDuration", &GazeAtTarget::GazeDuration)
            .Register();
        FieldTableBuilder<GazeAtSource>("WildWeave.GazeAtSource", "WildWeave")
            .Implements<EventToTriggerGaze>()
            .Field("EntityEvent", &GazeAtSource::EntityEvent)
            .Field("GazeDuration", &GazeAtSource::GazeDuration)
            .Register();
        // The list's elements use the polymorphic codec because they are pointers to the
        // interface, and the concrete class differs from entry to entry. GazeReactions accepts
        // null elements and passes over them.
        FieldTableBuilder<GazeReactions>("WildWeave.GazeReactions", "WildWeave")
            .Field("_gazeCooldown", &GazeReactions::_gazeCooldown)
            .Field("_eventsToTriggerGazes", &GazeReactions::_eventsToTriggerGazes,
                   Engine::Codecs::List(Engine::Codecs::Polymorphic<EventToTriggerGaze>()))
            .Register();
    });
}

} // namespace WildWeave
