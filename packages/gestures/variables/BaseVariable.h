#pragma once
// The base of every variable that computes a value of its own, with the per-frame cache.
//
// GetValue computes at most once per frame timestamp: when the frame's Timestamp equals the one the
// cached value belongs to (float equality, so a NaN timestamp never matches), the cached value is
// handed out; otherwise the timestamp is taken first, then Compute runs and its result replaces the
// cache. So any number of consumers share one computation per frame; a frame with another timestamp,
// older or newer, recomputes; two frames with equal timestamps (the same moment of two histories)
// share one value. Because the timestamp is taken before Compute, a Compute that throws leaves the
// previous value in place, and a second evaluation on that frame returns it without computing.
//
// Before the first computation the value is T's all-zero value and the timestamp -1, which no stored
// frame carries. GetUntypedValue runs Compute directly and leaves the cache alone, so a tool that
// inspects a variable sees a fresh computation and does not disturb it.
#include <any>

#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

template <class T>
class BaseVariable : public IVariable<T> {
public:
    const T& GetValue(const UserFrame& frame) final {
        UpdateIfOutdated(frame);
        return _ref;
    }
    std::any GetUntypedValue(const UserFrame& frame) final { return std::any(Compute(frame)); }

    // Whether the per-frame cache is on; a subclass that turns it off computes on every evaluation.
    virtual bool AllowCaching() const { return true; }

    // Computes for the frame unless the cache already holds it; true when it computed. Classes that
    // read a by-product of their computation call this first.
    bool UpdateIfOutdated(const UserFrame& frame) {
        const bool caching = AllowCaching();
        if (caching && frame.Timestamp == _prevTimestamp) return false;
        if (caching) _prevTimestamp = frame.Timestamp;
        _ref = Compute(frame);
        return true;
    }

protected:
    BaseVariable() = default;
    BaseVariable(const BaseVariable&) = delete;
    BaseVariable& operator=(const BaseVariable&) = delete;

    // The value on the frame. Called only by this base.
    virtual T Compute(const UserFrame& frame) = 0;

private:
    T _ref{};
    float _prevTimestamp = -1.0f;
};

struct BaseVariableExtensions {
    // The cached evaluation of a variable held through its base type.
    template <class T>
    static const T& GetValue(BaseVariable<T>& variable, const UserFrame& frame) {
        return variable.GetValue(frame);
    }
};

} // namespace Verrin::Gestures
