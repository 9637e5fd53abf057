// The calendar behind day numbers: the days-from-civil count on the
// proleptic Gregorian calendar (eras of 400 years, March-based years so the
// leap day falls last), shifted so that 1899-12-30 is day 0; and the date
// patterns that write a day number.
#include "Dates.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace uniFonksiyon {

namespace {

// Days from 1970-01-01 to the date; months 1..12 and days 1..31 only.
long DaysFromCivil(long year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the year.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so negative years are shifted to round down: year -1
    // belongs to era -1, and yearOfEra stays in 0..399.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before the month: 0 for March, 31
    // for April, 61 for May.
    const long dayOfYear = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days; 719468 is the distance from 0000-03-01, where this count starts, to
    // 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// Days from 1970-01-01 to 1899-12-30.
constexpr long kEpochOffset = -25569;

constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

std::string TwoDigits(long n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// How many times c repeats from i on.
size_t RunOf(std::string_view pattern, size_t i) {
    size_t n = 0;
    // Setting bit 0x20 folds the case of ASCII letters, so "Mm" is one run. For an i inside the
    // pattern the result is at least 1, which keeps FormatDatePattern moving forward.
    while (i + n < pattern.size() && (pattern[i + n] | 0x20) == (pattern[i] | 0x20)) {
        ++n;
    }
    return n;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    // The subtraction is unsigned, so at must not lie beyond the end of text.
    if (text.size() - at < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if ((text[at + i] | 0x20) != (word[i] | 0x20)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table directly and must be 1..12.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsCalendarDate(CivilDate date) {
    // The month is tested first because DaysInMonth may only be called with a valid one.
    return date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
           date.Day <= DaysInMonth(date.Year, date.Month);
}

long DaySerial(CivilDate date) {
    // Months carry into years first, then days run on from the month's first.
    const long months = static_cast<long>(date.Year) * 12 + (date.Month - 1);
    // Rounds down for negative totals too, so the month below stays in 1..12. Month 14 of 2023
    // makes 24289 months, which is February 2024.
    const long year = months >= 0 ? months / 12 : (months - 11) / 12;
    const int month = static_cast<int>(months - year * 12) + 1;
    // The day is simply added to the first of the month, so it may lie outside the month: day 0 of
    // March 2024 is 29 February.
    return DaysFromCivil(year, month, 1) - kEpochOffset + (date.Day - 1);
}

CivilDate DateOfSerial(long serial) {
    // Undoes the shifts of DaySerial and DaysFromCivil, giving days since 0000-03-01.
    const long z = serial + kEpochOffset + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters only
    // on an era's final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give
    // 400.
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 31 of the March-based year gives (155 + 2) /
    // 153 = 1, April, and the next line makes it the 1st.
    const long shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

CivilDate AddMonths(CivilDate date, long months) {
    const long total = static_cast<long>(date.Year) * 12 + (date.Month - 1) + months;
    const long year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = static_cast<int>(total - year * 12) + 1;
    // 2024-01-31 plus one month is 2024-02-29. The cut day is not remembered, so going back one
    // month gives 2024-01-29.
    const int day = std::min(date.Day, DaysInMonth(static_cast<int>(year), month));
    return {static_cast<int>(year), month, day};
}

long TodaySerial() {
    return static_cast<long>(std::floor(NowSerial()));
}

Extended NowSerial() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Built from the local calendar fields, so the time zone and daylight saving are already
    // included.
    const long day = DaySerial({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    const long seconds = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    return static_cast<Extended>(day) + static_cast<Extended>(seconds) / 86400;
}

std::string FormatDatePattern(Extended value, std::string_view pattern) {
    // The negated form also refuses NaN.
    if (!(value >= 0 && value < kLastDaySerial + 1)) {
        throw EFormulaSyntax("A date must lie between 1899-12-30 and 9999-12-31");
    }
    // The time of day to the nearest second; 23:59:59.6 is the next day.
    long day = static_cast<long>(std::floor(value));
    long seconds = std::lround(static_cast<double>((value - day) * 86400));
    if (seconds >= 86400) {
        ++day;
        seconds -= 86400;
    }
    const CivilDate date = DateOfSerial(day);
    const long hour = seconds / 3600;
    const long minute = seconds / 60 % 60;
    const long second = seconds % 60;
    // Looked up before writing starts, because the hour usually comes ahead of its AM/PM mark.
    const bool twelve = pattern.find("AM/PM") != std::string_view::npos ||
                        pattern.find("am/pm") != std::string_view::npos;

    std::string text;
    bool afterHour = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(pattern[i] | 0x20);
        const size_t n = RunOf(pattern, i);
        if (pattern[i] == '"') {
            const size_t close = pattern.find('"', i + 1);
            // An unclosed quote runs to the end of the pattern.
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            text.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (pattern[i] == '[') {
            // [h], [mm], [ss]: the time elapsed in hours, minutes or seconds
            // since day 0; a colour or a condition writes nothing.
            const size_t close = pattern.find(']', i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            const std::string_view inside = pattern.substr(i + 1, end - i - 1);
            const char unit = inside.empty() ? '\0' : static_cast<char>(inside.front() | 0x20);
            // Only one unit letter repeated counts as elapsed time; anything else in brackets is
            // skipped.
            if (!inside.empty() &&
                inside.find_first_not_of(inside.front()) == std::string_view::npos &&
                (unit == 'h' || unit == 'm' || unit == 's')) {
                // Whole days are included: 1.5 gives 36 for [h] and 2160 for [mm]. The number of
                // letters is only a minimum width, filled with zeros.
                const long total = unit == 'h'   ? day * 24 + hour
                                   : unit == 'm' ? (day * 24 + hour) * 60 + minute
                                                 : ((day * 24 + hour) * 60 + minute) * 60 + second;
                const std::string digits = std::to_string(total);
                text += digits.size() < inside.size()
                            ? std::string(inside.size() - digits.size(), '0') + digits
                            : digits;
                // Makes the "mm" of "[h]:mm" minutes.
                afterHour = unit == 'h';
            }
            i = end + 1;
            continue;
        }
        // Has to come before the single letters, or the "m" of the mark would be written as a
        // month or minutes.
        if (StartsWithNoCase(pattern, i, "am/pm")) {
            text += hour < 12 ? "AM" : "PM";
            i += 5;
            continue;
        }
        // Looks past separators to the next character, so that the "mm" of "mm:ss" is read as
        // minutes even without an hour before it.
        const size_t next = pattern.find_first_not_of(":. ", i + n);
        const bool beforeSeconds = next != std::string_view::npos && (pattern[next] | 0x20) == 's';
        if (c == 'y') {
            text += n <= 2 ? TwoDigits(date.Year % 100) : std::to_string(date.Year);
        } else if (c == 'm' && (afterHour || beforeSeconds)) {
            text += n == 1 ? std::to_string(minute) : TwoDigits(minute);
        } else if (c == 'm') {
            const std::string_view name = kMonthNames[date.Month - 1];
            text += n >= 4   ? std::string(name)
                    : n == 3 ? std::string(name.substr(0, 3))
                    : n == 2 ? TwoDigits(date.Month)
                             : std::to_string(date.Month);
        } else if (c == 'd') {
            // The range check above keeps day from being negative, so the remainder is a valid
            // index; day 0 gives 6, Saturday.
            const std::string_view name = kDayNames[(day + 6) % 7];
            text += n >= 4   ? std::string(name)
                    : n == 3 ? std::string(name.substr(0, 3))
                    : n == 2 ? TwoDigits(date.Day)
                             : std::to_string(date.Day);
        } else if (c == 'h') {
            // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
            const long shown = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            text += n == 1 ? std::to_string(shown) : TwoDigits(shown);
        } else if (c == 's') {
            text += n == 1 ? std::to_string(second) : TwoDigits(second);
        } else {
            text.append(pattern.substr(i, n));
        }
        // Minutes follow an hour across separators only.
        if (c == 'h') {
            afterHour = true;
        } else if (c != ':' && c != '.' && c != ' ') {
            afterHour = false;
        }
        i += n;
    }
    return text;
}

}  // namespace uniFonksiyon
