/*
 * Scores how closely two direction inputs agree on a frame, and offers SimilarityTo as the short
 * way to build that score. Both overloads end in the same variable, so a fixed direction and a
 * changing one are compared by the same code.
 */
#include "packages/gestures/variables/vectors/DirectionSimilarityVariable.h"

#include <utility>

#include "packages/common/math/VerrinMath.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

DirectionSimilarityVariable::DirectionSimilarityVariable(VariablePtr<Common::Direction> a,
                                                         VariablePtr<Common::Direction> b)
    : _a(std::move(a)), _b(std::move(b)) {}

float DirectionSimilarityVariable::Compute(const UserFrame& frame) {
    // Copied first: evaluating b may evaluate what a refers into on another frame (b a delay of a).
    const Common::Direction a = Detail::Input(_a).GetValue(frame);
    // A reference is enough for b, since no other input is evaluated between here and its use.
    const Common::Direction& b = Detail::Input(_b).GetValue(frame);
    return Common::VerrinMath::DirectionSimilarity(a, b);
}

std::shared_ptr<DirectionSimilarityVariable> Vector3SimilarityVariableExtensions::SimilarityTo(
    VariablePtr<Common::Direction> a, VariablePtr<Common::Direction> b) {
    return std::make_shared<DirectionSimilarityVariable>(std::move(a), std::move(b));
}

// The fixed direction is stored in a ConstantVariable, so the caller's b need not outlive this
// call.
std::shared_ptr<DirectionSimilarityVariable> Vector3SimilarityVariableExtensions::SimilarityTo(
    VariablePtr<Common::Direction> a, const Common::Direction& b) {
    return SimilarityTo(std::move(a), std::make_shared<ConstantVariable<Common::Direction>>(b));
}

} // namespace Verrin::Gestures
