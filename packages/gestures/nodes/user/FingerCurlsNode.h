#pragma once
// "User/Finger Curls": the frame's recorded finger curls of the hand named by Hand (the right hand's
// when it is Right, else the left's), read in place and uncached; a frame without a record gives the
// shared all-zero record, whatever the record's validity. Min and Max are the smallest and largest
// of the five curls, Average their sum times 0.2.
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Gestures {

class FingerCurlsNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Finger Curls";
    static constexpr const char* Title = "Finger Curls";

    VariablePtr<Common::Hand> Hand;
    VariablePtr<Input::FingerCurls> FingerCurls;
    VariablePtr<float> Min;
    VariablePtr<float> Max;
    VariablePtr<float> Average;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        using N = FingerCurlsNode;
        ports.Input("Hand", &N::Hand)
            .Output("FingerCurls", &N::FingerCurls, {.displayName = "Finger Curls"})
            .Output("Min", &N::Min)
            .Output("Max", &N::Max)
            .Output("Average", &N::Average);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
