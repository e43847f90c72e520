#pragma once
// Gesture-graph nodes that measure and turn vectors: magnitude, normalize, distance, height
// difference, direction between, the unsigned and signed angle, dot and cross products, invert,
// projection on a plane through the origin and the closest point of a segment. Each builds its output
// once per compile over its input variables; the output computes on every evaluation, reading the
// inputs on the same frame in field order (each copied before the next). Where a variable of the rule
// language does the work the node builds it; the rest compute in a variable cached per frame
// timestamp. An input left empty fails with NullReferenceException when first evaluated.
#include "engine/graphs/Port.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MathNode.h"

namespace Verrin::Gestures {

// The length of the vector (the input is labelled "Vector3").
class VectorMagnitudeNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Magnitude (Vector3)";
    static constexpr const char* Title = "Magnitude";
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> Magnitude;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The vector at unit length; zero at a length of 0.00001 or less.
class Vector3NormalizeVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Normalize (Vector3)";
    static constexpr const char* Title = "Normalize";
    VariablePtr<Engine::Vector3> Vector3;
    VariablePtr<Engine::Vector3> Normalized;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The distance between two points.
class DistanceBetweenVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Distance";
    static constexpr const char* Title = "Distance";
    VariablePtr<Common::Position> A, B;
    VariablePtr<float> Distance;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// |A.y - B.y|.
class HeightDifferenceVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Height Difference";
    static constexpr const char* Title = "Height Difference";
    VariablePtr<Engine::Vector3> A, B;
    VariablePtr<float> Difference;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The unit vector from From towards To; zero when they are 0.00001 apart or closer.
class DirectionBetweenVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Direction Between";
    static constexpr const char* Title = "Direction Between";
    VariablePtr<Engine::Vector3> From, To;
    VariablePtr<Engine::Vector3> Direction;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The unsigned angle between A and B in degrees (0 to 180; 0 when either is of nearly zero length).
class AngleBetweenVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Angle";
    static constexpr const char* Title = "Angle Between";
    VariablePtr<Common::Direction> A, B;
    VariablePtr<float> Angle;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The angle in degrees of the turn from From to To seen about Axis: negative when the turn is
// clockwise about the axis.
class SignedAngleBetweenVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Signed Angle Between";
    static constexpr const char* Title = "Signed Angle Between";
    VariablePtr<Engine::Vector3> From, To, Axis;
    VariablePtr<float> Angle;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A . B.
class DotProductVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Dot";
    static constexpr const char* Title = "Dot";
    VariablePtr<Common::Direction> A, B;
    VariablePtr<float> Product;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A x B = (A.y B.z - A.z B.y, A.z B.x - A.x B.z, A.x B.y - A.y B.x): right x up is forward.
class CrossProductVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Cross";
    static constexpr const char* Title = "Cross";
    VariablePtr<Common::Direction> A, B;
    VariablePtr<Common::Direction> Product;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// -Direction.
class InvertDirectionVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Invert (Direction)";
    static constexpr const char* Title = "Invert";
    VariablePtr<Common::Direction> Direction;
    VariablePtr<Common::Direction> Inverted;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The vector without its part along the plane normal (labelled "Plane Normal"), which need not be of
// unit length; the vector unchanged when the normal's squared length is below the smallest float.
class ProjectOnPlaneVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Project On Plane";
    static constexpr const char* Title = "Project On Plane";
    VariablePtr<Engine::Vector3> Vector, PlaneNormal;
    VariablePtr<Engine::Vector3> Projected;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The point of the segment Start..End closest to Point (Start for a segment of no length).
class ClosestPointOnLineVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Closest Point On Line";
    static constexpr const char* Title = "Closest Point On Line";
    VariablePtr<Common::Position> Point, Start, End;
    VariablePtr<Common::Position> Closest;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
