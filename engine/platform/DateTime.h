#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local calendar date and time, counted in ticks of 100 ns since 0001-01-01 00:00:00, the count
// the save record stores. Patterns for toString/parseExact use the common custom letters:
// yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f… (1-7 fraction digits),
// tt t (AM/PM); 'quoted' or "quoted" text and \x are literal, anything else matches itself.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

    DateTime() = default;
    // The fields must form a valid date and time (see isValid); invalid ones give 0001-01-01.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static std::optional<DateTime> fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int millisecond = 0);
    // Clamped into the representable range.
    static DateTime fromTicks(std::int64_t ticks);

    // The local date and time now: the system clock, or the simulated one when it is in use.
    static DateTime now();
    static DateTime today() { return now().date(); }
    // A clock that starts at `start` and advances with the engine's real time since start-up,
    // so headless runs see the same dates every time.
    static void useSimulatedClock(DateTime start);
    static void useSystemClock();
    static bool simulatedClock() { return _simulated; }

    std::int64_t ticks() const { return _ticks; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(_ticks / (3600 * TicksPerSecond) % 24); }
    int minute() const { return static_cast<int>(_ticks / (60 * TicksPerSecond) % 60); }
    int second() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    int dayOfWeek() const { return static_cast<int>((_ticks / TicksPerDay + 1) % 7); }  // 0 = Sunday
    DateTime date() const { return DateTime::fromTicks(_ticks - _ticks % TicksPerDay); }

    // Results outside the representable range are clamped into it.
    DateTime addTicks(std::int64_t ticks) const;
    DateTime addSeconds(double seconds) const;
    DateTime addMinutes(double minutes) const { return addSeconds(minutes * 60.0); }
    DateTime addHours(double hours) const { return addSeconds(hours * 3600.0); }
    DateTime addDays(double days) const { return addSeconds(days * 86400.0); }
    double totalSecondsSince(const DateTime& earlier) const
    {
        return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(TicksPerSecond);
    }

    auto operator<=>(const DateTime&) const = default;

    std::string toString(std::string_view pattern) const;
    // The whole text must match the pattern and form a valid date; otherwise nullopt.
    static std::optional<DateTime> parseExact(std::string_view text, std::string_view pattern);

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1..12
    static bool isValid(int year, int month, int day, int hour, int minute, int second, int millisecond);

private:
    explicit DateTime(std::int64_t ticks) : _ticks(ticks) {}
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil civil() const;

    std::int64_t _ticks = 0;
    static inline bool _simulated = false;
    static inline std::int64_t _simulatedStart = 0;
};
