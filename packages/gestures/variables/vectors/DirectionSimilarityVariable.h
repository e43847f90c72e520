#pragma once
// How alike two directions are, from their angle: 1 for the same direction, 0.5 at right angles, 0
// for opposite directions, and 1 when either is (nearly) of zero length. a is evaluated before b.
#include <memory>

#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class DirectionSimilarityVariable : public BaseVariable<float> {
public:
    DirectionSimilarityVariable(VariablePtr<Common::Direction> a, VariablePtr<Common::Direction> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Direction> _a;
    VariablePtr<Common::Direction> _b;
};

struct Vector3SimilarityVariableExtensions {
    static std::shared_ptr<DirectionSimilarityVariable> SimilarityTo(VariablePtr<Common::Direction> a,
                                                                     VariablePtr<Common::Direction> b);
    static std::shared_ptr<DirectionSimilarityVariable> SimilarityTo(VariablePtr<Common::Direction> a,
                                                                     const Common::Direction& b);
};

} // namespace Verrin::Gestures
