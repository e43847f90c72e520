#pragma once
// The builders of a window extreme as one overload set, a function object: MaxVariableExtensions::Max
// and MinVariableExtensions::Min are objects of it, called as the functions they name. Of a float it
// makes TFloatExtreme (offsetWhenReached, when asked for, receives its OffsetWhenReached); of a vector,
// TVector3Extreme. The duration may be a plain number of seconds, wrapped in a constant. Each builder
// is typed as the class it makes.
#include <memory>
#include <utility>

#include "engine/math/Vector3.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

template <class TFloatExtreme, class TVector3Extreme>
struct TemporalExtremeBuilder {
    std::shared_ptr<TFloatExtreme> operator()(VariablePtr<float> variable, VariablePtr<float> duration) const {
        return std::make_shared<TFloatExtreme>(std::move(variable), std::move(duration));
    }
    std::shared_ptr<TFloatExtreme> operator()(VariablePtr<float> variable, float duration) const {
        return (*this)(std::move(variable), Variable::ToConstantVariable(duration));
    }
    std::shared_ptr<TFloatExtreme> operator()(VariablePtr<float> variable, VariablePtr<float> duration,
                                              VariablePtr<float>& offsetWhenReached) const {
        std::shared_ptr<TFloatExtreme> extreme = (*this)(std::move(variable), std::move(duration));
        offsetWhenReached = extreme->OffsetWhenReached();
        return extreme;
    }
    std::shared_ptr<TFloatExtreme> operator()(VariablePtr<float> variable, float duration,
                                              VariablePtr<float>& offsetWhenReached) const {
        return (*this)(std::move(variable), Variable::ToConstantVariable(duration), offsetWhenReached);
    }
    std::shared_ptr<TVector3Extreme> operator()(VariablePtr<Engine::Vector3> variable,
                                                VariablePtr<float> duration) const {
        return std::make_shared<TVector3Extreme>(std::move(variable), std::move(duration));
    }
    std::shared_ptr<TVector3Extreme> operator()(VariablePtr<Engine::Vector3> variable, float duration) const {
        return (*this)(std::move(variable), Variable::ToConstantVariable(duration));
    }
};

} // namespace Verrin::Gestures
