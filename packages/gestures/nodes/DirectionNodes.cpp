/*
 * Picks the output variable for a fixed direction, turned by Rotation when that input is filled
 * and constant otherwise.
 */
#include "packages/gestures/nodes/DirectionNodes.h"

#include "packages/gestures/Variable.h"
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"

namespace Verrin::Gestures {

void DirectionVariableNode::DeclarePorts(Engine::Graphs::PortTable& ports) {
    ports.Input("Rotation", &DirectionVariableNode::Rotation)
        .Output("DirectionOutput", &DirectionVariableNode::DirectionOutput, {.displayName = "Direction"});
}

void DirectionVariableNode::Process() {
    // Decided once per compile, so the constant case does no rotation work when evaluated.
    if (Rotation)
        DirectionOutput = TransformDirectionVariableExtensions::ToWorldDirection(Direction(), Rotation);
    else
        DirectionOutput = Variable::Create(Direction());
}

} // namespace Verrin::Gestures
