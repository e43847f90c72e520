#include "packages/gestures/parameters/PositionVariableParameter.h"

#include "packages/gestures/parameters/PlaySpaceConversions.h"

namespace Verrin::Gestures {

// Nothing written stays nothing, so the parameter falls back to its stored default.
void PositionVariableParameter::ModifySetValue(VariablePtr<Common::Position>& variable) {
    const PositionSettings* settings = Settings();
    if (variable && settings != nullptr && settings->Space == Space::World) variable = Detail::ToLocal(variable);
}

void PositionVariableParameter::ModifyGetValue(VariablePtr<Common::Position>& variable) const {
    const PositionSettings* settings = Settings();
    if (settings != nullptr && settings->Space == Space::World) variable = Detail::ToWorld(variable);
}

} // namespace Verrin::Gestures
