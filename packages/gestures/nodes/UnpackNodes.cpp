/*
 * Splits a compound variable into one output variable per part. DeclarePorts ties each port name
 * to the member that holds its variable, and Process then fills the output members from the input
 * member. Process builds variables rather than reading values, so the parts are worked out when
 * the outputs are evaluated. Ray and finger curl parts go through Extract with a small accessor;
 * pose and vector parts use an extension function for each part.
 */
#include "packages/gestures/nodes/UnpackNodes.h"

#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseAngularVelocityVariable.h"
#include "packages/gestures/variables/transforms/PosePositionVariable.h"
#include "packages/gestures/variables/transforms/PoseRotationVariable.h"
#include "packages/gestures/variables/transforms/PoseVelocityVariable.h"
#include "packages/gestures/variables/vectors/Vector3ComponentVariable.h"

namespace Verrin::Gestures {

using Engine::Graphs::PortTable;

// The first argument is the port's name and displayName only its label, so the label can change
// without touching the name.
void PoseDataSplitNode::DeclarePorts(PortTable& ports) {
    ports.Input("Pose", &PoseDataSplitNode::Pose)
        .Output("Position", &PoseDataSplitNode::Position)
        .Output("Rotation", &PoseDataSplitNode::Rotation)
        .Output("Velocity", &PoseDataSplitNode::Velocity)
        .Output("AngularVelocity", &PoseDataSplitNode::AngularVelocity, {.displayName = "Angular Velocity"});
}
// Sets all four outputs from the same Pose pointer, so they describe one pose; a Pose connected
// later reaches them only when Process runs again.
void PoseDataSplitNode::Process() {
    Position = PosePositionVariableExtensions::Position(Pose);
    Rotation = PoseRotationVariableExtensions::Rotation(Pose);
    Velocity = PoseVelocityVariableExtensions::Velocity(Pose);
    AngularVelocity = PoseAngularVelocityVariableExtensions::AngularVelocity(Pose);
}

void UnpackRayVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Ray", &UnpackRayVariableNode::Ray)
        .Output("Origin", &UnpackRayVariableNode::Origin)
        .Output("Direction", &UnpackRayVariableNode::Direction);
}
void UnpackRayVariableNode::Process() {
    // The spelled-out return type matters: without it the lambda would return a copy of the origin
    // instead of a reference into the ray.
    Origin = ExtractVariableExtensions::Extract(Ray, [](const Common::RayData& r) -> const Common::Position& { return r.Origin; });
    Direction = ExtractVariableExtensions::Extract(Ray, [](const Common::RayData& r) -> const Common::Direction& { return r.Direction; });
}

void UnpackFingerCurlsVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("FingerCurls", &UnpackFingerCurlsVariableNode::FingerCurls, {.displayName = "Finger Curls"})
        .Output("Thumb", &UnpackFingerCurlsVariableNode::Thumb)
        .Output("Index", &UnpackFingerCurlsVariableNode::Index)
        .Output("Middle", &UnpackFingerCurlsVariableNode::Middle)
        .Output("Ring", &UnpackFingerCurlsVariableNode::Ring)
        .Output("Little", &UnpackFingerCurlsVariableNode::Little);
}
void UnpackFingerCurlsVariableNode::Process() {
    using Curls = Input::FingerCurls;
    // The index fixes the finger, from 0 for the thumb to 4 for the little finger: with Values
    // {0.1, 0.9, 0.8, 0.7, 0.6}, Ring gives 0.7. The member FingerCurls shares its type's name,
    // hence the alias Curls for the type.
    Thumb = ExtractVariableExtensions::Extract(this->FingerCurls, [](const Curls& c) -> const float& { return c.Values[0]; });
    Index = ExtractVariableExtensions::Extract(this->FingerCurls, [](const Curls& c) -> const float& { return c.Values[1]; });
    Middle = ExtractVariableExtensions::Extract(this->FingerCurls, [](const Curls& c) -> const float& { return c.Values[2]; });
    Ring = ExtractVariableExtensions::Extract(this->FingerCurls, [](const Curls& c) -> const float& { return c.Values[3]; });
    Little = ExtractVariableExtensions::Extract(this->FingerCurls, [](const Curls& c) -> const float& { return c.Values[4]; });
}

void Vector3SplitNode::DeclarePorts(PortTable& ports) {
    ports.Input("Vector", &Vector3SplitNode::Vector).Output("X", &Vector3SplitNode::X).Output("Y", &Vector3SplitNode::Y).Output("Z", &Vector3SplitNode::Z);
}
void Vector3SplitNode::Process() {
    X = Vector3ComponentExtensions::X(Vector);
    Y = Vector3ComponentExtensions::Y(Vector);
    Z = Vector3ComponentExtensions::Z(Vector);
}

} // namespace Verrin::Gestures
