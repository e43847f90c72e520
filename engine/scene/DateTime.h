#pragma once
// A point on the wall clock in 100 ns ticks since 0001-01-01 00:00:00, read from the engine's clock.
// Now and UtcNow never give 0 ticks.
#include <compare>
#include <cstdint>

namespace Engine {

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000LL;
    // Ticks of 1970-01-01 00:00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}

    static DateTime UtcNow();
    // Local time: UTC moved by the system's current offset from UTC.
    static DateTime Now();
    static constexpr DateTime FromUnixSeconds(int64_t seconds) { return DateTime(UnixEpochTicks + seconds * TicksPerSecond); }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr int64_t ToUnixSeconds() const { return (_ticks - UnixEpochTicks) / TicksPerSecond; }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    int64_t _ticks = 0;
};

} // namespace Engine
