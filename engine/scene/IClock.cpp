/*
 * Reads the system's steady clock, wall clock and time zone for the engine.
 */
#include "engine/scene/IClock.h"

#include <ctime>

#include "engine/scene/DateTime.h"

namespace Engine {

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

int64_t SystemClock::UtcNowTicks() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The target period is 1/10,000,000 second, one tick; anything finer is cut off.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime::UnixEpochTicks + ticks.count();
}

int64_t SystemClock::LocalOffsetSeconds(int64_t utcUnixSeconds) const {
    const std::time_t t = static_cast<std::time_t>(utcUnixSeconds);
    std::tm local{};
    // The offset includes daylight saving at that moment. If the conversion fails, local time
    // equals UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

} // namespace Engine
