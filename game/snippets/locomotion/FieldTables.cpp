/*
 * Describes the locomotion snippet components to the engine's field tables, giving each a type
 * name and the fields that can be set from data. The registration runs under one key, so repeated
 * calls do not add the tables twice.
 */
#include "game/snippets/locomotion/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/snippets/locomotion/DisableSnapRotation.h"
#include "game/snippets/locomotion/DisableUserInputLocomotionHandler.h"
#include "game/snippets/locomotion/HandTrackingSnapRotation.h"
#include "game/snippets/locomotion/LocomotionGestureInputHandler.h"
#include "game/snippets/locomotion/LocomotionInputHandler.h"

namespace Snippets {

void RegisterSnippetsLocomotionFieldTables() {
    Engine::FieldTables::RegisterOnce("Snippets.Locomotion", [] {
        // These types expose no fields, so an entry with the name alone is enough.
        Engine::FieldTableBuilder<LocomotionInputHandler>("Snippets.LocomotionInputHandler", "Snippets").Register();
        Engine::FieldTableBuilder<LocomotionGestureInputHandler>("Snippets.LocomotionGestureInputHandler", "Snippets").Register();
        Engine::FieldTableBuilder<DisableSnapRotation>("Snippets.DisableSnapRotation", "Snippets").Register();
        Engine::FieldTableBuilder<DisableUserInputLocomotionHandler>("Snippets.DisableUserInputLocomotionHandler", "Snippets")
            .Field("_locomotion", &DisableUserInputLocomotionHandler::_locomotion)
            .Register();
        using Snap = HandTrackingSnapRotation;
        // The same five fields are copied by HandTrackingSnapRotation::CopyFields; a new editor
        // field has to be added in both places, or it is either not listed here or lost when a
        // component is copied.
        Engine::FieldTableBuilder<Snap>("Snippets.HandTrackingSnapRotation", "Snippets")
            .Field("_behaviorGraph", &Snap::_behaviorGraph)
            .Field("_cooldown", &Snap::_cooldown)
            .Field("_minTimeSinceGrab", &Snap::_minTimeSinceGrab)
            .Field("_minSwipeHorizontalDot", &Snap::_minSwipeHorizontalDot)
            .Field("_snapRotateAngle", &Snap::_snapRotateAngle)
            .Register();
    });
}

} // namespace Snippets
