#pragma once
// The listener side of a one-axis action; back-ends store the new value, then call InvokeOnChange.
#include "packages/input/actions/AxisInputActionBase.h"
#include "packages/input/actions/IInputAction_Vector1.h"

namespace Verrin::Input {

class Base_InputAction_Vector1 : public Detail::AxisInputActionBase<IInputAction_Vector1> {};

} // namespace Verrin::Input
