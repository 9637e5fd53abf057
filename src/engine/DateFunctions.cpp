// TODAY(), NOW(), DATE(year; month; day), YEAR, MONTH, DAY and WEEKDAY of a
// day number (WEEKDAY's second argument: 1 Sunday=1, 2 Monday=1, 3 Monday=0),
// DAYS(end; start), EDATE(start; months) and EOMONTH(start; months). A day
// number's fraction, its time of day, is dropped where a whole day is read.
#include "DateFunctions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Dates.h"

namespace uniFonksiyon::detail {

namespace {

enum class Kind { Today, Now, Date, Year, Month, Day, Weekday, Days, EDate, EOMonth };

struct DateFunction {
    std::string_view name;
    Kind kind;
    size_t fewest;
    size_t most;
    bool date;  // its value shows as a date
};

constexpr DateFunction kDateFunctions[] = {
    {"TODAY", Kind::Today, 0, 0, true},      {"NOW", Kind::Now, 0, 0, true},
    {"DATE", Kind::Date, 3, 3, true},        {"YEAR", Kind::Year, 1, 1, false},
    {"MONTH", Kind::Month, 1, 1, false},     {"DAY", Kind::Day, 1, 1, false},
    {"WEEKDAY", Kind::Weekday, 1, 2, false}, {"DAYS", Kind::Days, 2, 2, false},
    {"EDATE", Kind::EDate, 2, 2, true},      {"EOMONTH", Kind::EOMonth, 2, 2, true},
};

const DateFunction* Find(std::string_view name) {
    for (const auto& function : kDateFunctions) {
        if (function.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), function.name.begin(),
                       [](char a, char b) { return (a & ~0x20) == b; })) {
            return &function;
        }
    }
    return nullptr;
}

// The whole day of a day number; throws outside the calendar's range.
long WholeDay(Extended value) {
    if (!(value >= 0 && value < kLastDaySerial + 1)) {
        throw EFormulaSyntax("A date must lie between 1899-12-30 and 9999-12-31");
    }
    return static_cast<long>(std::floor(value));
}

Extended Checked(long serial) {
    return static_cast<Extended>(WholeDay(static_cast<Extended>(serial)));
}

long WholeNumber(Extended value) {
    if (!(std::fabs(value) < 1e9L)) {
        throw EFormulaSyntax("A number of months, days or years is too large");
    }
    return static_cast<long>(std::trunc(value));
}

}  // namespace

bool IsDateFunction(std::string_view name) {
    return Find(name) != nullptr;
}

}  // namespace uniFonksiyon::detail

namespace uniFonksiyon {

DateRole DateRoleOf(std::string_view name) {
    const detail::DateFunction* function = detail::Find(name);
    return function == nullptr ? DateRole::None
           : function->date    ? DateRole::GivesDate
                               : DateRole::GivesNumber;
}

}  // namespace uniFonksiyon

namespace uniFonksiyon::detail {

Extended CallDateFunction(std::string_view name, const std::vector<Argument>& arguments) {
    const DateFunction* function = Find(name);
    const std::string canonical(function->name);
    if (arguments.size() < function->fewest || arguments.size() > function->most) {
        throw EFormulaSyntax(function->most == 0   ? canonical + " takes no argument"
                             : function->most == 1 ? canonical + " takes one argument"
                             : function->fewest == function->most
                                 ? canonical + " takes " + std::to_string(function->most) +
                                       " arguments"
                                 : canonical + " takes one or two arguments");
    }
    for (const auto& argument : arguments) {
        if (argument.isRange) {
            throw EFormulaSyntax(canonical + " takes numbers, not a range");
        }
    }
    const auto arg = [&](size_t i) { return arguments[i].value; };
    switch (function->kind) {
        case Kind::Today:
            return static_cast<Extended>(TodaySerial());
        case Kind::Now:
            return NowSerial();
        case Kind::Date: {
            // Years 0 to 1899 count from 1900, as elsewhere.
            long year = WholeNumber(arg(0));
            year += year >= 0 && year < 1900 ? 1900 : 0;
            if (year < 0 || year > 9999) {
                throw EFormulaSyntax("DATE's year must lie between 0 and 9999");
            }
            const long months = WholeNumber(arg(1));
            const long days = WholeNumber(arg(2));
            const long first = DaySerial(AddMonths({static_cast<int>(year), 1, 1}, months - 1));
            return Checked(first + days - 1);
        }
        case Kind::Year:
            return DateOfSerial(WholeDay(arg(0))).Year;
        case Kind::Month:
            return DateOfSerial(WholeDay(arg(0))).Month;
        case Kind::Day:
            return DateOfSerial(WholeDay(arg(0))).Day;
        case Kind::Weekday: {
            const long sunday0 = (WholeDay(arg(0)) + 6) % 7;
            const long type = arguments.size() > 1 ? WholeNumber(arg(1)) : 1;
            if (type == 1) {
                return static_cast<Extended>(sunday0 + 1);
            }
            if (type == 2 || type == 3) {
                const long monday0 = (sunday0 + 6) % 7;
                return static_cast<Extended>(type == 2 ? monday0 + 1 : monday0);
            }
            throw EFormulaSyntax("WEEKDAY's second argument must be 1, 2 or 3");
        }
        case Kind::Days:
            return static_cast<Extended>(WholeDay(arg(0)) - WholeDay(arg(1)));
        case Kind::EDate:
            return Checked(
                DaySerial(AddMonths(DateOfSerial(WholeDay(arg(0))), WholeNumber(arg(1)))));
        case Kind::EOMonth: {
            CivilDate date = AddMonths(DateOfSerial(WholeDay(arg(0))), WholeNumber(arg(1)));
            date.Day = DaysInMonth(date.Year, date.Month);
            return Checked(DaySerial(date));
        }
    }
    return 0;
}

}  // namespace uniFonksiyon::detail
