#pragma once
// A float typed into a node's input.
#include "packages/gestures/nodes/SerializedVariable.h"

namespace Verrin::Gestures {

class SerializedFloatVariable final : public SerializedVariableOf<float> {};

} // namespace Verrin::Gestures
