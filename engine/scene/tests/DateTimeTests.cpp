/*
 * Checks DateTime against tables of known values: calendar parts and Unix seconds in both
 * directions, refused parts, custom formats, and the current time as read from a clock. The first
 * three tests work on values alone. The last one drives the fixture's manual clock and depends on
 * the order of its steps, because each setting stays in force for the checks after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/DateTime.h"

namespace DateTimeTests {

using namespace Engine;
using namespace SceneTest;

namespace {

// The fixture supplies the manual clock that the last test sets.
class Dates : public EngineFixture {};

// Each row is built from its parts, compared in Unix seconds and then read back part by part, so
// an error in either direction of the conversion shows.
TEST_F(Dates, CalendarPartsAndUnixSecondsAgreeWithKnownMoments) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        int64_t unixSeconds;
    };
    // The leap day row, worked out: 59 days after 1 January 2024 is 1,704,067,200 + 59 * 86,400 =
    // 1,709,164,800, and 23:59:59 adds 86,399 to give 1,709,251,199. The 999 milliseconds are
    // dropped.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 0, 0, 0, 0, 1'704'067'200},   // the manual clock's start
        {2024, 2, 29, 23, 59, 59, 999, 1'709'251'199}, // leap day, last millisecond
        {2024, 3, 5, 14, 7, 9, 0, 1'709'647'629},
        {1969, 12, 31, 23, 59, 59, 500, -1},        // before 1970: rounded down, not toward zero
        {1, 1, 1, 0, 0, 0, 0, -62'135'596'800},
        {9999, 12, 31, 23, 59, 59, 0, 253'402'300'799},
    };
    for (const Case& c : cases) {
        const DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(d.ToUnixSeconds(), c.unixSeconds) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ((std::vector<int>{d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(), d.Millisecond()}),
                  (std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond}));
    }
    // Ticks count from the first day of year 1, so that day is 0 and the Unix epoch is a positive
    // offset.
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), ManualClock().UtcNowTicks());
    EXPECT_DOUBLE_EQ(DateTime(2024, 3, 5, 13, 30, 0).TimeOfDaySeconds(), 13.5 * 3600.0);
}

// Each row has exactly one part out of range, so the reported name is unambiguous. The limit for
// the day depends on month and year: 29 February is refused in 2023 but accepted in 2024 by the
// test above.
TEST_F(Dates, OutOfRangePartsAreRefusedByName) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        const char* param;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0, "year"},        {10000, 1, 1, 0, 0, 0, 0, "year"},  {2024, 0, 1, 0, 0, 0, 0, "month"},
        {2024, 13, 1, 0, 0, 0, 0, "month"},   {2023, 2, 29, 0, 0, 0, 0, "day"},   {2024, 4, 31, 0, 0, 0, 0, "day"},
        {2024, 1, 0, 0, 0, 0, 0, "day"},      {2024, 1, 1, 24, 0, 0, 0, "hour"},  {2024, 1, 1, -1, 0, 0, 0, "hour"},
        {2024, 1, 1, 0, 60, 0, 0, "minute"},  {2024, 1, 1, 0, 0, 60, 0, "second"}, {2024, 1, 1, 0, 0, 0, 1000, "millisecond"},
    };
    for (const Case& c : cases) {
        try {
            // The value is dropped; only the exception matters. Reaching the next line means the
            // part was accepted, and an exception of another type escapes the catch and fails the
            // test too.
            DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
            ADD_FAILURE() << "accepted " << c.param;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

// The 42 milliseconds show that fractions are cut and not rounded or shifted: fff gives 042, ff
// gives 04 and f gives 0.
TEST_F(Dates, CustomFormatsPadQuoteAndRefuseUnknownLetters) {
    const DateTime d(2024, 3, 5, 14, 7, 9, 42);
    struct Case {
        const char* format;
        const char* text;
    };
    // One letter prints without padding and two letters pad to two digits. Text in single or
    // double quotes is copied as it stands, and a backslash copies the character after it, so an
    // escaped d is not read as the day.
    const Case cases[] = {
        {"dd.MM.yyyy HH.mm.ss", "05.03.2024 14.07.09"},
        {"yyyy-MM-dd_HH-mm-ss", "2024-03-05_14-07-09"},
        {"d/M/yy H:m:s", "5/3/24 14:7:9"},
        {"HH:mm:ss.fff", "14:07:09.042"},
        {"ss.ff|ss.f", "09.04|09.0"},
        {"'day' d \"of\" M", "day 5 of 3"},
        {"\\d\\a\\y dd", "day 05"},
        {"", ""},
        {" - .,:", " - .,:"},
    };
    for (const Case& c : cases) EXPECT_EQ(d.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(DateTime(1, 1, 1).ToString("dd.MM.yyyy"), "01.01.0001");

    // Covers letters repeated an unsupported number of times, letters with no meaning here, a
    // quote that is never closed and a backslash with nothing after it.
    for (const char* bad : {"yyy", "yyyyy", "MMM", "ddd", "HHH", "hh", "tt", "ffff", "z", "'open", "- \\"}) {
        try {
            (void)d.ToString(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const FormatException& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + bad + "\"")) << "the message names the format";
        }
    }
}

TEST_F(Dates, NowIsTheClocksUtcMovedByItsLocalOffset) {
    // Stops frames from moving the clock, so the times set below stay exact.
    clock->SetFollowFrames(false);
    clock->SetUtcTicks(DateTime(2024, 3, 5, 23, 30, 0).Ticks());
    EXPECT_EQ(DateTime::Now(), DateTime::UtcNow()) << "a manual clock is on UTC unless told";

    clock->SetLocalOffsetSeconds(3600); // an hour east: already the next day
    EXPECT_EQ(DateTime::Now().ToString("dd.MM.yyyy HH.mm.ss"), "06.03.2024 00.30.00");
    EXPECT_EQ(DateTime::UtcNow().ToString("dd.MM.yyyy HH.mm.ss"), "05.03.2024 23.30.00");
    // A new offset replaces the old one: 23:30 less five hours is 18:30, whereas adding it to the
    // earlier hour would give 19:30.
    clock->SetLocalOffsetSeconds(-5 * 3600);
    EXPECT_EQ(DateTime::Now().ToString("HH.mm"), "18.30");

    // The local offset is still five hours west here, and UtcNow must not be affected by it.
    clock->SetUtcUnixSeconds(1'709'647'629);
    EXPECT_EQ(DateTime::UtcNow().ToUnixSeconds(), 1'709'647'629);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 14, 7, 9));
    // The wall clock moves with stepped frames only when the clock follows them.
    clock->SetFollowFrames(true);
    // Half a second past the next full one: 629 + 1.5 is 630.5, and whole Unix seconds round down
    // to 630.
    FrameLoop::Step(1.5f);
    EXPECT_EQ(DateTime::UtcNow().ToUnixSeconds(), 1'709'647'630);
}

} // namespace

} // namespace DateTimeTests
