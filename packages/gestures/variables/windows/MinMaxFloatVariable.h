#pragma once
// The smallest and the largest value of the input over the window of `duration` seconds that ends at
// the evaluated frame, from one walk of the window: Min and Max are cached variables of their own,
// and whichever is evaluated first on a frame walks the window for both. The other reuses that walk
// while the frame's timestamp and the duration (read on the frame) are approximately those of the
// walk (Mathf::Approximately); a changed duration walks again. With an empty window the minimum is
// +infinity and the maximum -infinity; NaN values are never taken.
//
// Not a variable itself. Min and Max hold this object, so either may outlive every other holder
// (keeping only Min and Max from MinMax is the usual use); it must be held by a shared_ptr (Create
// and MinMax make it so), or Min and Max throw InvalidOperationException.
#include <limits>
#include <memory>

#include "packages/gestures/IVariable.h"
#include "packages/gestures/variables/DynamicVariable.h"

namespace Verrin::Gestures {

class MinMaxFloatVariable : public std::enable_shared_from_this<MinMaxFloatVariable> {
public:
    MinMaxFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration);
    MinMaxFloatVariable(const MinMaxFloatVariable&) = delete;
    MinMaxFloatVariable& operator=(const MinMaxFloatVariable&) = delete;

    // A new MinMaxFloatVariable; min and max receive its Min and Max.
    static std::shared_ptr<MinMaxFloatVariable> Create(VariablePtr<float> variable, VariablePtr<float> duration,
                                                       VariablePtr<float>& min, VariablePtr<float>& max);

    VariablePtr<float> Min();
    VariablePtr<float> Max();

private:
    float GetMinValue(const UserFrame& frame);
    float GetMaxValue(const UserFrame& frame);
    void UpdateIfOutdated(const UserFrame& frame);
    VariablePtr<float> Share(IVariable<float>& part);

    VariablePtr<float> _variable;
    VariablePtr<float> _duration;
    DynamicVariable<float> _minVariable;
    DynamicVariable<float> _maxVariable;
    float _lastTimestamp = -std::numeric_limits<float>::infinity();
    float _lastDuration = 0.0f;
    float _lastMinValue = std::numeric_limits<float>::infinity();
    float _lastMaxValue = -std::numeric_limits<float>::infinity();
};

struct MinMaxVariableExtensions {
    static std::shared_ptr<MinMaxFloatVariable> MinMax(VariablePtr<float> variable, VariablePtr<float> duration,
                                                       VariablePtr<float>& min, VariablePtr<float>& max);
    static std::shared_ptr<MinMaxFloatVariable> MinMax(VariablePtr<float> variable, float duration,
                                                       VariablePtr<float>& min, VariablePtr<float>& max);
};

} // namespace Verrin::Gestures
