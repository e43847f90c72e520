/*
 * Defines the members of the parameter base that don't depend on the value type, with
 * BehaviorGraphAsset, just forward declared in the header, complete here.
 */
#include "packages/gestures/parameters/ExposedVariableParameter.h"

#include "packages/gestures/BehaviorGraphAsset.h"

namespace Verrin::Gestures {

BehaviorGraphAsset* ExposedVariableParameter<>::GraphAsset() const noexcept { return _graphAsset.Get(); }

void ExposedVariableParameter<>::SetGraphAsset(BehaviorGraphAsset* graphAsset) noexcept { _graphAsset = graphAsset; }

// valueType is what the caller offered; typeName is what the parameter holds.
void ExposedVariableParameter<>::ThrowNeither(Engine::TypeId valueType, const std::string& typeName) {
    throw Engine::InvalidCastException(Detail::SimpleTypeName(valueType) + " is neither a IVariable<" + typeName +
                                       "> nor a " + typeName + ".");
}

} // namespace Verrin::Gestures
