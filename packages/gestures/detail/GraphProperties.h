#pragma once
// The lookups behind BehaviorGraph's and BehaviorGraphInstance's properties.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/graphs/GraphAsset.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/detail/TypeNames.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures::Detail {

// The value of the first parameter of that name as a variable of T (a world-space parameter gives a
// variable that converts to world space); null without such a parameter; InvalidCastException when
// its value is not a variable of T.
template <class T>
VariablePtr<T> NamedProperty(const Engine::Graphs::GraphAsset& graph, std::string_view name) {
    const Engine::Graphs::ExposedParameter* parameter = graph.FindParameterByName(name);
    if (parameter == nullptr) return nullptr;
    if (parameter->GetValueType() != Engine::TypeId::Of<VariablePtr<T>>())
        throw Engine::InvalidCastException("Property \"" + std::string(name) + "\" (" + parameter->shortType() +
                                           ") is not of type IVariable<" + SimpleTypeName<T>() + ">.");
    VariablePtr<T> value;
    parameter->CopyValueTo(&value);
    return value;
}

// The first parameter that is itself a variable of T, unadjusted; null when there is none.
template <class T>
VariablePtr<T> TypedProperty(const Engine::Graphs::GraphAsset& graph) {
    for (const auto& parameter : graph.exposedParameters())
        if (auto* variable = dynamic_cast<IVariable<T>*>(parameter.get())) return VariablePtr<T>(parameter, variable);
    return nullptr;
}

// The first parameter whose class is the variable parameter of exactly T; null when there is none.
template <class T>
ExposedVariableParameter<T>* ParameterOfType(const Engine::Graphs::GraphAsset& graph) {
    for (const auto& parameter : graph.exposedParameters())
        if (auto* typed = dynamic_cast<ExposedVariableParameter<T>*>(parameter.get())) return typed;
    return nullptr;
}

} // namespace Verrin::Gestures::Detail
