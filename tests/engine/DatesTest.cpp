// Dates as day numbers from 1899-12-30: the calendar, the date functions in
// formulas and the date patterns. Expected day numbers agree with the other
// spreadsheets' (DATE(2026;12;15) is 46371 there too).
#include <gtest/gtest.h>

#include <string>

#include "SheetFixture.h"
#include "engine/Dates.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::CivilDate;

// Each row is used in both directions, so the date must be given in its normal form, with no month
// 13 or day 0.
struct CalendarCase {
    CivilDate date;
    long serial;
    const char* rule;
};

TEST(Dates, DayNumbersBothWays) {
    const CalendarCase cases[] = {
        {{1899, 12, 30}, 0, "day 0"},
        {{1900, 3, 1}, 61, "from here on as elsewhere"},
        {{2000, 2, 29}, 36585, "a leap day of a 400th year"},
        {{2024, 3, 5}, 45356, "after a leap day"},
        {{2026, 12, 15}, 46371, "the issue's date"},
        {{9999, 12, 31}, uniFonksiyon::kLastDaySerial, "the last date"},
    };
    // Converting both ways catches an error that only one direction makes. Day 61 can be checked
    // by hand: 1900-01-01 is day 2, and 59 days of January and February bring it to March 1.
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::DaySerial(c.date), c.serial) << c.rule;
        EXPECT_EQ(uniFonksiyon::DateOfSerial(c.serial), c.date) << c.rule;
    }
    // DaySerial accepts a month beyond 12 and carries it over, so it does not check a date.
    // IsCalendarDate is the strict test: 1900 is divisible by 100 but not by 400 and has no
    // February 29.
    EXPECT_EQ(uniFonksiyon::DaySerial({2026, 13, 1}), uniFonksiyon::DaySerial({2027, 1, 1}))
        << "month 13 carries into the next year";
    EXPECT_FALSE(uniFonksiyon::IsCalendarDate({2023, 2, 29})) << "no leap day in 2023";
    EXPECT_FALSE(uniFonksiyon::IsCalendarDate({1900, 2, 29})) << "nor in 1900";
}

struct FormulaCase {
    const char* formula;
    const char* result;
    const char* rule;
};

TEST(Dates, FunctionsInFormulas) {
    gridcalc_test::Sheet sheet;
    sheet.Set("A1", "46371");  // 2026-12-15, a Tuesday
    sheet.Set("A2", "45322");  // 2024-01-31
    sheet.Set("A3", "46371.75");
    // The fraction .75 is 18:00, there to show that DAY ignores the time.
    const FormulaCase cases[] = {
        {"=DATE(2026;12;15)", "46371", "year, month, day"},
        {"=DATE(2026,12,15)", "46371", "a comma separates too"},
        {"=DATE(2026;14;1)", "46419", "month 14 is February next year"},
        {"=DATE(2026;3;0)", "46081", "day 0 is the month's eve"},
        {"=DATE(26;1;1)", "9498", "years below 1900 count from 1900"},
        {"=YEAR(A1)", "2026", "the year"},
        {"=MONTH(A1)+DAY(A1)", "27", "month and day"},
        {"=DAY(A3)", "15", "a time of day is dropped"},
        {"=WEEKDAY(A1)", "3", "Sunday is 1"},
        {"=WEEKDAY(A1;2)", "2", "Monday is 1"},
        {"=WEEKDAY(A1;3)", "1", "Monday is 0"},
        {"=DAYS(A1;A2)", "1049", "days between"},
        {"=EDATE(A2;1)", "45351", "Jan 31 plus a month is Feb 29 in a leap year"},
        {"=EDATE(A2;-2)", "45260", "back to Nov 30"},
        {"=EOMONTH(A1;0)", "46387", "end of this month"},
        {"=EOMONTH(A2;1)", "45351", "end of next month"},
        {"=A1+30", "46401", "a date plus days"},
        {"=A1-A2", "1049", "a date minus a date"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::EvaluateFormula(c.formula, sheet), c.result) << c.rule;
    }
}

TEST(Dates, FunctionErrors) {
    gridcalc_test::Sheet sheet;
    // The list mixes wrong argument counts, day numbers before day 0 or after the year 9999, an
    // unknown WEEKDAY type and a range where one value is needed. EXPECT_THROW also accepts errors
    // derived from EFormulaSyntax.
    const char* wrong[] = {"=DATE(2026;1)", "=YEAR(-1)",        "=YEAR(3000000)", "=TODAY(1)",
                           "=WEEKDAY(1;4)", "=DATE(10000;1;1)", "=YEAR(A1:A2)"};
    for (const char* formula : wrong) {
        EXPECT_THROW(uniFonksiyon::EvaluateFormula(formula, sheet), uniFonksiyon::EFormulaSyntax)
            << formula;
    }
}

TEST(Dates, TodayAndNowFollowTheClock) {
    gridcalc_test::Sheet sheet;
    const long today = uniFonksiyon::TodaySerial();
    // Day 45000 falls in March 2023, so this lower bound shows that the clock is counted on the
    // same day scale.
    EXPECT_GT(today, 45000);
    EXPECT_EQ(uniFonksiyon::EvaluateFormula("=TODAY()", sheet), std::to_string(today));
    const uniFonksiyon::Extended now = uniFonksiyon::NowSerial();
    // The time of day is a fraction below 1, so now lies between today's number and the next.
    EXPECT_GE(now, today);
    EXPECT_LT(now, today + 1);
}

struct PatternCase {
    uniFonksiyon::Extended value;
    const char* pattern;
    const char* text;
    const char* rule;
};

TEST(Dates, Patterns) {
    // The pattern mm means the month unless it follows an hour or comes before seconds, when it
    // means minutes. So 0.25, which is 06:00:00, gives 00:00 for mm:ss. Writing 61.0L avoids an
    // integer division, which would turn 61 seconds into 0. The last row is 86399.136 seconds into
    // the day and must stay at 23:59:59 on the same date.
    const PatternCase cases[] = {
        {46371, "yyyy-mm-dd", "2026-12-15", "ISO"},
        {46371, "dd/mm/yy", "15/12/26", "two-digit year"},
        {46371, "m/d/yyyy", "12/15/2026", "digits without zeros"},
        {46037, "d mmm yyyy", "15 Jan 2026", "short month name"},
        {46371, "dddd d mmmm", "Tuesday 15 December", "names"},
        {46371.75L, "hh:mm", "18:00", "minutes after an hour"},
        {46371.5L + 61.0L / 86400, "h:mm:ss AM/PM", "12:01:01 PM", "twelve-hour clock"},
        {0.25L, "mm:ss", "00:00", "minutes before seconds"},
        {46371, "yyyy\"年\"", "2026年", "quoted text"},
        {46371.99999L, "yyyy-mm-dd hh:mm:ss", "2026-12-15 23:59:59", "rounded to a second"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FormatDatePattern(c.value, c.pattern), c.text) << c.rule;
    }
    EXPECT_THROW(uniFonksiyon::FormatDatePattern(-1, "yyyy"), uniFonksiyon::EFormulaSyntax);
}

}  // namespace
