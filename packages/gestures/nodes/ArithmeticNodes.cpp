#include "packages/gestures/nodes/ArithmeticNodes.h"

#include "engine/math/Mathf.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/AbsoluteFloatVariable.h"
#include "packages/gestures/variables/AddVariableExtensions.h"
#include "packages/gestures/variables/DivideVariableExtensions.h"
#include "packages/gestures/variables/MaxFloatVariable.h"
#include "packages/gestures/variables/MinFloatVariable.h"
#include "packages/gestures/variables/MultiplyVariableExtensions.h"
#include "packages/gestures/variables/SubtractVariableExtensions.h"

namespace Verrin::Gestures {

using Detail::Input;
using Engine::Mathf;
using Engine::Vector3;
using Engine::Graphs::PortTable;

void AbsoluteVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Value", &AbsoluteVariableNode::Value).Output("Absolute", &AbsoluteVariableNode::Absolute);
}
void AbsoluteVariableNode::Process() { Absolute = AbsoluteFloatVariableExtensions::Absolute(Value); }

void AddFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &AddFloatVariableNode::A).Input("B", &AddFloatVariableNode::B).Output("Sum", &AddFloatVariableNode::Sum);
}
void AddFloatVariableNode::Process() { Sum = AddVariableExtensions::Plus(A, B); }

void AddVector3VariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &AddVector3VariableNode::A).Input("B", &AddVector3VariableNode::B).Output("Sum", &AddVector3VariableNode::Sum);
}
void AddVector3VariableNode::Process() { Sum = AddVariableExtensions::Plus(A, B); }

void SubtractFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &SubtractFloatVariableNode::A).Input("B", &SubtractFloatVariableNode::B).Output("Out", &SubtractFloatVariableNode::Out);
}
void SubtractFloatVariableNode::Process() { Out = SubtractVariableExtensions::Minus(A, B); }

void SubtractVector3VariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &SubtractVector3VariableNode::A)
        .Input("B", &SubtractVector3VariableNode::B)
        .Output("Out", &SubtractVector3VariableNode::Out);
}
void SubtractVector3VariableNode::Process() { Out = SubtractVariableExtensions::Minus(A, B); }

void MultiplyFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &MultiplyFloatVariableNode::A).Input("B", &MultiplyFloatVariableNode::B).Output("Out", &MultiplyFloatVariableNode::Out);
}
void MultiplyFloatVariableNode::Process() { Out = MultiplyVariableExtensions::MultipliedBy(A, B); }

void MultiplyVectorFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Vector", &MultiplyVectorFloatVariableNode::Vector)
        .Input("Multiplier", &MultiplyVectorFloatVariableNode::Multiplier)
        .Output("Out", &MultiplyVectorFloatVariableNode::Out);
}
void MultiplyVectorFloatVariableNode::Process() { Out = MultiplyVariableExtensions::MultipliedBy(Vector, Multiplier); }

void DivideVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &DivideVariableNode::A).Input("B", &DivideVariableNode::B).Output("Out", &DivideVariableNode::Out);
}
void DivideVariableNode::Process() { Out = DivideVariableExtensions::DividedBy(A, B); }

void DifferenceVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &DifferenceVariableNode::A)
        .Input("B", &DifferenceVariableNode::B)
        .Output("Difference", &DifferenceVariableNode::Difference);
}
void DifferenceVariableNode::Process() {
    Difference = AbsoluteFloatVariableExtensions::Absolute(SubtractVariableExtensions::Minus(A, B));
}

void NegateVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Value", &NegateVariableNode::Value).Output("Negative", &NegateVariableNode::Negative);
}
void NegateVariableNode::Process() {
    Negative = Variable::Create([value = Value](const UserFrame& frame) { return -Input(value).GetValue(frame); });
}

void MaxFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &MaxFloatVariableNode::A).Input("B", &MaxFloatVariableNode::B).Output("Max", &MaxFloatVariableNode::Max);
}
void MaxFloatVariableNode::Process() { Max = std::make_shared<MaxFloatVariable>(A, B); }

void MinFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &MinFloatVariableNode::A).Input("B", &MinFloatVariableNode::B).Output("Min", &MinFloatVariableNode::Min);
}
void MinFloatVariableNode::Process() { Min = std::make_shared<MinFloatVariable>(A, B); }

void LerpFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &LerpFloatVariableNode::A)
        .Input("B", &LerpFloatVariableNode::B)
        .Input("T", &LerpFloatVariableNode::T)
        .Output("Out", &LerpFloatVariableNode::Out);
}
void LerpFloatVariableNode::Process() {
    Out = Variable::Create([a = A, b = B, t = T](const UserFrame& frame) {
        const float from = Input(a).GetValue(frame);
        const float to = Input(b).GetValue(frame);
        return Mathf::Lerp(from, to, Input(t).GetValue(frame));
    });
}

void LerpVector3VariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("A", &LerpVector3VariableNode::A)
        .Input("B", &LerpVector3VariableNode::B)
        .Input("T", &LerpVector3VariableNode::T)
        .Output("Out", &LerpVector3VariableNode::Out);
}
void LerpVector3VariableNode::Process() {
    Out = Variable::Create([a = A, b = B, t = T](const UserFrame& frame) {
        const Vector3 from = Input(a).GetValue(frame);
        const Vector3 to = Input(b).GetValue(frame);
        return Vector3::Lerp(from, to, Input(t).GetValue(frame));
    });
}

void InverseLerpFloatVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("T", &InverseLerpFloatVariableNode::T)
        .Input("A", &InverseLerpFloatVariableNode::A)
        .Input("B", &InverseLerpFloatVariableNode::B)
        .Output("Out", &InverseLerpFloatVariableNode::Out);
}
void InverseLerpFloatVariableNode::Process() {
    Out = Variable::Create([t = T, a = A, b = B](const UserFrame& frame) {
        const float value = Input(t).GetValue(frame);
        const float from = Input(a).GetValue(frame);
        return Mathf::InverseLerp(from, Input(b).GetValue(frame), value);
    });
}

} // namespace Verrin::Gestures
