#include "packages/gestures/nodes/VectorNodes.h"

#include <cmath>
#include <memory>

#include "packages/common/math/VerrinMath.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/AngleBetweenVariable.h"
#include "packages/gestures/variables/DirectionBetweenVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/NormalizedVariableExtensions.h"
#include "packages/gestures/variables/PositionDistanceVariable.h"
#include "packages/gestures/variables/SignedAngleBetweenVariable.h"
#include "packages/gestures/variables/Vector3MagnitudeVariable.h"

namespace Verrin::Gestures {

using Common::Direction;
using Common::Position;
using Detail::Input;
using Engine::Vector3;
using Engine::Graphs::PortTable;

void VectorMagnitudeNode::DeclarePorts(PortTable& ports) {
    ports.Input("Vector", &VectorMagnitudeNode::Vector, {.displayName = "Vector3"})
        .Output("Magnitude", &VectorMagnitudeNode::Magnitude);
}
void VectorMagnitudeNode::Process() { Magnitude = Vector3MagnitudeVariableExtensions::Magnitude(Vector); }

void Vector3NormalizeVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Vector3", &Vector3NormalizeVariableNode::Vector3).Output("Normalized", &Vector3NormalizeVariableNode::Normalized);
}
void Vector3NormalizeVariableNode::Process() { Normalized = NormalizedVariableExtensions::Normalized(Vector3); }

void DistanceBetweenVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &DistanceBetweenVariableNode::A)
        .Input("B", &DistanceBetweenVariableNode::B)
        .Output("Distance", &DistanceBetweenVariableNode::Distance);
}
void DistanceBetweenVariableNode::Process() { Distance = Vector3DistanceVariableExtensions::DistanceFrom(A, B); }

void HeightDifferenceVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &HeightDifferenceVariableNode::A)
        .Input("B", &HeightDifferenceVariableNode::B)
        .Output("Difference", &HeightDifferenceVariableNode::Difference);
}
void HeightDifferenceVariableNode::Process() {
    Difference = Variable::Create([a = A, b = B](const UserFrame& frame) {
        const float first = Input(a).GetValue(frame).y;
        return std::fabs(first - Input(b).GetValue(frame).y);
    });
}

void DirectionBetweenVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("From", &DirectionBetweenVariableNode::From)
        .Input("To", &DirectionBetweenVariableNode::To)
        .Output("Direction", &DirectionBetweenVariableNode::Direction);
}
void DirectionBetweenVariableNode::Process() { Direction = std::make_shared<DirectionBetweenVariable>(From, To); }

void AngleBetweenVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &AngleBetweenVariableNode::A).Input("B", &AngleBetweenVariableNode::B).Output("Angle", &AngleBetweenVariableNode::Angle);
}
void AngleBetweenVariableNode::Process() { Angle = std::make_shared<AngleBetweenVariable>(A, B); }

void SignedAngleBetweenVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("From", &SignedAngleBetweenVariableNode::From)
        .Input("To", &SignedAngleBetweenVariableNode::To)
        .Input("Axis", &SignedAngleBetweenVariableNode::Axis)
        .Output("Angle", &SignedAngleBetweenVariableNode::Angle);
}
void SignedAngleBetweenVariableNode::Process() { Angle = std::make_shared<SignedAngleBetweenVariable>(From, To, Axis); }

void DotProductVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &DotProductVariableNode::A).Input("B", &DotProductVariableNode::B).Output("Product", &DotProductVariableNode::Product);
}
void DotProductVariableNode::Process() {
    Product = Variable::Create([a = A, b = B](const UserFrame& frame) {
        const Direction first = Input(a).GetValue(frame);
        return Vector3::Dot(first, Input(b).GetValue(frame));
    });
}

void CrossProductVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &CrossProductVariableNode::A).Input("B", &CrossProductVariableNode::B).Output("Product", &CrossProductVariableNode::Product);
}
void CrossProductVariableNode::Process() {
    Product = Variable::Create([a = A, b = B](const UserFrame& frame) {
        const Direction first = Input(a).GetValue(frame);
        return Direction(Vector3::Cross(first, Input(b).GetValue(frame)));
    });
}

void InvertDirectionVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Direction", &InvertDirectionVariableNode::Direction).Output("Inverted", &InvertDirectionVariableNode::Inverted);
}
void InvertDirectionVariableNode::Process() {
    Inverted = ExtractVariableExtensions::Extract(Direction, [](const Common::Direction& d) { return -d; });
}

void ProjectOnPlaneVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Vector", &ProjectOnPlaneVariableNode::Vector)
        .Input("PlaneNormal", &ProjectOnPlaneVariableNode::PlaneNormal, {.displayName = "Plane Normal"})
        .Output("Projected", &ProjectOnPlaneVariableNode::Projected);
}
void ProjectOnPlaneVariableNode::Process() {
    Projected = Variable::Create([vector = Vector, normal = PlaneNormal](const UserFrame& frame) {
        const Vector3 v = Input(vector).GetValue(frame);
        return Vector3::ProjectOnPlane(v, Input(normal).GetValue(frame));
    });
}

void ClosestPointOnLineVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Point", &ClosestPointOnLineVariableNode::Point)
        .Input("Start", &ClosestPointOnLineVariableNode::Start)
        .Input("End", &ClosestPointOnLineVariableNode::End)
        .Output("Closest", &ClosestPointOnLineVariableNode::Closest);
}
void ClosestPointOnLineVariableNode::Process() {
    Closest = Variable::Create([point = Point, start = Start, end = End](const UserFrame& frame) {
        const Position p = Input(point).GetValue(frame);
        const Position from = Input(start).GetValue(frame);
        return Position(Common::VerrinMath::ClosestPointOnLineSegment(p, from, Input(end).GetValue(frame)));
    });
}

} // namespace Verrin::Gestures
