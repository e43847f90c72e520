/*
 * Builds a variable that picks one hand's curls from the frame's record, then derives three float
 * variables from it.
 */
#include "packages/gestures/nodes/user/FingerCurlsNode.h"

#include <algorithm>

#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"

namespace Verrin::Gestures {

void FingerCurlsNode::Process() {
    // The explicit return type keeps this a reference into the record; a deduced one would copy
    // the curls.
    FingerCurls = Variable::Create([hand = Hand](const UserFrame& frame) -> const Input::FingerCurls& {
        const Common::Hand which = Detail::Input(hand).GetValue(frame);
        bool isValid = false;
        const UserFingerCurlsFrame& record = AdditionalFrameDataExtensions::TryGetAdditionalData<UserFingerCurlsFrame>(frame, isValid);
        return which == Common::Hand::Right ? record.RightFingerCurls : record.LeftFingerCurls;
    });
    // FingerCurls must already be assigned here, since it is the source of this and the next two
    // variables.
    Min = ExtractVariableExtensions::Extract(FingerCurls, [](const Input::FingerCurls& curls) {
        return *std::min_element(curls.Values.begin(), curls.Values.end());
    });
    Max = ExtractVariableExtensions::Extract(FingerCurls, [](const Input::FingerCurls& curls) {
        return *std::max_element(curls.Values.begin(), curls.Values.end());
    });
    Average = ExtractVariableExtensions::Extract(FingerCurls, [](const Input::FingerCurls& curls) {
        float sum = 0.0f;
        for (const float curl : curls.Values) sum += curl;
        // Multiplying by 0.2 divides by the five curls: 0.1, 0.2, 0.3, 0.4 and 0.5 sum to 1.5 and
        // give 0.3.
        return sum * 0.2f;
    });
}

} // namespace Verrin::Gestures
