/*
 * Picks, by the value type of a variable, the transform that carries it between play space and
 * world. World-space parameters call ToLocal on what is written and ToWorld on what is read, so
 * the two functions for a type must stay inverse to each other.
 */
#include "packages/gestures/parameters/PlaySpaceConversions.h"

#include <utility>

#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"
#include "packages/gestures/variables/transforms/TransformPositionVariable.h"
#include "packages/gestures/variables/transforms/TransformVectorVariable.h"

namespace Verrin::Gestures::Detail {

using Common::Direction;
using Common::Position;
using Engine::Vector3;

VariablePtr<Direction> ToWorld(VariablePtr<Direction> local) {
    return TransformDirectionVariableExtensions::ToWorldDirection(std::move(local));
}
VariablePtr<Direction> ToLocal(VariablePtr<Direction> world) {
    return TransformDirectionVariableExtensions::ToLocalDirection(std::move(world));
}
VariablePtr<Position> ToWorld(VariablePtr<Position> local) {
    return TransformPositionVariableExtensions::ToWorldPosition(std::move(local));
}
VariablePtr<Position> ToLocal(VariablePtr<Position> world) {
    return TransformPositionVariableExtensions::ToLocalPosition(std::move(world));
}
// Plain Vector3 variables are rotated and scaled but not translated, so a position has to be typed
// as Position to move with the play space.
VariablePtr<Vector3> ToWorld(VariablePtr<Vector3> local) { return TransformVectorVariableExtensions::ToWorld(std::move(local)); }
VariablePtr<Vector3> ToLocal(VariablePtr<Vector3> world) { return TransformVectorVariableExtensions::ToLocal(std::move(world)); }

} // namespace Verrin::Gestures::Detail
