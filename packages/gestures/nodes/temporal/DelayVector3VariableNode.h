#pragma once
// "Temporal/Delay (Vector3)": the value Delay seconds before the judged frame.
#include "engine/math/Vector3.h"
#include "packages/gestures/nodes/temporal/DelayVariableNode.h"

namespace Verrin::Gestures {

class DelayVector3VariableNode final : public DelayVariableNode<Engine::Vector3> {
public:
    static constexpr const char* MenuPath = "Temporal/Delay (Vector3)";
};

} // namespace Verrin::Gestures
