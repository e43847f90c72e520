#pragma once
// The step rate of the input with the largest length over the window of `duration` seconds that ends
// at the evaluated frame. Steps are those of AverageVelocity (a frame less than a microsecond after
// the step's start is skipped); a tie keeps the earlier step. The zero vector with no step.
//
// The duration is read on the evaluated frame before the window is walked.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class MaxVelocityVector3Variable : public BaseVariable<Engine::Vector3> {
public:
    MaxVelocityVector3Variable(VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
