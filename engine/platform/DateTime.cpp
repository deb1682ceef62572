/*
 * Converts between calendar fields, text and one tick count, and reads the clock. Fields pass
 * isValid, then daysFromCivil turns them into days and fromFields into ticks; civil() runs the
 * same arithmetic backwards. Formatting and parsing share forEachToken, so both split a pattern
 * alike: toString appends to a string, while parseExact feeds a Reader, gathers ParsedFields and
 * builds a date only once the whole text has matched. now() depends on static state that
 * useSimulatedClock and useSystemClock switch.
 */
#include "engine/platform/DateTime.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t DaysFrom0001To1970 = 719'162;

constexpr const char* monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* dayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days since 0001-01-01 of a proleptic Gregorian date (valid fields).
std::int64_t daysFromCivil(int year, int month, int day)
{
    // The year is counted from March, which puts the leap day last and keeps the month offsets
    // fixed. January and February therefore belong to the year before: 2024-02-29 becomes y 2023
    // with doy 365.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    // With months numbered from March as 0, (153 * m + 2) / 5 gives the days before month m: 0,
    // 31, 61, 92 and so on.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719'468 days separate 0000-03-01 from 1970-01-01, and the constant then moves the origin to
    // 0001-01-01. That date has doe 306, and 306 - 719'468 + 719'162 is 0.
    return era * 146097 + doe - 719'468 + DaysFrom0001To1970;
}

// The pattern split into literal runs and field letters with their repeat count.
template <class Literal, class Field>
bool forEachToken(std::string_view pattern, Literal&& literal, Field&& field)
{
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos)
                return false;  // an unclosed quote is a broken pattern
            if (!literal(pattern.substr(i + 1, close - i - 1)))
                return false;
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size())
                return false;
            if (!literal(pattern.substr(i + 1, 1)))
                return false;
            i += 2;
        } else if (std::string_view("yMdHhmsft").find(c) != std::string_view::npos) {
            size_t n = 1;
            // One run is one field: "yyyy" arrives as a single 'y' with count 4, "HHmm" as two
            // fields.
            while (i + n < pattern.size() && pattern[i + n] == c)
                ++n;
            if (!field(c, static_cast<int>(n)))
                return false;
            i += n;
        } else {
            if (!literal(pattern.substr(i, 1)))
                return false;
            ++i;
        }
    }
    return true;
}

// Pads with leading zeros but never cuts: 7 with two digits gives "07", while 2024 with three
// stays "2024".
void appendNumber(std::string& out, long value, int minDigits)
{
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

std::string_view nameOf(const char* full, int count)
{
    const std::string_view name(full);
    return count == 3 ? name.substr(0, 3) : name;
}

// Reads the text left to right against the pattern's tokens.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool literal(std::string_view expected)
    {
        if (_text.substr(_pos, expected.size()) != expected)
            return false;
        _pos += expected.size();
        return true;
    }

    std::optional<int> number(int minDigits, int maxDigits)
    {
        int value = 0;
        int digits = 0;
        // Takes as many digits as allowed, so fields without a separator need fixed widths:
        // "yyyyMMdd" splits 20240305 into 2024, 03 and 05.
        while (digits < maxDigits && _pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
            value = value * 10 + (_text[_pos] - '0');
            ++_pos;
            ++digits;
        }
        if (digits < minDigits)
            return std::nullopt;
        return value;
    }

    // Index of the name the text continues with, compared without case.
    template <size_t N> std::optional<int> name(const char* const (&names)[N], int count)
    {
        // No name begins with another and the three-letter forms all differ, so the order of trial
        // does not matter.
        for (size_t i = 0; i < N; ++i) {
            const std::string_view candidate = nameOf(names[i], count);
            if (matchesIgnoringCase(candidate)) {
                _pos += candidate.size();
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    bool matchesIgnoringCase(std::string_view word) const
    {
        if (_text.size() - _pos < word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(_text[_pos + i])) != std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        return true;
    }

    bool designator(int count, bool& pm)
    {
        for (const bool isPm : {false, true}) {
            // A single t compares and consumes one letter only, so on "PM" it leaves the M for the
            // next token.
            const std::string_view word = std::string_view(isPm ? "PM" : "AM").substr(0, count == 1 ? 1 : 2);
            if (matchesIgnoringCase(word)) {
                _pos += word.size();
                pm = isPm;
                return true;
            }
        }
        return false;
    }

    bool atEnd() const { return _pos == _text.size(); }

private:
    // A view, not a copy: the text must outlive the reader.
    std::string_view _text;
    size_t _pos = 0;
};

// The defaults stand in for fields the pattern lacks, so a time-only pattern yields a time on
// 0001-01-01. The optional members tell an absent field from a zero one, which resolveHour and the
// weekday check need.
struct ParsedFields {
    int year = 1, month = 1, day = 1, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    std::optional<int> hour24, hour12, weekday;
    std::optional<bool> pm;
};

// Reads one field and stores it; false ends the parse. Calendar ranges are not checked here: month
// 13 is stored and refused later by fromFields. If the same field occurs twice, the later value
// replaces the earlier.
bool readField(Reader& reader, ParsedFields& f, char letter, int count)
{
    auto assign = [](int& target, std::optional<int> value) {
        if (value)
            target = *value;
        return value.has_value();
    };
    auto assignOptional = [](std::optional<int>& target, std::optional<int> value) {
        target = value;
        return value.has_value();
    };
    const int small = count == 1 ? 1 : 2;  // "d" takes one or two digits, "dd" exactly two
    switch (letter) {
    case 'y':
        if (count <= 2) {
            const auto yy = reader.number(small, 2);
            // Two-digit years land in 1950..2049.
            return assign(f.year, yy ? std::optional<int>(*yy + (*yy <= 49 ? 2000 : 1900)) : std::nullopt);
        }
        return assign(f.year, reader.number(count, std::max(count, 4)));
    case 'M':
        if (count >= 3) {
            const auto index = reader.name(monthNames, count);
            // Names count from 0 and months from 1, so "Mar" at index 2 gives 3.
            return assign(f.month, index ? std::optional<int>(*index + 1) : std::nullopt);
        }
        return assign(f.month, reader.number(small, 2));
    case 'd':
        if (count >= 3)
            return assignOptional(f.weekday, reader.name(dayNames, count));
        return assign(f.day, reader.number(small, 2));
    case 'H':
        return assignOptional(f.hour24, reader.number(small, 2));
    case 'h':
        return assignOptional(f.hour12, reader.number(small, 2));
    case 'm':
        return assign(f.minute, reader.number(small, 2));
    case 's':
        return assign(f.second, reader.number(small, 2));
    case 'f': {
        const int digits = std::min(count, 7);
        const auto value = reader.number(digits, digits);
        if (!value)
            return false;
        std::int64_t ticks = *value;
        // Scales the digits up to seven, which is a tick count: "125" under "fff" becomes
        // 1'250'000 ticks, or 0.125 s.
        for (int i = digits; i < 7; ++i)
            ticks *= 10;
        f.fractionTicks = ticks;
        return true;
    }
    case 't': {
        bool pm = false;
        if (!reader.designator(count, pm))
            return false;
        f.pm = pm;
        return true;
    }
    }
    return false;
}

// Merges the 24-hour, 12-hour and AM/PM fields into one hour, or gives nullopt when they
// contradict each other. A 12-hour value without a designator counts as AM.
std::optional<int> resolveHour(const ParsedFields& f)
{
    std::optional<int> hour = f.hour24;
    if (f.hour12) {
        if (*f.hour12 < 1 || *f.hour12 > 12)
            return std::nullopt;
        // 12 AM is midnight, 12 PM is noon.
        const int h = *f.hour12 % 12 + (f.pm.value_or(false) ? 12 : 0);
        if (hour && *hour != h)
            return std::nullopt;
        return h;
    }
    // With only a 24-hour value the designator is a check: 13 with AM is refused, 13 with PM stays
    // 13.
    if (hour && f.pm && (*hour >= 12) != *f.pm)
        return std::nullopt;
    return hour.value_or(0);
}

}  // namespace

bool DateTime::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 also makes isValid refuse a bad month, since no day lies between 1 and 0.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::isValid(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::optional<DateTime> DateTime::fromFields(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond)
{
    if (!isValid(year, month, day, hour, minute, second, millisecond))
        return std::nullopt;
    const std::int64_t seconds = ((daysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
    return DateTime(seconds * TicksPerSecond + millisecond * TicksPerMillisecond);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : DateTime(fromFields(year, month, day, hour, minute, second, millisecond).value_or(DateTime()))
{
}

DateTime DateTime::fromTicks(std::int64_t ticks)
{
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks));
}

DateTime DateTime::now()
{
    // The start belongs to the engine's start-up, not to the moment of the switch: turned on 10 s
    // into a run, the clock reads start plus 10 s.
    if (_simulated)
        return DateTime(_simulatedStart).addSeconds(Time::realtimeSinceStartup());
    const auto clock = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = clock.time_since_epoch();
    const std::int64_t subSecondTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - std::chrono::seconds(seconds)).count() / 100;
    // tm counts years from 1900 and months from 0. tm_sec can be 60 in a leap second, which
    // isValid refuses, so without the min now() would give 0001-01-01.
    const DateTime wall(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        std::min(local.tm_sec, 59));
    // to_time_t may round instead of truncating, which would make the remainder negative; the
    // clamp keeps the result within the second already read.
    return wall.addTicks(std::clamp<std::int64_t>(subSecondTicks, 0, TicksPerSecond - 1));
}

void DateTime::useSimulatedClock(DateTime start)
{
    _simulated = true;
    _simulatedStart = start._ticks;
}

void DateTime::useSystemClock()
{
    _simulated = false;
}

DateTime::Civil DateTime::civil() const
{
    // Shifts to days since 0000-03-01, the origin daysFromCivil works from. Tick 0 gives z 306,
    // yoe 0, doy 306 and mp 10, hence day 1 of month 1 in year 1.
    const std::int64_t z = _ticks / TicksPerDay - DaysFrom0001To1970 + 719'468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is a 29 February: 1459 / 365 gives
    // year 3, where 1460 / 365 would already give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

int DateTime::year() const { return civil().year; }
int DateTime::month() const { return civil().month; }
int DateTime::day() const { return civil().day; }

DateTime DateTime::addTicks(std::int64_t ticks) const
{
    // The room left is compared before the addition, so a sum past MaxTicks is never formed.
    if (ticks > 0 && _ticks > MaxTicks - ticks)
        return DateTime(MaxTicks);
    if (ticks < 0 && _ticks < -ticks)
        return DateTime(0);
    return DateTime(_ticks + ticks);
}

DateTime DateTime::addSeconds(double seconds) const
{
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    if (!(ticks < static_cast<double>(MaxTicks)))  // also catches NaN
        return DateTime(ticks < 0 ? 0 : MaxTicks);
    // Together with the test above this keeps the cast to a 64-bit integer in range. A step this
    // far back reaches 0 from every start.
    if (ticks <= -static_cast<double>(MaxTicks))
        return DateTime(0);
    return addTicks(static_cast<std::int64_t>(ticks));
}

std::string DateTime::toString(std::string_view pattern) const
{
    const Civil c = civil();
    std::string out;
    forEachToken(
        pattern,
        [&](std::string_view text) {
            out += text;
            return true;
        },
        [&](char letter, int count) {
            const int width = std::min(count, 2);
            switch (letter) {
            case 'y':
                appendNumber(out, count <= 2 ? c.year % 100 : c.year, count == 1 ? 1 : count);
                break;
            case 'M':
                if (count >= 3)
                    out += nameOf(monthNames[c.month - 1], count);
                else
                    appendNumber(out, c.month, width);
                break;
            case 'd':
                if (count >= 3)
                    out += nameOf(dayNames[dayOfWeek()], count);
                else
                    appendNumber(out, c.day, width);
                break;
            case 'H':
                appendNumber(out, hour(), width);
                break;
            case 'h':
                appendNumber(out, hour() % 12 == 0 ? 12 : hour() % 12, width);
                break;
            case 'm':
                appendNumber(out, minute(), width);
                break;
            case 's':
                appendNumber(out, second(), width);
                break;
            case 'f': {
                const int digits = std::min(count, 7);
                long fraction = static_cast<long>(_ticks % TicksPerSecond);
                // Drops digits rather than rounding: 9'999'999 ticks under "ff" give 99. The
                // padding below then keeps leading zeros, so 50'000 ticks under "fff" give 005.
                for (int i = digits; i < 7; ++i)
                    fraction /= 10;
                appendNumber(out, fraction, digits);
                break;
            }
            case 't':
                out += std::string_view(hour() < 12 ? "AM" : "PM").substr(0, count == 1 ? 1 : 2);
                break;
            }
            return true;
        });
    return out;
}

std::optional<DateTime> DateTime::parseExact(std::string_view text, std::string_view pattern)
{
    Reader reader(text);
    ParsedFields fields;
    const bool matched = forEachToken(
        pattern, [&](std::string_view literal) { return reader.literal(literal); },
        [&](char letter, int count) { return readField(reader, fields, letter, count); });
    if (!matched || !reader.atEnd())
        return std::nullopt;
    const std::optional<int> hour = resolveHour(fields);
    if (!hour)
        return std::nullopt;
    std::optional<DateTime> result =
        fromFields(fields.year, fields.month, fields.day, *hour, fields.minute, fields.second);
    if (!result)
        return std::nullopt;
    // A weekday in the text never picks the date; it only has to agree with the one the other
    // fields give.
    if (fields.weekday && result->dayOfWeek() != *fields.weekday)
        return std::nullopt;
    // fromFields takes nothing finer than milliseconds, so the fraction is added afterwards. It is
    // below one second and cannot carry into the next.
    return result->addTicks(fields.fractionTicks);
}
