#pragma once
// The input's value kept across frames whose timestamps are nearly equal: when the frame's timestamp
// is approximately the one the kept value was taken at (relative difference under one millionth, as
// Mathf::Approximately), the kept value is returned without evaluating the input. The exact per-frame
// cache of BaseVariable sits in front, so this test runs only when that one misses.
//
// Wrap a variable that several rules read with AsCached.
#include <memory>
#include <utility>

#include "engine/math/Mathf.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

template <class T>
class CachedVariable : public BaseVariable<T> {
public:
    explicit CachedVariable(VariablePtr<T> variable) : _variable(std::move(variable)) {}

    // The kept value; false (and T's all-zero value before the first computation) until a value was
    // taken at a timestamp of at least 0.
    bool TryGetCachedValue(T& value) const {
        value = _cachedValue;
        return _cachedTimestamp >= 0.0f;
    }

protected:
    T Compute(const UserFrame& frame) override {
        const float timestamp = frame.Timestamp;
        if (Engine::Mathf::Approximately(_cachedTimestamp, timestamp)) return _cachedValue;
        _cachedValue = Detail::Input(_variable).GetValue(frame);
        _cachedTimestamp = timestamp;
        return _cachedValue;
    }

private:
    VariablePtr<T> _variable;
    float _cachedTimestamp = -1.0f;
    T _cachedValue{};
};

struct CachedVariableExtensions {
    template <TypedVariable V>
    static std::shared_ptr<CachedVariable<typename V::ValueType>> AsCached(std::shared_ptr<V> variable) {
        return std::make_shared<CachedVariable<typename V::ValueType>>(std::move(variable));
    }
};

} // namespace Verrin::Gestures
