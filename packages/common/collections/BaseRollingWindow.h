/*
 * Keeps a time-ordered vector of entries that grows at the back through Add and is cut at the
 * front by a trim after each add or duration change. Sample finds the two entries around a time
 * and leaves the blending to the derived class through Interpolate. The two enumerators point back
 * at the window and read it lazily, so the window must outlive them. They share a version counter
 * with it: once the contents change, their next MoveNext throws instead of reading moved entries.
 */
#pragma once
// Time-stamped values over a sliding span of time, sampled at any time by interpolation. Trimming keeps
// the last entry at or before (last time - duration), so the start of the span can still be sampled.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/common/collections/EnumeratorIterator.h"

namespace Verrin::Common {

template <class T>
class BaseRollingWindow {
public:
    struct TimedValue {
        float Time = 0.0f;
        T Value{};
    };

    // Yields (value, time) of the stored entries in [startTime, endTime], in stored order.
    class Enumerator {
    public:
        Enumerator(const BaseRollingWindow& rollingWindow, float startTime, float endTime) noexcept
            : _rollingWindow(&rollingWindow), _startTime(startTime), _endTime(endTime), _version(rollingWindow._version) {}

        bool MoveNext() {
            _rollingWindow->CheckVersion(_version);
            const auto& values = _rollingWindow->_timedValues;
            const auto count = static_cast<int32_t>(values.size());
            while (_index + 1 < count) {
                ++_index;
                const TimedValue& entry = values[static_cast<std::size_t>(_index)];
                // Entries are in time order, so the first one past the end rules out all later
                // ones.
                if (entry.Time > _endTime) break;
                if (entry.Time >= _startTime) {
                    _current = {entry.Value, entry.Time};
                    return true;
                }
            }
            // Parks the index at the end so that further calls keep returning false.
            _index = count;
            return false;
        }

        const std::pair<T, float>& Current() const noexcept { return _current; }
        Enumerator GetEnumerator() const noexcept { return *this; }

        // The iterator gets a copy of this enumerator and advances it at once, so begin() itself
        // can throw if the window has changed.
        EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(*this); }
        EnumeratorSentinel end() const noexcept { return {}; }

    private:
        const BaseRollingWindow* _rollingWindow;
        float _startTime;
        float _endTime;
        uint32_t _version;
        int32_t _index = -1;
        std::pair<T, float> _current{};
    };

    // Yields sampleCount samples (value, time) evenly spaced from startTime to endTime, both included.
    class SampleEnumerator {
    public:
        SampleEnumerator(const BaseRollingWindow& rollingWindow, float startTime, float endTime, int32_t sampleCount) noexcept
            : _rollingWindow(&rollingWindow),
              _startTime(startTime),
              _endTime(endTime),
              _sampleCount(sampleCount),
              _version(rollingWindow._version) {}

        bool MoveNext() {
            _rollingWindow->CheckVersion(_version);
            // Zero or negative counts end here on the first call, without sampling.
            if (_sample + 1 >= _sampleCount) {
                _sample = std::max(_sample, _sampleCount);
                return false;
            }
            ++_sample;
            // Dividing by count - 1 puts the last sample on endTime: 5 samples over 0 to 2 fall at
            // 0, 0.5, 1, 1.5 and 2. A count of 1 divides by 1 instead of 0 and yields startTime
            // only.
            const float t = std::clamp(static_cast<float>(_sample) / static_cast<float>(std::max(1, _sampleCount - 1)), 0.0f, 1.0f);
            const float time = _startTime + (_endTime - _startTime) * t;
            // Throws when the window is empty; times outside the stored entries take the nearest
            // end value.
            _current = {_rollingWindow->Sample(time), time};
            return true;
        }

        const std::pair<T, float>& Current() const noexcept { return _current; }
        SampleEnumerator GetEnumerator() const noexcept { return *this; }

        EnumeratorIterator<SampleEnumerator> begin() const { return EnumeratorIterator<SampleEnumerator>(*this); }
        EnumeratorSentinel end() const noexcept { return {}; }

    private:
        const BaseRollingWindow* _rollingWindow;
        float _startTime;
        float _endTime;
        int32_t _sampleCount;
        uint32_t _version;
        int32_t _sample = -1;
        std::pair<T, float> _current{};
    };

    BaseRollingWindow(float duration, int32_t initialCapacity) : _duration(std::max(0.0f, duration)) {
        // A negative capacity must not reach the cast, where it would become a huge size.
        if (initialCapacity > 0) _timedValues.reserve(static_cast<std::size_t>(initialCapacity));
    }
    virtual ~BaseRollingWindow() = default;

    float Duration() const noexcept { return _duration; }
    // Shrinking drops old entries at once; growing can't bring back entries already trimmed. A
    // negative duration counts as 0, which leaves just the newest entry.
    void SetDuration(float value) {
        _duration = std::max(0.0f, value);
        Trim();
    }

    int32_t Count() const noexcept { return static_cast<int32_t>(_timedValues.size()); }

    void Add(float time, const T& value) {
        // Equal times are accepted. An earlier one is refused before anything changes, because the
        // binary search, the trim and the enumerator's early stop rely on sorted times.
        if (!_timedValues.empty() && time < _timedValues.back().Time)
            throw Engine::ArgumentException("Timestamps must be non-decreasing.", "time");
        _timedValues.push_back(TimedValue{time, value});
        ++_version;
        Trim();
    }

    T Sample(float time) const {
        if (_timedValues.empty()) throw Engine::InvalidOperationException("Cannot sample an empty RollingWindow.");
        if (_timedValues.size() == 1) return _timedValues.front().Value;
        if (time <= _timedValues.front().Time) return _timedValues.front().Value;
        if (time >= _timedValues.back().Time) return _timedValues.back().Value;
        // The checks above put time strictly between the first and last entries, so the search
        // always finds an entry and it - 1 is valid. Among entries with equal times it stops at
        // the first.
        auto it = std::lower_bound(_timedValues.begin() + 1, _timedValues.end(), time,
                                   [](const TimedValue& entry, float t) { return entry.Time < t; });
        const TimedValue& q = *it;
        const TimedValue& p = *(it - 1);
        const float span = q.Time - p.Time;
        if (span > 0.0f) return Interpolate(p.Value, q.Value, (time - p.Time) / span);
        return q.Value;
    }

    void Clear() {
        _timedValues.clear();
        ++_version;
    }

    // The entries of the kept span [last time - duration, last time]; last time is 0 when empty.
    Enumerator GetEnumerator() const noexcept {
        // An entry kept from before the span start is left out here, though Sample still uses it.
        const float lastTime = _timedValues.empty() ? 0.0f : _timedValues.back().Time;
        return Enumerator(*this, lastTime - _duration, lastTime);
    }
    Enumerator GetEnumerator(float startTime, float endTime) const noexcept { return Enumerator(*this, startTime, endTime); }

    SampleEnumerator SampleRange(float startTime, float endTime, int32_t sampleCount) const noexcept {
        return SampleEnumerator(*this, startTime, endTime, sampleCount);
    }

    EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorSentinel end() const noexcept { return {}; }

protected:
    // Blends from a to b, with t running from 0 at a to 1 at b.
    virtual T Interpolate(const T& a, const T& b, float t) const = 0;

private:
    void CheckVersion(uint32_t version) const {
        if (version != _version) throw Engine::InvalidOperationException("Collection was modified.");
    }

    void Trim() {
        if (_timedValues.size() < 2) return;
        // With duration 10 and times 0, 4, 12, 15 the span starts at 5: 4 is the last entry not
        // after it, so only 0 is removed.
        const float spanStart = _timedValues.back().Time - _duration;
        std::size_t remove = 0;
        while (remove + 1 < _timedValues.size() && _timedValues[remove + 1].Time <= spanStart) ++remove;
        // The version stays the same when nothing is removed, so a duration change that trims
        // nothing leaves running enumerators valid.
        if (remove == 0) return;
        _timedValues.erase(_timedValues.begin(), _timedValues.begin() + static_cast<std::ptrdiff_t>(remove));
        ++_version;
    }

    std::vector<TimedValue> _timedValues;
    float _duration;
    uint32_t _version = 0;
};

} // namespace Verrin::Common
