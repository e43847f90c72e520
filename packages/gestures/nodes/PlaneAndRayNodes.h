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
//
// Each is an OperationNode: its ports and its Build are declared with the class, the rest is shared.
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/OperationNode.h"

namespace Verrin::Gestures {

// Point - n (n . Point + d): the point of the plane nearest to Point.
class ClosestPointOnPlaneVariableNode final
    : public OperationNode<ClosestPointOnPlaneVariableNode, OutPort<Engine::Vector3, "Closest">,
                           InPort<Engine::Vector3, "Point">, InPort<Engine::Plane, "Plane">> {
public:
    static constexpr const char* MenuPath = "Math/Closest Point On Plane";
    static constexpr const char* Title = "Closest Point On Plane";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& point,
                                              const VariablePtr<Engine::Plane>& plane);
};

// The signed distance of Position from the plane, n . Position + d.
class PlaneDistanceVariableNode final
    : public OperationNode<PlaneDistanceVariableNode, OutPort<float, "Distance">, InPort<Engine::Plane, "Plane">,
                           InPort<Engine::Vector3, "Position">> {
public:
    static constexpr const char* MenuPath = "Math/Plane Distance";
    static constexpr const char* Title = "Plane Distance";
    static VariablePtr<float> Build(const VariablePtr<Engine::Plane>& plane,
                                    const VariablePtr<Engine::Vector3>& position);
};

// Vector mirrored in the plane's orientation, Vector - 2 (Vector . n) n (the distance takes no part).
class PlaneReflectVariableNode final
    : public OperationNode<PlaneReflectVariableNode, OutPort<Engine::Vector3, "Reflected">,
                           InPort<Engine::Plane, "Plane">, InPort<Engine::Vector3, "Vector">> {
public:
    static constexpr const char* MenuPath = "Math/Plane Reflect";
    static constexpr const char* Title = "Plane Reflect";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Plane>& plane,
                                              const VariablePtr<Engine::Vector3>& vector);
};

// The circle the pose is moving along, as a ray from its centre along its axis, as long as its radius
// (labelled "Circle Ray"); the all-zero ray while there is none.
class PoseCircularMotionVariableNode final
    : public OperationNode<PoseCircularMotionVariableNode, OutPort<Common::RayData, "CircleRay", "Circle Ray">,
                           InPort<Common::PoseData, "Pose">> {
public:
    static constexpr const char* MenuPath = "Math/Pose Circular Motion";
    static constexpr const char* Title = "Pose Circular Motion";
    static VariablePtr<Common::RayData> Build(const VariablePtr<Common::PoseData>& pose);
};

// Point in the frame at the ray's origin looking along the ray with Up as up: z along the ray, y
// towards Up. Up is optional: world up (0, 1, 0) when it is not connected.
class PositionRelativeToRayVariableNode final
    : public OperationNode<PositionRelativeToRayVariableNode, OutPort<Common::Position, "Relative">,
                           InPort<Common::RayData, "Ray">, InPort<Common::Position, "Point">,
                           InPort<Common::Direction, "Up">> {
public:
    static constexpr const char* MenuPath = "Math/Position Relative to Ray";
    static constexpr const char* Title = "Position Relative to Ray";
    static VariablePtr<Common::Position> Build(const VariablePtr<Common::RayData>& ray,
                                               const VariablePtr<Common::Position>& point,
                                               const VariablePtr<Common::Direction>& up);
};

// The angle in degrees between the ray's direction and the way from its origin to Position.
class RayAngleVariableNode final
    : public OperationNode<RayAngleVariableNode, OutPort<float, "Angle">, InPort<Common::RayData, "Ray">,
                           InPort<Common::Position, "Position">> {
public:
    static constexpr const char* MenuPath = "Math/Ray Look At Angle";
    static constexpr const char* Title = "Ray Look At Angle";
    static VariablePtr<float> Build(const VariablePtr<Common::RayData>& ray,
                                    const VariablePtr<Common::Position>& position);
};

// How directly A and B face each other, in degrees: 0 when each points at the other's origin.
class RaysFacingAngleVariableNode final
    : public OperationNode<RaysFacingAngleVariableNode, OutPort<float, "Angle">, InPort<Common::RayData, "A">,
                           InPort<Common::RayData, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Rays Facing Angle";
    static constexpr const char* Title = "Rays Facing Angle";
    static VariablePtr<float> Build(const VariablePtr<Common::RayData>& a, const VariablePtr<Common::RayData>& b);
};

// The length of the shortest segment between the segments origin..origin + direction of A and of B
// (the directions at their own lengths), parallel or not.
class RayRayDistanceVariableNode final
    : public OperationNode<RayRayDistanceVariableNode, OutPort<float, "Distance">, InPort<Common::RayData, "A">,
                           InPort<Common::RayData, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Ray Ray Distance";
    static constexpr const char* Title = "Ray Ray Distance";
    static VariablePtr<float> Build(const VariablePtr<Common::RayData>& a, const VariablePtr<Common::RayData>& b);
};

} // namespace Verrin::Gestures
