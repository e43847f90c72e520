#pragma once
// Time windows over a history, and the walk helpers built on the frame enumerators.
//
// GetFrames(history, window, reverse): oldest first (reverse false) from the frame Duration +
// OffsetFromNow back, stopping at the first frame newer than now - OffsetFromNow; newest first from
// the frame OffsetFromNow back, stopping at the first frame older than now - (Duration +
// OffsetFromNow). The returned enumerator is pooled; disposing it disposes the one it wraps.
#include <cstdint>

#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/TimeFrame.h"

namespace Verrin::Gestures {

// Passes an inner walk on while the current frame's timestamp stays within a bound: not above it
// (StopAfter) or not below it (StopBefore).
class BoundedUserFrameEnumerator final : public IUserFrameEnumerator {
public:
    enum class Bound { StopAfter, StopBefore };
    static BoundedUserFrameEnumerator& Wrap(IUserFrameEnumerator& inner, Bound bound, float timestamp);

    const UserFrame& Current() const override { return _inner->Current(); }
    bool MoveNext() override;
    void Dispose() override;

private:
    friend class UserFrameEnumeratorPool<BoundedUserFrameEnumerator>;
    BoundedUserFrameEnumerator() = default;
    IUserFrameEnumerator* _inner = nullptr; // frame-local
    Bound _bound = Bound::StopAfter;
    float _timestamp = 0.0f;
    bool _pooled = true;
};

struct UserHistoryExtensions {
    template <class TUserHistory>
    static IUserFrameEnumerator& GetFrames(const TUserHistory& history, TimeFrame timeFrame, bool reverse) {
        const float now = history.CurrentTimestamp();
        if (!reverse)
            return BoundedUserFrameEnumerator::Wrap(
                history.GetFrames(timeFrame.Duration + timeFrame.OffsetFromNow, false),
                BoundedUserFrameEnumerator::Bound::StopAfter, now - timeFrame.OffsetFromNow);
        return BoundedUserFrameEnumerator::Wrap(history.GetFrames(timeFrame.OffsetFromNow, true),
                                                BoundedUserFrameEnumerator::Bound::StopBefore,
                                                now - (timeFrame.Duration + timeFrame.OffsetFromNow));
    }
};

struct UserFrameEnumeratorExtensions {
    // Advances; on a new frame evaluates the variable there. At the end: the type's default and false.
    template <class T>
    static bool TryGetNext(IUserFrameEnumerator& enumerator, IVariable<T>& variable, T& value, float& timestamp) {
        if (enumerator.MoveNext()) {
            const UserFrame& frame = enumerator.Current();
            value = variable.GetValue(frame);
            timestamp = frame.Timestamp;
            return true;
        }
        value = T{};
        timestamp = 0.0f;
        return false;
    }
    template <class T>
    static bool TryGetNext(IUserFrameEnumerator& enumerator, IVariable<T>& variable, T& value) {
        float timestamp = 0.0f;
        return TryGetNext(enumerator, variable, value, timestamp);
    }
};

struct AdditionalFrameDataExtensions {
    template <class TFrame>
    static bool HasAdditionalData(const UserFrame& frame) {
        bool isValid = false;
        TryGetAdditionalData<TFrame>(frame, isValid);
        return isValid;
    }
    template <class TFrame>
    static const TFrame& TryGetAdditionalData(const UserFrame& frame, bool& isValid) {
        if (frame.UserHistory == nullptr) {
            isValid = false;
            return AdditionalFrameData::Default<TFrame>();
        }
        return frame.UserHistory->TryGetAdditionalData<TFrame>(frame.Index, isValid);
    }
};

} // namespace Verrin::Gestures
