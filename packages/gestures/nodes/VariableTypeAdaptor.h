#pragma once
// The port type adaptors of gesture graphs: when an edge joins an output and an input whose variable
// types differ, the compile calls the conversion between them, which returns a new variable over the
// output's variable that converts on every evaluation. Between poses, plain poses and rays they are
// the pose conversion variables (PoseDataToPoseVariable and its kin); results that are a part of the
// input, or the same three numbers, read the input by reference (uncached); the others compute and
// cache per frame.
// Conversions that need a rotation and have none use the identity; those that need a position use the
// origin; look rotations keep world up (0, 1, 0).
//
// Register() adds every conversion to the framework's adaptors (RegisterGestureGraphTypes calls it);
// a pair registered already is left as it is.
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

struct VariableTypeAdaptor {
    using PoseData = Common::PoseData;
    using Position = Common::Position;
    using Direction = Common::Direction;
    using RayData = Common::RayData;
    using Pose = Engine::Pose;
    using Quaternion = Engine::Quaternion;
    using Vector3 = Engine::Vector3;

    static void Register();

    static VariablePtr<Pose> ConvertPoseDataToPose(VariablePtr<PoseData> from);
    static VariablePtr<PoseData> ConvertPoseToPoseData(VariablePtr<Pose> from);
    static VariablePtr<RayData> ConvertPoseDataToRay(VariablePtr<PoseData> from);
    static VariablePtr<PoseData> ConvertRayToPoseData(VariablePtr<RayData> from);
    static VariablePtr<RayData> ConvertPoseToRay(VariablePtr<Pose> from);
    static VariablePtr<Pose> ConvertRayToPose(VariablePtr<RayData> from);
    static VariablePtr<Vector3> ConvertPoseDataToVector3(VariablePtr<PoseData> from);
    static VariablePtr<PoseData> ConvertVector3ToPoseData(VariablePtr<Vector3> from);
    static VariablePtr<Position> ConvertPoseDataToPosition(VariablePtr<PoseData> from);
    static VariablePtr<PoseData> ConvertPositionToPoseData(VariablePtr<Position> from);
    static VariablePtr<Direction> ConvertPoseDataToDirection(VariablePtr<PoseData> from);
    static VariablePtr<PoseData> ConvertDirectionToPoseData(VariablePtr<Direction> from);
    static VariablePtr<Quaternion> ConvertPoseDataToQuaternion(VariablePtr<PoseData> from);
    static VariablePtr<PoseData> ConvertQuaternionToPoseData(VariablePtr<Quaternion> from);
    static VariablePtr<Direction> ConvertPoseToDirection(VariablePtr<Pose> from);
    static VariablePtr<Pose> ConvertDirectionToPose(VariablePtr<Direction> from);
    static VariablePtr<Vector3> ConvertPoseToVector3(VariablePtr<Pose> from);
    static VariablePtr<Pose> ConvertVector3ToPose(VariablePtr<Vector3> from);
    static VariablePtr<Position> ConvertPoseToPosition(VariablePtr<Pose> from);
    static VariablePtr<Pose> ConvertPositionToPose(VariablePtr<Position> from);
    static VariablePtr<Quaternion> ConvertPoseToQuaternion(VariablePtr<Pose> from);
    static VariablePtr<Pose> ConvertQuaternionToPose(VariablePtr<Quaternion> from);
    static VariablePtr<Vector3> ConvertQuaternionToVector3(VariablePtr<Quaternion> from);
    static VariablePtr<Quaternion> ConvertVector3ToQuaternion(VariablePtr<Vector3> from);
    static VariablePtr<Direction> ConvertQuaternionToDirection(VariablePtr<Quaternion> from);
    static VariablePtr<Quaternion> ConvertDirectionToQuaternion(VariablePtr<Direction> from);
    static VariablePtr<Position> ConvertVector3ToPosition(VariablePtr<Vector3> from);
    static VariablePtr<Vector3> ConvertPositionToVector3(VariablePtr<Position> from);
    static VariablePtr<Direction> ConvertVector3ToDirection(VariablePtr<Vector3> from);
    static VariablePtr<Vector3> ConvertDirectionToVector3(VariablePtr<Direction> from);
};

} // namespace Verrin::Gestures
