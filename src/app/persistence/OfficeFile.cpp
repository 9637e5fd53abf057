#include "OfficeFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "OfficeFormats.h"
#include "office/FileError.h"
#include "office/NumberText.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "sheet/BandedWrites.h"
#include "sheet/TextMark.h"

namespace {

using office::TValueKind;

class TSheetReceiver : public office::TSheetSink {
public:
    TSheetReceiver(TSheetTexts& sheet, TFileExtras& extras, char decimalSeparator)
        : m_writes(sheet), m_extras(extras), m_decimalSeparator(decimalSeparator) {}

    // .xlsx tells its extent before its cells, .ods after its first rows.
    void Extent(int columns, int rows) override { m_writes.Extent(columns, rows); }

    void Cell(const office::TCell& cell) override {
        const int col = cell.Column + 1;
        const int row = cell.Row + 1;
        // A text stays a text: "=1+1" in a text cell is no formula.
        std::string marked;
        std::string_view stored = cell.Stored;
        if (cell.Kind == TValueKind::Text) {
            marked = StoredOfText(cell.Stored, m_decimalSeparator);
            stored = marked;
        }
        m_writes.SetStoredAndShown(col, row, stored);
        const bool keepKind = cell.Kind == TValueKind::Boolean || cell.Kind == TValueKind::Error;
        if (cell.Format == nullptr && cell.Kept.empty() && !keepKind) {
            return;
        }
        TFileCell& extra = m_extras.Cells[{col, row}];
        extra.Text = stored;
        extra.Kind = cell.Kind;
        extra.Kept = cell.Kept;
        extra.Dialect = cell.KeptDialect;
        extra.Reason = cell.Reason;
        extra.HasFormat = cell.Format != nullptr;
        if (cell.Format != nullptr) {
            extra.Format = *cell.Format;
        }
    }
    void ColumnWidth(int column, double points) override {
        m_extras.ColumnWidths[column + 1] = points;
    }
    void Style(int column, int row, const TCellStyle& style) override {
        m_extras.Styles.Append(column + 1, row + 1, row + 1, style);
    }
    void Layout(const TSheetLayout& layout) override { m_extras.Layout = layout; }
    // Writes the cells still held back; the sheet is whole after it.
    void Finish() { m_writes.Flush(); }

private:
    TBandedWrites m_writes;
    TFileExtras& m_extras;
    char m_decimalSeparator;
};

// A stored text that is a number as the files write one: digits with the
// decimal separator, no blanks around.
bool IsNumberText(std::string_view text, char decimalSeparator) {
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '+') {
        return false;
    }
    std::string plain(text);
    for (char& c : plain) {
        if (c == decimalSeparator) {
            c = '.';
        } else if (c == '.' && decimalSeparator != '.') {
            return false;
        }
    }
    return office::ParseNumber(plain).has_value();
}

TValueKind KindOfResult(std::string_view shown, char decimalSeparator) {
    if (shown.empty()) {
        return TValueKind::Empty;
    }
    if (IsNumberText(shown, decimalSeparator)) {
        return TValueKind::Number;
    }
    return office::TValueKind::Text;
}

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
        return style.IsDefault() ? nullptr : &style;
    }
    const TSheetLayout* Layout() const override {
        return m_sheet.Layout != nullptr && !m_sheet.Layout->IsDefault() ? m_sheet.Layout : nullptr;
    }

    bool CellAt(int column, int row, office::TCell& cell) const override {
        const int col = column + 1;
        const int r = row + 1;
        const std::string_view stored = m_sheet.Stored(col, r);
        if (stored.empty()) {
            return false;
        }
        cell.Column = column;
        cell.Row = row;
        cell.Stored = TextOfStored(stored);
        const auto extra = m_extras.Cells.find({col, r});
        const TFileCell* file = extra != m_extras.Cells.end() ? &extra->second : nullptr;
        cell.Format = FormatOf(col, r, file);
        if (file != nullptr && file->Text == stored && file->Kind != TValueKind::Empty) {
            cell.Kind = file->Kind;
            cell.Kept = file->Kept;
            cell.KeptDialect = file->Dialect;
            cell.Reason = file->Reason;
            return true;
        }
        if (stored.front() == '=') {
            cell.Kind = TValueKind::Formula;
            cell.Stored = stored;
            cell.Cached = TextOfStored(m_sheet.Shown(col, r));
            cell.CachedKind = KindOfResult(cell.Cached, m_decimalSeparator);
            return true;
        }
        cell.Kind =
            IsNumberText(stored, m_decimalSeparator) ? TValueKind::Number : TValueKind::Text;
        return true;
    }

private:
    // The sheet's format, written as the file had it while that still
    // describes it; a file's format the sheet cannot show (truth values)
    // stays while the sheet sets none.
    const office::TNumberFormat* FormatOf(int col, int row, const TFileCell* file) const {
        const office::TNumberFormat* own =
            file != nullptr && file->HasFormat ? &file->Format : nullptr;
        if (!m_sheet.Format) {
            return own;
        }
        const TCellFormat& format = m_sheet.Format(col, row);
        const std::optional<TCellFormat> ownShown =
            own != nullptr ? CellFormatOf(*own) : std::nullopt;
        if (format.IsGeneral()) {
            return own != nullptr && !ownShown ? own : nullptr;
        }
        if (ownShown == format) {
            return own;
        }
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
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

}  // namespace

std::string_view TFileExtras::KeptReason(int col, int row, std::string_view stored) const {
    const auto found = Cells.find({col, row});
    if (found == Cells.end() || found->second.Kept.empty() || found->second.Text != stored) {
        return {};
    }
    return found->second.Reason;
}

bool TFileExtras::CsvWouldLose() const {
    if (!ColumnWidths.empty()) {
        return true;
    }
    for (const auto& [at, cell] : Cells) {
        if (cell.HasFormat || !cell.Kept.empty()) {
            return true;
        }
    }
    return false;
}

namespace {

void ReadFromZip(const office::TZipReader& zip, office::TFileFormat format,
                 const std::string& fileName, int maxColumns, int maxRows, char decimalSeparator,
                 TSheetTexts& sheet, TFileExtras& extras) {
    office::TReadOptions options;
    options.FileName = fileName;
    options.MaxColumns = maxColumns;
    options.MaxRows = maxRows;
    options.DecimalSeparator = decimalSeparator;
    TSheetReceiver receiver(sheet, extras, decimalSeparator);
    const office::TReadResult result = format == office::TFileFormat::OpenDocument
                                           ? office::ReadOdsFrom(zip, options, receiver)
                                           : office::ReadXlsxFrom(zip, options, receiver);
    receiver.Finish();
    sheet.ShrinkToFit();
    extras.Format = format;
    extras.SheetName = result.Sheets.empty() ? std::string() : result.Sheets.front();
    extras.LeftOutSheets.assign(result.Sheets.begin() + (result.Sheets.empty() ? 0 : 1),
                                result.Sheets.end());
    if (!extras.LeftOutSheets.empty()) {
        extras.Notes.push_back(fileName + ": gridcalc shows its first sheet, " +
                               result.Sheets.front() + "; it left out " +
                               Joined(extras.LeftOutSheets));
    }
}

}  // namespace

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

std::string WriteOfficeSheet(office::TFileFormat format, const TSheetToWrite& sheet,
                             const TFileExtras& extras, char decimalSeparator,
                             const std::string& sheetName, std::vector<std::string>& leftOut) {
    const TSheetGiver giver(sheet, extras, decimalSeparator);
    office::TWriteOptions options;
    options.SheetName = sheetName;
    options.DecimalSeparator = decimalSeparator;
    office::TWriteResult written = format == office::TFileFormat::OpenDocument
                                       ? office::WriteOds(giver, options)
                                       : office::WriteXlsx(giver, options);
    leftOut.insert(leftOut.end(), written.FormulasLeftOut.begin(), written.FormulasLeftOut.end());
    return std::move(written.Bytes);
}
