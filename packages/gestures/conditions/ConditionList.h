#pragma once
// A list of conditions, evaluated in order by its subclass; the list is a plain vector the builders
// move in, so the owner reaches it through Conditions.
#include <utility>
#include <vector>

#include "packages/gestures/ICondition.h"

namespace Verrin::Gestures {

class ConditionList : public ICondition {
public:
    std::vector<ConditionPtr> Conditions;

protected:
    explicit ConditionList(std::vector<ConditionPtr> conditions) : Conditions(std::move(conditions)) {}
};

} // namespace Verrin::Gestures
