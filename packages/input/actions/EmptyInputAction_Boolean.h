#pragma once
// A boolean action that never changes: never held, never notifies. Bound where a platform has no
// control for an id.
#include "packages/input/actions/Base_InputAction_Boolean.h"

namespace Verrin::Input {

class EmptyInputAction_Boolean final : public Base_InputAction_Boolean {
public:
    bool GetState(InputSource) const override { return false; }
    bool GetDown(InputSource) const override { return false; }
    bool GetUp(InputSource) const override { return false; }
    InputSource LastSource() const override { return InputSource::None; }
};

} // namespace Verrin::Input
