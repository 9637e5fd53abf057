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

// The start of an .ods content part, the spreadsheet's or a chart's: the
// XML declaration and office:document-content naming the namespaces both
// use, its other attributes and ">" left to the caller.
inline constexpr std::string_view kOdsContentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// "B7" for column 1, row 6 (both from 0).
std::string CellAddress(int column, int row);

// A stored number text with decimalSeparator, written as the files write
// numbers: the shortest decimal that reads back to the same double.
// Returns false when stored is no number.
bool AppendFileNumber(std::string& out, std::string_view stored, char decimalSeparator);

}  // namespace office
