#pragma once
// The mean of the input per component over the window of `duration` seconds that ends at the
// evaluated frame; the zero vector for an empty window.
//
// The duration is read on the evaluated frame before the window is walked.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class AverageVector3Variable : public BaseVariable<Engine::Vector3> {
public:
    AverageVector3Variable(VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
