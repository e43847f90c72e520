#pragma once
// A test's record of a haptics device. A device keeps only its latest state; while a recorder is
// attached it also hands the recorder every call, with the real time and frame it was made in. The
// recorder keeps the first `capacity` calls and counts the later ones as dropped, so one left attached
// never grows. Thread-safe: executors call the devices from their own threads. The game clock belongs to
// the main thread, so a call made on another thread is recorded without a time (realtime -1, frame -1).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/scene/Time.h"

namespace Engine {

template <class Call>
struct HapticRecord {
    Call call;
    double realtime = 0.0; // Time::realtimeSinceStartupAsDouble() when it was made; -1 off the main thread
    int32_t frame = 0;     // Time::frameCount() when it was made; -1 off the main thread
};

template <class Call>
class HapticRecorder {
public:
    static constexpr std::size_t DefaultCapacity = 1024;

    explicit HapticRecorder(std::size_t capacity = DefaultCapacity) : _capacity(capacity) {
        _records.reserve(capacity);
    }
    HapticRecorder(const HapticRecorder&) = delete;
    HapticRecorder& operator=(const HapticRecorder&) = delete;

    void Add(const Call& call) {
        HapticRecord<Call> record{call, -1.0, -1};
        if (MainThread::IsCurrent()) {
            record.realtime = Time::realtimeSinceStartupAsDouble();
            record.frame = Time::frameCount();
        }
        std::lock_guard lock(_mutex);
        if (_records.size() < _capacity) {
            _records.push_back(record);
        } else {
            ++_dropped;
        }
    }

    std::size_t capacity() const noexcept { return _capacity; }
    std::vector<HapticRecord<Call>> Records() const {
        std::lock_guard lock(_mutex);
        return _records;
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _records.size();
    }
    // Calls made while full.
    uint64_t Dropped() const {
        std::lock_guard lock(_mutex);
        return _dropped;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _records.clear();
        _dropped = 0;
    }

private:
    const std::size_t _capacity;
    mutable std::mutex _mutex;
    std::vector<HapticRecord<Call>> _records;
    uint64_t _dropped = 0;
};

// Where a device's recorder attaches. Without one a call costs a lock and a null check.
template <class Call>
class HapticRecorderSlot {
public:
    using Recorder = HapticRecorder<Call>;

    // Replaces a recorder attached before (which keeps what it has).
    std::shared_ptr<Recorder> Attach(std::size_t capacity) {
        auto recorder = std::make_shared<Recorder>(capacity);
        std::lock_guard lock(_mutex);
        _recorder = recorder;
        return recorder;
    }
    void Detach() {
        std::lock_guard lock(_mutex);
        _recorder.reset();
    }
    void Add(const Call& call) {
        std::shared_ptr<Recorder> recorder;
        {
            std::lock_guard lock(_mutex);
            if (!_recorder) return;
            recorder = _recorder;
        }
        recorder->Add(call);
    }

private:
    std::mutex _mutex;
    std::shared_ptr<Recorder> _recorder;
};

} // namespace Engine
