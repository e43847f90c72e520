/*
 * Compares the activities of the two hands to pick one hand, and offers the larger activity as a
 * variable of its own.
 */
#include "packages/gestures/variables/MostActiveHandVariable.h"

#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

namespace {
std::shared_ptr<HandActivityVariable> ActivityOf(Common::Hand hand) {
    return std::make_shared<HandActivityVariable>(std::make_shared<ConstantVariable<Common::Hand>>(hand));
}
} // namespace

// The lambda copies the two activity pointers, so both must be declared, and thus initialised,
// before the activity variable.
MostActiveHandVariable::MostActiveHandVariable()
    : _leftHandActivity(ActivityOf(Common::Hand::Left)), _rightHandActivity(ActivityOf(Common::Hand::Right)),
      _activityVariable(std::make_shared<DynamicVariable<float>>(
          [left = _leftHandActivity, right = _rightHandActivity](const UserFrame& frame) {
              const float a = left->GetValue(frame);
              const float b = right->GetValue(frame);
              return a > b ? a : b;
          })) {}

Common::Hand MostActiveHandVariable::Compute(const UserFrame& frame) {
    const float a = _leftHandActivity->GetValue(frame);
    const float b = _rightHandActivity->GetValue(frame);
    // Uses the same test as the lambda, so hand and activity agree: left 1.2 and right 0.7 give
    // Left and 1.2.
    return a > b ? Common::Hand::Left : Common::Hand::Right;
}

} // namespace Verrin::Gestures
