// Opening and saving .xlsx and .ods: what a file holds beyond the stored
// texts gridcalc's sheet keeps (widths, formats, the other sheets' names,
// the formulas gridcalc cannot work out), kept beside the sheet so a save
// writes it back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "office/Cell.h"
#include "office/FileFormat.h"
#include "sheet/CellFormat.h"
#include "sheet/CellStyles.h"
#include "sheet/Chart.h"
#include "sheet/DefinedNames.h"
#include "sheet/SheetLayout.h"
#include "sheet/SheetTexts.h"

// What the file said of one cell. A kept formula (or a boolean's or an
// error's kind) holds while the cell still stores Text, the cached result it
// opened with: an edit of the cell lets it go. A format holds while the cell
// holds any text.
struct TFileCell {
    std::string Text;
    office::TValueKind Kind = office::TValueKind::Empty;
    std::string Kept;  // the formula as the file had it, in Dialect
    office::TDialect Dialect = office::TDialect::OfficeOpenXml;
    std::string Reason;  // "VLOOKUP over another sheet: kept as the file had it"
    bool HasFormat = false;
    office::TNumberFormat Format;
};

// One cell of a sheet kept as the file had it (TCell's texts, owned).
struct TKeptCell {
    int Column = 0;  // from 0, as the file counts
    int Row = 0;
    office::TValueKind Kind = office::TValueKind::Empty;
    std::string Stored;
    office::TValueKind CachedKind = office::TValueKind::Empty;
    std::string Cached;
    std::string Kept;
    office::TDialect KeptDialect = office::TDialect::OfficeOpenXml;
    std::string Reason;
    bool HasFormat = false;
    office::TNumberFormat Format;
};

// A sheet of the file after the one shown, kept as the reader handed it
// over, so that a save writes it back under its name and in its place.
// Its formulas are not worked out: they keep the file's results. The engine
// reads it as a sheet of GridColumns by GridRows cells with the window's
// headers, each cell showing its text as the file had it (a formula's
// cached result), so that the shown sheet's formulas read it by its name
// (KeptSheetGrid.cpp).
struct TKeptSheet : public uniFonksiyon::CellGrid {
    int ColCount() const override { return GridColumns; }
    int RowCount() const override { return GridRows; }
    std::string_view Cells(int col, int row) const override;
    std::uint64_t HeaderRevision() const override { return Revision; }
    bool StandardHeaders() const override { return true; }
    std::string_view CellFormula(int col, int row) const override;
    // The cell at the grid's (col, row), past the headers; nullptr when empty.
    const TKeptCell* Find(int col, int row) const;

    int GridColumns = 0;  // headers included, as the shown sheet's
    int GridRows = 0;
    std::uint64_t Revision = uniFonksiyon::NewHeaderRevision();
    std::string Name;
    bool Hidden = false;
    int Columns = 0;                     // up to the last column holding a cell
    int Rows = 0;                        // up to the last row holding a cell
    std::vector<TKeptCell> FileCells;    // in rows, each row's cells by column
    std::map<int, double> ColumnWidths;  // column (from 0) -> points
    TCharts Charts;                      // written back as read
};

// What the note on a file whose later sheets are kept says after its name.
inline constexpr std::string_view kKeptSheetsNote = ": gridcalc shows its first sheet, ";

struct TFileExtras {
    office::TFileFormat Format = office::TFileFormat::Csv;
    std::string SheetName;  // the file's name of the sheet shown; empty: Sheet1
    bool SheetHidden = false;
    int ActiveSheet = 0;                  // the sheet the file shows first
    std::vector<TKeptSheet> OtherSheets;  // the file's sheets after its first
    // Sheets after the first that could not be kept (the reason is in
    // Notes): a save over the file would lose them.
    std::vector<std::string> LeftOutSheets;
    std::map<int, double> ColumnWidths;              // grid column (from 1) -> points
    std::map<std::pair<int, int>, TFileCell> Cells;  // (grid column, grid row), from 1
    // The cells' styles and the sheet's layout as read, which the open hands
    // on to the sheet (they are not kept here).
    TCellStyles Styles;
    TSheetLayout Layout;
    // The sheet's charts as read, which the open hands on to the document.
    TCharts Charts;
    // The names the file defines, which the open hands on to the document.
    TDefinedNames Names;
    // What the open's summary says beyond the cells: "read as Western
    // (Windows-1252); saved as UTF-8", the sheets kept or left out.
    std::vector<std::string> Notes;

    // Why the cell, storing stored, shows the file's result instead of a
    // formula gridcalc works out; empty when it does not.
    std::string_view KeptReason(int col, int row, std::string_view stored) const;
    // True when a save to CSV would lose a width, a format, a kept formula
    // or another sheet.
    bool CsvWouldLose() const;
};

// Reads the first sheet of an .xlsx or .ods file's bytes into sheet (from
// cell (1, 1)) and what else it holds into extras. Throws office::TFileError
// naming fileName; sheet may then hold part of the file.
void ReadOfficeSheet(std::string_view bytes, office::TFileFormat format,
                     const std::string& fileName, int maxColumns, int maxRows,
                     char decimalSeparator, TSheetTexts& sheet, TFileExtras& extras);
// The same from the file at path (in the file system's encoding), read from
// the disk as the reader goes: the file's bytes are never all in memory.
void ReadOfficeSheetFile(const std::string& path, office::TFileFormat format,
                         const std::string& fileName, int maxColumns, int maxRows,
                         char decimalSeparator, TSheetTexts& sheet, TFileExtras& extras);

// Reads the sheet at index (0 the first) of the .xlsx or .ods file at path
// as ReadOfficeSheetFile reads the first, the others left unread: a
// workbook's later sheet, each whole.
void ReadOfficeSheetAt(const std::string& path, office::TFileFormat format,
                       const std::string& fileName, int maxColumns, int maxRows,
                       char decimalSeparator, int index, TSheetTexts& sheet, TFileExtras& extras);

// The sheet's cells [1, columns] x [1, rows] as an .xlsx or .ods file:
// stored(col, row) a cell's stored text, shown(col, row) what it shows (a
// formula's result), width(col) a column's width in points (0: default),
// for columns up to widthColumns, format(col, row) the cell's format (the
// file's own code is kept while it still describes it). Adds to leftOut the cells whose kept
// formula the format cannot carry. The extras' other sheets are written
// after it, the shown sheet under the file's name for it. Throws
// office::TFileError.
struct TSheetToWrite {
    int Columns = 0;
    int Rows = 0;
    int WidthColumns = 0;
    std::function<std::string_view(int, int)> Stored;
    std::function<std::string_view(int, int)> Shown;
    std::function<double(int)> Width;
    // The format a cell is drawn by; none given: the file's own.
    std::function<const TCellFormat&(int, int)> Format;
    // The cells' styles and the layout; none: the defaults.
    const TCellStyles* Styles = nullptr;
    const TSheetLayout* Layout = nullptr;
    const TCharts* Charts = nullptr;  // none: no chart
    // Writes styles and layout too, and widens the extent to the styled
    // cells and laid out lines, which are written though empty; the extent
    // stays within lastColumn and lastRow.
    void Add(const TCellStyles& styles, const TSheetLayout& layout, int lastColumn, int lastRow);
};
// names are the workbook's defined names.
std::string WriteOfficeSheet(office::TFileFormat format, const TSheetToWrite& sheet,
                             const TFileExtras& extras, char decimalSeparator,
                             std::vector<std::string>& leftOut, const TDefinedNames& names = {});

// One sheet of a workbook to write: its cells as TSheetToWrite gives them,
// with what its file said of it (none: nothing).
struct TWorkbookSheetToWrite {
    std::string Name;
    bool Hidden = false;
    TSheetToWrite Sheet;
    const TFileExtras* Extras = nullptr;
};
// The sheets in order as an .xlsx or .ods file, the sheet at active the one
// shown (and selected). Throws office::TFileError.
std::string WriteOfficeWorkbook(office::TFileFormat format,
                                const std::vector<TWorkbookSheetToWrite>& sheets, int active,
                                char decimalSeparator, std::vector<std::string>& leftOut,
                                const TDefinedNames& names = {});
