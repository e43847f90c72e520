#pragma once
// The record of a haptics sink: every call with the real time and frame it was made in. Thread-safe:
// executors call the sinks from their own threads. The game clock belongs to the main thread, so a
// call made on another thread is recorded without a time (realtime -1, frame -1).
#include <cstdint>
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
class HapticCallLog {
public:
    void Add(const Call& call) {
        HapticRecord<Call> record{call, -1.0, -1};
        if (MainThread::IsCurrent()) {
            record.realtime = Time::realtimeSinceStartupAsDouble();
            record.frame = Time::frameCount();
        }
        std::lock_guard lock(_mutex);
        _records.push_back(record);
    }
    std::vector<HapticRecord<Call>> Records() const {
        std::lock_guard lock(_mutex);
        return _records;
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _records.size();
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _records.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<HapticRecord<Call>> _records;
};

} // namespace Engine
