#pragma once
// Extract(input, handler): a handler that returns a copy makes a cached ExtractVariable; one that
// returns a reference (into the value it is given) makes an uncached ExtractVariableRef. Either way
// the result is typed as the general variable of the handler's value type.
#include <memory>
#include <type_traits>
#include <utility>

#include "packages/gestures/variables/ExtractVariable.h"
#include "packages/gestures/variables/ExtractVariableRef.h"

namespace Verrin::Gestures {

struct ExtractVariableExtensions {
    template <TypedVariable V, class F>
        requires std::is_invocable_v<F&, const typename V::ValueType&>
    static auto Extract(std::shared_ptr<V> input, F&& handler) {
        using TIn = typename V::ValueType;
        using Result = std::invoke_result_t<F&, const TIn&>;
        using TOut = std::remove_cvref_t<Result>;
        if constexpr (std::is_lvalue_reference_v<Result>)
            return VariablePtr<TOut>(
                std::make_shared<ExtractVariableRef<TIn, TOut>>(std::move(input), std::forward<F>(handler)));
        else
            return VariablePtr<TOut>(std::make_shared<ExtractVariable<TIn, TOut>>(
                std::move(input), typename ExtractVariable<TIn, TOut>::ExtractHandler(std::forward<F>(handler))));
    }
};

} // namespace Verrin::Gestures
