// The shift of a formula's references when it is copied or filled: every
// reference moves by the distance from the source cell to the target cell,
// except the parts anchored by "$".
#include <optional>
#include <string>

#include "FormulaPieces.h"
#include "HeaderIndex.h"
#include "NumberChars.h"
#include "SheetReference.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

namespace {

// cell = ["$"] letters ["$"] digits   (a sheet part before it never moves)
struct Anchors {
    bool column = false;
    bool row = false;
};

Anchors AnchorsOf(std::string_view reference) {
    Anchors anchors;
    anchors.column = !reference.empty() && reference.front() == '$';
    for (size_t i = 1; i < reference.size(); ++i) {
        if (detail::IsDigit(reference[i])) {
            anchors.row = reference[i - 1] == '$';
            break;
        }
    }
    return anchors;
}

// The reference text of a cell moved by (columns, rows), or none when the
// move leaves the grid.
std::optional<std::string> Moved(const CellGrid& grid, CellRef cell, Anchors anchors, int columns,
                                 int rows) {
    const long column = cell.column + (anchors.column ? 0L : columns);
    const long row = cell.row + (anchors.row ? 0L : rows);
    if (column < 1 || column >= grid.ColCount() || row < 1 || row >= grid.RowCount()) {
        return std::nullopt;
    }
    std::string text = anchors.column ? "$" : "";
    text += grid.Cells(static_cast<int>(column), 0);
    text += anchors.row ? "$" : "";
    text += grid.Cells(0, static_cast<int>(row));
    return text;
}

}  // namespace

std::string ShiftFormula(std::string_view formula, int columns, int rows, const CellGrid& grid,
                         char decimalSeparator) {
    return ShiftFormula(formula, columns, rows, OneSheetBook(grid), 0, decimalSeparator);
}

std::string ShiftFormula(std::string_view formula, int columns, int rows, const CellBook& book,
                         int sheet, char decimalSeparator) {
    const char separator = detail::UsableSeparator(decimalSeparator);
    detail::BookLookup lookup(book, sheet);
    const std::vector<detail::Piece> pieces = detail::CutFormula(formula, separator);
    if (pieces.empty() || (columns == 0 && rows == 0)) {
        return std::string(formula);
    }
    std::string shifted(formula.substr(0, pieces.front().op.data() - formula.data()));
    int sheetBefore = -1;  // the sheet of the reference before a ":"
    for (size_t i = 0; i < pieces.size(); ++i) {
        const detail::Piece& piece = pieces[i];
        shifted += piece.op;
        const std::string_view raw = piece.text;
        const std::string_view reference = detail::TrimBlanks(raw);
        // A text literal, a number, a truth word, a function's name: never shifted.
        const detail::Found found =
            detail::MayBeReference(piece, separator) && !detail::NamesFunction(pieces, i)
                ? lookup.Resolve(raw, piece.op == ":" ? sheetBefore : -1)
                : detail::Found{};
        sheetBefore = detail::RangeSheetOf(found);
        if (!found.Valid()) {
            shifted += raw;
            continue;
        }
        const size_t leading = raw.find_first_not_of(' ');
        shifted += raw.substr(0, leading);
        const std::optional<std::string> moved =
            Moved(lookup.Grid(found.sheet), found.cell, AnchorsOf(found.word.cell), columns, rows);
        // One moved off the grid loses its sheet part too: #REF! stands alone.
        if (moved) {
            shifted += found.word.part;
        }
        shifted += moved ? *moved : "#REF!";
        shifted += raw.substr(leading + reference.size());
    }
    return shifted;
}

}  // namespace uniFonksiyon
