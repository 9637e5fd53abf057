// What gridcalc's formula language knows, in one place: a formula from a file
// that uses anything else is kept as the file had it. The functions are the
// engine's own; every operator the files' formulas are read with (arithmetic
// with "%", comparison and "&") is gridcalc's too.
#pragma once

#include <string_view>

namespace office {

// A function gridcalc evaluates, as the engine's table names it.
bool KnownFunction(std::string_view name);

// The error values of the files' formulas, longest first where one begins
// another: "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A".
extern const std::string_view kErrorValues[7];
bool IsErrorValue(std::string_view text);

}  // namespace office
