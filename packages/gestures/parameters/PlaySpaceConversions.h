#pragma once
// The conversions of world-space parameters between the user's play space (where a graph works) and
// the world, by the play space of the frame being evaluated (User::PlaySpace): directions are rotated,
// positions carried with the play space's pose and scale, vectors rotated and scaled. Each wraps the
// variable it is given in a transform variable that converts on every new frame.
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures::Detail {

VariablePtr<Common::Direction> ToWorld(VariablePtr<Common::Direction> local);
VariablePtr<Common::Direction> ToLocal(VariablePtr<Common::Direction> world);
VariablePtr<Common::Position> ToWorld(VariablePtr<Common::Position> local);
VariablePtr<Common::Position> ToLocal(VariablePtr<Common::Position> world);
VariablePtr<Engine::Vector3> ToWorld(VariablePtr<Engine::Vector3> local);
VariablePtr<Engine::Vector3> ToLocal(VariablePtr<Engine::Vector3> world);

} // namespace Verrin::Gestures::Detail
