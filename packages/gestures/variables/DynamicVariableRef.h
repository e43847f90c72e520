#pragma once
// A variable that hands out the reference a callable of the frame returns (as a rule a field of the
// frame); nothing is cached, the callable runs on every evaluation.
//
// The callable must return a reference (a lambda needs `-> const T&`): one that returns a copy would
// leave the variable pointing at a temporary, so it does not compile. A callable converts to a
// DynamicVariableRef implicitly. An empty callable fails with a null-reference error where the
// variable is first evaluated.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

template <class T>
using GetVariableValueRef = std::function<const T&(const UserFrame&)>;

template <class T>
class DynamicVariableRef : public BaseRefVariable<T> {
public:
    template <class F>
        requires(!std::derived_from<std::remove_cvref_t<F>, DynamicVariableRef> &&
                 std::is_invocable_r_v<const T&, F&, const UserFrame&>)
    DynamicVariableRef(F&& value) : _value(std::forward<F>(value)) {
        static_assert(std::is_lvalue_reference_v<std::invoke_result_t<F&, const UserFrame&>>,
                      "the callable of a reference variable returns a reference, not a copy");
    }

    const T& GetValue(const UserFrame& frame) override {
        if (!_value) throw Engine::NullReferenceException("A dynamic variable was built without its callable.");
        return _value(frame);
    }

private:
    GetVariableValueRef<T> _value;
};

} // namespace Verrin::Gestures
