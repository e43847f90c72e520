#pragma once
// One stretch of the user's speech on its way to the speech worker: 16-bit mono PCM at 16,000 Hz in a
// buffer of fixed capacity, appended by the main thread while the worker reads it.
//
// Capacity: the longest recording plus its pre-roll, and a little over. Audio that does not fit is cut
// at the capacity, and once the recording is full nothing more is appended, so what the worker hears
// has no gaps (a chunk dropped whole, followed by a smaller one that fits, would splice the speech).
//
// Thread: AddSamples, SetFinished and Reset on the main thread; CopyTo, Count, IsFinished on the
// worker. Bytes are copied under the recording's lock and Count is raised after, so the worker never
// reads bytes not yet written. The main thread resets a recording only after the worker posted its
// final result, the worker's last use.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Verrin::Speech {

class QueuedRecording {
public:
    static constexpr int32_t BytesPerSecond = 16000 * 2;

    // ArgumentOutOfRangeException for a negative or non-finite duration.
    QueuedRecording(float maxRecordDuration, float maxPreRollDuration);
    QueuedRecording(const QueuedRecording&) = delete;
    QueuedRecording& operator=(const QueuedRecording&) = delete;

    int32_t Capacity() const noexcept { return static_cast<int32_t>(_samples.size()); }
    int32_t Count() const noexcept { return _count.load(std::memory_order_acquire); }
    bool IsFinished() const noexcept { return _finished.load(std::memory_order_acquire); }
    bool IsFull() const noexcept { return _full; }
    double TimeFinished() const noexcept { return _timeFinished; }
    float ClipDuration() const noexcept { return static_cast<float>(Count()) / BytesPerSecond; }

    // False when anything was left out: the recording is finished or full, or this chunk filled it.
    // A negative count, or a null `samples` with a positive count, throws ArgumentException.
    bool AddSamples(const uint8_t* samples, int32_t count);
    // Copies `count` bytes from `sourceIndex`; ArgumentOutOfRangeException beyond Count.
    void CopyTo(uint8_t* destination, int32_t sourceIndex, int32_t count) const;
    // `now`: unscaled seconds.
    void SetFinished(double now) noexcept;
    void Reset() noexcept;

private:
    std::vector<uint8_t> _samples;
    mutable std::mutex _lock;
    std::atomic<int32_t> _count{0};
    std::atomic<bool> _finished{false};
    bool _full = false;        // main thread
    double _timeFinished = 0;  // main thread
};

} // namespace Verrin::Speech
