// What gridcalc's formula language knows, in one place: a formula from a file
// that uses anything else is kept as the file had it. The functions are the
// engine's own; extend the operators as the engine grows.
#pragma once

#include <string_view>

namespace office {

// A function gridcalc evaluates, as the engine's table names it.
bool KnownFunction(std::string_view name);
// An operator gridcalc evaluates: arithmetic (with "%"), comparison and "&".
bool KnownOperator(std::string_view op);

// The error values of the files' formulas, longest first where one begins
// another: "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A".
extern const std::string_view kErrorValues[7];
bool IsErrorValue(std::string_view text);

}  // namespace office
