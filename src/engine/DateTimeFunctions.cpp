// The time of day (TIME, HOUR, MINUTE, SECOND), dates and times read from
// texts (DATEVALUE, TIMEVALUE), spans between dates (DAYS360, DATEDIF,
// YEARFRAC), weeks (WEEKNUM, ISOWEEKNUM) and working days (NETWORKDAYS,
// WORKDAY and their .INTL forms, whose weekend is a number or a mask).
// A time is read to the nearest second, as the peers show it.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Dates.h"
#include "DayCount.h"
#include "FormulaValue.h"
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

// This is a floating-point constant, so dividing by it keeps the fraction of a day. SecondsOfDay
// and ReadTime use the integer 86400 where they need a remainder.
constexpr Extended kSecondsPerDay = 86400;

// Sunday 0 .. Saturday 6; day 0, 1899-12-30, was a Saturday.
int WeekdayOf(long serial) {
    // The inner remainder can be negative for days before 1899-12-30, so 7 is added and the
    // remainder taken again. Day 0 gives 6 (Saturday), day 1 gives 0 and day -1 gives 5. The
    // result must stay in 0..6, since it indexes Weekend::off.
    return static_cast<int>(((serial + 6) % 7 + 7) % 7);
}

// Counts from zero: 1 January is 0 and 31 December is 364 or 365. IsoWeek and WeekNum rely on this
// when they divide by 7 and add 1.
long DayOfYear(long serial) {
    return serial - DaySerial({DateOfSerial(serial).Year, 1, 1});
}

// The seconds into its day of a day number, to the nearest second (of a
// negative one, the time of day of its fraction above the day before).
long SecondsOfDay(const Call& call, size_t index) {
    const Extended value = NumberArgument(call, index);
    // Taking the floor rather than truncating keeps the fraction in 0..1 for negative values too:
    // -0.25 becomes 0.75, which is 64800 seconds or 18:00.
    const Extended seconds = std::round((value - std::floor(value)) * kSecondsPerDay);
    // Rounding can reach a full 86400 just before midnight; the remainder turns that into 0, so
    // HOUR shows 0 and not 24.
    return static_cast<long>(seconds) % 86400;
}

Value Time(const Call& call) {
    // Each part loses its own fraction before the sum, so 1.9 hours count as 1. A single part may
    // be negative as long as the total is not: 1 hour and -30 minutes make 1800 seconds.
    const Extended seconds = std::trunc(NumberArgument(call, 0)) * 3600 +
                             std::trunc(NumberArgument(call, 1)) * 60 +
                             std::trunc(NumberArgument(call, 2));
    if (seconds < 0) {
        throw ENumberOutOfRange("TIME of a negative time");
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with huge values.
    if (!(seconds < 1e12L)) {
        throw ENumberOutOfRange("TIME of too long a time");
    }
    // Whole days are dropped: 25 hours are 90000 seconds, which leaves 3600, or 1/24 of a day.
    return Value::Of(std::fmod(seconds, kSecondsPerDay) / kSecondsPerDay);
}

// Dividing by unit drops the smaller parts and the remainder by of drops the larger ones. 12:34:56
// is 45296 seconds: 45296 / 3600 % 24 is 12, 45296 / 60 % 60 is 34 and 45296 % 60 is 56.
template <long unit, long of>
Value TimePart(const Call& call) {
    return Value::Of(static_cast<Extended>(SecondsOfDay(call, 0) / unit % of));
}

// --- dates and times in texts ---

constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};

// A cursor over a text it does not own, so the text must outlive it. Take and Month move the
// cursor only when they succeed. Digits and Blanks keep what they consumed, so a caller that gives
// up on one form has to put the cursor back itself before trying another.
struct Reader {
    std::string_view text;
    size_t at = 0;
    void Blanks() {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    }
    bool Done() {
        Blanks();
        return at == text.size();
    }
    bool Digits(long& number, size_t& count) {
        count = 0;
        number = 0;
        // Stopping at nine digits keeps the number within 32 bits, which also makes the casts to
        // int in MakeDate fit. A tenth digit stays in the text, where the next step fails on it.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && count < 9) {
            number = number * 10 + (text[at++] - '0');
            ++count;
        }
        return count > 0;
    }
    bool Take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // A month's name, whole or its first three letters.
    bool Month(int& month) {
        size_t end = at;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        // The shortest accepted form has three letters; this also keeps the comparison below from
        // seeing a shorter word.
        if (end - at < 3) {
            return false;
        }
        std::string word(text.substr(at, end - at));
        for (char& c : word) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (int i = 0; i < 12; ++i) {
            // Only the first three letters decide, but the cursor moves past the whole word, so
            // "Mar", "March" and "Sept" are all consumed in full.
            if (word.compare(0, 3, kMonths[i]) == 0) {
                month = i + 1;
                at = end;
                return true;
            }
        }
        return false;
    }
};

// The count of digits typed decides, not the size of the number: "24" becomes 2024 and "30"
// becomes 1930, while "0024" stays 24 and MakeDate then refuses it.
long FullYear(long year, size_t digits) {
    // Two digits: 00-29 this century, 30-99 the last, as the peers read them.
    if (digits <= 2) {
        return year < 30 ? 2000 + year : 1900 + year;
    }
    return year;
}

bool MakeDate(long year, long month, long day, long& serial) {
    const CivilDate date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
    // The calendar check has to come before DaySerial, which would carry 30 February into March
    // instead of failing. On failure serial is left as it was.
    if (year < 1900 || year > 9999 || !IsCalendarDate(date)) {
        return false;
    }
    serial = DaySerial(date);
    return true;
}

// yyyy-mm-dd, m/d/yyyy, d-mmm-yyyy, d mmm yyyy, mmm d, yyyy.
bool ReadDate(Reader& in, long& serial) {
    in.Blanks();
    long first = 0;
    size_t digits = 0;
    int month = 0;
    // A leading month name settles the form. If there is none, Month has not moved the cursor and
    // the numeric forms below start from the same place.
    if (in.Month(month)) {
        long day = 0;
        long year = 0;
        size_t yearDigits = 0;
        in.Blanks();
        if (!in.Digits(day, digits)) {
            return false;
        }
        // The comma is optional, so "Mar 5, 2024" and "Mar 5 2024" both pass.
        in.Take(',');
        in.Blanks();
        return in.Digits(year, yearDigits) &&
               MakeDate(FullYear(year, yearDigits), month, day, serial);
    }
    if (!in.Digits(first, digits)) {
        return false;
    }
    const size_t afterFirst = in.at;
    long second = 0;
    long third = 0;
    size_t secondDigits = 0;
    size_t thirdDigits = 0;
    // Four digits and a hyphen commit to year-month-day: a fault further on ends the reading
    // without trying another form. The year is already complete, so FullYear is not needed.
    if (digits == 4 && in.Take('-')) {
        return in.Digits(second, secondDigits) && in.Take('-') && in.Digits(third, thirdDigits) &&
               MakeDate(first, second, third, serial);
    }
    // With slashes the month comes first: 3/4/2024 is 4 March.
    if (in.Take('/')) {
        return in.Digits(second, secondDigits) && in.Take('/') && in.Digits(third, thirdDigits) &&
               MakeDate(FullYear(third, thirdDigits), first, second, serial);
    }
    in.at = afterFirst;
    // What is left is day, month name, year. Each gap may be a hyphen, blanks or nothing at all,
    // so "5-Mar-2024" and "5 Mar 2024" read alike.
    if (!in.Take('-')) {
        in.Blanks();
    }
    if (!in.Month(month)) {
        return false;
    }
    if (!in.Take('-')) {
        in.Blanks();
    }
    return in.Digits(third, thirdDigits) &&
           MakeDate(FullYear(third, thirdDigits), month, first, serial);
}

// h:mm, h:mm:ss, each with AM or PM after it.
bool ReadTime(Reader& in, Extended& fraction) {
    in.Blanks();
    long hour = 0;
    long minute = 0;
    long second = 0;
    size_t digits = 0;
    // The minutes are required, so a bare number is not a time. The hour has no upper limit here;
    // it is bounded only when AM or PM follows.
    if (!in.Digits(hour, digits) || !in.Take(':') || !in.Digits(minute, digits) || minute > 59) {
        return false;
    }
    // Without a second colon the seconds stay 0, but a colon with no valid seconds after it fails
    // the whole time.
    if (in.Take(':') && (!in.Digits(second, digits) || second > 59)) {
        return false;
    }
    in.Blanks();
    const std::string_view rest = in.text.substr(in.at);
    if (rest.size() >= 2 && (rest[1] == 'M' || rest[1] == 'm') &&
        (rest[0] == 'A' || rest[0] == 'a' || rest[0] == 'P' || rest[0] == 'p')) {
        if (hour < 1 || hour > 12) {
            return false;
        }
        // The remainder makes 12 AM hour 0 and 12 PM hour 12, while 3 PM becomes 15.
        hour = hour % 12 + (rest[0] == 'P' || rest[0] == 'p' ? 12 : 0);
        in.at += 2;
    }
    // Hours past 24 wrap into the day, as the peers read them.
    fraction = static_cast<Extended>((hour * 3600 + minute * 60 + second) % 86400) / kSecondsPerDay;
    return true;
}

// A text's date and time as a day number; either part may be missing.
Extended ReadDateTime(const Call& call, bool needDate) {
    const Value& value = ValueOf(call, 0);
    if (!value.Is(Value::Kind::Text)) {
        throw EInvalidArgument(std::string(call.name) + " reads a text");
    }
    Reader in{value.text};
    long serial = 0;
    Extended fraction = 0;
    const bool date = ReadDate(in, serial);
    if (!date) {
        // A failed ReadDate may already have consumed digits, as it does with the "10" of "10:30",
        // so the time is read from the start of the text again.
        in.at = 0;
    }
    const size_t beforeTime = in.at;
    if (!ReadTime(in, fraction)) {
        // ReadTime may also stop halfway. Going back to the end of the date lets the check below
        // judge whatever was not understood.
        in.at = beforeTime;
    }
    // The whole text must be used up, so "2024-03-05 x" is refused even though its date is good.
    // DATEVALUE also refuses a time without a date.
    if (!in.Done() || (needDate && !date) || (!date && in.at == 0)) {
        throw EInvalidArgument("'" + value.text + "' is not a date or time");
    }
    return static_cast<Extended>(serial) + fraction;
}

Value DateValue(const Call& call) {
    // A time after the date must still be readable, but it is dropped here: "2024-03-05 06:00"
    // gives the same day as "2024-03-05".
    return Value::Of(std::floor(ReadDateTime(call, true)));
}

Value TimeValue(const Call& call) {
    const Extended value = ReadDateTime(call, false);
    // Keeps only the time of day: "2024-03-05 06:00" gives 0.25 and a date alone gives 0.
    return Value::Of(value - std::floor(value));
}

// --- spans ---

Value DaysThreeSixty(const Call& call) {
    const bool european = call.Count() > 2 && TruthOf(ValueOf(call, 2));
    return Value::Of(
        static_cast<Extended>(Days360(DayArgument(call, 0), DayArgument(call, 1), european)));
}

Value DateDif(const Call& call) {
    const long start = DayArgument(call, 0);
    const long end = DayArgument(call, 1);
    // With start no later than end, months below cannot be negative, so its division and remainder
    // need no care for signs.
    if (start > end) {
        throw ENumberOutOfRange("DATEDIF's start is after its end");
    }
    std::string unit = TextArgument(call, 2);
    for (char& c : unit) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const CivilDate from = DateOfSerial(start);
    const CivilDate to = DateOfSerial(end);
    // Counts complete months: the last one is taken back if the end's day has not reached the
    // start's. From 2024-01-15 to 2025-03-10 that is 14 - 1 = 13, so Y is 1 and YM is 1.
    long months = (to.Year - from.Year) * 12L + (to.Month - from.Month);
    if (to.Day < from.Day) {
        --months;
    }
    if (unit == "D") {
        return Value::Of(static_cast<Extended>(end - start));
    }
    if (unit == "M") {
        return Value::Of(static_cast<Extended>(months));
    }
    if (unit == "Y") {
        return Value::Of(static_cast<Extended>(months / 12));
    }
    if (unit == "YM") {
        return Value::Of(static_cast<Extended>(months % 12));
    }
    if (unit == "MD") {
        // The days since the start's day in the month before the end's.
        const long anchor = DaySerial(AddMonths(from, months));
        return Value::Of(static_cast<Extended>(end - anchor));
    }
    // Moves the start forward by whole years only. In the example of 2024-01-15 to 2025-03-10, 13
    // months round down to 12, the anchor is 2025-01-15 and the result is 54; MD anchors at
    // 2025-02-15 and gives 23.
    if (unit == "YD") {
        const long anchor = DaySerial(AddMonths(from, months / 12 * 12));
        return Value::Of(static_cast<Extended>(end - anchor));
    }
    throw EInvalidArgument("DATEDIF's unit must be Y, M, D, MD, YM or YD");
}

Value YearFrac(const Call& call) {
    // YearFraction puts the two dates in order itself, so a start after the end is accepted here,
    // unlike in DateDif.
    return Value::Of(
        YearFraction(DayArgument(call, 0), DayArgument(call, 1), BasisArgument(call, 2)));
}

// --- weeks ---

long IsoWeek(long serial) {
    // Finds the Thursday of the Monday-based week, since the year that holds the Thursday owns the
    // week. Friday 2021-01-01 goes back to 2020-12-31, whose zero-based day 365 gives 365 / 7 + 1
    // = 53.
    const long thursday = serial - (WeekdayOf(serial) + 6) % 7 + 3;
    return DayOfYear(thursday) / 7 + 1;
}

Value WeekNum(const Call& call) {
    const long serial = DayArgument(call, 0);
    const long type = call.Count() > 1 ? WholeNumber(NumberArgument(call, 1)) : 1;
    int firstDay = 0;  // the weekday a week opens on, Sunday 0
    if (type == 1 || type == 2) {
        firstDay = static_cast<int>(type - 1);
    } else if (type >= 11 && type <= 17) {
        // Types 11 to 16 open the week on Monday to Saturday (1 to 6); 17 wraps to 0, Sunday.
        firstDay = static_cast<int>((type - 10) % 7);
    } else if (type == 21) {
        return Value::Of(static_cast<Extended>(IsoWeek(serial)));
    } else {
        throw EInvalidArgument("WEEKNUM's type must be 1, 2, 11 to 17 or 21");
    }
    const long january1 = serial - DayOfYear(serial);
    // The number of days by which the week holding 1 January began before it. In 2024, 1 January
    // is a Monday, so with Sunday weeks the offset is 1: 6 January gives (5 + 1) / 7 + 1 = 1 and 7
    // January gives (6 + 1) / 7 + 1 = 2.
    const int offset = (WeekdayOf(january1) - firstDay + 7) % 7;
    return Value::Of(static_cast<Extended>((DayOfYear(serial) + offset) / 7 + 1));
}

Value IsoWeekNum(const Call& call) {
    return Value::Of(static_cast<Extended>(IsoWeek(DayArgument(call, 0))));
}

// --- working days ---

// The days of the week that are weekend, Sunday first.
struct Weekend {
    // Indexed by WeekdayOf. The default, Saturday and Sunday, serves the plain functions and a
    // missing, skipped or empty weekend argument.
    bool off[7] = {true, false, false, false, false, false, true};
    bool IsOff(long serial) const { return off[WeekdayOf(serial)]; }
};

// A weekend number (1 Saturday and Sunday ... 7 Friday and Saturday, 11
// Sunday alone ... 17 Saturday alone) or a mask of seven 0s and 1s from
// Monday on.
Weekend WeekendArgument(const Call& call, size_t index) {
    Weekend weekend;
    if (index >= call.Count() || call[index].Is(Argument::Kind::Skipped)) {
        return weekend;
    }
    const Value& value = ValueOf(call, index);
    if (value.Is(Value::Kind::Text)) {
        if (value.text.size() != 7 || value.text.find_first_not_of("01") != std::string::npos) {
            throw EInvalidArgument("A weekend mask is seven 0s and 1s");
        }
        for (int i = 0; i < 7; ++i) {
            // The mask starts on Monday but the array on Sunday, hence the shift by one: "0000011"
            // marks 6 (Saturday) and 0 (Sunday).
            weekend.off[(i + 1) % 7] = value.text[i] == '1';
        }
        return weekend;
    }
    if (value.Is(Value::Kind::Empty)) {
        return weekend;
    }
    const long number = WholeNumber(NumberArgument(call, index));
    // The default weekend must be cleared first, or its Saturday and Sunday would remain beside
    // the chosen days.
    std::fill(std::begin(weekend.off), std::end(weekend.off), false);
    if (number >= 1 && number <= 7) {
        // A number marks two adjacent days: 1 gives 6 and 0, 2 gives 0 and 1, 7 gives 5 and 6.
        weekend.off[(number + 5) % 7] = true;
        weekend.off[(number + 6) % 7] = true;
    } else if (number >= 11 && number <= 17) {
        weekend.off[number - 11] = true;
    } else {
        throw ENumberOutOfRange("A weekend number must be 1 to 7 or 11 to 17");
    }
    return weekend;
}

// A set, so that a holiday listed twice is taken off only once in WorkingDays.
std::set<long> Holidays(const Call& call, size_t index) {
    std::set<long> days;
    if (index < call.Count()) {
        ForEachNumber(call, index, [&](Extended day) { days.insert(WholeDay(day)); });
    }
    return days;
}

// Counts both end days. Reversed dates are swapped for the count and the result is made negative.
long WorkingDays(long start, long end, const Weekend& weekend, const std::set<long>& holidays) {
    const int sign = start <= end ? 1 : -1;
    if (sign < 0) {
        std::swap(start, end);
    }
    int perWeek = 0;
    for (const bool off : weekend.off) {
        perWeek += off ? 0 : 1;
    }
    const long span = end - start + 1;
    // Each full week adds the same number of working days, so only the fewer than seven days left
    // over are walked. Monday 2024-01-01 to Wednesday 2024-01-10 spans 10 days: one week gives 5
    // and the 8th to the 10th give 3, together 8.
    long count = span / 7 * perWeek;
    for (long day = start + span / 7 * 7; day <= end; ++day) {
        count += weekend.IsOff(day) ? 0 : 1;
    }
    for (const long day : holidays) {
        // A holiday on a weekend day was never counted, so it must not be subtracted.
        count -= day >= start && day <= end && !weekend.IsOff(day) ? 1 : 0;
    }
    return sign * count;
}

// The .INTL form has the weekend at index 2, which moves the holidays to index 3. These indexes
// must agree with the ranges given in kDateTime.
template <bool international>
Value NetworkDays(const Call& call) {
    const Weekend weekend = international ? WeekendArgument(call, 2) : Weekend{};
    return Value::Of(
        static_cast<Extended>(WorkingDays(DayArgument(call, 0), DayArgument(call, 1), weekend,
                                          Holidays(call, international ? 3 : 2))));
}

template <bool international>
Value Workday(const Call& call) {
    long day = DayArgument(call, 0);
    long days = WholeNumber(NumberArgument(call, 1));
    const Weekend weekend = international ? WeekendArgument(call, 2) : Weekend{};
    const std::set<long> holidays = Holidays(call, international ? 3 : 2);
    // With no working day in the week, the loop below could never bring days down to zero.
    if (std::all_of(std::begin(weekend.off), std::end(weekend.off), [](bool off) { return off; })) {
        throw EInvalidArgument("A weekend of every day leaves no working day");
    }
    const int step = days < 0 ? -1 : 1;
    // The start day itself is not counted, and zero days return it unchanged even on a weekend.
    // One day from Friday 2024-01-05 passes Saturday and Sunday and ends on Monday the 8th.
    while (days != 0) {
        day += step;
        // The result is dropped; the call matters only because an exception from it ends the walk.
        WholeDay(static_cast<Extended>(day));
        if (!weekend.IsOff(day) && holidays.count(day) == 0) {
            days -= step;
        }
    }
    return Day(day);
}

// The .INTL forms are newer in Office Open XML files and named for their
// origin in OpenDocument's.
const Function kDateTime[] = {
    {.name = "TIME", .fewest = 3, .most = 3, .result = ResultKind::Time, .handler = Time},
    {.name = "HOUR",
     .fewest = 1,
     .most = 1,
     .result = ResultKind::Number,
     .handler = TimePart<3600, 24>},
    {.name = "MINUTE",
     .fewest = 1,
     .most = 1,
     .result = ResultKind::Number,
     .handler = TimePart<60, 60>},
    {.name = "SECOND",
     .fewest = 1,
     .most = 1,
     .result = ResultKind::Number,
     .handler = TimePart<1, 60>},
    {.name = "DATEVALUE", .fewest = 1, .most = 1, .result = ResultKind::Date, .handler = DateValue},
    {.name = "TIMEVALUE", .fewest = 1, .most = 1, .result = ResultKind::Time, .handler = TimeValue},
    {.name = "DAYS360",
     .fewest = 2,
     .most = 3,
     .result = ResultKind::Number,
     .handler = DaysThreeSixty},
    {.name = "DATEDIF", .fewest = 3, .most = 3, .result = ResultKind::Number, .handler = DateDif},
    {.name = "YEARFRAC", .fewest = 2, .most = 3, .result = ResultKind::Number, .handler = YearFrac},
    {.name = "WEEKNUM", .fewest = 1, .most = 2, .result = ResultKind::Number, .handler = WeekNum},
    {.name = "ISOWEEKNUM",
     .fewest = 1,
     .most = 1,
     .result = ResultKind::Number,
     .newer = true,
     .handler = IsoWeekNum},
    {.name = "NETWORKDAYS",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({2}),
     .result = ResultKind::Number,
     .handler = NetworkDays<false>},
    {.name = "NETWORKDAYS.INTL",
     .fewest = 2,
     .most = 4,
     .ranges = ArgumentsAt({3}),
     .result = ResultKind::Number,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.NETWORKDAYS.INTL",
     .handler = NetworkDays<true>},
    {.name = "WORKDAY",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({2}),
     .result = ResultKind::Date,
     .handler = Workday<false>},
    {.name = "WORKDAY.INTL",
     .fewest = 2,
     .most = 4,
     .ranges = ArgumentsAt({3}),
     .result = ResultKind::Date,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.WORKDAY.INTL",
     .handler = Workday<true>},
};

}  // namespace

FunctionList DateTimeFunctions() {
    // Hands out the bounds of kDateTime, which has static storage and so remains valid after the
    // return.
    return {FunctionCategory::Date, std::begin(kDateTime), std::end(kDateTime)};
}

}  // namespace uniFonksiyon::detail
