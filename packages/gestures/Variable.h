#pragma once
// Builders of the basic variables. Create of a plain value makes a constant; Create of a callable of
// the frame makes a cached DynamicVariable when the callable returns a copy and an uncached
// DynamicVariableRef when it returns a reference (declared `-> const T&`). Every builder allocates the
// new variable once; evaluating it allocates nothing.
#include <memory>
#include <type_traits>
#include <utility>

#include "packages/gestures/UserFrame.h"
#include "packages/gestures/variables/ConstantVariable.h"
#include "packages/gestures/variables/DynamicVariable.h"
#include "packages/gestures/variables/DynamicVariableRef.h"

namespace Verrin::Gestures {

struct Variable {
    template <class T>
        requires(!std::is_invocable_v<std::decay_t<T>&, const UserFrame&>)
    static std::shared_ptr<ConstantVariable<std::decay_t<T>>> Create(T&& value) {
        return ToConstantVariable(std::forward<T>(value));
    }

    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const UserFrame&>
    static auto Create(F&& value) {
        using Result = std::invoke_result_t<std::decay_t<F>&, const UserFrame&>;
        using T = std::remove_cvref_t<Result>;
        if constexpr (std::is_lvalue_reference_v<Result>)
            return std::make_shared<DynamicVariableRef<T>>(std::forward<F>(value));
        else
            return std::make_shared<DynamicVariable<T>>(std::forward<F>(value));
    }

    // A constant holding a copy of the value; what every builder that takes a plain value in place of
    // a variable wraps it in.
    template <class T>
    static std::shared_ptr<ConstantVariable<std::decay_t<T>>> ToConstantVariable(T&& value) {
        return std::make_shared<ConstantVariable<std::decay_t<T>>>(std::forward<T>(value));
    }
};

} // namespace Verrin::Gestures
