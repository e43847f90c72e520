#include "packages/gestures/nodes/PlaneAndRayNodes.h"

#include <memory>

#include "packages/common/math/LineSegment.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/transforms/RayDataExtensions.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/PlaneDistanceVariable.h"
#include "packages/gestures/variables/PlaneReflectVariable.h"
#include "packages/gestures/variables/PoseCircularMotionVariable.h"
#include "packages/gestures/variables/RayAngleVariable.h"
#include "packages/gestures/variables/RaysFacingAngleVariable.h"

namespace Verrin::Gestures {

using Common::Direction;
using Common::Position;
using Common::RayData;
using Detail::Input;
using Engine::Vector3;
using Engine::Graphs::PortTable;

void ClosestPointOnPlaneVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Point", &ClosestPointOnPlaneVariableNode::Point)
        .Input("Plane", &ClosestPointOnPlaneVariableNode::Plane)
        .Output("Closest", &ClosestPointOnPlaneVariableNode::Closest);
}
void ClosestPointOnPlaneVariableNode::Process() {
    Closest = Variable::Create([point = Point, plane = Plane](const UserFrame& frame) {
        const Vector3 p = Input(point).GetValue(frame);
        const Engine::Plane& onto = Input(plane).GetValue(frame);
        const Vector3 n = onto.normal();
        return p - n * (Vector3::Dot(n, p) + onto.distance());
    });
}

void PlaneDistanceVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Plane", &PlaneDistanceVariableNode::Plane)
        .Input("Position", &PlaneDistanceVariableNode::Position)
        .Output("Distance", &PlaneDistanceVariableNode::Distance);
}
void PlaneDistanceVariableNode::Process() { Distance = std::make_shared<PlaneDistanceVariable>(Plane, Position); }

void PlaneReflectVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Plane", &PlaneReflectVariableNode::Plane)
        .Input("Vector", &PlaneReflectVariableNode::Vector)
        .Output("Reflected", &PlaneReflectVariableNode::Reflected);
}
void PlaneReflectVariableNode::Process() { Reflected = std::make_shared<PlaneReflectVariable>(Plane, Vector); }

void PoseCircularMotionVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Pose", &PoseCircularMotionVariableNode::Pose)
        .Output("CircleRay", &PoseCircularMotionVariableNode::CircleRay, {.displayName = "Circle Ray"});
}
void PoseCircularMotionVariableNode::Process() { CircleRay = PoseCircularMotionVariableExtensions::CircularMotion(Pose); }

void PositionRelativeToRayVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Ray", &PositionRelativeToRayVariableNode::Ray)
        .Input("Point", &PositionRelativeToRayVariableNode::Point)
        .Input("Up", &PositionRelativeToRayVariableNode::Up)
        .Output("Relative", &PositionRelativeToRayVariableNode::Relative);
}
void PositionRelativeToRayVariableNode::Process() {
    Relative = Variable::Create([ray = Ray, point = Point, up = Up](const UserFrame& frame) {
        const RayData along = Input(ray).GetValue(frame);
        const Position p = Input(point).GetValue(frame);
        return Common::GetRelativePosition(along, p, up ? up->GetValue(frame) : Direction::up());
    });
}

void RayAngleVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Ray", &RayAngleVariableNode::Ray).Input("Position", &RayAngleVariableNode::Position).Output("Angle", &RayAngleVariableNode::Angle);
}
void RayAngleVariableNode::Process() { Angle = std::make_shared<RayAngleVariable>(Ray, Position); }

void RaysFacingAngleVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &RaysFacingAngleVariableNode::A).Input("B", &RaysFacingAngleVariableNode::B).Output("Angle", &RaysFacingAngleVariableNode::Angle);
}
void RaysFacingAngleVariableNode::Process() { Angle = std::make_shared<RaysFacingAngleVariable>(A, B); }

void RayRayDistanceVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &RayRayDistanceVariableNode::A).Input("B", &RayRayDistanceVariableNode::B).Output("Distance", &RayRayDistanceVariableNode::Distance);
}
void RayRayDistanceVariableNode::Process() {
    Distance = Variable::Create([a = A, b = B](const UserFrame& frame) {
        const RayData first = Input(a).GetValue(frame);
        const RayData& second = Input(b).GetValue(frame);
        const Common::LineSegment segmentA(first.Origin, Common::GetEndPoint(first));
        const Common::LineSegment segmentB(second.Origin, Common::GetEndPoint(second));
        Common::LineSegment between;
        Common::VerrinMath::CalculateSegmentSegmentDistance(segmentA, segmentB, between);
        return between.Length();
    });
}

} // namespace Verrin::Gestures
