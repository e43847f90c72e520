#pragma once
// A direction scaled to unit length. Unlike a vector's normalisation there is no small-length
// threshold: only a direction whose length is exactly 0 stays the zero direction.
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class DirectionNormalizedVariable : public BaseVariable<Common::Direction> {
public:
    explicit DirectionNormalizedVariable(VariablePtr<Common::Direction> direction);

protected:
    Common::Direction Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Direction> _direction;
};

} // namespace Verrin::Gestures
