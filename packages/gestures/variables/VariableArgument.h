#pragma once
// An input of a builder: a variable of T, or a plain value that becomes a constant holding a copy of
// it. One parameter of this type stands for both overloads of a builder, so that every input of a
// rule may be fixed or computed.
//
// A variable must have exactly the value type T: a vector variable does not stand for a position, it
// is viewed as one first (AsPosition). A plain value is anything that converts to T. A null variable
// stays null, so that the rule fails where it is first evaluated, as every missing input does.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "packages/gestures/IVariable.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

namespace Detail {
template <class T>
inline constexpr bool IsSharedPtr = false;
template <class T>
inline constexpr bool IsSharedPtr<std::shared_ptr<T>> = true;
} // namespace Detail

template <class T>
class VariableArgument {
public:
    template <TypedVariable V>
        requires std::same_as<typename V::ValueType, T>
    VariableArgument(std::shared_ptr<V> variable) : _variable(std::move(variable)) {}

    VariableArgument(std::nullptr_t) {}

    template <class U>
        requires(!Detail::IsSharedPtr<std::remove_cvref_t<U>> && !std::is_null_pointer_v<std::remove_cvref_t<U>> &&
                 std::convertible_to<U, T>)
    VariableArgument(U&& value) : _variable(std::make_shared<ConstantVariable<T>>(T(std::forward<U>(value)))) {}

    // The variable, taken out of the argument.
    VariablePtr<T> Take() && { return std::move(_variable); }

private:
    VariablePtr<T> _variable;
};

} // namespace Verrin::Gestures
