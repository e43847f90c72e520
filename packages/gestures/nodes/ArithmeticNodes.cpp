/*
 * Turns input variables into one output variable per node; values are read when that output is
 * evaluated, not in Build. Most nodes hand their inputs to the rule language's own arithmetic
 * variables. Negate and the lerps wrap a lambda in Variable::Create instead; it captures the input
 * pointers by value, so the output keeps its inputs alive.
 */
#include "packages/gestures/nodes/ArithmeticNodes.h"

#include "engine/math/Mathf.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/arithmetic/AbsoluteFloatVariable.h"
#include "packages/gestures/variables/arithmetic/AddVariableExtensions.h"
#include "packages/gestures/variables/arithmetic/DivideVariableExtensions.h"
#include "packages/gestures/variables/arithmetic/MaxFloatVariable.h"
#include "packages/gestures/variables/arithmetic/MinFloatVariable.h"
#include "packages/gestures/variables/arithmetic/MultiplyVariableExtensions.h"
#include "packages/gestures/variables/arithmetic/SubtractVariableExtensions.h"

namespace Verrin::Gestures {

using Detail::Input;
using Engine::Mathf;
using Engine::Vector3;

VariablePtr<float> AbsoluteVariableNode::Build(const VariablePtr<float>& value) {
    return AbsoluteFloatVariableExtensions::Absolute(value);
}

VariablePtr<float> AddFloatVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    return AddVariableExtensions::Plus(a, b);
}

VariablePtr<Engine::Vector3> AddVector3VariableNode::Build(const VariablePtr<Engine::Vector3>& a,
                                                           const VariablePtr<Engine::Vector3>& b) {
    // The vector pointer types select the Vector3 overload of the Plus that the float node also
    // calls.
    return AddVariableExtensions::Plus(a, b);
}

VariablePtr<float> SubtractFloatVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    return SubtractVariableExtensions::Minus(a, b);
}

VariablePtr<Engine::Vector3> SubtractVector3VariableNode::Build(const VariablePtr<Engine::Vector3>& a,
                                                                const VariablePtr<Engine::Vector3>& b) {
    return SubtractVariableExtensions::Minus(a, b);
}

VariablePtr<float> MultiplyFloatVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    return MultiplyVariableExtensions::MultipliedBy(a, b);
}

VariablePtr<Engine::Vector3> MultiplyVectorFloatVariableNode::Build(const VariablePtr<Engine::Vector3>& vector,
                                                                    const VariablePtr<float>& multiplier) {
    return MultiplyVariableExtensions::MultipliedBy(vector, multiplier);
}

VariablePtr<float> DivideVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    // The order of the operands matters: a is the dividend. With float division 1 / 0 gives
    // infinity and 0 / 0 gives NaN, and either passes on to whatever reads the output.
    return DivideVariableExtensions::DividedBy(a, b);
}

VariablePtr<float> DifferenceVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    // Chains two variables, the subtraction feeding the absolute value: a = 2 and b = 5 give -3,
    // then 3. Swapping a and b gives the same result.
    return AbsoluteFloatVariableExtensions::Absolute(SubtractVariableExtensions::Minus(a, b));
}

VariablePtr<float> NegateVariableNode::Build(const VariablePtr<float>& value) {
    return Variable::Create([value](const UserFrame& frame) { return -Input(value).GetValue(frame); });
}

VariablePtr<float> MaxFloatVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    // Keep a before b, since ties and NaN fall to the second: a = NaN, b = 1 gives 1, but a = 1, b
    // = NaN gives NaN.
    return std::make_shared<MaxFloatVariable>(a, b);
}

VariablePtr<float> MinFloatVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b) {
    // As with max, the order decides NaN cases: a = 3, b = NaN gives NaN, the reverse gives 3.
    return std::make_shared<MinFloatVariable>(a, b);
}

VariablePtr<float> LerpFloatVariableNode::Build(const VariablePtr<float>& a, const VariablePtr<float>& b,
                                                const VariablePtr<float>& t) {
    return Variable::Create([a, b, t](const UserFrame& frame) {
        // Reading into locals fixes the order a, b, t; C++ leaves the evaluation order of function
        // arguments unspecified, so three reads inside the call could run in any order. With a =
        // 10 and b = 20, t = 0.25 gives 12.5 and t = 1.5 gives 20.
        const float from = Input(a).GetValue(frame);
        const float to = Input(b).GetValue(frame);
        return Mathf::Lerp(from, to, Input(t).GetValue(frame));
    });
}

VariablePtr<Engine::Vector3> LerpVector3VariableNode::Build(const VariablePtr<Engine::Vector3>& a,
                                                            const VariablePtr<Engine::Vector3>& b,
                                                            const VariablePtr<float>& t) {
    return Variable::Create([a, b, t](const UserFrame& frame) {
        const Vector3 from = Input(a).GetValue(frame);
        const Vector3 to = Input(b).GetValue(frame);
        return Vector3::Lerp(from, to, Input(t).GetValue(frame));
    });
}

VariablePtr<float> InverseLerpFloatVariableNode::Build(const VariablePtr<float>& t, const VariablePtr<float>& a,
                                                       const VariablePtr<float>& b) {
    return Variable::Create([t, a, b](const UserFrame& frame) {
        // The value is read first to follow the port order T, A, B, although InverseLerp takes it
        // last. T = 15 between A = 10 and B = 20 gives 0.5; T = 25 gives 1.
        const float value = Input(t).GetValue(frame);
        const float from = Input(a).GetValue(frame);
        return Mathf::InverseLerp(from, Input(b).GetValue(frame), value);
    });
}

} // namespace Verrin::Gestures
