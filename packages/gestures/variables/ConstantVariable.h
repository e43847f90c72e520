#pragma once
// A value that never changes: every frame, the Identity frame included, gets a reference to the same
// stored copy.
#include <utility>

#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

template <class T>
class ConstantVariable : public BaseRefVariable<T> {
public:
    explicit ConstantVariable(T value) : _value(std::move(value)) {}

    const T& GetValue(const UserFrame&) override { return _value; }

private:
    T _value;
};

} // namespace Verrin::Gestures
