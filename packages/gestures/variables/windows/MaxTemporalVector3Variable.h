#pragma once
// The value of the input with the largest length over the window of `duration` seconds that ends at
// the evaluated frame; a tie keeps the oldest frame. The zero vector for an empty window or one of
// zero vectors only.
//
// The duration is read on the evaluated frame before the window is walked.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class MaxTemporalVector3Variable : public BaseVariable<Engine::Vector3> {
public:
    MaxTemporalVector3Variable(VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
