#pragma once
// A part of another variable's value, or anything computed from that value alone: the handler runs
// on the input's value at the frame, cached per frame.
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

template <class TIn, class TOut>
class ExtractVariable : public BaseVariable<TOut> {
public:
    using ExtractHandler = std::function<TOut(const TIn&)>;

    ExtractVariable(VariablePtr<TIn> inputVariable, ExtractHandler extractHandler)
        : _inputVariable(std::move(inputVariable)), _extractHandler(std::move(extractHandler)) {}

protected:
    TOut Compute(const UserFrame& frame) override {
        const TIn& input = Detail::Input(_inputVariable).GetValue(frame);
        if (!_extractHandler) throw Engine::NullReferenceException("An extract variable was built without its handler.");
        return _extractHandler(input);
    }

private:
    VariablePtr<TIn> _inputVariable;
    ExtractHandler _extractHandler;
};

} // namespace Verrin::Gestures
