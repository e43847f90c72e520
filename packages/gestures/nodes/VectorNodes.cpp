/*
 * Builds the output variables of the vector math nodes, in two styles. Where the rule language
 * already has a variable or extension for the job, Build hands its inputs over and returns the
 * result. Otherwise it wraps a lambda in Variable::Create, so Build itself computes nothing and
 * the arithmetic runs when the output is evaluated for a frame. Those lambdas capture their input
 * variables by value, because they outlive the Build call, and read them through Input.
 */
#include "packages/gestures/nodes/VectorNodes.h"

#include <cmath>
#include <memory>

#include "packages/common/math/VerrinMath.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/vectors/AngleBetweenVariable.h"
#include "packages/gestures/variables/vectors/DirectionBetweenVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/vectors/NormalizedVariableExtensions.h"
#include "packages/gestures/variables/vectors/PositionDistanceVariable.h"
#include "packages/gestures/variables/vectors/SignedAngleBetweenVariable.h"
#include "packages/gestures/variables/vectors/Vector3MagnitudeVariable.h"

namespace Verrin::Gestures {

using Common::Direction;
using Common::Position;
using Detail::Input;
using Engine::Vector3;

VariablePtr<float> VectorMagnitudeNode::Build(const VariablePtr<Engine::Vector3>& vector) {
    return Vector3MagnitudeVariableExtensions::Magnitude(vector);
}

VariablePtr<Engine::Vector3> Vector3NormalizeVariableNode::Build(const VariablePtr<Engine::Vector3>& vector) {
    return NormalizedVariableExtensions::Normalized(vector);
}

VariablePtr<float> DistanceBetweenVariableNode::Build(const VariablePtr<Common::Position>& a,
                                                      const VariablePtr<Common::Position>& b) {
    // Argument order does not affect the result: (0, 0, 0) and (3, 4, 0) are 5 apart either way
    // round.
    return Vector3DistanceVariableExtensions::DistanceFrom(a, b);
}

VariablePtr<float> HeightDifferenceVariableNode::Build(const VariablePtr<Engine::Vector3>& a,
                                                       const VariablePtr<Engine::Vector3>& b) {
    return Variable::Create([a, b](const UserFrame& frame) {
        // A's height is taken in its own statement because C++ leaves the evaluation order of the
        // two operands of a minus open.
        const float first = Input(a).GetValue(frame).y;
        // The absolute value makes the inputs interchangeable: heights 1.5 and 1.25 give 0.25 in
        // either order.
        return std::fabs(first - Input(b).GetValue(frame).y);
    });
}

VariablePtr<Engine::Vector3> DirectionBetweenVariableNode::Build(const VariablePtr<Engine::Vector3>& from,
                                                                 const VariablePtr<Engine::Vector3>& to) {
    // Order matters here: from (0, 0, 0) to (0, 0, 2) gives (0, 0, 1), and swapping the two gives
    // (0, 0, -1).
    return std::make_shared<DirectionBetweenVariable>(from, to);
}

VariablePtr<float> AngleBetweenVariableNode::Build(const VariablePtr<Common::Direction>& a,
                                                   const VariablePtr<Common::Direction>& b) {
    return std::make_shared<AngleBetweenVariable>(a, b);
}

VariablePtr<float> SignedAngleBetweenVariableNode::Build(const VariablePtr<Engine::Vector3>& from,
                                                         const VariablePtr<Engine::Vector3>& to,
                                                         const VariablePtr<Engine::Vector3>& axis) {
    // Swapping from and to flips the sign, so a turn of 90 becomes -90; reversing the axis does
    // the same.
    return std::make_shared<SignedAngleBetweenVariable>(from, to, axis);
}

VariablePtr<float> DotProductVariableNode::Build(const VariablePtr<Common::Direction>& a,
                                                 const VariablePtr<Common::Direction>& b) {
    return Variable::Create([a, b](const UserFrame& frame) {
        // A separate statement fixes A before B, since C++ does not order the evaluation of
        // function arguments.
        const Direction first = Input(a).GetValue(frame);
        return Vector3::Dot(first, Input(b).GetValue(frame));
    });
}

VariablePtr<Common::Direction> CrossProductVariableNode::Build(const VariablePtr<Common::Direction>& a,
                                                               const VariablePtr<Common::Direction>& b) {
    return Variable::Create([a, b](const UserFrame& frame) {
        const Direction first = Input(a).GetValue(frame);
        // Operand order sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped it gives
        // (0, 0, -1). The explicit Direction makes the lambda return the node's output type.
        return Direction(Vector3::Cross(first, Input(b).GetValue(frame)));
    });
}

VariablePtr<Common::Direction> InvertDirectionVariableNode::Build(const VariablePtr<Common::Direction>& direction) {
    // With a single input there is no read order to keep, so a captureless function applied to the
    // extracted value is enough.
    return ExtractVariableExtensions::Extract(direction, [](const Direction& d) { return -d; });
}

VariablePtr<Engine::Vector3> ProjectOnPlaneVariableNode::Build(const VariablePtr<Engine::Vector3>& vector,
                                                               const VariablePtr<Engine::Vector3>& normal) {
    return Variable::Create([vector, normal](const UserFrame& frame) {
        const Vector3 v = Input(vector).GetValue(frame);
        // For example, (1, 2, 3) with normal (0, 2, 0) gives (1, 0, 3).
        return Vector3::ProjectOnPlane(v, Input(normal).GetValue(frame));
    });
}

VariablePtr<Common::Position> ClosestPointOnLineVariableNode::Build(const VariablePtr<Common::Position>& point,
                                                                    const VariablePtr<Common::Position>& start,
                                                                    const VariablePtr<Common::Position>& end) {
    return Variable::Create([point, start, end](const UserFrame& frame) {
        const Position p = Input(point).GetValue(frame);
        const Position from = Input(start).GetValue(frame);
        // The result stays within the segment: with start (0, 0, 0) and end (2, 0, 0), the point
        // (5, 1, 0) gives the end (2, 0, 0), not (5, 0, 0).
        return Position(Common::VerrinMath::ClosestPointOnLineSegment(p, from, Input(end).GetValue(frame)));
    });
}

} // namespace Verrin::Gestures
