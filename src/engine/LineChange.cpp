// References after rows or columns are inserted or deleted, or rows sorted:
// unlike a copy, every reference to a moved cell follows it, "$" anchors
// included, since the cell itself moved. A range's ends move on their own, so a range that
// spans inserted lines grows and one that loses lines shrinks; what names
// only deleted cells becomes #REF!. Only references to the sheet whose lines
// moved follow them; a sheet part stays as it is spelled.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "FormulaPieces.h"
#include "HeaderIndex.h"
#include "NumberChars.h"
#include "SheetReference.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

namespace {

constexpr std::string_view kLostReference = "#REF!";

// A reference as the formula spells it, between the operator character and
// the blanks around it.
struct Spelled {
    std::string_view operatorAndBlanks;  // the piece before the reference
    std::string_view sheetPart;          // as spelled, "!" included; maybe empty
    std::string_view reference;          // the cell after the sheet part
    std::string_view blanksAfter;
    CellRef cell;
    int sheet = -1;
    int rangeSheet = -1;  // RangeSheetOf the reference, for a range's second end
};

class LineMover {
public:
    LineMover(const LineChange& change, const CellBook& book, int sheet, char separator)
        : m_change(change),
          m_lookup(book, sheet),
          m_grid(book.Sheet(change.Sheet)),
          m_separator(separator) {}
    // Moves no lines by count: each reference's line goes where map sends it,
    // a range's ends each on their own.
    LineMover(bool columns, const std::function<int(int)>& map, const CellBook& book, int sheet,
              int sorted, char separator)
        : m_mapped{columns, 1, 0, sorted},
          m_change(m_mapped),
          m_map(&map),
          m_lookup(book, sheet),
          m_grid(book.Sheet(sorted)),
          m_separator(separator) {}

    // Whether every reference rewritten so far names the cells it named
    // before, each moved with its line.
    bool SameCells() const { return m_sameCells; }

    std::string Rewrite(std::string_view formula) {
        const std::vector<detail::Piece> pieces = detail::CutFormula(formula, m_separator);
        if (pieces.empty() || (m_change.Count == 0 && m_map == nullptr)) {
            return std::string(formula);
        }
        std::string out(formula.substr(0, pieces.front().op.data() - formula.data()));
        int sheetBefore = -1;  // RangeSheetOf the reference before a ":"
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Spelled first = Spell(pieces, i, pieces[i].op == ":" ? sheetBefore : -1);
            sheetBefore = first.rangeSheet;
            if (i + 1 < pieces.size() && pieces[i + 1].op == ":") {
                const Spelled second = Spell(pieces, i + 1, first.rangeSheet);
                if (Valid(first) && Valid(second)) {
                    ++i;
                    WriteRange(out, first, second);
                    continue;
                }
            }
            if (Valid(first)) {
                Write(out, first, After(LineOf(first.cell)));
            } else {
                out += Whole(pieces[i]);
            }
        }
        return out;
    }

private:
    // A cell on the sheet whose lines move.
    bool Valid(const Spelled& spelled) const {
        return spelled.sheet == m_change.Sheet && spelled.cell.column > 0 && spelled.cell.row > 0;
    }

    // A piece's operator (or text literal) and the word after it, which
    // stand one after the other in the formula.
    static std::string_view Whole(const detail::Piece& piece) {
        return {piece.op.data(), piece.op.size() + piece.text.size()};
    }

    // sheetOfRange is as BookLookup::Resolve takes it.
    Spelled Spell(const std::vector<detail::Piece>& pieces, std::size_t i, int sheetOfRange) {
        Spelled spelled;
        const detail::Piece& piece = pieces[i];
        const std::string_view raw = piece.text;
        const std::string_view word = detail::TrimBlanks(raw);
        // A text literal, a number, a truth word, a function's name: no cell.
        if (word.empty() || !detail::MayBeReference(piece, m_separator) ||
            detail::NamesFunction(pieces, i)) {
            spelled.operatorAndBlanks = Whole(piece);
            return spelled;
        }
        const detail::Found found = m_lookup.Resolve(raw, sheetOfRange);
        spelled.cell = found.cell;
        spelled.sheet = found.sheet;
        spelled.rangeSheet = detail::RangeSheetOf(found);
        spelled.sheetPart = found.word.part;
        spelled.reference = found.word.cell;
        const std::size_t leading = raw.find_first_not_of(' ');
        spelled.operatorAndBlanks = Whole(piece).substr(0, piece.op.size() + leading);
        spelled.blanksAfter = raw.substr(leading + word.size());
        return spelled;
    }

    int LineOf(CellRef cell) const { return m_change.Columns ? cell.column : cell.row; }
    int LineCount() const { return m_change.Columns ? m_grid.ColCount() : m_grid.RowCount(); }
    int LastDeleted() const { return m_change.At - m_change.Count - 1; }
    bool Deleted(int line) const {
        return m_change.Count < 0 && line >= m_change.At && line <= LastDeleted();
    }

    // Where a single cell's line goes; none when it is deleted or pushed off.
    std::optional<int> After(int line) {
        if (m_map != nullptr) {
            return (*m_map)(line);
        }
        const std::optional<int> moved = Deleted(line) ? std::nullopt : Moved(line);
        m_sameCells = m_sameCells && moved.has_value();
        return moved;
    }
    // A line not deleted: those from the change on move by its count.
    std::optional<int> Moved(int line) const {
        const int moved = line >= m_change.At ? line + m_change.Count : line;
        if (moved < 1 || moved >= LineCount()) {
            return std::nullopt;
        }
        return moved;
    }

    // A range keeps what is left of it: a deleted first line gives way to the
    // first line after the deleted ones, a deleted last line to the one
    // before them.
    void WriteRange(std::string& out, const Spelled& first, const Spelled& second) {
        const int a = LineOf(first.cell);
        const int b = LineOf(second.cell);
        const int low = std::min(a, b);
        const int high = std::max(a, b);
        std::optional<int> newLow;
        std::optional<int> newHigh;
        if (m_map != nullptr) {
            Write(out, first, After(a));
            Write(out, second, After(b));
            return;
        }
        if (m_change.Count > 0) {
            newLow = Moved(low);
            newHigh = Moved(high);
        } else if (!(Deleted(low) && Deleted(high))) {
            newLow = Deleted(low) ? Moved(LastDeleted() + 1) : Moved(low);
            newHigh = Deleted(high) ? std::optional<int>(m_change.At - 1) : Moved(high);
        }
        // Grown, shrunk or gone, the range reads other cells.
        m_sameCells = m_sameCells && newLow && newHigh && *newLow - low == *newHigh - high;
        if (!newLow || !newHigh) {
            // The whole range is gone: one #REF! in its place.
            out += first.operatorAndBlanks;
            out += kLostReference;
            out += second.blanksAfter;
            return;
        }
        // Ends written in either order keep their order.
        Write(out, first, a == low ? newLow : newHigh);
        Write(out, second, a == low ? newHigh : newLow);
    }

    // The reference with its line's part (the column letters or the row
    // digits) written anew, its other part, anchors and case as they were.
    void Write(std::string& out, const Spelled& spelled, std::optional<int> line) const {
        out += spelled.operatorAndBlanks;
        const std::string_view ref = spelled.reference;
        if (!line) {
            // A lost reference loses its sheet part too: #REF! stands alone.
            out += kLostReference;
        } else {
            out += spelled.sheetPart;
            const std::size_t digits =
                std::find_if(ref.begin(), ref.end(), detail::IsDigit) - ref.begin();
            if (m_change.Columns) {
                const std::size_t letters = ref.front() == '$' ? 1 : 0;
                const std::size_t lettersEnd =
                    digits > 0 && ref[digits - 1] == '$' && digits - 1 > letters ? digits - 1
                                                                                 : digits;
                out += ref.substr(0, letters);
                out += m_grid.Cells(*line, 0);
                out += ref.substr(lettersEnd);
            } else {
                out += ref.substr(0, digits);
                out += m_grid.Cells(0, *line);
            }
        }
        out += spelled.blanksAfter;
    }

    LineChange m_mapped;
    const LineChange& m_change;
    const std::function<int(int)>* m_map = nullptr;
    detail::BookLookup m_lookup;
    const CellGrid& m_grid;  // the sheet whose lines move
    char m_separator;
    bool m_sameCells = true;
};

}  // namespace

MovedFormula FormulaMovedByLineChange(std::string_view formula, const LineChange& change,
                                      const CellGrid& grid, char decimalSeparator) {
    LineChange own = change;
    own.Sheet = 0;
    return FormulaMovedByLineChange(formula, own, OneSheetBook(grid), 0, decimalSeparator);
}

MovedFormula FormulaMovedByLineChange(std::string_view formula, const LineChange& change,
                                      const CellBook& book, int sheet, char decimalSeparator) {
    LineMover mover(change, book, sheet, detail::UsableSeparator(decimalSeparator));
    MovedFormula moved;
    moved.Text = mover.Rewrite(formula);
    moved.SameCells = mover.SameCells();
    return moved;
}

std::string FormulaAfterLineChange(std::string_view formula, const LineChange& change,
                                   const CellGrid& grid, char decimalSeparator) {
    return FormulaMovedByLineChange(formula, change, grid, decimalSeparator).Text;
}

std::string FormulaWithRowsMapped(std::string_view formula, const std::function<int(int)>& map,
                                  const CellGrid& grid, char decimalSeparator) {
    return FormulaWithRowsMapped(formula, map, OneSheetBook(grid), 0, 0, decimalSeparator);
}

std::string FormulaWithRowsMapped(std::string_view formula, const std::function<int(int)>& map,
                                  const CellBook& book, int sheet, int sorted,
                                  char decimalSeparator) {
    LineMover mover(false, map, book, sheet, sorted, detail::UsableSeparator(decimalSeparator));
    return mover.Rewrite(formula);
}

}  // namespace uniFonksiyon
