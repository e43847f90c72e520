#pragma once
// A variable computed by a callable of the frame, cached per frame: the callable runs at most once
// per frame timestamp however many consumers read the variable.
//
// A callable converts to a DynamicVariable implicitly. An empty callable fails with a null-reference
// error where the variable is first evaluated.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

template <class T>
using GetVariableValue = std::function<T(const UserFrame&)>;

template <class T>
class DynamicVariable : public BaseVariable<T> {
public:
    template <class F>
        requires(!std::derived_from<std::remove_cvref_t<F>, DynamicVariable> &&
                 std::is_invocable_r_v<T, F&, const UserFrame&>)
    DynamicVariable(F&& value) : _value(std::forward<F>(value)) {}

protected:
    T Compute(const UserFrame& frame) override {
        if (!_value) throw Engine::NullReferenceException("A dynamic variable was built without its callable.");
        return _value(frame);
    }

private:
    GetVariableValue<T> _value;
};

} // namespace Verrin::Gestures
