#pragma once
// A detector written in code as a condition tree: BuildCondition makes the tree on the first
// evaluation, and every evaluation after that judges the frame by it. The tree, and the values it
// keeps with their history windows, stay with the object, so a detector meant per hand is made once
// per hand. A BuildCondition that throws leaves no tree, and the next evaluation builds again; a
// failure inside the tree passes to the caller.
#include "packages/gestures/ICondition.h"
#include "packages/gestures/detectors/IConditionDetector.h"

namespace Verrin::Gestures {

class DetectorCondition : public IConditionDetector {
public:
    bool Evaluate(const UserFrame& frame) override;
    // Builds the tree now when there is none yet, so that its published values exist before the
    // first evaluation (for tools that watch them).
    void Build();

protected:
    DetectorCondition() = default;
    DetectorCondition(const DetectorCondition&) = delete;
    DetectorCondition& operator=(const DetectorCondition&) = delete;

    // The detector's tree; called once, on the first evaluation.
    virtual ConditionPtr BuildCondition() = 0;

private:
    ConditionPtr _finalCondition;
};

} // namespace Verrin::Gestures
