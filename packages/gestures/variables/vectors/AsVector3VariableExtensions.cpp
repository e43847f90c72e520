/*
 * Wraps an input variable in the adapter that re-types its result, so that positions, directions
 * and plain vectors can feed rules written for one another. The argument's type or the method's
 * name picks the adapter, which takes over the passed pointer and asks that input anew on each
 * GetValue.
 */
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"

#include <memory>
#include <utility>

#include "packages/gestures/variables/vectors/DirectionAsVector3Variable.h"
#include "packages/gestures/variables/vectors/PositionAsVector3Variable.h"
#include "packages/gestures/variables/vectors/Vector3AsDirectionVariable.h"
#include "packages/gestures/variables/vectors/Vector3AsPositionVariable.h"

namespace Verrin::Gestures {

VariablePtr<Engine::Vector3> AsVector3VariableExtensions::AsVector3(VariablePtr<Common::Position> position) {
    return std::make_shared<PositionAsVector3Variable>(std::move(position));
}

VariablePtr<Engine::Vector3> AsVector3VariableExtensions::AsVector3(VariablePtr<Common::Direction> direction) {
    return std::make_shared<DirectionAsVector3Variable>(std::move(direction));
}

VariablePtr<Common::Position> AsVector3VariableExtensions::AsPosition(VariablePtr<Engine::Vector3> vector) {
    return std::make_shared<Vector3AsPositionVariable>(std::move(vector));
}

// Nothing is normalised on the way: the vector (0, 3, 0) becomes a direction of length 3.
VariablePtr<Common::Direction> AsVector3VariableExtensions::AsDirection(VariablePtr<Engine::Vector3> vector) {
    return std::make_shared<Vector3AsDirectionVariable>(std::move(vector));
}

} // namespace Verrin::Gestures
