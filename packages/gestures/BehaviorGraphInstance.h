#pragma once
// One use of a gesture graph: its own clone of the parent graph's asset, compiled on its first
// evaluation, with its own exposed-parameter values (a detector run once per hand, each instance with
// its own "Hand"). It evaluates to false while the parent graph is disabled, and shares nothing else
// with the parent or other instances.
//
//     BehaviorGraphInstance right = graph->CreateInstance();
//     right.SetProperty(Hand::Right);
//     bool detected = BehaviorGraphExtensions::Evaluate(right, history);
//     VariablePtr<Position> icon = right.GetProperty<Position>("Icon Position");
//     right.Destroy();
//
// Properties (ExposedVariableParameter.h):
// - SetProperty(value) by type: the first parameter whose class is the variable parameter of exactly
//   that value type gets a constant, stored as it is (no world-space conversion); a getter of the
//   frame gives a variable that calls it on each evaluation. Nothing happens without such a parameter.
// - SetProperty(name, value): the parameter of that name takes the value as the framework hands it on:
//   a value of its type (wrapped in a constant), a variable of its type, a getter of the frame, or
//   nullptr (back to its stored default), converted into local space for a world-space parameter;
//   InvalidCastException for anything else. A missing name changes nothing.
// - GetProperty<T>(): the first parameter that is a variable of T, itself (unadjusted); null when none.
// - GetProperty<T>(name): the named parameter's value as a variable of T, converted to world space for
//   a world-space parameter; null without it; InvalidCastException when it is not a variable of T.
// The variables handed out keep their parameter alive, and read whatever it holds at each evaluation.
//
// Move-only. The clone goes at the end of the frame with Destroy, at once with DestroyImmediate or with
// the instance. Once the clone is gone the instance evaluates to false and its properties throw
// ObjectDisposedException. A compile that fails passes its exception to the evaluation that started it
// and the next evaluation compiles again. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/GraphProperties.h"

namespace Verrin::Gestures {

class BehaviorGraph;

namespace Detail {
// A shared pointer to a variable class.
template <class P>
concept VariablePointer = requires { typename P::element_type::ValueType; } &&
                          std::is_convertible_v<P, VariablePtr<typename P::element_type::ValueType>>;
} // namespace Detail

class BehaviorGraphInstance final : public ICondition {
public:
    BehaviorGraphInstance() = default;
    // Takes over the clone, an enabled graph owned by nobody else.
    BehaviorGraphInstance(const BehaviorGraph& parentGraph, BehaviorGraphAsset& clone);
    BehaviorGraphInstance(BehaviorGraphInstance&& other) noexcept;
    BehaviorGraphInstance& operator=(BehaviorGraphInstance&& other) noexcept;
    ~BehaviorGraphInstance() override;

    bool IsValid() const noexcept { return _graphAsset.Get() != nullptr; }
    // The clone; null once destroyed.
    BehaviorGraphAsset* GraphAsset() const noexcept { return _graphAsset.Get(); }
    // The graph the instance was made from; null once it is destroyed.
    BehaviorGraph* ParentGraph() const noexcept;
    // The parent's; false once the parent is gone.
    bool IsForcedDisabled() const noexcept;

    bool Evaluate(const UserFrame& frame) override;

    template <class T>
        requires(!std::is_invocable_v<const T&, const UserFrame&>)
    BehaviorGraphInstance& SetProperty(const T& value) {
        if (auto* parameter = Detail::ParameterOfType<T>(Graph())) parameter->SetVariable(Variable::ToConstantVariable(value));
        return *this;
    }
    template <class F>
        requires std::is_invocable_v<F&, const UserFrame&>
    BehaviorGraphInstance& SetProperty(F getter) {
        using T = std::remove_cvref_t<std::invoke_result_t<F&, const UserFrame&>>;
        if (auto* parameter = Detail::ParameterOfType<T>(Graph()))
            parameter->SetVariable(VariablePtr<T>(Variable::Create(GetVariableValue<T>(std::move(getter)))));
        return *this;
    }

    template <class V>
    BehaviorGraphInstance& SetProperty(std::string_view propertyName, V&& value) {
        using D = std::remove_cvref_t<V>;
        Engine::Graphs::ExposedParameter* parameter = Graph().FindParameterByName(propertyName);
        if (parameter == nullptr) return *this;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            parameter->SetValue(nullptr, Engine::TypeId::Of<std::nullptr_t>());
        } else if constexpr (std::is_invocable_v<D&, const UserFrame&>) {
            using T = std::remove_cvref_t<std::invoke_result_t<D&, const UserFrame&>>;
            const VariablePtr<T> variable = Variable::Create(GetVariableValue<T>(std::forward<V>(value)));
            parameter->SetValue(&variable, Engine::TypeId::Of<VariablePtr<T>>());
        } else if constexpr (Detail::VariablePointer<D>) {
            const VariablePtr<typename D::element_type::ValueType> variable = value;
            parameter->SetValue(&variable, Engine::TypeId::Of<decltype(variable)>());
        } else {
            parameter->SetValue(&value, Engine::TypeId::Of<D>());
        }
        return *this;
    }

    template <class T>
    VariablePtr<T> GetProperty() const {
        return Detail::TypedProperty<T>(Graph());
    }
    template <class T>
    VariablePtr<T> GetProperty(std::string_view propertyName) const {
        return Detail::NamedProperty<T>(Graph(), propertyName);
    }

    // The clone goes through the engine at the end of the frame (the instance evaluates it until then),
    // or at once.
    void Destroy();
    void DestroyImmediate();

private:
    BehaviorGraphAsset& Graph() const;

    Engine::Handle<BehaviorGraph> _parentGraph;
    Engine::Handle<BehaviorGraphAsset> _graphAsset;
    ConditionPtr _condition;
};

} // namespace Verrin::Gestures
