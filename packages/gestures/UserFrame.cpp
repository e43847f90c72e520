#include "packages/gestures/UserFrame.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserHistoryExtensions.h"

namespace Verrin::Gestures {

namespace {

Common::PoseData LerpPoses(const Common::PoseData& a, const Common::PoseData& b, float c) {
    Common::PoseData pose;
    pose.Position = Engine::Vector3::Lerp(a.Position, b.Position, c);
    pose.Rotation = Engine::Quaternion::Slerp(a.Rotation, b.Rotation, c);
    pose.Velocity = Engine::Vector3::Slerp(a.Velocity, b.Velocity, c);
    pose.AngularVelocity = Engine::Vector3::Lerp(a.AngularVelocity, b.AngularVelocity, c);
    pose.LostTracking = b.LostTracking;
    return pose;
}

} // namespace

void UserFrame::Lerp(const UserFrame& a, const UserFrame& b, float t, UserFrame& frame) {
    const float c = Engine::Mathf::Clamp01(t);
    frame.LocalHead = LerpPoses(a.LocalHead, b.LocalHead, c);
    frame.LocalLeft = LerpPoses(a.LocalLeft, b.LocalLeft, c);
    frame.LocalRight = LerpPoses(a.LocalRight, b.LocalRight, c);
    frame.PlaySpace.Position = Engine::Vector3::Lerp(a.PlaySpace.Position, b.PlaySpace.Position, c);
    frame.PlaySpace.Rotation = Engine::Quaternion::Slerp(a.PlaySpace.Rotation, b.PlaySpace.Rotation, c);
    frame.PlaySpace.Scale = a.PlaySpace.Scale + c * (b.PlaySpace.Scale - a.PlaySpace.Scale);
    frame.Timestamp = a.Timestamp + c * (b.Timestamp - a.Timestamp);
    frame.UserHistory = b.UserHistory;
    frame.Index = b.Index;
}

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
