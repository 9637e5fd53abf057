// What gridcalc's formula language knows, in one place: a formula from a file
// that uses anything else is kept as the file had it. Extend the lists as the
// engine grows.
#pragma once

#include <string_view>

namespace office {

// A function gridcalc evaluates; name in capitals.
bool KnownFunction(std::string_view name);
// An operator gridcalc evaluates ("+", "-", "*", "/", "^", "%").
bool KnownOperator(std::string_view op);

}  // namespace office
