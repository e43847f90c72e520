#pragma once
// The frame of a math node that builds one output variable over fixed input variables (the
// arithmetic, vector, plane and ray nodes). TDerived gives the editor entry (MenuPath, Title) and the
// operation, a static
//
//     VariablePtr<Out> Build(const VariablePtr<In>&... inputs)
//
// that makes the output variable over the inputs; Process calls it once per compile. The ports, in
// field order, are the inputs and then the output, each with the field name graphs store it under
// (InPort<T, "Name"> / OutPort<T, "Name">) and, where a third argument gives one, its label. An input left
// empty is passed on empty: the variable Build makes fails when first evaluated.
#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MathNode.h"

namespace Verrin::Gestures {

// A port's name or label as a template argument.
template <std::size_t N>
struct PortText {
    char text[N]{};
    constexpr PortText(const char (&value)[N]) { std::copy_n(value, N, text); }
};

template <class T, PortText Name, PortText Label = "">
struct InPort {
    using Type = T;
    static constexpr PortText name = Name;
    static constexpr PortText label = Label;
};

template <class T, PortText Name, PortText Label = "">
struct OutPort {
    using Type = T;
    static constexpr PortText name = Name;
    static constexpr PortText label = Label;
};

namespace Detail {

template <class T, std::size_t I>
struct OperationSlot {
    VariablePtr<T> Value;
};

template <class Indices, class... TPorts>
struct OperationSlots;

template <std::size_t... I, class... TPorts>
struct OperationSlots<std::index_sequence<I...>, TPorts...> : OperationSlot<typename TPorts::Type, I>... {};

} // namespace Detail

template <class TDerived, class TOut, class... TIns>
class OperationNode : public MathNode,
                      public Detail::OperationSlots<std::index_sequence_for<TIns..., TOut>, TIns..., TOut> {
public:
    template <std::size_t I>
    using InputType = typename std::tuple_element_t<I, std::tuple<TIns...>>::Type;
    using OutputType = typename TOut::Type;

    // The input variable of the I-th input port, and the output variable (null before the first
    // compile).
    template <std::size_t I>
    VariablePtr<InputType<I>>& InputVariable() noexcept {
        return static_cast<Detail::OperationSlot<InputType<I>, I>&>(*this).Value;
    }
    VariablePtr<OutputType>& OutputVariable() noexcept {
        return static_cast<Detail::OperationSlot<OutputType, sizeof...(TIns)>&>(*this).Value;
    }

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        DeclareInputs(ports, std::index_sequence_for<TIns...>{});
        ports.Output(std::string(TOut::name.text), Member<OutputType, sizeof...(TIns)>(), Options<TOut>());
    }

protected:
    OperationNode() = default;

    void Process() override { ProcessWith(std::index_sequence_for<TIns...>{}); }

private:
    template <class T, std::size_t I>
    static VariablePtr<T> TDerived::*Member() {
        return static_cast<VariablePtr<T> TDerived::*>(&Detail::OperationSlot<T, I>::Value);
    }
    template <class TPort>
    static Engine::Graphs::PortOptions Options() {
        Engine::Graphs::PortOptions options;
        options.displayName = TPort::label.text;
        return options;
    }
    template <std::size_t... I>
    static void DeclareInputs(Engine::Graphs::PortTable& ports, std::index_sequence<I...>) {
        (ports.Input(std::string(TIns::name.text), Member<typename TIns::Type, I>(), Options<TIns>()), ...);
    }
    template <std::size_t... I>
    void ProcessWith(std::index_sequence<I...>) {
        OutputVariable() = TDerived::Build(InputVariable<I>()...);
    }
};

} // namespace Verrin::Gestures
