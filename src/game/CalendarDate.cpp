/*
 * Converts dates to and from text, tells the current UTC day and derives a course seed from a day.
 * Parsing checks the shape, then the digits, then the calendar, so a returned date really exists.
 * A day given to SetToday overrides the clock in Today until it is cleared.
 */
#include "game/CalendarDate.h"

#include <charconv>
#include <cstdio>

namespace game {

namespace {

bool IsLeapYear(const int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(const int year, const int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table starts at zero, so month must already be within 1..12.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digits of `text` as a number; nothing unless every character is a digit.
std::optional<int> Digits(const std::string_view text) {
    int value = 0;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A 32-bit finaliser: every bit of the input reaches every bit of the output.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

std::optional<CalendarDate> ParseCalendarDate(const std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12) return std::nullopt;
    // Comes after the month check because DaysInMonth indexes its table by month.
    if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

std::string FormatCalendarDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

CalendarDate UtcDateOf(const std::time_t moment) {
    std::tm utc{};
    gmtime_r(&moment, &utc);
    // The C library counts years from 1900 and months from 0, so 127 and 1 become February 2027.
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

namespace {
std::optional<CalendarDate> namedToday;
} // namespace

CalendarDate Today() { return namedToday.value_or(UtcDateOf(std::time(nullptr))); }
void SetToday(const std::optional<CalendarDate> day) { namedToday = day; }

std::uint32_t DailyCourseSeed(const CalendarDate& date) {
    // 2027-03-05 packs to 20270305; two digits each for month and day keep parsed dates distinct,
    // and Mix, being reversible, keeps their seeds distinct.
    const auto packed = static_cast<std::uint32_t>(date.year * 10000 + date.month * 100 + date.day);
    return Mix(packed ^ 0x5eed0daeU);
}

} // namespace game
