#pragma once
// A hand typed into a node's input.
#include "packages/common/types/Hand.h"
#include "packages/gestures/nodes/SerializedVariable.h"

namespace Verrin::Gestures {

class SerializedHandVariable final : public SerializedVariableOf<Common::Hand> {};

} // namespace Verrin::Gestures
