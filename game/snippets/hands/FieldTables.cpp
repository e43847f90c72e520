/*
 * Lists five fields of LocomotionGestureDetection by name and member pointer in one field table,
 * which RegisterOnce is asked to build under the key Snippets.Hands.
 */
#include "game/snippets/hands/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/snippets/hands/LocomotionGestureDetection.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/gestures/HandGestureSO.h"

namespace Snippets {

void RegisterSnippetsHandsFieldTables() {
    Engine::FieldTables::RegisterOnce("Snippets.Hands", [] {
        // These are the same five fields that LocomotionGestureDetection::CopyFields copies, so a
        // field added to one list usually belongs in the other as well.
        Engine::FieldTableBuilder<LocomotionGestureDetection>("Snippets.LocomotionGestureDetection", "Snippets")
            .Field("_locomotionGesture", &LocomotionGestureDetection::_locomotionGesture)
            .Field("_teleportMaxTwistAngleToStart", &LocomotionGestureDetection::_teleportMaxTwistAngleToStart)
            .Field("_teleportMinTwistAngleToCancel", &LocomotionGestureDetection::_teleportMinTwistAngleToCancel)
            .Field("_teleportUpAngleStartRange", &LocomotionGestureDetection::_teleportUpAngleStartRange)
            .Field("_teleportUpAngleCancelRange", &LocomotionGestureDetection::_teleportUpAngleCancelRange)
            .Register();
    });
}

} // namespace Snippets
