/*
 * Converts between ISO text and day numbers, and between ISO durations and fractions of a day.
 * Dates pass through a count of days from 1970-01-01, which kEpoch shifts to the day numbers' own
 * start; times are worked out in seconds and divided by 86400. Parsing gives nullopt for text it
 * cannot take, while the two formatting functions return text for whatever they are given and rely
 * on the caller to stay in range.
 */
#include "DateSerial.h"

#include <cmath>
#include <cstdio>

#include "NumberText.h"

namespace office {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are first lowered by 399 to land in the
    // right 400-year era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March year, from 0: January 1 gives (153 * 10 + 2) / 5 + 0 = 306, the days from
    // March to December.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil: splits off the era of 146097 days, then the year, then the month
// counted from March, and last moves January and February back into the following calendar year.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365, so that the last day of a
    // leap year does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Works out to -25569; subtracting it turns days from 1970 into day numbers, adding it turns them
// back.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

// Reads count digits at text[at]; -1 when they are not all digits.
long long Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Text that is too short gives -1 too, so callers can ask for fixed positions without checking
    // the length first.
    if (at + count > text.size()) {
        return -1;
    }
    long long value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<double> DayNumberFromIso(std::string_view text) {
    // date = 4DIGIT "-" 2DIGIT "-" 2DIGIT ["T" 2DIGIT ":" 2DIGIT ":" 2DIGIT ["." 1*DIGIT]]
    const long long y = Digits(text, 0, 4);
    const long long m = Digits(text, 5, 2);
    const long long d = Digits(text, 8, 2);
    // The order matters: once y and d are known to be digits, text has at least 10 characters and
    // text[4] and text[7] can be read.
    if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    double days = static_cast<double>(
        DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpoch);
    if (text.size() == 10) {
        return days;
    }
    const long long h = Digits(text, 11, 2);
    const long long mi = Digits(text, 14, 2);
    // The length is tested before text[13] and text[16] are read; text[10] exists because a text
    // of exactly 10 characters has already returned.
    if (text[10] != 'T' || h < 0 || mi < 0 || text.size() < 19 || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const std::optional<double> s = ParseNumber(text.substr(17));
    if (!s || *s < 0) {
        return std::nullopt;
    }
    // "2024-03-15T12:30:00.5" gives 45366 + (45000 + 0.5) / 86400.
    return days + (static_cast<double>(h * 3600 + mi * 60) + *s) / 86400;
}

std::string IsoFromDayNumber(double days) {
    double whole = std::floor(days);
    long long seconds = std::llround((days - whole) * 86400);
    // Rounding can reach a full day: 1.999999 leaves 86399.9 seconds, which round to 86400 and
    // become day 2 at midnight, not an hour of 24.
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    long long y;
    unsigned m;
    unsigned d;
    CivilFromDays(static_cast<long long>(whole) + kEpoch, y, m, d);
    char text[96];
    if (seconds == 0) {
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", y, m, d);
    } else {
        std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", y, m, d,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return text;
}

std::optional<double> DaysFromDuration(std::string_view text) {
    // duration = ["-"] "P" [n "D"] ["T" [n "H"] [n "M"] [n "S"]]
    bool negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    if (!text.starts_with('P')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    double seconds = 0;
    bool time = false;
    while (!text.empty()) {
        // The T only switches to the time units; it carries no number of its own.
        if (text.front() == 'T') {
            time = true;
            text.remove_prefix(1);
            continue;
        }
        std::size_t i = 0;
        while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
            ++i;
        }
        // Either no number stands before the unit, or the text ends before a unit comes.
        if (i == 0 || i == text.size()) {
            return std::nullopt;
        }
        const std::optional<double> n = ParseNumber(text.substr(0, i));
        if (!n) {
            return std::nullopt;
        }
        const char unit = text[i];
        if (unit == 'D' && !time) {
            seconds += *n * 86400;
        } else if (unit == 'H' && time) {
            // H, M and S count only after the T, so an M before it, which means months in ISO
            // 8601, is refused, as a month has no fixed length in days.
            seconds += *n * 3600;
        } else if (unit == 'M' && time) {
            seconds += *n * 60;
        } else if (unit == 'S' && time) {
            seconds += *n;
        } else {
            return std::nullopt;
        }
        text.remove_prefix(i + 1);
    }
    return (negative ? -seconds : seconds) / 86400;
}

std::string DurationFromDays(double days) {
    const bool negative = days < 0;
    const double seconds = std::fabs(days) * 86400;
    const long long whole = static_cast<long long>(std::floor(seconds));
    const double rest = seconds - static_cast<double>(whole);
    char text[96];
    // Hours are not wrapped at 24: 1.5 days is 129600 seconds and gives "PT36H00M00S".
    std::snprintf(text, sizeof text, "%sPT%02lldH%02lldM%02lld", negative ? "-" : "", whole / 3600,
                  whole / 60 % 60, whole % 60);
    std::string out = text;
    if (rest > 0) {
        std::string fraction = ShortestNumber(rest);
        // The leading 0 is dropped to join the fraction to the whole seconds: a rest written "0.5"
        // after "01" gives "01.5S". A rest in any other notation is left out.
        if (fraction.starts_with("0.")) {
            out += fraction.substr(1);
        }
    }
    return out + "S";
}

}  // namespace office
