// Dates as day numbers: day 0 is 1899-12-30, so 2026-12-15 is 46371, as the
// other spreadsheets count them from 1900-03-01 on; a time of day is the
// fraction of a day after the point (0.5 is noon). Plain C++, no clock but
// the one Today and Now read.
#pragma once

#include <string>
#include <string_view>

#include "uniFonksiyon.h"

namespace uniFonksiyon {

struct CivilDate {
    int Year = 1899;
    int Month = 12;  // 1..12
    int Day = 30;    // 1..31
    bool operator==(const CivilDate&) const = default;
};

// The last day number a date may have: 9999-12-31.
inline constexpr long kLastDaySerial = 2958465;

// Whether year, month and day make a date of the calendar (leap days too).
bool IsCalendarDate(CivilDate date);
// The day number of a date of the proleptic Gregorian calendar; months and
// days beyond their range carry into the next (month 13 is January after).
long DaySerial(CivilDate date);
// The date of a day number, any long.
CivilDate DateOfSerial(long serial);
// The date shifted by months, its day kept or cut to the new month's last.
CivilDate AddMonths(CivilDate date, long months);
int DaysInMonth(int year, int month);

// Today's day number, and now's with the time of day, by the local clock.
long TodaySerial();
Extended NowSerial();

// A day number (with its time of day) written by a pattern:
//   yyyy yy        year, four or two digits
//   mmmm mmm mm m  month name, short name, two digits, digits
//   dddd ddd dd d  day name, short name, two digits, digits
//   hh h           hour; "mm" or "m" after an hour or before seconds is minutes
//   ss s           seconds
//   AM/PM          twelve-hour clock with its mark
//   [h] [mm] [ss]  the hours, minutes or seconds elapsed since day 0; any
//                  other bracket (a colour, a condition) writes nothing
// "..." and any other character stand as they are. Names are English.
// Throws EFormulaSyntax for a value outside 0..kLastDaySerial + 1.
std::string FormatDatePattern(Extended value, std::string_view pattern);

}  // namespace uniFonksiyon
