#pragma once
// Gesture-graph nodes of float and vector arithmetic: absolute, add, subtract, multiply, divide,
// difference, negate, max, min, lerp and inverse lerp. Each builds its output once per compile over
// its input variables; the output computes on every evaluation, reading the inputs on the same frame
// in field order (each copied before the next). Where a variable of the rule language does the work,
// the node builds that variable; the rest (negate, lerp, inverse lerp) compute in a variable cached
// per frame timestamp. An input left empty fails with NullReferenceException when first evaluated.
//
// The inputs A and B of multiply, divide, difference, max and min, the vector multiplier and every
// input of the lerps commonly take a value typed into the node.
//
// Each is an OperationNode: its ports and its Build are declared with the class, the rest is shared.
#include "engine/math/Vector3.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/OperationNode.h"

namespace Verrin::Gestures {

// |Value|.
class AbsoluteVariableNode final
    : public OperationNode<AbsoluteVariableNode, OutPort<float, "Absolute">, InPort<float, "Value">> {
public:
    static constexpr const char* MenuPath = "Math/Absolute";
    static constexpr const char* Title = "Absolute";
    static VariablePtr<float> Build(const VariablePtr<float>& value);
};

// A + B.
class AddFloatVariableNode final
    : public OperationNode<AddFloatVariableNode, OutPort<float, "Sum">, InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Add (Float)";
    static constexpr const char* Title = "Add";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// A + B of vectors.
class AddVector3VariableNode final : public OperationNode<AddVector3VariableNode, OutPort<Engine::Vector3, "Sum">,
                                                          InPort<Engine::Vector3, "A">, InPort<Engine::Vector3, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Add (Vector3)";
    static constexpr const char* Title = "Add";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& a,
                                              const VariablePtr<Engine::Vector3>& b);
};

// A - B.
class SubtractFloatVariableNode final
    : public OperationNode<SubtractFloatVariableNode, OutPort<float, "Out">, InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Subtract (Float)";
    static constexpr const char* Title = "Subtract";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// A - B of vectors.
class SubtractVector3VariableNode final
    : public OperationNode<SubtractVector3VariableNode, OutPort<Engine::Vector3, "Out">, InPort<Engine::Vector3, "A">,
                           InPort<Engine::Vector3, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Subtract (Vector3)";
    static constexpr const char* Title = "Subtract";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& a,
                                              const VariablePtr<Engine::Vector3>& b);
};

// A * B.
class MultiplyFloatVariableNode final
    : public OperationNode<MultiplyFloatVariableNode, OutPort<float, "Out">, InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Multiply (Float)";
    static constexpr const char* Title = "Multiply";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// Vector * Multiplier.
class MultiplyVectorFloatVariableNode final
    : public OperationNode<MultiplyVectorFloatVariableNode, OutPort<Engine::Vector3, "Out">,
                           InPort<Engine::Vector3, "Vector">, InPort<float, "Multiplier">> {
public:
    static constexpr const char* MenuPath = "Math/Multiply (Vector3)";
    static constexpr const char* Title = "Multiply";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& vector,
                                              const VariablePtr<float>& multiplier);
};

// A / B (a division by zero gives what float division gives).
class DivideVariableNode final
    : public OperationNode<DivideVariableNode, OutPort<float, "Out">, InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Divide (Float)";
    static constexpr const char* Title = "Divide";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// |A - B|.
class DifferenceVariableNode final : public OperationNode<DifferenceVariableNode, OutPort<float, "Difference">,
                                                          InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Difference";
    static constexpr const char* Title = "Difference";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// -Value.
class NegateVariableNode final
    : public OperationNode<NegateVariableNode, OutPort<float, "Negative">, InPort<float, "Value">> {
public:
    static constexpr const char* MenuPath = "Math/Negate";
    static constexpr const char* Title = "Negate";
    static VariablePtr<float> Build(const VariablePtr<float>& value);
};

// A when A > B, else B (B on equality and whenever either is NaN).
class MaxFloatVariableNode final
    : public OperationNode<MaxFloatVariableNode, OutPort<float, "Max">, InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Max (Float)";
    static constexpr const char* Title = "Max";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// A when A < B, else B (B on equality and whenever either is NaN).
class MinFloatVariableNode final
    : public OperationNode<MinFloatVariableNode, OutPort<float, "Min">, InPort<float, "A">, InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Min (Float)";
    static constexpr const char* Title = "Min";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b);
};

// A + (B - A) * T, T clamped to 0..1: A at T <= 0, B at T >= 1.
class LerpFloatVariableNode final : public OperationNode<LerpFloatVariableNode, OutPort<float, "Out">,
                                                         InPort<float, "A">, InPort<float, "B">, InPort<float, "T">> {
public:
    static constexpr const char* MenuPath = "Math/Lerp (Float)";
    static constexpr const char* Title = "Lerp";
    static VariablePtr<float> Build(const VariablePtr<float>& a, const VariablePtr<float>& b,
                                    const VariablePtr<float>& t);
};

// The same per component of two vectors.
class LerpVector3VariableNode final
    : public OperationNode<LerpVector3VariableNode, OutPort<Engine::Vector3, "Out">, InPort<Engine::Vector3, "A">,
                           InPort<Engine::Vector3, "B">, InPort<float, "T">> {
public:
    static constexpr const char* MenuPath = "Math/Lerp (Vector3)";
    static constexpr const char* Title = "Lerp";
    static VariablePtr<Engine::Vector3> Build(const VariablePtr<Engine::Vector3>& a,
                                              const VariablePtr<Engine::Vector3>& b, const VariablePtr<float>& t);
};

// Where T lies from A to B, clamped to 0..1: (T - A) / (B - A), and 0 when A equals B exactly.
class InverseLerpFloatVariableNode final
    : public OperationNode<InverseLerpFloatVariableNode, OutPort<float, "Out">, InPort<float, "T">, InPort<float, "A">,
                           InPort<float, "B">> {
public:
    static constexpr const char* MenuPath = "Math/Inverse Lerp (Float)";
    static constexpr const char* Title = "Inverse Lerp";
    static VariablePtr<float> Build(const VariablePtr<float>& t, const VariablePtr<float>& a,
                                    const VariablePtr<float>& b);
};

} // namespace Verrin::Gestures
