#pragma once
// A direction seen as a plain vector: the input's own reference viewed as the other type (the vector
// types share one layout). Nothing is computed or cached; the reference is the input's.
#include <utility>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class DirectionAsVector3Variable : public BaseRefVariable<Engine::Vector3> {
public:
    explicit DirectionAsVector3Variable(VariablePtr<Common::Direction> direction) : _direction(std::move(direction)) {}

    const Engine::Vector3& GetValue(const UserFrame& frame) override {
        return Detail::Input(_direction).GetValue(frame).AsVector3();
    }

private:
    VariablePtr<Common::Direction> _direction;
};

} // namespace Verrin::Gestures
