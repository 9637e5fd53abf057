// The locale's ways of writing numbers, dates and money that formatting and
// the reading of typed texts follow. Plain data: the window fills it from
// its locale.
#pragma once

#include <string>

struct TNumberForms {
    char DecimalSeparator = '.';
    std::string GroupSeparator = ",";  // UTF-8; a non-breaking space in some locales
    std::string CurrencySymbol = "$";
    bool CurrencyAfter = false;
    // The short date, in the patterns of engine/Dates.h ("mm/dd/yyyy");
    // empty when the locale has none besides ISO 8601.
    std::string ShortDate;

    bool operator==(const TNumberForms&) const = default;
};
