/*
 * Lists the formulas that name SUBTOTAL or AGGREGATE, by a plain text search with no parsing.
 */
#include "HiddenRowTotals.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "sheet/Sheet.h"

namespace {

// Only the formula's letters are upper-cased, so function must come in upper case:
// "=subtotal(9,A1:A5)" then matches SUBTOTAL. The cast keeps negative chars from toupper, where
// they are undefined.
bool Names(std::string_view formula, std::string_view function) {
    return std::search(formula.begin(), formula.end(), function.begin(), function.end(),
                       [](char a, char b) {
                           return std::toupper(static_cast<unsigned char>(a)) == b;
                       }) != formula.end();
}

}  // namespace

std::vector<TCellKey> HiddenRowTotals(const TSheet& sheet) {
    std::vector<TCellKey> cells;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        // A text merely naming the function is worked out again for nothing,
        // which does no harm.
        if (!text.empty() && text[0] == '=' &&
            (Names(text, "SUBTOTAL") || Names(text, "AGGREGATE"))) {
            cells.push_back(CellKey(col, row));
        }
    });
    return cells;
}
