// The formula engine: turns a formula's text into the text of its result.
// Plain C++ over texts and extended values; it keeps no state beyond an index
// of a grid's headers (see CellGrid::HeaderRevision), results worked out
// over a grid's cells while those cells stay as they are (see
// CellGrid::CellsRevision) and the pieces of the last formula text it cut,
// each per thread; it never touches the floating-point environment and
// knows nothing of the window.
//
// Positions in texts count from 1; the position just past the last character
// reads as NUL, and nothing before position 1 is read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineErrors.h"

namespace uniFonksiyon {

using Extended = long double;
static_assert(sizeof(Extended) == 16 && __LDBL_MANT_DIG__ == 64,
              "Extended must be the x87 80-bit type (64-bit significand)");

// A cell by its column and row, zero-based as the grid counts them: row 0 and
// column 0 are the headers, so {0, 0} is no formula's cell.
struct CellRef {
    int column = 0;
    int row = 0;
    bool operator==(const CellRef&) const = default;
};

// A block of cells, corners included, counted as CellRef counts; a single
// cell is a block of one. Left <= Right and Top <= Bottom. Sheet is the
// index, in the book it was read over, of the sheet the block lies on (0 for
// a grid read alone); Contains compares the corners only. A block made from
// another must copy its Sheet.
struct CellBlock {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;
    int Sheet = 0;
    bool Contains(CellRef cell) const {
        return cell.column >= Left && cell.column <= Right && cell.row >= Top && cell.row <= Bottom;
    }
    bool operator==(const CellBlock&) const = default;
};

// What the engine reads of the grid: the header row and column and the
// cells' texts, all through Cells, column first, zero-based.
class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual std::string_view Cells(int ACol, int ARow) const = 0;  // valid until the grid changes
    // A value from NewHeaderRevision taken when the header texts or the
    // grid's size last changed; the engine then keeps its index of the
    // headers until the value changes. 0 tells nothing: the headers are then
    // indexed afresh for every evaluation.
    virtual std::uint64_t HeaderRevision() const { return 0; }
    // Whether the header row holds exactly the standard column labels and
    // the header column the standard row numbers (ColumnLabel, RowOfNumber):
    // the engine then finds a reference's cell by its name, without reading
    // the headers, which on a large sheet are a million texts.
    virtual bool StandardHeaders() const { return false; }
    // A number that changes whenever what Cells gives for a cell of column
    // ACol from row ATop to ABottom changes, and is never the number of
    // another state of those cells or of another grid's. The engine then
    // keeps a result worked out from those cells (a SUMIF's over its range,
    // a running total's sum so far) until the number changes. 0 tells
    // nothing: nothing is kept.
    virtual std::uint64_t CellsRevision(int ACol, int ATop, int ABottom) const {
        (void)ACol;
        (void)ATop;
        (void)ABottom;
        return 0;
    }
    // The formula a cell holds (its text beginning with "="), while Cells
    // gives what the cell shows; the empty text when it holds no formula or
    // the grid keeps none. SUBTOTAL passes over the cells whose formula calls
    // SUBTOTAL: a grid that tells no formulas gets them counted.
    virtual std::string_view CellFormula(int ACol, int ARow) const {
        (void)ACol;
        (void)ARow;
        return {};
    }
    // Whether row ARow is hidden, and whether a filter hid it: SUBTOTAL
    // passes over the rows a filter hid, 101 to 111 over every hidden row.
    virtual bool RowHidden(int ARow) const {
        (void)ARow;
        return false;
    }
    virtual bool RowFiltered(int ARow) const {
        (void)ARow;
        return false;
    }
};

// A header revision no grid of this process has had before (never 0).
std::uint64_t NewHeaderRevision();

// What the engine reads of a workbook: its sheets in order, each a CellGrid
// under a name. A reference's sheet part names a sheet in any case of its
// ASCII letters (other characters compare as they stand).
class CellBook {
public:
    virtual ~CellBook() = default;
    virtual int SheetCount() const = 0;
    virtual const CellGrid& Sheet(int index) const = 0;  // 0 <= index < SheetCount()
    virtual std::string_view SheetName(int index) const = 0;
    // The index of the sheet named name, -1 when none is; the default looks
    // through the names in order.
    virtual int FindSheet(std::string_view name) const;
    // Whether the book defines any name: only then are its formulas' words
    // looked up as names.
    virtual bool HasDefinedNames() const { return false; }
    // What name (in any case) stands for in a formula on sheet: a name
    // defined for that sheet alone before one defined for the whole book,
    // its definition as a formula writes it without "=" (Rates!$B$2:$B$9,
    // 0.2); nullptr when none is defined.
    virtual const std::string* DefinedName(std::string_view name, int sheet) const {
        (void)name;
        (void)sheet;
        return nullptr;
    }
};

// Whether two sheet names are the same name: equal but for the case of
// their ASCII letters.
bool SameSheetName(std::string_view a, std::string_view b);
// A sheet's name as a reference spells it: as it stands when it holds only
// letters, digits, "_" and characters beyond ASCII and reads as no number
// and no cell, else between single quotes with each quote inside doubled
// ('My notes', 'Bob''s', '2024', 'Q1').
std::string SheetPart(std::string_view name);

// A grid read alone, as a book of one sheet without a name: a reference with
// a sheet part names no sheet of it.
class OneSheetBook : public CellBook {
public:
    explicit OneSheetBook(const CellGrid& grid) : m_grid(grid) {}
    int SheetCount() const override { return 1; }
    const CellGrid& Sheet(int) const override { return m_grid; }
    std::string_view SheetName(int) const override { return {}; }
    int FindSheet(std::string_view) const override { return -1; }

private:
    const CellGrid& m_grid;
};

// Number texts. Blanks, "." and digits make a number run; "E" or "e" with an
// optional sign and digits after a digit is its decimal exponent.

// The value of a number text; 0 for the empty text. Throws EOverflow when the
// digits pass the extended range.
Extended TextToNumber(std::string_view text);
// +1 or -1 for the run of "+", "-" and blanks at position; position ends past
// the run.
int ReadSigns(std::string_view text, int& position);
// Signs and blanks, then a number run from position; position ends on the
// first character after the number. No number reads as a zero with the signs'
// sign.
Extended ReadNumber(std::string_view text, int& position);
// Cuts the number that ends at position last (blanks after it included, and
// its one sign when that sign is no operator) out of text and returns its
// value; 0 when there is none.
Extended CutLastNumber(std::string& text, int last);
// Fixed form with nine decimals (12.000000000), or from 2^120 on the exponent
// form with two significant digits (4.0E+0036).
std::string NumberToText(Extended value);

// True when all of text reads as one number: blanks, one optional sign,
// digits with blanks among them and at most one decimal point ("." or
// decimalSeparator), then an optional exponent ("E" or "e", an optional
// sign, digits) after a digit or the point. False for the empty text and
// for a text without a digit. Reads each character at most once and throws
// nothing, so it suits texts of any length: the grid asks it whether a text
// stands at the right and never runs on.
bool IsNumberText(std::string_view text, char decimalSeparator = '.');

// Arithmetic. Products and quotients keep every digit of the extended value; each addition
// keeps 18 significant digits of its larger operand.

// The sum of a chain of signed numbers joined by "+" and "-". Throws EOverflow.
Extended SumTerms(std::string_view terms);
// The value of numbers joined by "+", "-", "*", "/" and "^", each maybe
// followed by "%", and grouped by parentheses. Throws EZeroDivide,
// EInvalidOp, EOverflow, ENotANumber, EParenthesis and EMissingOperand (for
// the empty text too).
Extended Calculate(std::string_view arithmetic);

// References: a column label and a row number after an operator character,
// each optionally anchored by "$" (which matters only to ShiftFormula). In a
// formula a reference may begin with a sheet part, a sheet's name and "!"
// (Rates!B2, 'My notes'!A1:B3): it then reads that sheet; a sheet part names
// no cell by itself, so FindColumn and FindRow read the grid's own headers.

// The characters after the first one and before the first digit; empty when
// there is no digit.
std::string ColumnPart(std::string_view reference);
// The characters from the first digit on; empty when there is no digit.
std::string RowPart(std::string_view reference);
// The column whose header equals the reference's letters (any case, blanks at
// either end and "$" anchors, as in $A$1, ignored); 0 when none does.
int FindColumn(std::string_view reference, const CellGrid& grid);
// The row whose header equals the reference's number; 0 when none does.
int FindRow(std::string_view reference, const CellGrid& grid);

// Formulas.

// The result format: up to 15 significant digits, fixed from 0.0001 to below
// 10^15, scientific (3E-5) outside; zero gives "0".
std::string FormatGeneral(Extended value, char decimalSeparator = '.');
// The text that a formula's cell shows: a number in the general format, a
// text as it stands, TRUE or FALSE. decimalSeparator is read as the decimal
// point in the formula's numbers and the referenced cells' texts. Inside
// arithmetic a reference puts its cell's text in (an empty cell reads as
// 0); as a whole operand of "&" or a comparison, a whole argument or the
// whole formula it reads the cell's value (its number, TRUE or FALSE, else
// its text). The language (comparisons, "&", text literals, ranges and the
// functions) is the README guide's. cell is the formula's own cell, which it
// may not read. Throws the errors of Calculate, EInvalidReference,
// ECircularReference, EFormulaSyntax, EUnknownFunction, the functions'
// errors (EInvalidArgument, ENumberOutOfRange, ENotAvailable,
// ENotATruthValue), EUnknownSheet and, for a referenced cell showing a
// marker, ECellShowsError.
std::string EvaluateFormula(std::string_view formula, const CellGrid& grid,
                            char decimalSeparator = '.', CellRef cell = {});
// The same over a book, for the formula of cell on the book's sheet sheet:
// a reference without a sheet part reads that sheet.
std::string EvaluateFormula(std::string_view formula, const CellBook& book, int sheet,
                            char decimalSeparator = '.', CellRef cell = {});
// An array formula is written "{=" formula "}": wherever a function takes
// one value, or outside any function, its ranges are worked out cell by
// cell into arrays ({=SUM(IF(A1:A9>2;B1:B9))}), and where the whole result
// is an array the cell shows its first value. EvaluateFormula takes either
// form, and the other functions here read an array formula as its formula.
bool IsArrayFormula(std::string_view text);
// The formula inside an array formula ("=" first); any other text as it
// stands.
std::string_view FormulaOfArray(std::string_view text);
// The formula with each word that is a name the book defines (no call's
// name, no cell, no text literal) replaced by what it stands for: a single
// reference or a range as it stands, anything else between parentheses. A
// definition that uses names has them replaced too; names that stand for
// one another in a circle throw EFormulaSyntax. EvaluateFormula and
// FormulaBlocks over a book read names so; the formula is returned as it
// stands when the book defines none.
std::string WithDefinedNames(std::string_view formula, const CellBook& book, int sheet,
                             char decimalSeparator = '.');
// Whether formula is one reference or one range and nothing else (=B2,
// =Rates!$A$1:$A$9), as a name standing for cells is defined.
bool IsReferenceFormula(std::string_view formula, const CellBook& book, int sheet,
                        char decimalSeparator = '.');
// Why a word could not be a defined name, empty when it could: letters,
// digits, "_" and "." (and characters beyond ASCII), beginning with a
// letter, "_" or a backslash, and no cell reference (A1, XFD1048576, R1C1
// and the words R and C); TRUE and FALSE are none either, and a name is at
// most 255 characters.
std::string DefinedNameRefusal(std::string_view word);
// Whether a formula calls a function whose value changes on every
// evaluation (RAND, RANDBETWEEN): its cell must be worked out again each
// time the sheet is.
bool IsVolatileFormula(std::string_view formula, char decimalSeparator = '.');
// Whether the engine knows a function of this name, in any case.
bool IsFunctionName(std::string_view name);

// The functions' table as the other layers see it: what a file's formula may
// call and how the files spell it, and what the cell's format makes of it.
enum class FunctionCategory {
    Math,
    Statistical,
    Text,
    Logical,
    Lookup,
    Date,
    Information,
    Financial,
    Database,
    Engineering,
};
// What a call's value is for the format of its cell: a value that takes its
// format from the dated cells the formula reads (most functions), a plain
// number even of dates (YEAR, DAYS), a day, a day with its time, a time.
enum class ResultKind { AsOperands, Number, Date, DateTime, Time };
struct FunctionFacts {
    std::string_view Name;  // as gridcalc spells it
    FunctionCategory Category;
    ResultKind Result;
    bool Volatile;
    // Office Open XML writes the name with "_xlfn." before it, and then
    // "_xlws." for a few (_xlfn._xlws.SORT).
    bool NewerInOfficeOpenXml;
    bool WorksheetPrefix;
    // The name OpenDocument's formulas use ("COM.MICROSOFT.IFS"), which is
    // Name for most.
    std::string_view OpenDocumentName;
};
// The facts of the function name (any case) names; nullptr for none.
const FunctionFacts* FindFunctionFacts(std::string_view name);
// Every function, in the order of its category's list.
const std::vector<FunctionFacts>& AllFunctions();
// The result kinds of the calls a formula makes, in the order they stand
// (a name in a text literal is no call).
std::vector<ResultKind> CalledResultKinds(std::string_view formula, char decimalSeparator = '.');
// The cells a formula reads, each once, in the order the formula first names
// them, found by the rules of EvaluateFormula, FindColumn and FindRow; a
// reference that reaches no cell is left out (evaluating reports it), and
// a text literal that looks like one ("A1") is none. Cells of an argument
// IF passes over are listed too.
std::vector<CellRef> FormulaReferences(std::string_view formula, const CellGrid& grid,
                                       char decimalSeparator = '.');
// The blocks a formula reads, in the order the formula names them, a range
// as one block (corners put in order) and a single reference as a block of
// one; found and left out as FormulaReferences finds and leaves out cells. A
// block named twice is listed twice. Each block's Sheet is 0.
std::vector<CellBlock> FormulaBlocks(std::string_view formula, const CellGrid& grid,
                                     char decimalSeparator = '.');
// The same for a formula on the book's sheet sheet, each block's Sheet the
// sheet it lies on; a reference to a sheet the book lacks is left out.
std::vector<CellBlock> FormulaBlocks(std::string_view formula, const CellBook& book, int sheet,
                                     char decimalSeparator = '.');
// The formula copied or filled columns and rows away (target minus source):
// every reference moves by that distance except its "$"-anchored column or
// row; one moved off the grid becomes #REF!, which evaluating then reports.
// Numbers, words, text literals ("A1" too) and function names stay as they
// are; so does the formula when the distance is 0. A sheet part never
// moves; the cell after it moves within the sheet it names, and a reference
// to a sheet the book lacks stays as it is.
std::string ShiftFormula(std::string_view formula, int columns, int rows, const CellGrid& grid,
                         char decimalSeparator = '.');
std::string ShiftFormula(std::string_view formula, int columns, int rows, const CellBook& book,
                         int sheet, char decimalSeparator = '.');

// Rows or columns inserted or deleted: Count > 0 inserts Count empty lines
// before line At; Count < 0 deletes the -Count lines from At on. Lines count
// as CellRef counts (from 1). Over a book the change is on the book's sheet
// Sheet: only references that read that sheet move.
struct LineChange {
    bool Columns = false;
    int At = 1;
    int Count = 0;
    int Sheet = 0;
};
// The formula after change: every reference to a moved cell follows it, "$"
// anchors included; a range's ends move on their own, so it grows over
// inserted lines and shrinks by deleted ones; a reference to a deleted cell,
// a range wholly deleted or one pushed off the grid becomes #REF!.
std::string FormulaAfterLineChange(std::string_view formula, const LineChange& change,
                                   const CellGrid& grid, char decimalSeparator = '.');
// FormulaAfterLineChange's text, and whether the formula still reads the same
// cells, each moved with its line (no range grown or shrunk, no reference
// lost), so that its result stays as it was.
struct MovedFormula {
    std::string Text;
    bool SameCells = true;
};
MovedFormula FormulaMovedByLineChange(std::string_view formula, const LineChange& change,
                                      const CellGrid& grid, char decimalSeparator = '.');
// The same for a formula on the book's sheet sheet.
MovedFormula FormulaMovedByLineChange(std::string_view formula, const LineChange& change,
                                      const CellBook& book, int sheet, char decimalSeparator = '.');

// The formula with each reference's row sent where map sends it (a row
// counted as CellRef counts; a range's ends each on their own), "$" anchors
// and columns kept: what a sort does to references to the rows it moves.
std::string FormulaWithRowsMapped(std::string_view formula, const std::function<int(int)>& map,
                                  const CellGrid& grid, char decimalSeparator = '.');
// The same for a formula on the book's sheet sheet whose references to the
// book's sheet sorted follow the sort.
std::string FormulaWithRowsMapped(std::string_view formula, const std::function<int(int)>& map,
                                  const CellBook& book, int sheet, int sorted,
                                  char decimalSeparator = '.');

// Sheets renamed or deleted. Every sheet part naming from (in any case)
// names to instead, quoted as SheetPart quotes it; the rest of the formula
// stays as it stands.
std::string FormulaWithSheetRenamed(std::string_view formula, std::string_view from,
                                    std::string_view to, char decimalSeparator = '.');
// Every reference whose sheet part names the sheet (a range's two ends as
// one) becomes #REF!.
std::string FormulaWithSheetDeleted(std::string_view formula, std::string_view sheet,
                                    char decimalSeparator = '.');

// Column labels.

// The characters of text in the opposite order.
std::string ReverseText(std::string_view text);
// The label after label, counted like an odometer over "A".."Z" and "0".."9":
// Z gives AA, AZ gives BA, 99 gives 100; the empty text gives the empty text.
std::string NextColumnLabel(std::string_view label);
// The standard headers: column 1 is A, 26 Z, 27 AA, 16,384 XFD, and row r is
// r written in digits. ColumnLabel(column) for column >= 1; the column a
// label names, and the row a number names, are 0 for a text that is not
// exactly one (lower case, a leading zero, a sign, too long).
std::string ColumnLabel(int column);
int ColumnOfLabel(std::string_view label);
int RowOfNumber(std::string_view number);

}  // namespace uniFonksiyon
