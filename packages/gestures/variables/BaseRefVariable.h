#pragma once
// The base of every variable that hands out a reference to a value that already exists (in the
// frame, in an input's value, or in a buffer of its own). It caches nothing: every evaluation calls
// through, so its reference changes whenever what it points into is evaluated again.
#include <any>

#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

template <class T>
class BaseRefVariable : public IVariable<T> {
public:
    // A copy of the referenced value.
    std::any GetUntypedValue(const UserFrame& frame) final { return std::any(this->GetValue(frame)); }

protected:
    BaseRefVariable() = default;
    BaseRefVariable(const BaseRefVariable&) = delete;
    BaseRefVariable& operator=(const BaseRefVariable&) = delete;
};

} // namespace Verrin::Gestures
