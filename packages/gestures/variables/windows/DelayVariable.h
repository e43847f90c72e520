#pragma once
// The input's value at an earlier moment: the delay (seconds, evaluated on the frame) is looked back
// from the frame itself (its GetFrame), and the input is evaluated on the frame found there. A frame
// without a history looks back to the Identity frame; a delay reaching before the oldest stored frame
// gets whatever frame the history's time lookup finds (the oldest slot once the ring is full).
//
// The result is cached under the evaluated frame's timestamp, while the input's own cache then holds
// the older frame's.
#include <memory>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

template <class T>
class DelayVariable : public BaseVariable<T> {
public:
    DelayVariable(VariablePtr<T> variable, VariablePtr<float> delay)
        : _variable(std::move(variable)), _delay(std::move(delay)) {}

protected:
    T Compute(const UserFrame& frame) override {
        const float delay = Detail::Input(_delay).GetValue(frame);
        return Detail::Input(_variable).GetValue(frame.GetFrame(delay));
    }

private:
    VariablePtr<T> _variable;
    VariablePtr<float> _delay;
};

struct DelayVariableExtensions {
    template <TypedVariable V>
    static std::shared_ptr<DelayVariable<typename V::ValueType>> Delay(std::shared_ptr<V> variable,
                                                                       VariablePtr<float> delay) {
        return std::make_shared<DelayVariable<typename V::ValueType>>(std::move(variable), std::move(delay));
    }
    template <TypedVariable V>
    static std::shared_ptr<DelayVariable<typename V::ValueType>> Delay(std::shared_ptr<V> variable, float delay) {
        return Delay(std::move(variable), std::make_shared<ConstantVariable<float>>(delay));
    }
};

} // namespace Verrin::Gestures
