// Day counts as the peers count them: 30/360 moves a 31st (and, the US way,
// February's last day at the start) to the 30th; actual/actual divides by
// the length of the year, or over more than a year by the mean length of
// the years the span touches.
#include "DayCount.h"

#include <algorithm>
#include <string>

#include "Dates.h"
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

bool IsLeap(int year) {
    return DaysInMonth(year, 2) == 29;
}

bool LastOfFebruary(const CivilDate& date) {
    return date.Month == 2 && date.Day == DaysInMonth(date.Year, 2);
}

}  // namespace

long Days360(long start, long end, bool european) {
    const CivilDate from = DateOfSerial(start);
    const CivilDate to = DateOfSerial(end);
    int fromDay = from.Day;
    int toDay = to.Day;
    if (european) {
        fromDay = std::min(fromDay, 30);
        toDay = std::min(toDay, 30);
    } else {
        if (fromDay == 31 || LastOfFebruary(from)) {
            fromDay = 30;
        }
        if (toDay == 31 && fromDay == 30) {
            toDay = 30;
        }
    }
    return (to.Year - from.Year) * 360L + (to.Month - from.Month) * 30L + (toDay - fromDay);
}

Extended YearFraction(long start, long end, long basis) {
    if (start > end) {
        std::swap(start, end);
    }
    const auto days = static_cast<Extended>(end - start);
    switch (basis) {
        case 0: {
            // The US count as YEARFRAC keeps it: a closing 31st moves only
            // after an opening 30th or 31st, and February's last days move
            // after the rest.
            const CivilDate from = DateOfSerial(start);
            const CivilDate to = DateOfSerial(end);
            int fromDay = from.Day;
            int toDay = to.Day;
            if (fromDay == 31 && toDay == 31) {
                fromDay = toDay = 30;
            } else if (fromDay == 31) {
                fromDay = 30;
            } else if (fromDay == 30 && toDay == 31) {
                toDay = 30;
            } else if (LastOfFebruary(from) && LastOfFebruary(to)) {
                fromDay = toDay = 30;
            } else if (LastOfFebruary(from)) {
                fromDay = 30;
            }
            return ((to.Year - from.Year) * 360.0L + (to.Month - from.Month) * 30.0L +
                    (toDay - fromDay)) /
                   360;
        }
        case 1: {
            const CivilDate from = DateOfSerial(start);
            const CivilDate to = DateOfSerial(end);
            const bool withinAYear =
                from.Year == to.Year ||
                (to.Year == from.Year + 1 &&
                 (from.Month > to.Month || (from.Month == to.Month && from.Day >= to.Day)));
            if (withinAYear) {
                bool leap = false;
                if (from.Year == to.Year) {
                    leap = IsLeap(from.Year);
                } else {
                    // A leap day inside the span counts it as a leap year.
                    leap = (IsLeap(from.Year) && from.Month <= 2) ||
                           (IsLeap(to.Year) && (to.Month > 2 || (to.Month == 2 && to.Day == 29)));
                }
                return days / (leap ? 366 : 365);
            }
            const long years = to.Year - from.Year + 1;
            const long spanned = DaySerial({to.Year + 1, 1, 1}) - DaySerial({from.Year, 1, 1});
            return days / (static_cast<Extended>(spanned) / static_cast<Extended>(years));
        }
        case 2:
            return days / 360;
        case 3:
            return days / 365;
        case 4:
            return static_cast<Extended>(Days360(start, end, true)) / 360;
        default:
            throw ENumberOutOfRange("A day count's basis must be 0 to 4");
    }
}

long BasisArgument(const Call& call, size_t index) {
    const Extended basis = OptionalNumber(call, index, 0);
    if (!(basis >= 0 && basis < 5)) {
        throw ENumberOutOfRange("A day count's basis must be 0 to 4");
    }
    return static_cast<long>(basis);
}

}  // namespace uniFonksiyon::detail
