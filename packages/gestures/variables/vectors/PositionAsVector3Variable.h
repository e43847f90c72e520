#pragma once
// A position seen as a plain vector: the input's own reference viewed as the other type (the vector
// types share one layout). Nothing is computed or cached; the reference is the input's.
#include <utility>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class PositionAsVector3Variable : public BaseRefVariable<Engine::Vector3> {
public:
    explicit PositionAsVector3Variable(VariablePtr<Common::Position> position) : _position(std::move(position)) {}

    const Engine::Vector3& GetValue(const UserFrame& frame) override {
        return Detail::Input(_position).GetValue(frame).AsVector3();
    }

private:
    VariablePtr<Common::Position> _position;
};

} // namespace Verrin::Gestures
