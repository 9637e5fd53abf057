// Appending texts to XML being written by hand.
#pragma once

#include <string>
#include <string_view>

namespace office {

// text with &, <, > and " escaped, as element content or an attribute value;
// a control character XML 1.0 cannot hold (all below U+0020 but tab, line
// feed and carriage return) becomes U+FFFD. Line feeds and tabs in an
// attribute are written as character references so they read back.
void AppendXml(std::string& out, std::string_view text);

// "B7" for column 1, row 6 (both from 0).
std::string CellAddress(int column, int row);

// A stored number text with decimalSeparator, written as the files write
// numbers: the shortest decimal that reads back to the same double.
// Returns false when stored is no number.
bool AppendFileNumber(std::string& out, std::string_view stored, char decimalSeparator);

}  // namespace office
