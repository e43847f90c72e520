#pragma once
// Gesture-graph nodes that measure and turn vectors: magnitude, normalize, distance, height
// difference, direction between, the unsigned and signed angle, dot and cross products, invert,
// projection on a plane through the origin and the closest point of a segment. Each builds its output
// once per compile over its input variables; the output computes on every evaluation, reading the
// inputs on the same frame in field order (each copied before the next). Where a variable of the rule
// language does the work the node builds it; the rest compute in a variable cached per frame
// timestamp. An input left empty fails with NullReferenceException when first evaluated.
//
// Each is an OperationNode: its ports and its Build are declared with the class, the rest is shared.
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/OperationNode.h"

namespace Verrin::Gestures {

// The length of the vector (the input is labelled "Vector3").
class VectorMagnitudeNode final : public OperationNode<VectorMagnitudeNode, OutPort<float, "Magnitude">,
                                                       InPort<Engine::Vector3, "Vector", "Vector3">> {
public:
    static constexpr const char* MenuPath = "Math/Magnitude (Vector3)";
    static constexpr const char* Title = "Magnitude";
    static VariablePtr<float> Build(const VariablePtr<Engine::Vector3>& vector);
};

// The vector at unit length; zero at a length of 0.00001 or less.
class Vector3NormalizeVariableNode final
    : public OperationNode<Vector3NormalizeVariableNode, OutPort<Engine::Vector3, "Normalized">,
                           InPort<Engine::Vector3, "Vector3">> {
public:
    static constexpr const char* MenuPath = "Math/Normalize (Vector3)";
    static constexpr const char* Title = "Normalize";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& vector);
};

// The distance between two points.
class DistanceBetweenVariableNode final
    : public OperationNode<DistanceBetweenVariableNode, OutPort<float, "Distance">, InPort<Common::Position, "A">,
                           InPort<Common::Position, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Distance";
    static constexpr const char* Title = "Distance";
    static VariablePtr<float> Build(const VariablePtr<Common::Position>& a, const VariablePtr<Common::Position>& b);
};

// |A.y - B.y|.
class HeightDifferenceVariableNode final
    : public OperationNode<HeightDifferenceVariableNode, OutPort<float, "Difference">, InPort<Engine::Vector3, "A">,
                           InPort<Engine::Vector3, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Height Difference";
    static constexpr const char* Title = "Height Difference";
    static VariablePtr<float> Build(const VariablePtr<Engine::Vector3>& a, const VariablePtr<Engine::Vector3>& b);
};

// The unit vector from From towards To; zero when they are 0.00001 apart or closer.
class DirectionBetweenVariableNode final
    : public OperationNode<DirectionBetweenVariableNode, OutPort<Engine::Vector3, "Direction">,
                           InPort<Engine::Vector3, "From">, InPort<Engine::Vector3, "To">> {
public:
    static constexpr const char* MenuPath = "Math/Direction Between";
    static constexpr const char* Title = "Direction Between";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& from,
                                              const VariablePtr<Engine::Vector3>& to);
};

// The unsigned angle between A and B in degrees (0 to 180; 0 when either is of nearly zero length).
class AngleBetweenVariableNode final
    : public OperationNode<AngleBetweenVariableNode, OutPort<float, "Angle">, InPort<Common::Direction, "A">,
                           InPort<Common::Direction, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Angle";
    static constexpr const char* Title = "Angle Between";
    static VariablePtr<float> Build(const VariablePtr<Common::Direction>& a, const VariablePtr<Common::Direction>& b);
};

// The angle in degrees of the turn from From to To seen about Axis: negative when the turn is
// clockwise about the axis.
class SignedAngleBetweenVariableNode final
    : public OperationNode<SignedAngleBetweenVariableNode, OutPort<float, "Angle">, InPort<Engine::Vector3, "From">,
                           InPort<Engine::Vector3, "To">, InPort<Engine::Vector3, "Axis">> {
public:
    static constexpr const char* MenuPath = "Math/Signed Angle Between";
    static constexpr const char* Title = "Signed Angle Between";
    static VariablePtr<float> Build(const VariablePtr<Engine::Vector3>& from, const VariablePtr<Engine::Vector3>& to,
                                    const VariablePtr<Engine::Vector3>& axis);
};

// A . B.
class DotProductVariableNode final
    : public OperationNode<DotProductVariableNode, OutPort<float, "Product">, InPort<Common::Direction, "A">,
                           InPort<Common::Direction, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Dot";
    static constexpr const char* Title = "Dot";
    static VariablePtr<float> Build(const VariablePtr<Common::Direction>& a, const VariablePtr<Common::Direction>& b);
};

// A x B = (A.y B.z - A.z B.y, A.z B.x - A.x B.z, A.x B.y - A.y B.x): right x up is forward.
class CrossProductVariableNode final
    : public OperationNode<CrossProductVariableNode, OutPort<Common::Direction, "Product">,
                           InPort<Common::Direction, "A">, InPort<Common::Direction, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Cross";
    static constexpr const char* Title = "Cross";
    static VariablePtr<Common::Direction> Build(const VariablePtr<Common::Direction>& a,
                                                const VariablePtr<Common::Direction>& b);
};

// -Direction.
class InvertDirectionVariableNode final
    : public OperationNode<InvertDirectionVariableNode, OutPort<Common::Direction, "Inverted">,
                           InPort<Common::Direction, "Direction">> {
public:
    static constexpr const char* MenuPath = "Math/Invert (Direction)";
    static constexpr const char* Title = "Invert";
    static VariablePtr<Common::Direction> Build(const VariablePtr<Common::Direction>& direction);
};

// The vector without its part along the plane normal (labelled "Plane Normal"), which need not be of
// unit length; the vector unchanged when the normal's squared length is below the smallest float.
class ProjectOnPlaneVariableNode final
    : public OperationNode<ProjectOnPlaneVariableNode, OutPort<Engine::Vector3, "Projected">,
                           InPort<Engine::Vector3, "Vector">, InPort<Engine::Vector3, "PlaneNormal", "Plane Normal">> {
public:
    static constexpr const char* MenuPath = "Math/Project On Plane";
    static constexpr const char* Title = "Project On Plane";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& vector,
                                              const VariablePtr<Engine::Vector3>& normal);
};

// The point of the segment Start..End closest to Point (Start for a segment of no length).
class ClosestPointOnLineVariableNode final
    : public OperationNode<ClosestPointOnLineVariableNode, OutPort<Common::Position, "Closest">,
                           InPort<Common::Position, "Point">, InPort<Common::Position, "Start">,
                           InPort<Common::Position, "End">> {
public:
    static constexpr const char* MenuPath = "Math/Closest Point On Line";
    static constexpr const char* Title = "Closest Point On Line";
    static VariablePtr<Common::Position> Build(const VariablePtr<Common::Position>& point,
                                               const VariablePtr<Common::Position>& start,
                                               const VariablePtr<Common::Position>& end);
};

} // namespace Verrin::Gestures
