// A worksheet's row in its commonest form, read straight from its bytes
// instead of through the XML parser's events; most of a large sheet's
// bytes are such rows.
//   row   = "<row" attributes ">" *cell "</row>"
//   cell  = "<c" attributes ("/>" / ">" [value] "</c>")
//   value = "<v>" *text "</v>"
//   attributes = *(1*blank name *blank "=" *blank quoted) *blank
// No blank or text stands between two elements, and names, values and
// texts are of the plainest XML (XmlPlainChars.h). Such a row is
// well-formed exactly when expat finds it so, and its attributes and texts
// read the same; any other row (a formula, an inline text, a blank between
// cells, a reference, a prefixed name, one cut off...) is declined and goes
// the usual way.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace office {

// An attribute left out has a null data(); one written empty does not.
struct TPlainCell {
    std::string_view Address;  // r
    std::string_view Style;    // s
    std::string_view Type;     // t
    std::string_view Value;    // the text of <v>, empty without one
};

struct TPlainRow {
    std::string_view Number;        // r
    std::string_view Height;        // ht
    std::string_view CustomHeight;  // customHeight
    std::string_view Hidden;        // hidden
    std::vector<TPlainCell> Cells;
};

// The length of the row that starts at bytes[0] ("<row"), read into row;
// 0 when the row is not of the form above.
std::size_t ReadPlainRow(std::string_view bytes, TPlainRow& row);

}  // namespace office
