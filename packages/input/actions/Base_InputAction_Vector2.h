#pragma once
// The listener side of a two-axis action; back-ends store the new value, then call InvokeOnChange.
#include "packages/input/actions/AxisInputActionBase.h"
#include "packages/input/actions/IInputAction_Vector2.h"

namespace Verrin::Input {

class Base_InputAction_Vector2 : public Detail::AxisInputActionBase<IInputAction_Vector2> {};

} // namespace Verrin::Input
