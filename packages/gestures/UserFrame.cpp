#include "packages/gestures/UserFrame.h"

#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserHistoryExtensions.h"

namespace Verrin::Gestures {

float UserFrame::Height() const { return UserHistory ? UserHistory->Height() : AverageHeight; }

const UserFrame& UserFrame::GetFrame(float offset) const {
    if (UserHistory == nullptr) return Identity();
    const float age = UserHistory->CurrentTimestamp() - Timestamp;
    return UserHistory->GetFrame(age + offset);
}

IUserFrameEnumerator& UserFrame::GetFrames(float offset, bool reverse) const {
    if (UserHistory == nullptr) return UserFrameEnumerator::Empty();
    const float age = UserHistory->CurrentTimestamp() - Timestamp;
    IUserFrameEnumerator& inner = UserHistory->GetFrames(age + offset, reverse);
    if (reverse) return inner;
    return BoundedUserFrameEnumerator::Wrap(inner, BoundedUserFrameEnumerator::Bound::StopAfter, Timestamp);
}

IUserFrameEnumerator& UserFrame::GetFrames(TimeFrame timeFrame, bool reverse) const {
    if (UserHistory == nullptr) return UserFrameEnumerator::Empty();
    const float age = UserHistory->CurrentTimestamp() - Timestamp;
    return UserHistoryExtensions::GetFrames(*UserHistory, {timeFrame.Duration, timeFrame.OffsetFromNow + age},
                                            reverse);
}

const UserFrame& UserFrame::GetFrameAt(int32_t absoluteIndex) const {
    return UserHistory ? UserHistory->GetFrameAt(absoluteIndex) : Identity();
}

const UserFrame& UserFrameRef::Frame() const {
    return _userHistory ? _userHistory->GetFrameAt(_index) : UserFrame::Identity();
}

BoundedUserFrameEnumerator& BoundedUserFrameEnumerator::Wrap(IUserFrameEnumerator& inner, Bound bound,
                                                             float timestamp) {
    BoundedUserFrameEnumerator& walk = UserFrameEnumeratorPool<BoundedUserFrameEnumerator>::Take();
    walk._inner = &inner;
    walk._bound = bound;
    walk._timestamp = timestamp;
    return walk;
}

bool BoundedUserFrameEnumerator::MoveNext() {
    if (!_inner->MoveNext()) return false;
    const float t = _inner->Current().Timestamp;
    return _bound == Bound::StopAfter ? t <= _timestamp : t >= _timestamp;
}

void BoundedUserFrameEnumerator::Dispose() {
    UserFrameEnumeratorPool<BoundedUserFrameEnumerator>::Return(*this);
    IUserFrameEnumerator* inner = _inner;
    _inner = nullptr;
    inner->Dispose();
}

} // namespace Verrin::Gestures
