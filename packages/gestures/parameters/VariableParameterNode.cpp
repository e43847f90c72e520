/*
 * Connects a node's port to a variable parameter, or leaves the work to the base class when the
 * parameter is of another kind or the port has no storage.
 */
#include "packages/gestures/parameters/VariableParameterNode.h"

#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

void VariableParameterNode::Process() {
    auto* parameter = dynamic_cast<ExposedVariableParameter<>*>(this->parameter());
    if (parameter == nullptr || value() == nullptr) {
        ParameterNode::Process();
        return;
    }
    // A graph of another type is recorded as null, which a threshold parameter treats as
    // undetected.
    parameter->SetGraphAsset(dynamic_cast<BehaviorGraphAsset*>(graph()));
    if (access() == Engine::Graphs::ParameterAccessor::Set)
        parameter->ReadPort(value());
    else
        parameter->WritePort(value());
}

} // namespace Verrin::Gestures
