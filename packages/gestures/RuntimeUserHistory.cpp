/*
 * Records body frames in a ring and finds them again by time or by slot. Tick and Append write the
 * newest slot; GetFrame and GetFrames turn a time offset into a relative index through
 * FindClosestFrameIndex. Extra records are kept per type and addressed by the ring's absolute
 * index, so they are fetched after the frame they belong to has been added.
 */
#include "packages/gestures/RuntimeUserHistory.h"

#include "engine/scene/Time.h"

namespace Verrin::Gestures {

// Records are indexed with the ring's own absolute index, so a shorter array would be overrun by
// the later slots.
static_assert(AdditionalFrameDataArray::Of<AdditionalFrameData>::Slots == RuntimeUserHistory::DefaultMaxFrameCount,
              "every record array has one record per ring slot");

RuntimeUserHistory::RuntimeUserHistory() : _frames(DefaultMaxFrameCount) {}

float RuntimeUserHistory::CurrentTimestamp() const { return Engine::Time::unscaledTime(); }

float RuntimeUserHistory::Height() const { return _userInfo ? _userInfo->Height() : _heightWithoutRig; }

const UserFrame& RuntimeUserHistory::GetFrame(float offsetFromNow) const {
    if (offsetFromNow == 0.0f) return _frames.GetNewest();
    return _frames[FindClosestFrameIndex(offsetFromNow)];
}

const UserFrame& RuntimeUserHistory::GetFrameAt(int32_t absoluteIndex) const {
    return _frames.GetAtAbsoluteIndex(absoluteIndex);
}

// Relies on timestamps never decreasing along the ring. At time 10, an offset of 2 gives target 8
// and walks back from the newest slot to the first frame before 8; an offset of 6 gives target 4
// and walks forward from the oldest to the first frame after 4.
int32_t RuntimeUserHistory::FindClosestFrameIndex(float timeFromNow) const {
    const int32_t length = _frames.Length();
    if (timeFromNow == 0.0f) return length - 1;
    const float target = CurrentTimestamp() - timeFromNow;
    if (timeFromNow > LongLookBack) {
        for (int32_t r = 0; r < length; ++r)
            if (_frames[r].Timestamp > target) return r;
    } else {
        for (int32_t r = length - 1; r >= 0; --r)
            if (_frames[r].Timestamp < target) return r;
    }
    return 0;
}

IUserFrameEnumerator& RuntimeUserHistory::GetFrames(float offsetFromNow, bool reverse) const {
    Enumerator& walk = UserFrameEnumeratorPool<Enumerator>::Take();
    walk._history = this;
    // A pooled walk still holds its last use, so each field is set again here.
    walk._relative = FindClosestFrameIndex(offsetFromNow);
    walk._step = reverse ? -1 : 1;
    walk._started = false;
    return walk;
}

const AdditionalFrameDataArray* RuntimeUserHistory::FindAdditionalData(Engine::TypeId type) const {
    auto found = _additionalFrameData.find(type);
    return found == _additionalFrameData.end() ? nullptr : found->second.get();
}

AdditionalFrameData& RuntimeUserHistory::CurrentAdditionalData(Engine::TypeId type,
                                                               std::unique_ptr<AdditionalFrameDataArray> (*make)()) {
    std::unique_ptr<AdditionalFrameDataArray>& records = _additionalFrameData[type];
    // The lookup above leaves a null entry for a new type; FindAdditionalData reports such an
    // entry as no records.
    if (!records) records = make();
    const int32_t index = _frames.CurrentIndex();
    AdditionalFrameData& record = records->Record(index);
    record.UserFrameRef = {this, index};
    // Clears the mark left from the slot's previous use. A second call for the same frame also
    // clears it, so the record must be marked valid again.
    record.IsValid = false;
    return record;
}

void RuntimeUserHistory::Tick() {
    // Read before Add, which makes another slot the newest.
    const float previousTimestamp = _frames.GetNewest().Timestamp;
    UserFrame& slot = _frames.Add();
    if (_userInfo && _userInfo->IsLoaded()) {
        slot.UserHistory = this;
        slot.Index = _frames.CurrentIndex();
        slot.Timestamp = CurrentTimestamp();
        slot.Copy(*_userInfo);
        return;
    }
    // No rig: identity poses. The slot may still hold the timestamp of a frame a whole ring older,
    // which would put a stale time at the newest end; it takes the newest frame's time instead.
    slot.Copy(UserFrame::Identity());
    slot.Timestamp = previousTimestamp;
}

const UserFrame& RuntimeUserHistory::Append(const UserFrame& poses) {
    UserFrame& slot = _frames.Add();
    slot.UserHistory = this;
    slot.Index = _frames.CurrentIndex();
    slot.Timestamp = CurrentTimestamp();
    slot.Copy(poses);
    return slot;
}

void RuntimeUserHistory::Dispose() { _additionalFrameData.clear(); }

const UserFrame& RuntimeUserHistory::Enumerator::Current() const { return _history->_frames[_relative]; }

// The first call stays on the starting frame and later calls step. Current may be read only after
// a call that returned true, as the index otherwise lies outside the ring.
bool RuntimeUserHistory::Enumerator::MoveNext() {
    if (_started)
        _relative += _step;
    else
        _started = true;
    return _relative >= 0 && _relative < _history->_frames.Length();
}

void RuntimeUserHistory::Enumerator::Dispose() {
    UserFrameEnumeratorPool<Enumerator>::Return(*this);
}

} // namespace Verrin::Gestures
