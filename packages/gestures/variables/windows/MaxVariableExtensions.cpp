/*
 * Gives directions a windowed maximum by reusing the vector one, converting the input on the way
 * in and the result on the way out.
 */
#include "packages/gestures/variables/windows/MaxVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"

namespace Verrin::Gestures {

VariablePtr<Common::Direction> MaxTemporalBuilder::operator()(VariablePtr<Common::Direction> variable,
                                                              VariablePtr<float> duration) const {
    // The inner call receives a vector, so it picks the inherited operator() that the header's
    // using-declaration keeps visible, not this one.
    return AsVector3VariableExtensions::AsDirection(
        (*this)(AsVector3VariableExtensions::AsVector3(std::move(variable)), std::move(duration)));
}

VariablePtr<Common::Direction> MaxTemporalBuilder::operator()(VariablePtr<Common::Direction> variable,
                                                              float duration) const {
    return (*this)(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
