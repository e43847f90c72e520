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
#include "engine/graphs/Port.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MathNode.h"

namespace Verrin::Gestures {

// |Value|.
class AbsoluteVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Absolute";
    static constexpr const char* Title = "Absolute";
    VariablePtr<float> Value;
    VariablePtr<float> Absolute;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A + B.
class AddFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Add (Float)";
    static constexpr const char* Title = "Add";
    VariablePtr<float> A, B;
    VariablePtr<float> Sum;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A + B of vectors.
class AddVector3VariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Add (Vector3)";
    static constexpr const char* Title = "Add";
    VariablePtr<Engine::Vector3> A, B;
    VariablePtr<Engine::Vector3> Sum;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A - B.
class SubtractFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Subtract (Float)";
    static constexpr const char* Title = "Subtract";
    VariablePtr<float> A, B;
    VariablePtr<float> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A - B of vectors.
class SubtractVector3VariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Subtract (Vector3)";
    static constexpr const char* Title = "Subtract";
    VariablePtr<Engine::Vector3> A, B;
    VariablePtr<Engine::Vector3> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A * B.
class MultiplyFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Multiply (Float)";
    static constexpr const char* Title = "Multiply";
    VariablePtr<float> A, B;
    VariablePtr<float> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Vector * Multiplier.
class MultiplyVectorFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Multiply (Vector3)";
    static constexpr const char* Title = "Multiply";
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> Multiplier;
    VariablePtr<Engine::Vector3> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A / B (a division by zero gives what float division gives).
class DivideVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Divide (Float)";
    static constexpr const char* Title = "Divide";
    VariablePtr<float> A, B;
    VariablePtr<float> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// |A - B|.
class DifferenceVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Difference";
    static constexpr const char* Title = "Difference";
    VariablePtr<float> A, B;
    VariablePtr<float> Difference;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// -Value.
class NegateVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Negate";
    static constexpr const char* Title = "Negate";
    VariablePtr<float> Value;
    VariablePtr<float> Negative;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A when A > B, else B (B on equality and whenever either is NaN).
class MaxFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Max (Float)";
    static constexpr const char* Title = "Max";
    VariablePtr<float> A, B;
    VariablePtr<float> Max;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A when A < B, else B (B on equality and whenever either is NaN).
class MinFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Min (Float)";
    static constexpr const char* Title = "Min";
    VariablePtr<float> A, B;
    VariablePtr<float> Min;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// A + (B - A) * T, T clamped to 0..1: A at T <= 0, B at T >= 1.
class LerpFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Lerp (Float)";
    static constexpr const char* Title = "Lerp";
    VariablePtr<float> A, B, T;
    VariablePtr<float> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The same per component of two vectors.
class LerpVector3VariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Lerp (Vector3)";
    static constexpr const char* Title = "Lerp";
    VariablePtr<Engine::Vector3> A, B;
    VariablePtr<float> T;
    VariablePtr<Engine::Vector3> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// Where T lies from A to B, clamped to 0..1: (T - A) / (B - A), and 0 when A equals B exactly.
class InverseLerpFloatVariableNode final : public MathNode {
public:
    static constexpr const char* MenuPath = "Math/Inverse Lerp (Float)";
    static constexpr const char* Title = "Inverse Lerp";
    VariablePtr<float> T, A, B;
    VariablePtr<float> Out;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
