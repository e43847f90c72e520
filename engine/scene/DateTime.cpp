#include "engine/scene/DateTime.h"

#include <ctime>

#include "engine/scene/Time.h"

namespace Engine {

namespace {
int64_t NeverZero(int64_t ticks) { return ticks == 0 ? 1 : ticks; }

// The system's current offset of local time from UTC, in seconds.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}
} // namespace

DateTime DateTime::UtcNow() { return DateTime(NeverZero(Time::clock().UtcNowTicks())); }

DateTime DateTime::Now() {
    const int64_t utc = Time::clock().UtcNowTicks();
    const int64_t offset = LocalOffsetSeconds((utc - UnixEpochTicks) / TicksPerSecond);
    return DateTime(NeverZero(utc + offset * TicksPerSecond));
}

} // namespace Engine
