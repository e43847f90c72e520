#pragma once
// A value of the gesture rule language, evaluated on one frame of the body history. The reference
// stays valid until the variable is evaluated again. A gesture graph's exposed parameter may be one,
// so that code outside the graph reads what the graph computes.
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

template <class T>
class IVariable {
public:
    virtual ~IVariable() = default;
    virtual const T& GetValue(const UserFrame& frame) = 0;
};

struct VariableExtensions {
    // The value on the newest frame of the history.
    template <class T>
    static const T& GetValue(IVariable<T>& variable, const IUserHistory& userHistory) {
        return variable.GetValue(userHistory.GetFrame(0.0f));
    }
};

} // namespace Verrin::Gestures
