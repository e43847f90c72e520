#include "packages/gestures/parameters/VectorVariableParameter.h"

#include "packages/gestures/parameters/PlaySpaceConversions.h"

namespace Verrin::Gestures {

// Nothing written stays nothing, so the parameter falls back to its stored default.
void VectorVariableParameter::ModifySetValue(VariablePtr<Engine::Vector3>& variable) {
    const VectorSettings* settings = Settings();
    if (variable && settings != nullptr && settings->Space == Space::World) variable = Detail::ToLocal(variable);
}

void VectorVariableParameter::ModifyGetValue(VariablePtr<Engine::Vector3>& variable) const {
    const VectorSettings* settings = Settings();
    if (settings != nullptr && settings->Space == Space::World) variable = Detail::ToWorld(variable);
}

} // namespace Verrin::Gestures
