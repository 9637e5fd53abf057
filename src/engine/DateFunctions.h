// The date functions, kept apart from the table of Functions.cpp, which asks
// here first. Internal to the engine.
#pragma once

#include <string_view>
#include <vector>

#include "Functions.h"

namespace uniFonksiyon::detail {

// Whether name (any case) is TODAY, NOW, DATE, YEAR, MONTH, DAY, WEEKDAY,
// DAYS, EDATE or EOMONTH.
bool IsDateFunction(std::string_view name);

// The value of the date function name(arguments): a day number, or for
// YEAR, MONTH, DAY, WEEKDAY and DAYS a plain number. Throws EFormulaSyntax
// for arguments it does not take and for a day number outside 0..9999-12-31.
Extended CallDateFunction(std::string_view name, const std::vector<Argument>& arguments);

}  // namespace uniFonksiyon::detail
