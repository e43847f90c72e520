#pragma once
// A condition that stands for a ready-made detector: it adds nothing to ICondition, and marks the
// conditions that detector tools list.
#include "packages/gestures/ICondition.h"

namespace Verrin::Gestures {

class IConditionDetector : public ICondition {};

} // namespace Verrin::Gestures
