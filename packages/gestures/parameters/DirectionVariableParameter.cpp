#include "packages/gestures/parameters/DirectionVariableParameter.h"

#include "packages/gestures/parameters/PlaySpaceConversions.h"

namespace Verrin::Gestures {

// Nothing written stays nothing, so the parameter falls back to its stored default.
void DirectionVariableParameter::ModifySetValue(VariablePtr<Common::Direction>& variable) {
    const DirectionSettings* settings = Settings();
    if (variable && settings != nullptr && settings->Space == Space::World) variable = Detail::ToLocal(variable);
}

void DirectionVariableParameter::ModifyGetValue(VariablePtr<Common::Direction>& variable) const {
    const DirectionSettings* settings = Settings();
    if (settings != nullptr && settings->Space == Space::World) variable = Detail::ToWorld(variable);
}

} // namespace Verrin::Gestures
