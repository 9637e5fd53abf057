/*
 * Finds the format by scanning the formula's text for calls and then its cell references, both
 * passes sharing one count of dates and the format of the last date seen. A call that gives a
 * plain number ends the work at once; otherwise the final count decides.
 */
#include "ResultFormat.h"

#include "engine/Dates.h"

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

TCellFormat ResultFormat(std::string_view formula, const uniFonksiyon::CellGrid& grid,
                         const TCellFormats& formats, char decimalSeparator) {
    int dates = 0;
    TCellFormat date = TCellFormat::Dated(FormatKind::Date);
    // Calls: a name directly before "(".
    for (size_t open = formula.find('('); open != std::string_view::npos;
         open = formula.find('(', open + 1)) {
        // Walks back over the name: in "=EDATE(A1,1)" open is 6 and start ends at 1. A bare
        // parenthesis leaves the name empty.
        size_t start = open;
        while (start > 0 && IsNameChar(formula[start - 1])) {
            --start;
        }
        const std::string_view name = formula.substr(start, open - start);
        switch (uniFonksiyon::DateRoleOf(name)) {
            case uniFonksiyon::DateRole::GivesNumber:
                return TCellFormat::General();
            case uniFonksiyon::DateRole::GivesDate:
                ++dates;
                // Setting bit 0x20 folds the case, so NOW and now both bring the time along.
                if (name.size() == 3 && (name[0] | 0x20) == 'n') {
                    date = TCellFormat::Dated(FormatKind::DateTime);
                }
                break;
            case uniFonksiyon::DateRole::None:
                break;
        }
    }
    for (const uniFonksiyon::CellBlock& block :
         uniFonksiyon::FormulaBlocks(formula, grid, decimalSeparator)) {
        if (block.Left != block.Right || block.Top != block.Bottom) {
            continue;
        }
        const TCellFormat& format = formats.Shown(block.Left, block.Top);
        if (format.IsDateOrTime()) {
            ++dates;
            date = format;
        }
    }
    // Two dates, as in a difference, give General; one date plus 7 keeps that date's format.
    return dates == 1 ? date : TCellFormat::General();
}
