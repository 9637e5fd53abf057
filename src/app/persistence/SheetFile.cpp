/*
 * Reads a CSV, .xlsx or .ods file into a sheet in two halves, and writes a sheet out as CSV. The
 * first half settles the format and leaves a TSheetFileStart in one of three states: OnDisk for an
 * office file to unpack from its path, Bytes holding an office file, or Bytes with a checked CSV.
 * The second half picks its branch by that state, so it must be given what the first returned.
 * Both CSV writers share one template and differ in which texts and formats they ask the sheet
 * for.
 */
#include "SheetFile.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CsvSheetFill.h"
#include "FileBytes.h"
#include "OfficeFormats.h"
#include "ReadAhead.h"
#include "sheet/FileText.h"

// The header only declares TFileBytes, and destroying or moving a unique_ptr to it needs the whole
// type, so these are defined here, after FileBytes.h.
TSheetFileStart::TSheetFileStart() = default;
TSheetFileStart::~TSheetFileStart() = default;
TSheetFileStart::TSheetFileStart(TSheetFileStart&&) noexcept = default;
TSheetFileStart& TSheetFileStart::operator=(TSheetFileStart&&) noexcept = default;

TSheetFileStart StartReadingSheetFile(const QString& path, const QString& name, int maxColumns,
                                      int maxRows, const csv::TProgress& progress) {
    TSheetFileStart start;
    start.Path = path;
    start.MaxColumns = maxColumns;
    start.MaxRows = maxRows;
    start.Known = QFileInfo(name.isEmpty() ? path : name).fileName().toStdString();
    const std::string& known = start.Known;
    QFile file(path);
    if (!file.exists()) {
        throw std::runtime_error(known + " does not exist");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    }
    // An .xlsx or .ods file named so is read from the disk as its parts are
    // unpacked, never whole in memory; a compound file (an older .xls or a
    // password) is told apart from its whole bytes, below.
    start.Format = office::FormatToWrite(known);
    if (start.Format != office::TFileFormat::Csv) {
        // peek leaves the read position at the start, so a compound file can still be read from
        // its first byte below.
        const QByteArray head = file.peek(8);
        if (!office::IsCompoundFile(
                std::string_view(head.constData(), static_cast<std::size_t>(head.size())))) {
            start.OnDisk = true;
            return start;
        }
    }
    start.Bytes = std::make_unique<TFileBytes>(file, known);
    const std::string_view text = start.Bytes->Bytes();
    // Decided anew, this time from the content as well as the name: a file whose name says CSV can
    // still turn out to be an office file, which is then read from the bytes already held.
    start.Format = office::FormatToRead(known, text);
    if (start.Format != office::TFileFormat::Csv) {
        return start;
    }
    csv::TReadOptions& options = start.Options;
    options.FileName = known;
    options.Separator = csv::ReadSeparatorFor(options.FileName, text);
    options.MaxColumns = maxColumns;
    options.MaxRows = maxRows;
    options.Progress = progress;
    start.Checked = csv::CheckCsv(text, options);
    // The options stay in start for the second half, which sets a callback of its own; the
    // caller's is not carried past this call.
    options.Progress = {};
    // A failed check throws here, before there is a sheet to touch. A cancelled one does not: it
    // stays in Checked, and FinishReadingSheetFile returns false on seeing it.
    if (start.Checked->Result.Status == csv::TReadStatus::Failed) {
        throw std::runtime_error(start.Checked->Result.Error);
    }
    return start;
}

bool FinishReadingSheetFile(TSheetFileStart& start, TSheetTexts& sheet,
                            const csv::TProgress& progress, TFileExtras* extras,
                            TCellFormats* formats, const TNumberForms& forms) {
    const std::string& known = start.Known;
    TFileExtras ignored;
    // With no extras asked for, a local takes their place, so the readers and takeFormats need no
    // null test.
    TFileExtras& found = extras != nullptr ? *extras : ignored;
    const auto takeFormats = [&] {
        if (formats == nullptr) {
            return;
        }
        // The office readers leave formats in the extras' cells, and this copies them to the
        // sheet's formats. The key is (column, row), and the format is set on a block of one cell:
        // column 3, row 5 gives {3, 5, 3, 5}. A cell whose format has no counterpart in the sheet
        // is passed over.
        for (const auto& [at, cell] : found.Cells) {
            const std::optional<TCellFormat> shown =
                cell.HasFormat ? CellFormatOf(cell.Format) : std::nullopt;
            if (shown) {
                formats->Set({at.first, at.second, at.first, at.second}, *shown);
            }
        }
    };
    if (start.OnDisk) {
        ReadOfficeSheetFile(QFile::encodeName(start.Path).toStdString(), start.Format, known,
                            start.MaxColumns, start.MaxRows, forms.DecimalSeparator, sheet, found);
        takeFormats();
        return true;
    }
    if (start.Format != office::TFileFormat::Csv) {
        ReadOfficeSheet(start.Bytes->Bytes(), start.Format, known, start.MaxColumns, start.MaxRows,
                        forms.DecimalSeparator, sheet, found);
        takeFormats();
        return true;
    }
    const csv::TCheckedCsv& checked = *start.Checked;
    if (checked.Result.Status == csv::TReadStatus::Cancelled) {
        return false;
    }
    csv::TReadOptions& options = start.Options;
    TFileBytes& bytes = *start.Bytes;
    // The bytes the reader's second pass has gone past go back at once.
    options.Progress = [&](std::size_t done, std::size_t total) {
        // Progress counts both passes, so the second starts at half the total: with a total of
        // 2000, done at 1500 means 500 bytes of the second pass are behind. Below half, the
        // unsigned subtraction would wrap round to a huge count, hence the test. With no progress
        // given, the read goes on.
        if (done >= total / 2) {
            bytes.Passed(done - total / 2);
        }
        return !progress || progress(done, total);
    };
    if (!FillSheetFromCsv(checked, options, sheet, formats, forms)) {
        return false;
    }
    if (checked.Result.Encoding != csv::TEncoding::Utf8) {
        found.Notes.push_back(known + ": read as " +
                              std::string(csv::EncodingName(checked.Result.Encoding)) +
                              "; saved as UTF-8");
    }
    return true;
}

bool ReadSheetFile(const QString& path, const QString& name, int maxColumns, int maxRows,
                   TSheetTexts& sheet, const csv::TProgress& progress, TFileExtras* extras,
                   TCellFormats* formats, const TNumberForms& forms, TReadAhead* ahead) {
    // The read ahead counts only if it was made for the same path, name and limits; otherwise both
    // halves run here, one after the other.
    if (ahead != nullptr && ahead->Reads(path, name, maxColumns, maxRows)) {
        return ahead->Take(sheet, progress, extras, formats, forms);
    }
    TSheetFileStart start = StartReadingSheetFile(path, name, maxColumns, maxRows, progress);
    return FinishReadingSheetFile(start, sheet, progress, extras, formats, forms);
}

namespace {

// The CSV of each cell's text as texts gives it, with the format formatOf
// gives it.
template <typename Texts, typename FormatOf>
bool WriteFileTexts(int columns, int rows, char separator, const TNumberForms& forms,
                    const csv::TWriteChunk& write, const csv::TProgress& progress,
                    const Texts& texts, const FormatOf& formatOf) {
    // Holds the formatted text behind the view the lambda returns. The next formatted cell
    // overwrites it, so a view is good only until the following call.
    std::string kept;
    return csv::WriteCsv(
        columns, rows,
        [&](int col, int row) -> std::string_view {
            // The CSV writer counts from 0 and the sheet from 1, so its (0, 0) is cell (1, 1).
            const std::string_view text = texts(col + 1, row + 1);
            const TCellFormat& format = formatOf(col + 1, row + 1);
            if (format.IsGeneral() || text.empty()) {
                return text;
            }
            kept = FileText(text, format, forms);
            return kept;
        },
        separator, write, progress);
}

}  // namespace

bool WriteSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                    const TNumberForms& forms, const csv::TWriteChunk& write,
                    const csv::TProgress& progress) {
    const TCellFormats& formats = sheet.Formats();
    // Stored texts go with the formats set on the cells, whereas WriteShownSheetFile pairs the
    // shown texts with the formats they are drawn by; mixing the two would format a text by the
    // wrong rule.
    return WriteFileTexts(
        columns, rows, separator, forms, write, progress,
        [&](int col, int row) { return sheet.Stored(col, row); },
        [&](int col, int row) -> const TCellFormat& { return formats.SetFormat(col, row); });
}

bool WriteShownSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                         const TNumberForms& forms, const csv::TWriteChunk& write) {
    const TCellFormats& formats = sheet.Formats();
    return WriteFileTexts(
        columns, rows, separator, forms, write, {},
        [&](int col, int row) { return sheet.Shown(col, row); },
        [&](int col, int row) -> const TCellFormat& { return formats.Shown(col, row); });
}
