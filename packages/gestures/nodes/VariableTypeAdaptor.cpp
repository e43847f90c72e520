/*
 * Converts between the value types of graph variables by wrapping the source variable in a new
 * one. Register hands the Convert functions to Add, which enters each in the engine's adaptor
 * table under its pair of pointer types. The functions between poses, plain poses and rays create
 * dedicated variable classes; the rest pass one of the small handlers below to Extract. Nothing is
 * converted when an edge is joined: the handler runs when the resulting variable is evaluated. The
 * handlers keep no state, so any number of conversions can share them.
 */
#include "packages/gestures/nodes/VariableTypeAdaptor.h"

#include <memory>
#include <utility>

#include "engine/graphs/TypeAdaptors.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseDataToPoseVariable.h"
#include "packages/gestures/variables/transforms/PoseDataToRayVariable.h"
#include "packages/gestures/variables/transforms/PoseToPoseDataVariable.h"
#include "packages/gestures/variables/transforms/PoseToRayVariable.h"
#include "packages/gestures/variables/transforms/RayToPoseDataVariable.h"
#include "packages/gestures/variables/transforms/RayToPoseVariable.h"

namespace Verrin::Gestures {

using Common::Direction;
using Common::PoseData;
using Common::Position;
using Common::RayData;
using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The handlers, one function each, shared by every conversion made.
const Vector3& PoseDataPositionVector(const PoseData& p) { return p.Position.AsVector3(); }
// The handlers that return a reference point into their argument, so the result is valid only as
// long as the input's value is. Inside them nothing may be built as a temporary, or the reference
// would dangle.
const Position& PoseDataPosition(const PoseData& p) { return p.Position; }
const Quaternion& PoseDataRotation(const PoseData& p) { return p.Rotation; }
// The position plays no part. An identity rotation gives forward itself, and a half turn about up
// gives its opposite.
Direction PoseDataForward(const PoseData& p) { return p.Rotation * Direction::forward(); }
// A bare vector is taken as a place, not as a heading: (1, 2, 3) becomes an unturned pose at (1,
// 2, 3).
PoseData PoseDataAt(const Vector3& v) { return PoseData(Position(v), Quaternion::identity()); }
PoseData PoseDataAtPosition(const Position& p) { return PoseData(p, Quaternion::identity()); }
// A direction fixes where the pose looks but not its roll, so up settles that. Going from a pose
// to a direction and back therefore loses both its position and any roll about forward.
PoseData PoseDataLookingAlong(const Direction& d) {
    return PoseData(Position::zero(), Quaternion::LookRotation(d, Vector3::up()));
}
PoseData PoseDataRotated(const Quaternion& q) { return PoseData(Position::zero(), q); }

const Vector3& PosePosition(const Pose& p) { return p.position; }
// FromVector3 yields a reference to the same numbers seen as a Position, which is what allows this
// handler to return by reference.
const Position& PosePositionPoint(const Pose& p) { return Position::FromVector3(p.position); }
const Quaternion& PoseRotation(const Pose& p) { return p.rotation; }
Direction PoseForward(const Pose& p) { return p.rotation * Direction::forward(); }
Pose PoseAt(const Vector3& v) { return Pose(v, Quaternion::identity()); }
Pose PoseAtPosition(const Position& p) { return Pose(p, Quaternion::identity()); }
// The plain pose counterpart of PoseDataLookingAlong, with the same origin and the same up.
Pose PoseLookingAlong(const Direction& d) { return Pose(Vector3::zero(), Quaternion::LookRotation(d, Vector3::up())); }
Pose PoseRotated(const Quaternion& q) { return Pose(Vector3::zero(), q); }

// Same turn as the next handler, but typed as a Vector3, because ports are matched by type and
// both targets need a conversion of their own.
Vector3 RotationForward(const Quaternion& q) { return q * Vector3::forward(); }
Direction RotationForwardDirection(const Quaternion& q) { return q * Direction::forward(); }
// Here the vector is a heading, unlike in PoseDataAt and PoseAt. Converting a Vector3 straight to
// a rotation gives a look rotation, while going through a pose first gives the identity.
Quaternion LookAlong(const Vector3& v) { return Quaternion::LookRotation(v, Vector3::up()); }
Quaternion LookAlongDirection(const Direction& d) { return Quaternion::LookRotation(d, Vector3::up()); }

const Position& Vector3AsPosition(const Vector3& v) { return Position::FromVector3(v); }
const Vector3& PositionAsVector3(const Position& p) { return p.AsVector3(); }
// Relabels the vector without normalising it: (0, 3, 4) becomes a Direction of length 5. A
// consumer that needs unit length has to normalise it itself.
const Direction& Vector3AsDirection(const Vector3& v) { return Direction::FromVector3(v); }
const Vector3& DirectionAsVector3(const Direction& d) { return d.AsVector3(); }

// From and To are deduced from the signature of the function passed in, so the registered pair
// cannot disagree with what the conversion takes and returns.
template <class From, class To>
void Add(VariablePtr<To> (*convert)(VariablePtr<From>)) {
    using Adaptors = Engine::Graphs::TypeAdaptors;
    // The keys are the pointer types, not the value types, because the ports hold VariablePtr
    // members. Looking up Pose instead of VariablePtr<Pose> would not find the entry made below.
    if (Adaptors::Find(Engine::TypeId::Of<VariablePtr<From>>(), Engine::TypeId::Of<VariablePtr<To>>()) != nullptr) return;
    // The lambda stores only the function pointer. Passing from by value gives the conversion its
    // own copy of the pointer, which it can move into the new variable while the port keeps its
    // own.
    Adaptors::Register<VariablePtr<From>, VariablePtr<To>>([convert](const VariablePtr<From>& from) { return convert(from); });
}

// Shortens the calls below and moves the input along. The handler's return type decides the value
// type of the result, so it has to match the VariablePtr that the calling function returns.
template <class V, class F>
auto Extract(V input, F handler) {
    return ExtractVariableExtensions::Extract(std::move(input), handler);
}

} // namespace

void VariableTypeAdaptor::Register() {
    // The conversions come in pairs, one for each way. Some combinations are left out: Position
    // has none to or from Direction or Quaternion, and RayData has them only with PoseData and
    // Pose. A new conversion takes effect only once it is added here.
    Add(&ConvertPoseDataToPose);
    Add(&ConvertPoseToPoseData);
    Add(&ConvertPoseDataToRay);
    Add(&ConvertRayToPoseData);
    Add(&ConvertPoseToRay);
    Add(&ConvertRayToPose);
    Add(&ConvertPoseDataToVector3);
    Add(&ConvertVector3ToPoseData);
    Add(&ConvertPoseDataToPosition);
    Add(&ConvertPositionToPoseData);
    Add(&ConvertPoseDataToDirection);
    Add(&ConvertDirectionToPoseData);
    Add(&ConvertPoseDataToQuaternion);
    Add(&ConvertQuaternionToPoseData);
    Add(&ConvertPoseToDirection);
    Add(&ConvertDirectionToPose);
    Add(&ConvertPoseToVector3);
    Add(&ConvertVector3ToPose);
    Add(&ConvertPoseToPosition);
    Add(&ConvertPositionToPose);
    Add(&ConvertPoseToQuaternion);
    Add(&ConvertQuaternionToPose);
    Add(&ConvertQuaternionToVector3);
    Add(&ConvertVector3ToQuaternion);
    Add(&ConvertQuaternionToDirection);
    Add(&ConvertDirectionToQuaternion);
    Add(&ConvertVector3ToPosition);
    Add(&ConvertPositionToVector3);
    Add(&ConvertVector3ToDirection);
    Add(&ConvertDirectionToVector3);
}

// This and the next five functions hand the source pointer to a dedicated variable class, which
// then holds it for its evaluations.
VariablePtr<Pose> VariableTypeAdaptor::ConvertPoseDataToPose(VariablePtr<PoseData> from) {
    return std::make_shared<PoseDataToPoseVariable>(std::move(from));
}
VariablePtr<PoseData> VariableTypeAdaptor::ConvertPoseToPoseData(VariablePtr<Pose> from) {
    return std::make_shared<PoseToPoseDataVariable>(std::move(from));
}
VariablePtr<RayData> VariableTypeAdaptor::ConvertPoseDataToRay(VariablePtr<PoseData> from) {
    return std::make_shared<PoseDataToRayVariable>(std::move(from));
}
VariablePtr<PoseData> VariableTypeAdaptor::ConvertRayToPoseData(VariablePtr<RayData> from) {
    return std::make_shared<RayToPoseDataVariable>(std::move(from));
}
VariablePtr<RayData> VariableTypeAdaptor::ConvertPoseToRay(VariablePtr<Pose> from) {
    return std::make_shared<PoseToRayVariable>(std::move(from));
}
VariablePtr<Pose> VariableTypeAdaptor::ConvertRayToPose(VariablePtr<RayData> from) {
    return std::make_shared<RayToPoseVariable>(std::move(from));
}
// Gives the position, not the heading; to get the heading as a Vector3, convert the rotation
// instead.
VariablePtr<Vector3> VariableTypeAdaptor::ConvertPoseDataToVector3(VariablePtr<PoseData> from) {
    return Extract(std::move(from), &PoseDataPositionVector);
}
VariablePtr<PoseData> VariableTypeAdaptor::ConvertVector3ToPoseData(VariablePtr<Vector3> from) {
    return Extract(std::move(from), &PoseDataAt);
}
VariablePtr<Position> VariableTypeAdaptor::ConvertPoseDataToPosition(VariablePtr<PoseData> from) {
    return Extract(std::move(from), &PoseDataPosition);
}
VariablePtr<PoseData> VariableTypeAdaptor::ConvertPositionToPoseData(VariablePtr<Position> from) {
    return Extract(std::move(from), &PoseDataAtPosition);
}
// The same as taking the pose's rotation and converting that to a Direction.
VariablePtr<Direction> VariableTypeAdaptor::ConvertPoseDataToDirection(VariablePtr<PoseData> from) {
    return Extract(std::move(from), &PoseDataForward);
}
VariablePtr<PoseData> VariableTypeAdaptor::ConvertDirectionToPoseData(VariablePtr<Direction> from) {
    return Extract(std::move(from), &PoseDataLookingAlong);
}
VariablePtr<Quaternion> VariableTypeAdaptor::ConvertPoseDataToQuaternion(VariablePtr<PoseData> from) {
    return Extract(std::move(from), &PoseDataRotation);
}
// The rotation survives a trip through PoseData and back unchanged, while the pose itself sits at
// the origin.
VariablePtr<PoseData> VariableTypeAdaptor::ConvertQuaternionToPoseData(VariablePtr<Quaternion> from) {
    return Extract(std::move(from), &PoseDataRotated);
}
VariablePtr<Direction> VariableTypeAdaptor::ConvertPoseToDirection(VariablePtr<Pose> from) {
    return Extract(std::move(from), &PoseForward);
}
// A later conversion of this pose to a Position gives (0, 0, 0), whatever the direction was.
VariablePtr<Pose> VariableTypeAdaptor::ConvertDirectionToPose(VariablePtr<Direction> from) {
    return Extract(std::move(from), &PoseLookingAlong);
}
VariablePtr<Vector3> VariableTypeAdaptor::ConvertPoseToVector3(VariablePtr<Pose> from) {
    return Extract(std::move(from), &PosePosition);
}
VariablePtr<Pose> VariableTypeAdaptor::ConvertVector3ToPose(VariablePtr<Vector3> from) {
    return Extract(std::move(from), &PoseAt);
}
VariablePtr<Position> VariableTypeAdaptor::ConvertPoseToPosition(VariablePtr<Pose> from) {
    return Extract(std::move(from), &PosePositionPoint);
}
VariablePtr<Pose> VariableTypeAdaptor::ConvertPositionToPose(VariablePtr<Position> from) {
    return Extract(std::move(from), &PoseAtPosition);
}
VariablePtr<Quaternion> VariableTypeAdaptor::ConvertPoseToQuaternion(VariablePtr<Pose> from) {
    return Extract(std::move(from), &PoseRotation);
}
VariablePtr<Pose> VariableTypeAdaptor::ConvertQuaternionToPose(VariablePtr<Quaternion> from) {
    return Extract(std::move(from), &PoseRotated);
}
// Follows the rotation's forward axis, so roll about that axis does not show in the result.
VariablePtr<Vector3> VariableTypeAdaptor::ConvertQuaternionToVector3(VariablePtr<Quaternion> from) {
    return Extract(std::move(from), &RotationForward);
}
// The counterpart of the conversion above, but not its exact inverse: the vector's length and the
// original roll are not carried over.
VariablePtr<Quaternion> VariableTypeAdaptor::ConvertVector3ToQuaternion(VariablePtr<Vector3> from) {
    return Extract(std::move(from), &LookAlong);
}
VariablePtr<Direction> VariableTypeAdaptor::ConvertQuaternionToDirection(VariablePtr<Quaternion> from) {
    return Extract(std::move(from), &RotationForwardDirection);
}
VariablePtr<Quaternion> VariableTypeAdaptor::ConvertDirectionToQuaternion(VariablePtr<Direction> from) {
    return Extract(std::move(from), &LookAlongDirection);
}
// This and the three functions below change only the type, so a trip there and back returns the
// same three numbers.
VariablePtr<Position> VariableTypeAdaptor::ConvertVector3ToPosition(VariablePtr<Vector3> from) {
    return Extract(std::move(from), &Vector3AsPosition);
}
VariablePtr<Vector3> VariableTypeAdaptor::ConvertPositionToVector3(VariablePtr<Position> from) {
    return Extract(std::move(from), &PositionAsVector3);
}
VariablePtr<Direction> VariableTypeAdaptor::ConvertVector3ToDirection(VariablePtr<Vector3> from) {
    return Extract(std::move(from), &Vector3AsDirection);
}
VariablePtr<Vector3> VariableTypeAdaptor::ConvertDirectionToVector3(VariablePtr<Direction> from) {
    return Extract(std::move(from), &DirectionAsVector3);
}

} // namespace Verrin::Gestures
