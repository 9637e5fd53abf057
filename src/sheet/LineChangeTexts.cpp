// Each stored text is visited once through the store (a sparse sheet costs
// its texts, not its area). Coordinates along the change are "lines" (rows
// or columns), across it "places".
#include "LineChangeTexts.h"

#include "CellNames.h"
#include "FormulaStore.h"
#include "HeaderLabels.h"
#include "SheetLimits.h"

namespace {

std::string LineWord(bool columns, long long count) {
    return std::string(columns ? "column" : "row") + (count == 1 ? "" : "s");
}

}  // namespace

std::string LineChangeRefusal(const TSheet& sheet, const uniFonksiyon::LineChange& change) {
    const bool columns = change.Columns;
    const int lastLine = (columns ? sheet.ColCount() : sheet.RowCount()) - 1;
    const int count = change.Count;
    if (count == 0 || change.At < 1 || change.At > lastLine || change.At - count - 1 > lastLine) {
        return "There is no such " + LineWord(columns, 1) + " to change";
    }
    // The sheet grows to hold the lines an insert pushes on, up to the
    // largest sheet's last line, past which no text may go.
    const int last = sheet.LastCellLine(columns);
    const int largest = (columns ? kMaxSheetColumns : kMaxSheetRows) - 1;
    // When last lies before At the insert pushes nothing, so it passes whatever its count;
    // otherwise last + count, the line where last ends up, must still exist in the largest sheet.
    if (count > 0 && last >= change.At && last + count > largest) {
        return "Inserting " + GroupedNumber(count) + " " + LineWord(columns, count) +
               " would push the texts of " + LineWord(columns, 1) + " " +
               (columns ? std::string(StandardLabel(last, 0)) : GroupedNumber(last)) +
               " past the last " + LineWord(columns, 1) + " a sheet has, " +
               (columns ? std::string(StandardLabel(largest, 0)) : GroupedNumber(largest)) +
               "; nothing was changed";
    }
    return {};
}

TLineChangeTexts TextsAfterLineChange(const TSheet& sheet, const uniFonksiyon::LineChange& change,
                                      char decimalSeparator, const uniFonksiyon::CellBook* book,
                                      int ownSheet) {
    // Built even when book is given, because formulasBook may refer to it until the function
    // returns. Without a book the sheet is number 0, whatever ownSheet the caller passed.
    const uniFonksiyon::OneSheetBook alone(sheet);
    const uniFonksiyon::CellBook& formulasBook = book != nullptr ? *book : alone;
    if (book == nullptr) {
        ownSheet = 0;
    }
    uniFonksiyon::LineChange own = change;
    own.Sheet = ownSheet;
    TLineChangeTexts result;
    const bool columns = change.Columns;
    const int count = change.Count;
    const int lastDeleted = change.At - count - 1;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (col == 0 || row == 0) {
            return;
        }
        const int line = columns ? col : row;
        // Set before the delete test, so a deleted text counts as a change too.
        result.ChangesTexts = result.ChangesTexts || line >= change.At;
        // A formula on a deleted line is kept in Deleted only; it is not rewritten and does not
        // enter the formula lists.
        if (count < 0 && line >= change.At && line <= lastDeleted) {
            result.Deleted.Add(col, row, text);
            return;
        }
        if (!BeginsWithEquals(text)) {
            return;
        }
        const uniFonksiyon::MovedFormula moved = uniFonksiyon::FormulaMovedByLineChange(
            text, own, formulasBook, ownSheet, decimalSeparator);
        if (moved.Text == text) {
            return;
        }
        result.ChangesTexts = true;
        const int after = line >= change.At ? line + count : line;
        // The three lists grow together, so one index names the same formula in each.
        result.FormulasBefore.Add(col, row, text);
        result.FormulasAfter.Add(columns ? after : col, columns ? row : after, moved.Text);
        result.ReadsOtherCells.push_back(!moved.SameCells);
    });
    return result;
}
