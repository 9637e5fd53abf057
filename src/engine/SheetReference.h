// The sheet part of a reference, and the sheets of a book as one formula's
// references read them. Internal to the engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeaderIndex.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// reference = [ sheet "!" ] cell
// sheet     = bare / "'" { character / "''" } "'"
// bare      = ( letter / digit / "_" / byte beyond ASCII ) { the same }
// cell      = ["$"] letters ["$"] digits
// A word with "!" whose sheet part is none of these names no cell.
struct SplitWord {
    bool hasSheet = false;     // the word begins with a sheet part
    bool wellFormed = true;    // false: a "!" stands where no sheet part reads
    std::string_view spelled;  // the name as spelled between its quotes, if any
    bool quoted = false;
    // The name, its quotes gone and "''" one quote.
    std::string Sheet() const;
    std::string_view part;  // the sheet part as spelled, "!" included
    std::string_view cell;  // the rest of the word
};
// word is a piece's text, blanks around it already gone.
SplitWord SplitSheet(std::string_view word);

// Where the quoted run that starts at at (a sheet part's "'" or a text
// literal's '"', a doubled quote inside it standing for one) ends: just past
// its closing quote, or the text's end when it has none. CutFormula reads a
// quoted sheet part whole, since a name may hold operator characters
// ('Q1-Q2').
size_t QuotedEnd(std::string_view text, size_t at);

// A cell a word names, and the sheet it lies on.
struct Found {
    int sheet = -1;  // -1: the word's sheet part names no sheet of the book
    CellRef cell;    // {0, 0} when the word names no cell
    SplitWord word;
    bool Valid() const { return sheet >= 0 && cell.column > 0 && cell.row > 0; }
};

// What BookLookup::Resolve takes for a range's second end: the sheet its
// first end lies on, kMissingSheet when the first end's sheet part names no
// sheet of the book (the second end then names none either), or -1 when
// the first end names no cell at all.
constexpr int kMissingSheet = -2;
int RangeSheetOf(const Found& first);

// A range's two ends and the block they span on the sheet the first names:
// two cells, or whole columns or rows (A:B, $2:3). block.Left is 0 when the
// ends reach no block on one sheet.
struct FoundRange {
    Found from;
    Found to;
    CellBlock block{0, 0, 0, 0};
};

// The sheets of a book seen from a formula on one of them: each sheet's
// headers are looked up through a HeaderLookup of its own, made when a
// reference first reads that sheet.
class BookLookup {
public:
    BookLookup(const CellBook& book, int sheet);
    BookLookup(const BookLookup&) = delete;
    BookLookup& operator=(const BookLookup&) = delete;

    const CellBook& Book() const { return m_book; }
    int OwnSheet() const { return m_sheet; }
    const CellGrid& Grid(int sheet) const { return m_book.Sheet(sheet); }
    HeaderLookup& Headers(int sheet);

    // The cell a piece's text names (blanks around it allowed), on the sheet
    // its sheet part names or else the formula's own. sheetOfRange, when not
    // -1, is RangeSheetOf a range's first end: a second end without a sheet
    // part lies on the same sheet.
    Found Resolve(std::string_view pieceText, int sheetOfRange = -1);
    // The range first ":" second, each a piece's text.
    FoundRange ResolveRange(std::string_view first, std::string_view second);

    // A cell's name for a message: "C10" on the formula's own sheet,
    // "Rates!C10" or "'My notes'!C10" on another.
    std::string NameOf(int sheet, CellRef cell) const;
    // The sheet part a message puts before a cell of sheet: empty for the
    // formula's own.
    std::string PartOf(int sheet) const;

private:
    const CellBook& m_book;
    int m_sheet;
    HeaderLookup m_own;                                   // most formulas read only their own sheet
    std::vector<std::unique_ptr<HeaderLookup>> m_others;  // by sheet, made when first read
};

}  // namespace uniFonksiyon::detail
