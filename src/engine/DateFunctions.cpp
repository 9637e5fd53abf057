// TODAY(), NOW(), DATE(year; month; day), YEAR, MONTH, DAY and WEEKDAY of a
// day number (WEEKDAY's second argument: 1 Sunday=1, 2 Monday=1, 3 Monday=0),
// DAYS(end; start), EDATE(start; months) and EOMONTH(start; months). A day
// number's fraction, its time of day, is dropped where a whole day is read.
#include <algorithm>
#include <cmath>
#include <string>

#include "Dates.h"
#include "Functions.h"

namespace uniFonksiyon::detail {

// The whole day of a day number; throws outside the calendar's range.
long WholeDay(Extended value) {
    if (!(value >= 0 && value < kLastDaySerial + 1)) {
        throw EFormulaSyntax("A date must lie between 1899-12-30 and 9999-12-31");
    }
    return static_cast<long>(std::floor(value));
}

long DayArgument(const Call& call, size_t index) {
    return WholeDay(NumberArgument(call, index));
}

Value Day(long serial) {
    return Value::Of(static_cast<Extended>(WholeDay(static_cast<Extended>(serial))));
}

long WholeNumber(Extended value) {
    if (!(std::fabs(value) < 1e9L)) {
        throw EFormulaSyntax("A number of months, days or years is too large");
    }
    return static_cast<long>(std::trunc(value));
}

namespace {

Value Today(const Call&) {
    return Value::Of(static_cast<Extended>(TodaySerial()));
}

Value Now(const Call&) {
    return Value::Of(NowSerial());
}

Value Date(const Call& call) {
    // Years 0 to 1899 count from 1900, as elsewhere.
    long year = WholeNumber(NumberArgument(call, 0));
    year += year >= 0 && year < 1900 ? 1900 : 0;
    if (year < 0 || year > 9999) {
        throw EFormulaSyntax("DATE's year must lie between 0 and 9999");
    }
    const long months = WholeNumber(NumberArgument(call, 1));
    const long days = WholeNumber(NumberArgument(call, 2));
    const long first = DaySerial(AddMonths({static_cast<int>(year), 1, 1}, months - 1));
    return Day(first + days - 1);
}

Value Year(const Call& call) {
    return Value::Of(DateOfSerial(DayArgument(call, 0)).Year);
}

Value Month(const Call& call) {
    return Value::Of(DateOfSerial(DayArgument(call, 0)).Month);
}

Value DayOfMonth(const Call& call) {
    return Value::Of(DateOfSerial(DayArgument(call, 0)).Day);
}

Value Weekday(const Call& call) {
    const long sunday0 = (DayArgument(call, 0) + 6) % 7;
    const long type = call.Count() > 1 ? WholeNumber(NumberArgument(call, 1)) : 1;
    if (type == 1) {
        return Value::Of(static_cast<Extended>(sunday0 + 1));
    }
    if (type == 2 || type == 3) {
        const long monday0 = (sunday0 + 6) % 7;
        return Value::Of(static_cast<Extended>(type == 2 ? monday0 + 1 : monday0));
    }
    throw EFormulaSyntax("WEEKDAY's second argument must be 1, 2 or 3");
}

Value Days(const Call& call) {
    return Value::Of(static_cast<Extended>(DayArgument(call, 0) - DayArgument(call, 1)));
}

Value EDate(const Call& call) {
    return Day(DaySerial(
        AddMonths(DateOfSerial(DayArgument(call, 0)), WholeNumber(NumberArgument(call, 1)))));
}

Value EOMonth(const Call& call) {
    CivilDate date =
        AddMonths(DateOfSerial(DayArgument(call, 0)), WholeNumber(NumberArgument(call, 1)));
    date.Day = DaysInMonth(date.Year, date.Month);
    return Day(DaySerial(date));
}

// TODAY and NOW are volatile: their value changes with the clock, not with
// any cell.
const Function kDate[] = {
    {.name = "TODAY", .result = ResultKind::Date, .isVolatile = true, .handler = Today},
    {.name = "NOW", .result = ResultKind::DateTime, .isVolatile = true, .handler = Now},
    {.name = "DATE", .fewest = 3, .most = 3, .result = ResultKind::Date, .handler = Date},
    {.name = "YEAR", .fewest = 1, .most = 1, .result = ResultKind::Number, .handler = Year},
    {.name = "MONTH", .fewest = 1, .most = 1, .result = ResultKind::Number, .handler = Month},
    {.name = "DAY", .fewest = 1, .most = 1, .result = ResultKind::Number, .handler = DayOfMonth},
    {.name = "WEEKDAY", .fewest = 1, .most = 2, .result = ResultKind::Number, .handler = Weekday},
    {.name = "DAYS",
     .fewest = 2,
     .most = 2,
     .result = ResultKind::Number,
     .newer = true,
     .handler = Days},
    {.name = "EDATE", .fewest = 2, .most = 2, .result = ResultKind::Date, .handler = EDate},
    {.name = "EOMONTH", .fewest = 2, .most = 2, .result = ResultKind::Date, .handler = EOMonth},
};

}  // namespace

FunctionList DateFunctions() {
    return {FunctionCategory::Date, std::begin(kDate), std::end(kDate)};
}

}  // namespace uniFonksiyon::detail
