#pragma once
// A one-axis action that stays 0 and never notifies.
#include "packages/input/actions/Base_InputAction_Vector1.h"

namespace Verrin::Input {

class EmptyInputAction_Vector1 final : public Base_InputAction_Vector1 {
public:
    float GetState(InputSource) const override { return 0.0f; }
    InputSource LastSource() const override { return InputSource::None; }
};

} // namespace Verrin::Input
