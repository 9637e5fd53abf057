/*
 * Carries a sheet between an .xlsx or .ods file and the window, in both directions. On a read the
 * format's reader pushes cells into a sink: the sheet asked for goes into the window's texts, with
 * what a text cannot tell put in the extras, and the sheets after the first are kept apart as the
 * file has them. On a write the format's writer pulls cells from a source, which joins the
 * window's present texts with those extras. An extra's kind and kept formula count while the
 * cell's text is still the one read. Files count columns and rows from 0, the window's sheet from
 * 1, so the shift by one is made at this border.
 */
#include "OfficeFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "OfficeFormats.h"
#include "OfficeNames.h"
#include "office/FileError.h"
#include "office/NumberText.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "sheet/BandedWrites.h"
#include "sheet/FormulaStore.h"
#include "sheet/TextMark.h"

namespace {

using office::TValueKind;

// Receives the sheet that goes into the window. Texts go through m_writes, which may hold cells
// back, so Finish must follow the read before the sheet is used.
class TSheetReceiver : public office::TSheetSink {
public:
    TSheetReceiver(TSheetTexts& sheet, TFileExtras& extras, char decimalSeparator)
        : m_writes(sheet), m_extras(extras), m_decimalSeparator(decimalSeparator) {}

    // .xlsx tells its extent before its cells, .ods after its first rows.
    void Extent(int columns, int rows) override { m_writes.Extent(columns, rows); }

    // Stores the text, then makes an entry in the extras when the text alone would not bring the
    // same cell back on a save. The file's cell (0, 0) becomes the sheet's (1, 1).
    void Cell(const office::TCell& cell) override {
        const int col = cell.Column + 1;
        const int row = cell.Row + 1;
        // A text stays a text: "=1+1" in a text cell is no formula.
        std::string marked;
        // A view of either the reader's text or marked; marked is declared outside the branch so
        // that it outlives the view's last use below.
        std::string_view stored = cell.Stored;
        if (cell.Kind == TValueKind::Text) {
            marked = StoredOfText(cell.Stored, m_decimalSeparator);
            stored = marked;
        }
        m_writes.SetStoredAndShown(col, row, stored);
        // Truth values and errors get an entry even without a format: judged by its text alone,
        // such a cell would be saved by CellAt as a number or a text.
        const bool keepKind = cell.Kind == TValueKind::Boolean || cell.Kind == TValueKind::Error;
        // Plain numbers and texts leave here, so a large sheet without formats adds nothing to the
        // map.
        if (cell.Format == nullptr && cell.Kept.empty() && !keepKind) {
            return;
        }
        TFileCell& extra = m_extras.Cells[{col, row}];
        // The text as read is what CellAt and KeptReason later compare with the sheet's text to
        // learn whether the rest of this entry still holds.
        extra.Text = stored;
        extra.Kind = cell.Kind;
        extra.Kept = cell.Kept;
        extra.Dialect = cell.KeptDialect;
        extra.Reason = cell.Reason;
        extra.HasFormat = cell.Format != nullptr;
        if (cell.Format != nullptr) {
            // Copied, since the cell has just a pointer to the format while the entry must last
            // until a save.
            extra.Format = *cell.Format;
        }
    }
    void ColumnWidth(int column, double points) override {
        m_extras.ColumnWidths[column + 1] = points;
    }
    void Style(int column, int row, const TCellStyle& style) override {
        // A reader hands over the same object for every cell of one style.
        if (&style != m_lastStyle) {
            // Comparing addresses spares a search by content for a run of cells of one style. The
            // pointer starts null, so the first style is looked up in any case; a style's object
            // must keep its content while the read lasts.
            m_lastStyle = &style;
            m_lastId = m_extras.Styles.IdOf(style);
        }
        // A run of one row: its first and last row are the same.
        m_extras.Styles.AppendId(column + 1, row + 1, row + 1, m_lastId);
    }
    void Layout(const TSheetLayout& layout) override { m_extras.Layout = layout; }
    void Charts(const TCharts& charts) override { m_extras.Charts = charts; }
    // Writes the cells still held back; the sheet is whole after it.
    void Finish() { m_writes.Flush(); }

private:
    TBandedWrites m_writes;
    TFileExtras& m_extras;
    const TCellStyle* m_lastStyle = nullptr;
    std::uint32_t m_lastId = 0;
    char m_decimalSeparator;
};

// A sheet after the first, kept cell by cell as the reader hands it over.
class TKeptSheetReceiver : public office::TSheetSink {
public:
    explicit TKeptSheetReceiver(TKeptSheet& sheet) : m_sheet(sheet) {}

    // Keeps the cell with the file's own numbering from 0 and its text without the marking
    // TSheetReceiver adds. The cached result is kept beside the formula, as TKeptSheet::Cells
    // shows it and a save hands it back.
    void Cell(const office::TCell& cell) override {
        TKeptCell& kept = m_sheet.FileCells.emplace_back();
        kept.Column = cell.Column;
        kept.Row = cell.Row;
        kept.Kind = cell.Kind;
        kept.Stored = cell.Stored;
        kept.CachedKind = cell.CachedKind;
        kept.Cached = cell.Cached;
        kept.Kept = cell.Kept;
        kept.KeptDialect = cell.KeptDialect;
        kept.Reason = cell.Reason;
        kept.HasFormat = cell.Format != nullptr;
        if (cell.Format != nullptr) {
            kept.Format = *cell.Format;
        }
    }
    // Keyed from 0 here, unlike the extras' widths, which are keyed from 1.
    void ColumnWidth(int column, double points) override { m_sheet.ColumnWidths[column] = points; }
    void Charts(const TCharts& charts) override { m_sheet.Charts = charts; }
    // Puts the cells in rows, each row's by column, for the giver's search
    // (the readers hand them over so already); of a place handed over twice
    // the last word stands.
    void Finish() {
        std::vector<TKeptCell>& cells = m_sheet.FileCells;
        const auto place = [](const TKeptCell& cell) { return std::pair(cell.Row, cell.Column); };
        // The sort must be stable: cells of the same place stay in the order they came, which is
        // what lets the later one win below.
        std::stable_sort(cells.begin(), cells.end(), [&](const TKeptCell& a, const TKeptCell& b) {
            return place(a) < place(b);
        });
        std::vector<TKeptCell> once;
        once.reserve(cells.size());
        for (TKeptCell& cell : cells) {
            if (!once.empty() && place(once.back()) == place(cell)) {
                // Equal places are neighbours after the sort, so looking at the last cell taken is
                // enough. Row 0, column 0 handed over as "a" and then "b" leaves one cell, "b".
                once.back() = std::move(cell);
            } else {
                once.push_back(std::move(cell));
            }
        }
        cells = std::move(once);
    }

private:
    TKeptSheet& m_sheet;
};

// A kept sheet handed to a writer as it was read.
class TKeptSheetGiver : public office::TSheetSource {
public:
    explicit TKeptSheetGiver(const TKeptSheet& sheet) : m_sheet(sheet) {}

    int Columns() const override { return m_sheet.Columns; }
    int Rows() const override { return m_sheet.Rows; }
    // Widths may reach past the last column with cells. Keys count from 0, so a greatest key of 5
    // means 6 columns.
    int WidthColumns() const override {
        return m_sheet.ColumnWidths.empty()
                   ? m_sheet.Columns
                   : std::max(m_sheet.Columns, m_sheet.ColumnWidths.rbegin()->first + 1);
    }
    double ColumnWidth(int column) const override {
        const auto found = m_sheet.ColumnWidths.find(column);
        // 0 stands for a column with no width of its own.
        return found != m_sheet.ColumnWidths.end() ? found->second : 0;
    }
    const TCharts* Charts() const override { return &m_sheet.Charts; }
    // A binary search by row, then column, which relies on the order TKeptSheetReceiver::Finish
    // made. A place without a cell returns false and leaves cell untouched.
    bool CellAt(int column, int row, office::TCell& cell) const override {
        const auto found = std::lower_bound(m_sheet.FileCells.begin(), m_sheet.FileCells.end(),
                                            std::pair(row, column),
                                            [](const TKeptCell& kept, std::pair<int, int> at) {
                                                return std::pair(kept.Row, kept.Column) < at;
                                            });
        if (found == m_sheet.FileCells.end() || found->Row != row || found->Column != column) {
            return false;
        }
        cell.Column = column;
        cell.Row = row;
        cell.Kind = found->Kind;
        cell.Stored = found->Stored;
        cell.CachedKind = found->CachedKind;
        cell.Cached = found->Cached;
        cell.Kept = found->Kept;
        cell.KeptDialect = found->KeptDialect;
        cell.Reason = found->Reason;
        // Points into the kept sheet, which must outlive the writer's use of it. Null is set too,
        // so a cell object used again does not carry the format of the one before.
        cell.Format = found->HasFormat ? &found->Format : nullptr;
        return true;
    }

private:
    const TKeptSheet& m_sheet;
};

// A stored text that is a number as the files write one: digits with the
// decimal separator, no blanks around.
bool IsNumberText(std::string_view text, char decimalSeparator) {
    // Refused before parsing, so that a text such as " 5" or "+5" keeps its blank or sign by going
    // out as a text.
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '+') {
        return false;
    }
    std::string plain(text);
    for (char& c : plain) {
        // ParseNumber is given a point as the separator. With a comma as decimalSeparator "1,5" is
        // tested as "1.5", while "1.5" itself is refused, since there a point is no decimal
        // separator.
        if (c == decimalSeparator) {
            c = '.';
        } else if (c == '.' && decimalSeparator != '.') {
            return false;
        }
    }
    return office::ParseNumber(plain).has_value();
}

// Judges a formula's result by its shown text alone: nothing shown is Empty, "1,5" is a Number
// where the comma is the separator, and what does not parse is Text.
TValueKind KindOfResult(std::string_view shown, char decimalSeparator) {
    if (shown.empty()) {
        return TValueKind::Empty;
    }
    if (IsNumberText(shown, decimalSeparator)) {
        return TValueKind::Number;
    }
    return office::TValueKind::Text;
}

// Gives the window's sheet to a writer, cell by cell, with what the file's extras still say of it.
// The sheet and the extras are held by reference and must outlive the giver.
class TSheetGiver : public office::TSheetSource {
public:
    TSheetGiver(const TSheetToWrite& sheet, const TFileExtras& extras, char decimalSeparator)
        : m_sheet(sheet), m_extras(extras), m_decimalSeparator(decimalSeparator) {}

    int Columns() const override { return m_sheet.Columns; }
    int Rows() const override { return m_sheet.Rows; }
    int WidthColumns() const override { return m_sheet.WidthColumns; }
    double ColumnWidth(int column) const override { return m_sheet.Width(column + 1); }
    const TCellStyle* StyleAt(int column, int row) const override {
        if (m_sheet.Styles == nullptr) {
            return nullptr;
        }
        const TCellStyle& style = m_sheet.Styles->At(column + 1, row + 1);
        // A default style is told as none, so the writer need not tell it from a cell without a
        // style.
        return style.IsDefault() ? nullptr : &style;
    }
    const TSheetLayout* Layout() const override {
        return m_sheet.Layout != nullptr && !m_sheet.Layout->IsDefault() ? m_sheet.Layout : nullptr;
    }
    const TCharts* Charts() const override { return m_sheet.Charts; }

    bool CellAt(int column, int row, office::TCell& cell) const override {
        const int col = column + 1;
        const int r = row + 1;
        const std::string_view stored = m_sheet.Stored(col, r);
        // A cell without a text is no cell to the writer, even when it has a style; that one is
        // asked for through StyleAt.
        if (stored.empty()) {
            return false;
        }
        cell.Column = column;
        cell.Row = row;
        cell.Stored = TextOfStored(stored);
        const auto extra = m_extras.Cells.find({col, r});
        const TFileCell* file = extra != m_extras.Cells.end() ? &extra->second : nullptr;
        // Found before the branches below, so a cell typed over since the read still gets its
        // format by the same rules.
        cell.Format = FormatOf(col, r, file);
        // The entry's kind counts while the sheet still has the text that was read: a truth value
        // from the file goes back as one, but after another text is typed over it the cell is
        // judged anew below. An entry of kind Empty gives no kind.
        if (file != nullptr && file->Text == stored && file->Kind != TValueKind::Empty) {
            cell.Kind = file->Kind;
            cell.Kept = file->Kept;
            cell.KeptDialect = file->Dialect;
            cell.Reason = file->Reason;
            return true;
        }
        if (BeginsWithEquals(stored)) {
            cell.Kind = TValueKind::Formula;
            // Replaces the text set above: a formula is handed over exactly as stored.
            cell.Stored = stored;
            cell.Cached = TextOfStored(m_sheet.Shown(col, r));
            // Judged after Cached is set, as the kind comes from that text.
            cell.CachedKind = KindOfResult(cell.Cached, m_decimalSeparator);
            return true;
        }
        // Tests stored, not cell.Stored: with its mark taken off, a text made of digits would pass
        // for a number and lose its being a text in the file.
        cell.Kind =
            IsNumberText(stored, m_decimalSeparator) ? TValueKind::Number : TValueKind::Text;
        return true;
    }

private:
    // The sheet's format, written as the file had it while that still
    // describes it; a file's format the sheet cannot show (truth values)
    // stays while the sheet sets none.
    const office::TNumberFormat* FormatOf(int col, int row, const TFileCell* file) const {
        // The format the file gave this cell, null when it gave none.
        const office::TNumberFormat* own =
            file != nullptr && file->HasFormat ? &file->Format : nullptr;
        // A sheet that tells no formats leaves the file's own as the sole source.
        if (!m_sheet.Format) {
            return own;
        }
        const TCellFormat& format = m_sheet.Format(col, row);
        // Empty when the sheet has no format equal to the file's, which is how the two cases below
        // are told apart.
        const std::optional<TCellFormat> ownShown =
            own != nullptr ? CellFormatOf(*own) : std::nullopt;
        // General in the sheet means two things. If the file's format could be shown, it was taken
        // off since and is dropped; if it could not, the sheet never had it, and it is kept.
        if (format.IsGeneral()) {
            return own != nullptr && !ownShown ? own : nullptr;
        }
        // An empty ownShown equals no format. On a match the file's own form is returned rather
        // than one made anew, which might be written differently.
        if (ownShown == format) {
            return own;
        }
        // One object serves all cells, so the returned pointer holds until the next cell's format
        // is made; the writer must be done with it by then.
        m_made = NumberFormatOf(format);
        return &m_made;
    }

    const TSheetToWrite& m_sheet;
    const TFileExtras& m_extras;
    char m_decimalSeparator;
    mutable office::TNumberFormat m_made;  // the format of the cell being written
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Gives "A", "A and B" or "A, B and C". The first name is tested before the last, so a
        // single name gets no "and" before it.
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

}  // namespace

// Empty when the cell has no entry, when nothing was kept for it, or when its text has changed
// since the read, as the reason then speaks of a formula no longer there.
std::string_view TFileExtras::KeptReason(int col, int row, std::string_view stored) const {
    const auto found = Cells.find({col, row});
    if (found == Cells.end() || found->second.Kept.empty() || found->second.Text != stored) {
        return {};
    }
    return found->second.Reason;
}

bool TFileExtras::CsvWouldLose() const {
    if (!ColumnWidths.empty() || !OtherSheets.empty()) {
        return true;
    }
    for (const auto& [at, cell] : Cells) {
        // An entry made just for its kind, a truth value or an error, does not count.
        if (cell.HasFormat || !cell.Kept.empty()) {
            return true;
        }
    }
    return false;
}

namespace {

// With index -1 the first sheet goes into the window and the others into extras.OtherSheets; from
// 0 up, that one sheet is read and the function returns early.
void ReadFromZip(const office::TZipReader& zip, office::TFileFormat format,
                 const std::string& fileName, int maxColumns, int maxRows, char decimalSeparator,
                 TSheetTexts& sheet, TFileExtras& extras, int index = -1) {
    office::TReadOptions options;
    options.Sheet = std::max(index, 0);
    options.FileName = fileName;
    options.MaxColumns = maxColumns;
    options.MaxRows = maxRows;
    options.DecimalSeparator = decimalSeparator;
    // Takes options by reference, so the loop further down reads another sheet by changing
    // options.Sheet and calling this again.
    const auto read = [&](office::TSheetSink& sink) {
        return format == office::TFileFormat::OpenDocument
                   ? office::ReadOdsFrom(zip, options, sink)
                   : office::ReadXlsxFrom(zip, options, sink);
    };
    TSheetReceiver receiver(sheet, extras, decimalSeparator);
    const office::TReadResult result = read(receiver);
    // Must come before ShrinkToFit, as cells held back until now still have to go into the sheet.
    receiver.Finish();
    sheet.ShrinkToFit();
    extras.Format = format;
    const auto at = static_cast<std::size_t>(options.Sheet);
    // The lists are checked for length: a sheet they do not reach has an empty name and counts as
    // not hidden.
    extras.SheetName = at < result.Sheets.size() ? result.Sheets[at] : std::string();
    extras.SheetHidden = at < result.Hidden.size() && result.Hidden[at];
    extras.ActiveSheet = result.Active;
    std::vector<std::string> chartsLeftOut = result.ChartsLeftOut;
    extras.Names = NamesFromFile(result.Names, result.Sheets);
    if (index >= 0) {
        return;  // one sheet asked for: the others are not read
    }
    // The sheets after the first, each read on its own and kept as it is;
    // one that cannot be read is left out and said so.
    std::vector<std::string> kept;
    // Starts at 1, as sheet 0 is already in the window. This index hides the parameter of the same
    // name, which is negative here.
    for (std::size_t index = 1; index < result.Sheets.size(); ++index) {
        options.Sheet = static_cast<int>(index);
        TKeptSheet other;
        // One more for the header line: with maxColumns 100 the grid has columns 0 to 100, and
        // TKeptSheet::Cells answers nothing from 101 on.
        other.GridColumns = maxColumns + 1;
        other.GridRows = maxRows + 1;
        other.Name = result.Sheets[index];
        other.Hidden = index < result.Hidden.size() && result.Hidden[index];
        // A sheet that fails costs itself alone: its half-filled TKeptSheet is dropped and the
        // loop goes on. An error in the first sheet, read outside this try, goes to the caller
        // instead.
        try {
            TKeptSheetReceiver otherReceiver(other);
            const office::TReadResult otherResult = read(otherReceiver);
            otherReceiver.Finish();
            other.Columns = otherResult.Columns;
            other.Rows = otherResult.Rows;
            chartsLeftOut.insert(chartsLeftOut.end(), otherResult.ChartsLeftOut.begin(),
                                 otherResult.ChartsLeftOut.end());
        } catch (const office::TFileError& error) {
            extras.LeftOutSheets.push_back(other.Name);
            extras.Notes.push_back(std::string("gridcalc left out the sheet ") + other.Name + ": " +
                                   error.what());
            continue;
        }
        // The name is taken before other is moved from on the next line.
        kept.push_back(other.Name);
        extras.OtherSheets.push_back(std::move(other));
    }
    if (!kept.empty()) {
        extras.Notes.push_back(fileName + std::string(kKeptSheetsNote) + result.Sheets.front() +
                               "; it keeps " + Joined(kept) +
                               " as the file has them and saves them back");
    }
    if (!chartsLeftOut.empty()) {
        extras.Notes.push_back(fileName + " also holds " + Joined(chartsLeftOut) +
                               ", which gridcalc does not draw: a save leaves it out");
    }
}

}  // namespace

// Reads from bytes in memory, which must stay in place until this returns. The zip reader is a
// temporary that lives to the end of the call, so through the reading of all the sheets.
void ReadOfficeSheet(std::string_view bytes, office::TFileFormat format,
                     const std::string& fileName, int maxColumns, int maxRows,
                     char decimalSeparator, TSheetTexts& sheet, TFileExtras& extras) {
    ReadFromZip(office::TZipReader(bytes, fileName), format, fileName, maxColumns, maxRows,
                decimalSeparator, sheet, extras);
}

void ReadOfficeSheetFile(const std::string& path, office::TFileFormat format,
                         const std::string& fileName, int maxColumns, int maxRows,
                         char decimalSeparator, TSheetTexts& sheet, TFileExtras& extras) {
    ReadFromZip(office::TZipReader(office::TZipReader::TOnDisk{path}, fileName), format, fileName,
                maxColumns, maxRows, decimalSeparator, sheet, extras);
}

// Reads the one sheet at index, counted from 0, and leaves extras.OtherSheets alone. A negative
// index would read the whole workbook as ReadOfficeSheetFile does.
void ReadOfficeSheetAt(const std::string& path, office::TFileFormat format,
                       const std::string& fileName, int maxColumns, int maxRows,
                       char decimalSeparator, int index, TSheetTexts& sheet, TFileExtras& extras) {
    ReadFromZip(office::TZipReader(office::TZipReader::TOnDisk{path}, fileName), format, fileName,
                maxColumns, maxRows, decimalSeparator, sheet, extras, index);
}

// Widens the extent to be written so that it takes in styles and layout lying past the last text;
// it never narrows it. Pointers to styles and layout are kept, so both must outlive the write.
void TSheetToWrite::Add(const TCellStyles& styles, const TSheetLayout& layout, int lastColumn,
                        int lastRow) {
    Styles = &styles;
    Layout = &layout;
    for (const TStyleSpan& run : styles.Runs()) {
        Columns = std::max(Columns, std::min(run.Col, lastColumn));
        // A style's run may go on far past the data, so it is cut at the limits given: a run down
        // to row 5000 with lastRow 200 gives 200 rows.
        Rows = std::max(Rows, std::min(run.Last, lastRow));
    }
    // The last of an ordered set is its greatest line; 0 for an empty one changes no maximum.
    const auto lastOf = [](const auto& lines) { return lines.empty() ? 0 : *lines.rbegin(); };
    Rows = std::max({Rows, lastOf(layout.HiddenRows),
                     layout.RowHeights.empty() ? 0 : layout.RowHeights.rbegin()->first});
    for (const uniFonksiyon::CellBlock& block : layout.Merged) {
        Columns = std::max(Columns, block.Right);
        Rows = std::max(Rows, block.Bottom);
    }
    // A hidden column widens WidthColumns alone: it needs a column entry in the file, but no
    // cells.
    WidthColumns = std::max(WidthColumns, lastOf(layout.HiddenColumns));
}

namespace {

// The common end of both kinds of save: chooses the writer, passes on the defined names and
// gathers the formulas it left out.
std::string WriteNamedSheets(office::TFileFormat format,
                             const std::vector<office::TNamedSheet>& sheets, int active,
                             char decimalSeparator, std::vector<std::string>& leftOut,
                             const TDefinedNames& names) {
    office::TWriteOptions options;
    options.DecimalSeparator = decimalSeparator;
    // An active sheet out of range falls back to the first: with 3 sheets, -1 and 3 both become 0.
    options.ActiveSheet = active >= 0 && active < static_cast<int>(sheets.size()) ? active : 0;
    options.Names = NamesForFile(names, sheets);
    office::TWriteResult written = format == office::TFileFormat::OpenDocument
                                       ? office::WriteOdsWorkbook(sheets, options)
                                       : office::WriteXlsxWorkbook(sheets, options);
    // Added to what the caller's list already holds, not put in its place.
    leftOut.insert(leftOut.end(), written.FormulasLeftOut.begin(), written.FormulasLeftOut.end());
    // A member of a local is not moved on return by itself; without std::move the whole file's
    // bytes would be copied.
    return std::move(written.Bytes);
}

}  // namespace

// Writes the window's sheet first and the kept sheets after it, in the order they were read.
std::string WriteOfficeSheet(office::TFileFormat format, const TSheetToWrite& sheet,
                             const TFileExtras& extras, char decimalSeparator,
                             std::vector<std::string>& leftOut, const TDefinedNames& names) {
    const TSheetGiver giver(sheet, extras, decimalSeparator);
    std::vector<TKeptSheetGiver> others;
    // The sheets' list points into others, so that vector must not grow once addresses are taken:
    // it is filled whole first, and the second loop takes them.
    others.reserve(extras.OtherSheets.size());
    std::vector<office::TNamedSheet> sheets;
    // The sheet shown stays hidden in the file while another is not.
    const bool otherShown = std::any_of(extras.OtherSheets.begin(), extras.OtherSheets.end(),
                                        [](const TKeptSheet& other) { return !other.Hidden; });
    // If this sheet and the others were all hidden, this one is written visible, as a workbook
    // needs a sheet to show.
    sheets.push_back({extras.SheetName.empty() ? "Sheet1" : extras.SheetName, &giver,
                      extras.SheetHidden && otherShown});
    for (const TKeptSheet& other : extras.OtherSheets) {
        others.emplace_back(other);
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        sheets.push_back({extras.OtherSheets[i].Name, &others[i], extras.OtherSheets[i].Hidden});
    }
    return WriteNamedSheets(format, sheets, extras.ActiveSheet, decimalSeparator, leftOut, names);
}

std::string WriteOfficeWorkbook(office::TFileFormat format,
                                const std::vector<TWorkbookSheetToWrite>& sheets, int active,
                                char decimalSeparator, std::vector<std::string>& leftOut,
                                const TDefinedNames& names) {
    // Stands in for a sheet without extras. The givers keep a reference to it, so it must outlast
    // the loop that makes them; being constant and empty, it can be shared by all calls.
    static const TFileExtras none;
    std::vector<TSheetGiver> givers;
    givers.reserve(sheets.size());
    std::vector<office::TNamedSheet> named;
    for (const TWorkbookSheetToWrite& sheet : sheets) {
        givers.emplace_back(sheet.Sheet, sheet.Extras != nullptr ? *sheet.Extras : none,
                            decimalSeparator);
    }
    // A loop of its own, after the last giver is in place, as named keeps their addresses.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        named.push_back({sheets[i].Name, &givers[i], sheets[i].Hidden});
    }
    return WriteNamedSheets(format, named, active, decimalSeparator, leftOut, names);
}
