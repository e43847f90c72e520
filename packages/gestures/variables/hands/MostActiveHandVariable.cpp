/*
 * Compares both hands' activities on a frame, returns the winning hand and leaves the winning
 * value in _activity. The activity variable first brings this variable up to date, then reads that
 * field, so hand and activity come from the same comparison.
 */
#include "packages/gestures/variables/hands/MostActiveHandVariable.h"

#include "engine/base/Exceptions.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

namespace {
std::shared_ptr<HandActivityVariable> ActivityOf(Common::Hand hand) {
    return std::make_shared<HandActivityVariable>(std::make_shared<ConstantVariable<Common::Hand>>(hand));
}
} // namespace

// The lambda can hold a bare this because it lives inside this object.
MostActiveHandVariable::MostActiveHandVariable()
    : _leftHandActivity(ActivityOf(Common::Hand::Left)), _rightHandActivity(ActivityOf(Common::Hand::Right)),
      _activityVariable([this](const UserFrame& frame) {
          UpdateIfOutdated(frame);
          return _activity;
      }) {}

VariablePtr<float> MostActiveHandVariable::Activity() {
    // lock gives null for an object no shared_ptr owns, such as one on the stack.
    const std::shared_ptr<MostActiveHandVariable> self = weak_from_this().lock();
    if (!self)
        throw Engine::InvalidOperationException(
            "The activity of the most active hand is handed out only while the variable is held by a shared_ptr.");
    // Shares this variable's ownership: holding the activity keeps it, with no cycle.
    return VariablePtr<float>(self, &_activityVariable);
}

Common::Hand MostActiveHandVariable::Compute(const UserFrame& frame) {
    const float a = _leftHandActivity->GetValue(frame);
    const float b = _rightHandActivity->GetValue(frame);
    // Must use the same comparison as the return below, or value and hand could disagree.
    _activity = a > b ? a : b;
    return a > b ? Common::Hand::Left : Common::Hand::Right;
}

} // namespace Verrin::Gestures
