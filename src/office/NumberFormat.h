// Number formats between Office Open XML's format codes and the neutral
// description the readers hand over.
#pragma once

#include <string>
#include <string_view>

#include "Cell.h"

namespace office {

// The code of a built-in .xlsx format (numFmtId 0 to 49); empty when the id
// is not one.
std::string_view BuiltInFormatCode(int id);

// What a format code shows: its first section decides ("#,##0.00 [$€-407]"
// is Currency with 2 decimals, thousands, "€" after). Code keeps code.
TNumberFormat DescribeFormatCode(std::string_view code);

// A format code showing what format describes: its own Code when it has
// one, else one made from the description ("0.00%", "[$€]#,##0.00").
std::string FormatCodeOf(const TNumberFormat& format);

}  // namespace office
