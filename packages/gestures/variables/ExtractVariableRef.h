#pragma once
// A reference to a part of another variable's value: the handler returns a reference into the value
// it is given, so the result is valid until the input is evaluated again. Nothing is cached; the
// input is evaluated and the handler runs on every evaluation.
//
// The handler must return a reference (a lambda needs `-> const TOut&`); one that returns a copy
// would leave a reference to a temporary, so it does not compile.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

template <class TIn, class TOut>
class ExtractVariableRef : public BaseRefVariable<TOut> {
public:
    using ExtractHandler = std::function<const TOut&(const TIn&)>;

    template <class F>
        requires std::is_invocable_r_v<const TOut&, F&, const TIn&>
    ExtractVariableRef(VariablePtr<TIn> inputVariable, F&& extractHandler)
        : _inputVariable(std::move(inputVariable)), _extractHandler(std::forward<F>(extractHandler)) {
        static_assert(std::is_lvalue_reference_v<std::invoke_result_t<F&, const TIn&>>,
                      "the handler of a reference extract returns a reference, not a copy");
    }

    const TOut& GetValue(const UserFrame& frame) override {
        const TIn& input = Detail::Input(_inputVariable).GetValue(frame);
        if (!_extractHandler) throw Engine::NullReferenceException("An extract variable was built without its handler.");
        return _extractHandler(input);
    }

private:
    VariablePtr<TIn> _inputVariable;
    ExtractHandler _extractHandler;
};

} // namespace Verrin::Gestures
