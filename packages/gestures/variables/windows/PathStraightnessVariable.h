#pragma once
// How steadily a direction kept to its present value over the window of `duration` seconds that ends
// at the evaluated frame: the mean over the window's frames of 1 - sensitivity * (1 - q), where q is
// the similarity (1 alike, 0.5 at right angles, 0 opposite) of the direction on that frame to its
// value on the evaluated frame. With sensitivity 1 a window that kept the direction scores 1 and one
// that turned round scores toward 0; sensitivity 0 scores 1 for any window; a constant direction
// scores 1. 0 for an empty window.
//
// The duration, the sensitivity and the present direction are read on the evaluated frame, in that
// order, before the window is walked. The builders take a fixed direction (a constant) and plain
// numbers too.
#include <memory>

#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PathStraightnessVariable : public BaseVariable<float> {
public:
    PathStraightnessVariable(VariablePtr<Common::Direction> direction, VariablePtr<float> duration,
                             VariablePtr<float> sensitivity);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Direction> _direction;
    VariablePtr<float> _duration;
    VariablePtr<float> _sensitivity;
};

struct PathStraightnessVariableExtensions {
    static std::shared_ptr<PathStraightnessVariable> PathStraightness(VariablePtr<Common::Direction> direction,
                                                                      VariablePtr<float> duration,
                                                                      VariablePtr<float> sensitivity);
    static std::shared_ptr<PathStraightnessVariable> PathStraightness(VariablePtr<Common::Direction> direction,
                                                                      float duration, float sensitivity);
    static std::shared_ptr<PathStraightnessVariable> PathStraightness(const Common::Direction& direction,
                                                                      float duration, float sensitivity);
};

} // namespace Verrin::Gestures
