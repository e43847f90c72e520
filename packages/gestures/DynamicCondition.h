#pragma once
// A condition given as a predicate of the frame. An empty predicate fails with a null-reference error
// where the condition is first evaluated.
#include <functional>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/ICondition.h"

namespace Verrin::Gestures {

using UserFramePredicate = std::function<bool(const UserFrame&)>;

class DynamicCondition : public ICondition {
public:
    explicit DynamicCondition(UserFramePredicate condition) : _condition(std::move(condition)) {}

    bool Evaluate(const UserFrame& frame) override {
        if (!_condition) throw Engine::NullReferenceException("A dynamic condition was built without its predicate.");
        return _condition(frame);
    }

private:
    UserFramePredicate _condition;
};

} // namespace Verrin::Gestures
