// Numbers as the files write them and as gridcalc stores them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace office {

// The shortest decimal that reads back to the same double (std::to_chars'
// round-trip guarantee), e.g. 0.1 -> "0.1", 1e21 -> "1e+21"; a file's number
// is written this way rather than with every digit a double holds.
std::string ShortestNumber(double value);
// The same text appended to out, with no string made on the way.
void AppendShortestNumber(std::string& out, double value);

// A file's number text (XML Schema's double: "-1.5E-3") read; nullopt when
// it is none.
std::optional<double> ParseNumber(std::string_view text);

// A file's number text as gridcalc stores it: the file's own digits when they
// are already in gridcalc's form (sign, digits, a decimal point, an exponent)
// with at most 15 significant digits, else the shortest text of its double,
// with decimalSeparator in place of the point; nullopt when text is no number.
std::optional<std::string> StoredNumber(std::string_view text, char decimalSeparator);

}  // namespace office
