/*
 * Appends PCM chunks to a buffer sized once in the constructor and publishes the number of valid
 * bytes through an atomic count. A recording goes from filling to finished or full, and either
 * state refuses further chunks until Reset starts it over.
 */
#include "packages/speech/QueuedRecording.h"

#include <cmath>
#include <cstring>

#include "engine/base/Exceptions.h"

namespace Verrin::Speech {

QueuedRecording::QueuedRecording(float maxRecordDuration, float maxPreRollDuration) {
    // NaN compares false with 0, so the finite checks must catch it before the sum is converted to
    // a size.
    if (!std::isfinite(maxRecordDuration) || !std::isfinite(maxPreRollDuration) || maxRecordDuration < 0 ||
        maxPreRollDuration < 0)
        throw Engine::ArgumentOutOfRangeException("maxRecordDuration", "durations must be finite and not negative");
    // For 10 s and 1 s of pre-roll this is 11 x 32,000 = 352,000 bytes, 353,024 with the slack.
    const double bytes = (static_cast<double>(maxRecordDuration) + maxPreRollDuration) * BytesPerSecond;
    // Whole samples only, and the slack of a frame's chunk.
    _samples.resize((static_cast<std::size_t>(bytes) & ~std::size_t{1}) + 1024);
}

bool QueuedRecording::AddSamples(const uint8_t* samples, int32_t count) {
    if (count < 0) throw Engine::ArgumentException("count must not be negative", "count");
    if (count > 0 && samples == nullptr) throw Engine::ArgumentException("samples is null", "samples");
    if (IsFinished() || _full) return false;
    const int32_t at = _count.load(std::memory_order_relaxed);
    int32_t n = count;
    // With a capacity of 1,024 and 1,000 bytes stored, a chunk of 100 is cut to 24. Clearing the
    // lowest bit keeps a 2-byte sample from being split.
    if (at + n > Capacity()) {
        n = (Capacity() - at) & ~1;
        _full = true;
    }
    if (n > 0) {
        std::lock_guard lock(_lock);
        std::memcpy(_samples.data() + at, samples, static_cast<std::size_t>(n));
    }
    _count.store(at + n, std::memory_order_release);
    return n == count;
}

void QueuedRecording::CopyTo(uint8_t* destination, int32_t sourceIndex, int32_t count) const {
    if (sourceIndex < 0 || count < 0 || sourceIndex + count > Count())
        throw Engine::ArgumentOutOfRangeException("count", "beyond the bytes written");
    std::lock_guard lock(_lock);
    std::memcpy(destination, _samples.data() + sourceIndex, static_cast<std::size_t>(count));
}

// The time is written before the flag, so a thread that sees the flag set also sees the time.
void QueuedRecording::SetFinished(double now) noexcept {
    _timeFinished = now;
    _finished.store(true, std::memory_order_release);
}

// The buffer keeps its size and old bytes; a count of 0 is what puts them out of reach.
void QueuedRecording::Reset() noexcept {
    _count.store(0, std::memory_order_release);
    _finished.store(false, std::memory_order_release);
    _full = false;
    _timeFinished = 0;
}

} // namespace Verrin::Speech
