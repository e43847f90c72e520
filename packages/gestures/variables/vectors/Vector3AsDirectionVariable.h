#pragma once
// A plain vector seen as a direction: the input's own reference viewed as the other type (the vector
// types share one layout). Nothing is computed or cached; the reference is the input's.
#include <utility>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class Vector3AsDirectionVariable : public BaseRefVariable<Common::Direction> {
public:
    explicit Vector3AsDirectionVariable(VariablePtr<Engine::Vector3> vector3) : _vector3(std::move(vector3)) {}

    const Common::Direction& GetValue(const UserFrame& frame) override {
        return Common::Direction::FromVector3(Detail::Input(_vector3).GetValue(frame));
    }

private:
    VariablePtr<Engine::Vector3> _vector3;
};

} // namespace Verrin::Gestures
