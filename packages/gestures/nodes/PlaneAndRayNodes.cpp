/*
 * Gives each plane and ray node the variable that does its arithmetic when a frame is evaluated.
 * Process in OperationNode passes the input pointers to Build in port order and stores the result
 * as the node's output. Three Builds write the formula as a lambda for Variable::Create, which
 * reads no input until it runs; the others hand the inputs to a variable class or extension
 * function.
 */
#include "packages/gestures/nodes/PlaneAndRayNodes.h"

#include <memory>

#include "packages/common/math/LineSegment.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/transforms/RayDataExtensions.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/vectors/PlaneDistanceVariable.h"
#include "packages/gestures/variables/vectors/PlaneReflectVariable.h"
#include "packages/gestures/variables/transforms/PoseCircularMotionVariable.h"
#include "packages/gestures/variables/transforms/RayAngleVariable.h"
#include "packages/gestures/variables/transforms/RaysFacingAngleVariable.h"

namespace Verrin::Gestures {

using Common::Direction;
using Common::Position;
using Common::RayData;
using Detail::Input;
using Engine::Vector3;

VariablePtr<Engine::Vector3> ClosestPointOnPlaneVariableNode::Build(const VariablePtr<Engine::Vector3>& point,
                                                                    const VariablePtr<Engine::Plane>& plane) {
    // Captures the pointers by value: Build gets references to the node's own fields, which a
    // later compile may replace and which end with the node.
    return Variable::Create([point, plane](const UserFrame& frame) {
        const Vector3 p = Input(point).GetValue(frame);
        // Can stay a reference because no other variable is evaluated after it; the point is
        // copied first, so evaluating the plane cannot disturb it.
        const Engine::Plane& onto = Input(plane).GetValue(frame);
        const Vector3 n = onto.normal();
        // The bracket is the signed distance, and stepping back by it lands on the plane only if n
        // has length 1. With n = (0, 1, 0), d = -2 and p = (3, 5, 1) it is 5 - 2 = 3, giving (3,
        // 2, 1).
        return p - n * (Vector3::Dot(n, p) + onto.distance());
    });
}

VariablePtr<float> PlaneDistanceVariableNode::Build(const VariablePtr<Engine::Plane>& plane,
                                                    const VariablePtr<Engine::Vector3>& position) {
    return std::make_shared<PlaneDistanceVariable>(plane, position);
}

VariablePtr<Engine::Vector3> PlaneReflectVariableNode::Build(const VariablePtr<Engine::Plane>& plane,
                                                             const VariablePtr<Engine::Vector3>& vector) {
    return std::make_shared<PlaneReflectVariable>(plane, vector);
}

VariablePtr<Common::RayData> PoseCircularMotionVariableNode::Build(const VariablePtr<Common::PoseData>& pose) {
    return PoseCircularMotionVariableExtensions::CircularMotion(pose);
}

VariablePtr<Common::Position> PositionRelativeToRayVariableNode::Build(const VariablePtr<Common::RayData>& ray,
                                                                       const VariablePtr<Common::Position>& point,
                                                                       const VariablePtr<Common::Direction>& up) {
    return Variable::Create([ray, point, up](const UserFrame& frame) {
        const RayData along = Input(ray).GetValue(frame);
        const Position p = Input(point).GetValue(frame);
        // Tests the pointer instead of using Input, since Up may be left unconnected without
        // failing.
        return Common::GetRelativePosition(along, p, up ? up->GetValue(frame) : Direction::up());
    });
}

VariablePtr<float> RayAngleVariableNode::Build(const VariablePtr<Common::RayData>& ray,
                                               const VariablePtr<Common::Position>& position) {
    return std::make_shared<RayAngleVariable>(ray, position);
}

VariablePtr<float> RaysFacingAngleVariableNode::Build(const VariablePtr<Common::RayData>& a,
                                                      const VariablePtr<Common::RayData>& b) {
    return std::make_shared<RaysFacingAngleVariable>(a, b);
}

VariablePtr<float> RayRayDistanceVariableNode::Build(const VariablePtr<Common::RayData>& a,
                                                     const VariablePtr<Common::RayData>& b) {
    return Variable::Create([a, b](const UserFrame& frame) {
        const RayData first = Input(a).GetValue(frame);
        const RayData& second = Input(b).GetValue(frame);
        // Segments, not endless lines: A from (0, 0, 0) along (1, 0, 0) and B from (3, 0, 0) along
        // (0, 1, 0) are 2 apart, though their lines cross at (3, 0, 0).
        const Common::LineSegment segmentA(first.Origin, Common::GetEndPoint(first));
        const Common::LineSegment segmentB(second.Origin, Common::GetEndPoint(second));
        Common::LineSegment between;
        Common::VerrinMath::CalculateSegmentSegmentDistance(segmentA, segmentB, between);
        return between.Length();
    });
}

} // namespace Verrin::Gestures
