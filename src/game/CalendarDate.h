#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A day of the calendar in UTC: what names a daily course, the same for every player that day.
struct CalendarDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..the month's length

    auto operator<=>(const CalendarDate&) const = default;
};

// "YYYY-MM-DD" with a real day (2027-02-29 is none); nothing for any other text.
std::optional<CalendarDate> ParseCalendarDate(std::string_view text);
std::string FormatCalendarDate(const CalendarDate& date); // "YYYY-MM-DD"
CalendarDate UtcDateOf(std::time_t moment);

// The day the game takes for today: the clock's UTC date, unless the shell named a day (a
// headless session choosing its daily course); nothing gives the clock back.
CalendarDate Today();
void SetToday(std::optional<CalendarDate> day);

// The seed of the day's course: made of the date alone, the same on every machine and build.
std::uint32_t DailyCourseSeed(const CalendarDate& date);

} // namespace game
