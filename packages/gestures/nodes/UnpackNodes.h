#pragma once
// Gesture-graph nodes that take values apart: a pose into its position, rotation and velocities, a ray
// into its origin and direction, finger curls into the five fingers, a vector into its components.
// The pose's position and the vector's components are copied out and cached per frame timestamp; the
// other parts refer into their input's value and so read the input on each evaluation. An input left
// empty fails with NullReferenceException when first evaluated.
#include "engine/graphs/Port.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MiscNode.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Gestures {

// Pose: Position, Rotation, Velocity and AngularVelocity (labelled "Angular Velocity").
class PoseDataSplitNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Unpack/Unpack Pose";
    static constexpr const char* Title = "Unpack";
    VariablePtr<Common::PoseData> Pose;
    VariablePtr<Common::Position> Position;
    VariablePtr<Engine::Quaternion> Rotation;
    VariablePtr<Common::Direction> Velocity, AngularVelocity;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Ray: Origin and Direction.
class UnpackRayVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Unpack/Unpack Ray";
    static constexpr const char* Title = "Unpack";
    VariablePtr<Common::RayData> Ray;
    VariablePtr<Common::Position> Origin;
    VariablePtr<Common::Direction> Direction;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Finger Curls: Thumb, Index, Middle, Ring and Little.
class UnpackFingerCurlsVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Unpack/Unpack Finger Curls";
    static constexpr const char* Title = "Unpack";
    VariablePtr<Input::FingerCurls> FingerCurls;
    VariablePtr<float> Thumb, Index, Middle, Ring, Little;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Vector: X, Y and Z.
class Vector3SplitNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Unpack/Vector3";
    static constexpr const char* Title = "Unpack";
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> X, Y, Z;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
