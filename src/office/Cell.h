// What the office readers hand over and the writers take: a cell's stored
// text in gridcalc's language, its cached result, its number format, and
// column widths. No Qt.
#pragma once

#include <string>
#include <string_view>

#include "sheet/CellStyle.h"
#include "sheet/Chart.h"
#include "sheet/SheetLayout.h"

namespace office {

// A number format as a neutral description; Code keeps the file's own
// format code (Office Open XML's notation; for OpenDocument it is made from
// the description) so a format gridcalc cannot show still goes back out.
enum class TFormatKind { General, Number, Percent, Currency, Date, Time, DateTime, Text, Boolean };
// How many kinds there are: a table by kind has this many rows.
constexpr int kFormatKinds = static_cast<int>(TFormatKind::Boolean) + 1;

struct TNumberFormat {
    TFormatKind Kind = TFormatKind::General;
    int Decimals = 0;            // digits after the decimal separator
    bool Thousands = false;      // a thousands separator groups the digits
    std::string Currency;        // the symbol, as shown ("€", "$", "EUR")
    bool CurrencyAfter = false;  // the symbol stands after the amount
    std::string Code;            // e.g. "#,##0.00 [$€-407]"; empty for General
    bool operator==(const TNumberFormat&) const = default;
};

// The kind of a value: of a plain cell's stored text, or of a formula's
// cached result.
enum class TValueKind { Empty, Number, Text, Boolean, Error, Formula };

// Which file language a kept formula is written in.
enum class TDialect { OfficeOpenXml, OpenDocument };

struct TCell {
    int Column = 0;  // from 0
    int Row = 0;     // from 0
    // Number: a number text with the reader's decimal separator (dates and
    // times as day numbers from 1899-12-30); Text; Boolean: "TRUE" or
    // "FALSE"; Error: "#DIV/0!", "#N/A"...; Formula: "=" and gridcalc's
    // formula.
    TValueKind Kind = TValueKind::Empty;
    std::string_view Stored;
    // A formula's result as the file had it (Number, Text, Boolean, Error),
    // Empty when the file had none.
    TValueKind CachedKind = TValueKind::Empty;
    std::string_view Cached;
    // A formula gridcalc cannot work out: Kind is the cached result's kind
    // and Stored the cached result, Kept the formula exactly as the file
    // wrote it (in KeptDialect) for saving back, Reason why, in a person's
    // words ("VLOOKUP over another sheet: kept as the file had it").
    std::string_view Kept;
    TDialect KeptDialect = TDialect::OfficeOpenXml;
    std::string_view Reason;
    const TNumberFormat* Format = nullptr;  // nullptr: General
};

// Receives a sheet as a reader finds it, cell by cell; texts are valid only
// during the call.
class TSheetSink {
public:
    virtual ~TSheetSink() = default;
    virtual void Cell(const TCell& cell) = 0;
    // A column's width in points (1/72 inch); columns never told keep the
    // default width.
    virtual void ColumnWidth(int column, double points) = 0;
    // Where the file's cells lie, [0, columns) x [0, rows), as far as the
    // reader can tell, once at most: before the cells when the file says so
    // (.xlsx), after the first rows when estimated from them (.ods). Room
    // for the cells can then be made at once; only a hint, cells may lie
    // elsewhere.
    virtual void Extent(int columns, int rows) {
        (void)columns;
        (void)rows;
    }
    // A cell's style other than the default, told for an empty cell too; the
    // cells of a row in order, the rows in order. Through one read, the
    // cells of one style are handed one and the same object.
    virtual void Style(int column, int row, const TCellStyle& style) {
        (void)column;
        (void)row;
        (void)style;
    }
    // The sheet's layout (lines counted from 1, as the sheet's), once, after
    // the cells.
    virtual void Layout(const TSheetLayout& layout) { (void)layout; }
    // The charts standing on the sheet, their ranges on it without a sheet
    // part; once, after the layout, when there are any.
    virtual void Charts(const TCharts& charts) { (void)charts; }
};

// What a writer reads: the cells of [0, Columns()) x [0, Rows()).
class TSheetSource {
public:
    virtual ~TSheetSource() = default;
    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    // Fills cell (its texts valid until the next call); false for an empty cell.
    virtual bool CellAt(int column, int row, TCell& cell) const = 0;
    // In points; 0 keeps the default width.
    virtual double ColumnWidth(int column) const = 0;
    // The columns [0, n) whose width to write: beyond Columns() where an
    // empty column was made wider.
    virtual int WidthColumns() const { return Columns(); }
    // A cell's style; nullptr for the default. An empty cell in a style is
    // written with it.
    virtual const TCellStyle* StyleAt(int column, int row) const {
        (void)column;
        (void)row;
        return nullptr;
    }
    // The sheet's layout (lines counted from 1); nullptr for the default.
    virtual const TSheetLayout* Layout() const { return nullptr; }
    // The charts standing on the sheet; nullptr for none.
    virtual const TCharts* Charts() const { return nullptr; }
};

}  // namespace office
