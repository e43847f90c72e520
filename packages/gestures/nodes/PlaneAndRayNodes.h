#pragma once
// Gesture-graph nodes over planes and rays: the closest point of a plane, a point's distance from a
// plane, a vector mirrored in a plane, the circle a pose moves along, a point in a ray's own frame,
// how far a point lies off a ray, how directly two rays face each other, and the distance between two
// rays taken as segments. Planes are a unit normal n and a distance d (the points x with
// n . x + d = 0). Each node builds its output once per compile over its input variables; the output
// computes on every evaluation, reading the inputs on the same frame in field order (each copied
// before the next), in a variable of the rule language or, for the closest point, the relative
// position and the ray distance, in one cached per frame timestamp. An input left empty (other than
// an optional one) fails with NullReferenceException when first evaluated.
#include "engine/graphs/Port.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MathNode.h"

namespace Verrin::Gestures {

// Point - n (n . Point + d): the point of the plane nearest to Point.
class ClosestPointOnPlaneVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Closest Point On Plane";
    static constexpr const char* Title = "Closest Point On Plane";
    VariablePtr<Engine::Vector3> Point;
    VariablePtr<Engine::Plane> Plane;
    VariablePtr<Engine::Vector3> Closest;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The signed distance of Position from the plane, n . Position + d.
class PlaneDistanceVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Plane Distance";
    static constexpr const char* Title = "Plane Distance";
    VariablePtr<Engine::Plane> Plane;
    VariablePtr<Engine::Vector3> Position;
    VariablePtr<float> Distance;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Vector mirrored in the plane's orientation, Vector - 2 (Vector . n) n (the distance takes no part).
class PlaneReflectVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Plane Reflect";
    static constexpr const char* Title = "Plane Reflect";
    VariablePtr<Engine::Plane> Plane;
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<Engine::Vector3> Reflected;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The circle the pose is moving along, as a ray from its centre along its axis, as long as its radius
// (labelled "Circle Ray"); the all-zero ray while there is none.
class PoseCircularMotionVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Pose Circular Motion";
    static constexpr const char* Title = "Pose Circular Motion";
    VariablePtr<Common::PoseData> Pose;
    VariablePtr<Common::RayData> CircleRay;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Point in the frame at the ray's origin looking along the ray with Up as up: z along the ray, y
// towards Up. Up is optional: world up (0, 1, 0) when it is not connected.
class PositionRelativeToRayVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Position Relative to Ray";
    static constexpr const char* Title = "Position Relative to Ray";
    VariablePtr<Common::RayData> Ray;
    VariablePtr<Common::Position> Point;
    VariablePtr<Common::Direction> Up;
    VariablePtr<Common::Position> Relative;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The angle in degrees between the ray's direction and the way from its origin to Position.
class RayAngleVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Ray Look At Angle";
    static constexpr const char* Title = "Ray Look At Angle";
    VariablePtr<Common::RayData> Ray;
    VariablePtr<Common::Position> Position;
    VariablePtr<float> Angle;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// How directly A and B face each other, in degrees: 0 when each points at the other's origin.
class RaysFacingAngleVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Rays Facing Angle";
    static constexpr const char* Title = "Rays Facing Angle";
    VariablePtr<Common::RayData> A, B;
    VariablePtr<float> Angle;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The length of the shortest segment between the segments origin..origin + direction of A and of B
// (the directions at their own lengths), parallel or not.
class RayRayDistanceVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Ray Ray Distance";
    static constexpr const char* Title = "Ray Ray Distance";
    VariablePtr<Common::RayData> A, B;
    VariablePtr<float> Distance;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
