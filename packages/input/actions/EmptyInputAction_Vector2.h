#pragma once
// A two-axis action that stays zero and never notifies.
#include "packages/input/actions/Base_InputAction_Vector2.h"

namespace Verrin::Input {

class EmptyInputAction_Vector2 final : public Base_InputAction_Vector2 {
public:
    Engine::Vector2 GetState(InputSource) const override { return Engine::Vector2::zero(); }
    InputSource LastSource() const override { return InputSource::None; }
};

} // namespace Verrin::Input
