#pragma once
// A hand raised up, palm up: its raised amount R is above 0.55 now, the palm's forward axis is more
// than half alike to up (similarity above 0.5), within the last 0.5 s R was below 0.2 and above
// 0.55, and within the last 0.75 s R fell between some two consecutive frames (the least rate of
// change is negative: the raise has come to rest). Judged in that order, stopping at the first that
// fails. Rig-local, so "up" is the rig's up; one hand, made for that hand.
//
// The values are published for tools once the tree is built (null before the first evaluation): the
// least and greatest R over 0.5 s, R's least rate of change per second over 0.75 s, and the palm-up
// similarity.
#include <memory>

#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/detectors/DetectorCondition.h"

namespace Verrin::Gestures {

class DidRaiseHandUp : public DetectorCondition {
public:
    static constexpr float MinRaisedAmount = 0.55f;
    static constexpr float MinPalmUpSimilarity = 0.5f;
    static constexpr float MaxLowRaisedAmount = 0.2f;
    static constexpr float RaiseWindow = 0.5f;
    static constexpr float VelocityWindow = 0.75f;

    explicit DidRaiseHandUp(Common::Hand hand) : _hand(hand) {}

    Common::Hand Hand() const noexcept { return _hand; }
    const VariablePtr<float>& HandRaisedAmountMin() const noexcept { return _handRaisedAmountMin; }
    const VariablePtr<float>& HandRaisedAmountMax() const noexcept { return _handRaisedAmountMax; }
    const VariablePtr<float>& MinVelocity() const noexcept { return _minVelocity; }
    const VariablePtr<float>& HandPalmUpSimilarity() const noexcept { return _handPalmUpSimilarity; }

protected:
    ConditionPtr BuildCondition() override;

private:
    Common::Hand _hand;
    VariablePtr<float> _handRaisedAmountMin;
    VariablePtr<float> _handRaisedAmountMax;
    VariablePtr<float> _minVelocity;
    VariablePtr<float> _handPalmUpSimilarity;
};

} // namespace Verrin::Gestures
