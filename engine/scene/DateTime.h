#pragma once
// A point on the wall clock in 100 ns ticks since 0001-01-01 00:00:00, read from the engine's clock.
// Now and UtcNow never give 0 ticks. The calendar is the proleptic Gregorian one, for years 1 to 9999.
//
// Local time is UTC moved by the clock's offset from UTC at that moment (IClock::LocalOffsetSeconds): the
// system's time zone on the system clock, a set offset on a ManualClock, so tests decide the local date.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000LL;
    static constexpr int64_t TicksPerDay = 86'400LL * TicksPerSecond;
    // Ticks of 1970-01-01 00:00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;
    // Ticks of 9999-12-31 23:59:59.9999999, the last point the calendar reaches.
    static constexpr int64_t MaxTicks = 3155378975999999999LL;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}
    // The moment of that calendar date and time. Throws ArgumentOutOfRangeException for a part outside
    // its range (year 1..9999, month 1..12, a day the month has, hour 0..23, minute and second 0..59,
    // millisecond 0..999).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime UtcNow();
    // Local time: UtcNow moved by the clock's offset from UTC.
    static DateTime Now();
    static constexpr DateTime FromUnixSeconds(int64_t seconds) { return DateTime(UnixEpochTicks + seconds * TicksPerSecond); }

    constexpr int64_t Ticks() const { return _ticks; }
    // Whole seconds since 1970-01-01 00:00:00, rounded down (so a moment before 1970 is negative).
    constexpr int64_t ToUnixSeconds() const {
        const int64_t t = _ticks - UnixEpochTicks;
        return t >= 0 ? t / TicksPerSecond : -((-t + TicksPerSecond - 1) / TicksPerSecond);
    }

    // Calendar parts. Ticks outside 0..MaxTicks read as the nearest end of the calendar.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Seconds since midnight, with the fraction.
    double TimeOfDaySeconds() const;

    // The date in a custom format, as in "dd.MM.yyyy HH.mm.ss" -> "05.03.2024 14.07.09":
    //   yyyy year (4 digits)   yy year (last 2)   MM / M month   dd / d day   HH / H hour (0-23)
    //   mm / m minute   ss / s second   fff / ff / f fraction of a second (1 to 3 digits)
    // The doubled forms pad with a zero. Text in single or double quotes, and a character after a
    // backslash, stand as they are; so do characters that are not letters. Any other letter, or a run of a
    // letter longer than its longest form, throws FormatException (the format is a programming error).
    std::string ToString(std::string_view format) const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    int64_t _ticks = 0;
};

} // namespace Engine
