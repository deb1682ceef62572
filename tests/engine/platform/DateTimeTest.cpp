/*
 * Pins down DateTime as a tick count with calendar fields, arithmetic, text patterns and a
 * replaceable clock on top. Expected values are written out as literals, so a mistake shared by
 * two conversions cannot hide behind a successful round trip. Parsing is held to be strict: text
 * that does not fit the pattern, or that contradicts itself, gives no date. The clock is
 * process-wide state, so the test that replaces it also puts the system clock back.
 */
#include "engine/platform/DateTime.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* SaveFormat = "MM/dd/yyyy hh:mm:ss tt";

TEST(DateTimeTest, TicksCountFromTheFirstDayOfYearOne)
{
    struct Case {
        DateTime date;
        std::int64_t ticks;
    };
    // A second is 10,000,000 ticks. 1970 starts 719,162 days after the first row, and 719,162 x
    // 864,000,000,000 gives the second row. The last row is one millisecond, or 10,000 ticks,
    // short of the year 10000.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621'355'968'000'000'000},
        {DateTime(2000, 2, 29), 630'873'792'000'000'000},
        {DateTime(2001, 3, 27, 16, 13, 10), 631'213'063'900'000'000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 3'155'378'975'999'990'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ticks(), c.ticks);
        const DateTime back = DateTime::fromTicks(c.ticks);
        EXPECT_EQ(back, c.date);
    }
    const DateTime d = DateTime::fromTicks(631'213'063'900'000'000);
    EXPECT_EQ(d.year(), 2001);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 27);
    EXPECT_EQ(d.hour(), 16);
    EXPECT_EQ(d.minute(), 13);
    EXPECT_EQ(d.second(), 10);
    // Tuesday is 2, so days count from Sunday as 0.
    EXPECT_EQ(d.dayOfWeek(), 2);  // a Tuesday
}

TEST(DateTimeTest, InvalidFieldsAreRejected)
{
    // Leap year rules: 2001 is not divisible by 4 and 2004 is; 1900 is divisible by 100 but not by
    // 400, so it has no 29 February, while 2000 has one.
    EXPECT_FALSE(DateTime::fromFields(2001, 2, 29).has_value());
    EXPECT_TRUE(DateTime::fromFields(2004, 2, 29).has_value());
    EXPECT_FALSE(DateTime::fromFields(1900, 2, 29).has_value());
    EXPECT_TRUE(DateTime::fromFields(2000, 2, 29).has_value());
    // From here each date has one field just outside its range: month 13, year 0, hour 24, minute
    // 60.
    EXPECT_FALSE(DateTime::fromFields(2001, 13, 1).has_value());
    EXPECT_FALSE(DateTime::fromFields(0, 1, 1).has_value());
    EXPECT_FALSE(DateTime::fromFields(2001, 1, 1, 24).has_value());
    EXPECT_FALSE(DateTime::fromFields(2001, 1, 1, 0, 60).has_value());
}

TEST(DateTimeTest, ArithmeticCrossesBoundariesAndClamps)
{
    const DateTime newYearsEve(1999, 12, 31, 23, 59, 30);
    // 30 + 45 = 75 seconds, which carries through minute, hour, day, month and year and leaves 15.
    EXPECT_EQ(newYearsEve.addSeconds(45), DateTime(2000, 1, 1, 0, 0, 15));
    EXPECT_EQ(DateTime(2000, 2, 28).addDays(1), DateTime(2000, 2, 29));
    EXPECT_EQ(DateTime(2001, 2, 28).addDays(1), DateTime(2001, 3, 1));
    EXPECT_EQ(DateTime(2001, 3, 1).addHours(-1), DateTime(2001, 2, 28, 23));
    EXPECT_EQ(DateTime(2001, 3, 1).addMinutes(60), DateTime(2001, 3, 1, 1));
    EXPECT_DOUBLE_EQ(DateTime(2001, 3, 1, 1).totalSecondsSince(DateTime(2001, 3, 1)), 3600.0);
    EXPECT_LT(DateTime(2001, 3, 1), DateTime(2001, 3, 1, 0, 0, 1));
    // Stepping over either end stops at the limit, 0 or MaxTicks, and does not wrap round.
    EXPECT_EQ(DateTime(1, 1, 1).addDays(-1).ticks(), 0);
    EXPECT_EQ(DateTime(9999, 12, 31).addDays(5).ticks(), DateTime::MaxTicks);
    // Far more than a 64-bit tick count can hold. Converting such a double to an integer is
    // undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(DateTime(2001, 1, 1).addSeconds(1e300).ticks(), DateTime::MaxTicks);
}

TEST(DateTimeTest, SaveFormatRoundTripsAroundMiddayAndMidnight)
{
    struct Case {
        DateTime date;
        const char* text;
    };
    const Case cases[] = {
        {DateTime(2001, 3, 27, 16, 13, 10), "03/27/2001 04:13:10 PM"},
        {DateTime(2024, 1, 5, 0, 0, 0), "01/05/2024 12:00:00 AM"},   // midnight is 12 AM
        {DateTime(2024, 1, 5, 0, 30, 5), "01/05/2024 12:30:05 AM"},
        {DateTime(2024, 1, 5, 12, 0, 0), "01/05/2024 12:00:00 PM"},  // noon is 12 PM
        {DateTime(2024, 1, 5, 11, 59, 59), "01/05/2024 11:59:59 AM"},
        {DateTime(2024, 12, 31, 23, 59, 59), "12/31/2024 11:59:59 PM"},
        {DateTime(1, 1, 1), "01/01/0001 12:00:00 AM"},
    };
    for (const Case& c : cases) {
        // Hours 0 and 12 both print as 12 and only the designator tells them apart; 16 prints as
        // 04 PM.
        EXPECT_EQ(c.date.toString(SaveFormat), c.text);
        const auto parsed = DateTime::parseExact(c.text, SaveFormat);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // The round trip is exact because these dates have whole seconds; the format has no place
        // for a fraction.
        EXPECT_EQ(*parsed, c.date) << c.text;
    }
}

TEST(DateTimeTest, OtherPatternLetters)
{
    // 42 ms is 420,000 ticks, and 1,234 more make 421,234. Seven f letters therefore print
    // 0421234, and three print 042.
    const DateTime d = DateTime::fromTicks(DateTime(2001, 3, 7, 9, 5, 3, 42).ticks() + 1234);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // One letter prints a number without a leading zero and two letters pad it. Three letters give
    // a short name and four the full one. Quoted text and a character after a backslash are
    // copied, so \\h prints an h and not the hour.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2001-03-07 09:05:03"},
        {"d/M/yy H:m:s", "7/3/01 9:5:3"},
        {"dddd, MMMM d", "Wednesday, March 7"},
        {"ddd MMM", "Wed Mar"},
        {"h t", "9 A"},
        {"ss.fff", "03.042"},
        {"fffffff", "0421234"},
        {"'at' HH\\h", "at 09h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.toString(c.pattern), c.text) << c.pattern;

    const auto full = DateTime::parseExact("2001-03-07 09:05:03.042", "yyyy-MM-dd HH:mm:ss.fff");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*full, DateTime(2001, 3, 7, 9, 5, 3, 42));
    // Lower-case names are accepted on input, although output is capitalised.
    EXPECT_EQ(DateTime::parseExact("wednesday 7 march 2001", "dddd d MMMM yyyy"), DateTime(2001, 3, 7));
    // A two-digit year has to be given a century: 99 becomes 1999 and 49 becomes 2049.
    EXPECT_EQ(DateTime::parseExact("7/3/99", "d/M/yy"), DateTime(1999, 3, 7));
    EXPECT_EQ(DateTime::parseExact("7/3/49", "d/M/yy"), DateTime(2049, 3, 7));
}

TEST(DateTimeTest, ParseFailuresGiveNothing)
{
    const char* bad[] = {
        "",                          // empty
        "03/27/2001 04:13:10",       // designator missing
        "03/27/2001 04:13:10 PMX",   // trailing text
        "3/27/2001 04:13:10 PM",     // MM wants two digits
        "02/30/2001 04:13:10 PM",    // no such day
        "13/01/2001 04:13:10 PM",    // no such month
        "03/27/2001 13:13:10 PM",    // hh is 1 to 12
        "03/27/2001 00:13:10 AM",
        "03/27/2001 04:60:10 PM",
        "03-27-2001 04:13:10 PM",    // wrong separators
        "03/27/01 04:13:10 PM",      // yyyy wants four digits
        "03/27/2001 04:13:10 XM",
        "garbage",
    };
    // Failure is an empty optional, so a caller must test the result before using it.
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::parseExact(text, SaveFormat).has_value()) << '"' << text << '"';
    // The weekday adds nothing to the date, but it must still agree with it.
    EXPECT_FALSE(DateTime::parseExact("Monday 27 March 2001", "dddd d MMMM yyyy").has_value());  // a Tuesday
    // HH by itself allows 13, but that hour lies after noon and contradicts AM.
    EXPECT_FALSE(DateTime::parseExact("13 AM", "HH tt").has_value());
    EXPECT_FALSE(DateTime::parseExact("x", "'x").has_value());  // unclosed quote in the pattern
}

TEST(DateTimeTest, SimulatedClockFollowsTheEngineRealTime)
{
    Time::reset();
    const DateTime start(2025, 6, 1, 12, 0, 0);
    DateTime::useSimulatedClock(start);
    // No time has passed since the reset, so the simulated clock still shows its start.
    EXPECT_EQ(DateTime::now(), start);
    // The clock follows the second argument, 90 s of real time, and not the 0.5 s frame: 12:00:00
    // becomes 12:01:30.
    Time::beginFrame(0.5f, 90.0);
    EXPECT_EQ(DateTime::now(), DateTime(2025, 6, 1, 12, 1, 30));
    EXPECT_EQ(DateTime::today(), DateTime(2025, 6, 1));
    // Restored before the last check, which needs the real date, and for tests that run later in
    // the same process.
    DateTime::useSystemClock();
    Time::reset();
    EXPECT_GT(DateTime::now().year(), 2020);
}

}  // namespace
