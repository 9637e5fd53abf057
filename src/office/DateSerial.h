// Dates and times as day numbers: whole days from 1899-12-30 (day 1 is
// 1899-12-31, 45000 is 2023-03-15), the fraction the time of day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace office {

// Days from 1899-12-30 to 1904-01-01, the day 0 of .xlsx's 1904 date system.
constexpr double kDays1904 = 1462;

// "2024-03-15" or "2024-03-15T12:30:00.5" -> its day number; nullopt when
// text is neither.
std::optional<double> DayNumberFromIso(std::string_view text);
// The day number as "2024-03-15", with "T12:30:00" when it has a time of day;
// days from 1 to 2958465 (9999-12-31).
std::string IsoFromDayNumber(double days);

// "PT12H30M00S" (an ISO 8601 duration, as OpenDocument writes times) -> 0.5208333...
std::optional<double> DaysFromDuration(std::string_view text);
// 0.5208333... -> "PT12H30M00S"; negative durations lead with "-"; |days|
// below a million.
std::string DurationFromDays(double days);

}  // namespace office
