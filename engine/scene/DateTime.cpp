/*
 * Turns tick counts into calendar parts and back, and prints them by a custom format. The
 * constructor checks its parts and builds ticks from a day count plus the time of day. The getters
 * go the other way: they clamp the ticks, split them into whole days and a remainder, and leave
 * the calendar arithmetic to std::chrono. ToString takes its parts from the same getters, while
 * Now and UtcNow read the clock that Time holds.
 */
#include "engine/scene/DateTime.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Exceptions.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

// A default DateTime holds 0 ticks, so a clock reading of 0 becomes 1 tick (100 ns) to stay
// distinct from it.
int64_t NeverZero(int64_t ticks) { return ticks == 0 ? 1 : ticks; }

// Without the clamp, negative ticks would give negative remainders, and so a negative hour or
// minute. Here -1 reads as 0, which is 0001-01-01 00:00:00.
int64_t Clamped(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// Days since 0001-01-01 of the tick's date, and its ticks within the day.
int64_t DayNumber(int64_t ticks) { return Clamped(ticks) / DateTime::TicksPerDay; }
int64_t TicksOfDay(int64_t ticks) { return Clamped(ticks) % DateTime::TicksPerDay; }

// 0001-01-01 as a count of days from 1970-01-01.
constexpr int64_t kDayOneFromUnixEpoch = -(DateTime::UnixEpochTicks / DateTime::TicksPerDay);

// The constant works out to -719162, so day number 719162 becomes sys_days 0, which is 1970-01-01,
// and day number 0 becomes 0001-01-01.
std::chrono::year_month_day CivilDate(int64_t ticks) {
    const auto days = std::chrono::sys_days{std::chrono::days{DayNumber(ticks) + kDayOneFromUnixEpoch}};
    return std::chrono::year_month_day{days};
}

// Pads with zeros on the left but never cuts: 7 with 2 digits gives "07", and 12 with 1 digit
// gives "12".
void Append(std::string& out, int64_t value, int digits) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) out.append(static_cast<std::size_t>(digits) - text.size(), '0');
    out += text;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "The year must be between 1 and 9999.");
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "The month must be between 1 and 12.");
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day < 1 ? 0 : day)}};
    // ok() knows month lengths and leap years: 29 February passes for 2024 and fails for 2023.
    if (day < 1 || !date.ok())
        throw ArgumentOutOfRangeException("day", "The day " + std::to_string(day) + " is not in month " + std::to_string(month) +
                                                     " of " + std::to_string(year) + ".");
    if (hour < 0 || hour > 23) throw ArgumentOutOfRangeException("hour", "The hour must be between 0 and 23.");
    if (minute < 0 || minute > 59) throw ArgumentOutOfRangeException("minute", "The minute must be between 0 and 59.");
    if (second < 0 || second > 59) throw ArgumentOutOfRangeException("second", "The second must be between 0 and 59.");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("millisecond", "The millisecond must be between 0 and 999.");
    // Subtracting the negative constant moves the count from 1970 to year 1: 1970-01-01 is 0 +
    // 719162 days.
    const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() - kDayOneFromUnixEpoch;
    // The LL factors keep the arithmetic in 64 bits. A millisecond is 10,000 ticks of 100 ns.
    _ticks = days * TicksPerDay + ((hour * 60LL + minute) * 60LL + second) * TicksPerSecond + millisecond * 10'000LL;
}

DateTime DateTime::UtcNow() { return DateTime(NeverZero(Time::clock().UtcNowTicks())); }

// One UTC reading serves both the offset query and the sum, so the offset belongs to the very
// moment being converted. An offset of 3600 seconds adds 36,000,000,000 ticks. Zero is replaced
// only after the sum, since the offset could itself bring the result to 0.
DateTime DateTime::Now() {
    const IClock& clock = Time::clock();
    const int64_t utc = clock.UtcNowTicks();
    const int64_t offset = clock.LocalOffsetSeconds(DateTime(utc).ToUnixSeconds());
    return DateTime(NeverZero(utc + offset * TicksPerSecond));
}

int DateTime::Year() const { return static_cast<int>(CivilDate(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(_ticks) / (3600 * TicksPerSecond)); }
// The division gives minutes since midnight and the remainder drops the full hours: 14:07 is
// minute 847, and 847 % 60 is 7.
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(_ticks) / (60 * TicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(_ticks) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TicksOfDay(_ticks) / 10'000 % 1000); }
double DateTime::TimeOfDaySeconds() const { return static_cast<double>(TicksOfDay(_ticks)) / static_cast<double>(TicksPerSecond); }

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes the text, so the other kind can stand inside it.
            // An empty pair adds nothing.
            const std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                throw FormatException("The date format \"" + std::string(format) + "\" has an unclosed quote.");
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= format.size())
                throw FormatException("The date format \"" + std::string(format) + "\" ends with a backslash.");
            out += format[i + 1];
            i += 2;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) {
            out += c;
            ++i;
            continue;
        }
        // The whole run of one letter is taken as a single part, so "HHHH" is a run of 4 and
        // throws; it is not read as "HH" twice.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        auto bad = [&]() {
            return FormatException("The date format \"" + std::string(format) + "\" has \"" + std::string(run, c) +
                                   "\", which is not a supported part (yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s, fff, ff, f).");
        };
        switch (c) {
        case 'y':
            if (n == 4) Append(out, Year(), 4);
            else if (n == 2) Append(out, Year() % 100, 2);
            else throw bad();
            break;
        case 'M':
            if (n > 2) throw bad();
            // The run length doubles as the minimum number of digits: March is "3" for M and "03"
            // for MM, while December is "12" for both.
            Append(out, Month(), n);
            break;
        case 'd':
            if (n > 2) throw bad();
            Append(out, Day(), n);
            break;
        case 'H':
            if (n > 2) throw bad();
            Append(out, Hour(), n);
            break;
        case 'm':
            if (n > 2) throw bad();
            Append(out, Minute(), n);
            break;
        case 's':
            if (n > 2) throw bad();
            Append(out, Second(), n);
            break;
        case 'f': {
            if (n > 3) throw bad();
            int64_t fraction = TicksOfDay(_ticks) % TicksPerSecond; // 7 digits
            // Drops digits from the right, so the fraction is truncated, not rounded: 1234567 with
            // fff is divided four times and gives 123. For 0.05 s, ff turns 500000 into 5, which
            // Append pads to "05".
            for (int k = n; k < 7; ++k) fraction /= 10;
            Append(out, fraction, n);
            break;
        }
        default: throw bad();
        }
        i += run;
    }
    return out;
}

} // namespace Engine
