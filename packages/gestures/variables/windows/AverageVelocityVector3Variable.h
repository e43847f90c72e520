#pragma once
// The mean rate of change per second of the input, per component, over the window of `duration`
// seconds that ends at the evaluated frame: the mean of the step rates, a frame less than a
// microsecond after the step's start (equal timestamps included) being skipped. The zero vector with
// no step.
//
// The duration is read on the evaluated frame before the window is walked.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class AverageVelocityVector3Variable : public BaseVariable<Engine::Vector3> {
public:
    AverageVelocityVector3Variable(VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
