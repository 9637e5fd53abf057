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
#include "sheet/FileText.h"

bool ReadSheetFile(const QString& path, const QString& name, int maxColumns, int maxRows,
                   TSheetTexts& sheet, const csv::TProgress& progress, TFileExtras* extras,
                   TCellFormats* formats, const TNumberForms& forms) {
    const std::string known = QFileInfo(name.isEmpty() ? path : name).fileName().toStdString();
    QFile file(path);
    if (!file.exists()) {
        throw std::runtime_error(known + " does not exist");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    }
    TFileExtras ignored;
    TFileExtras& found = extras != nullptr ? *extras : ignored;
    const auto takeFormats = [&] {
        if (formats == nullptr) {
            return;
        }
        for (const auto& [at, cell] : found.Cells) {
            const std::optional<TCellFormat> shown =
                cell.HasFormat ? CellFormatOf(cell.Format) : std::nullopt;
            if (shown) {
                formats->Set({at.first, at.second, at.first, at.second}, *shown);
            }
        }
    };
    // An .xlsx or .ods file named so is read from the disk as its parts are
    // unpacked, never whole in memory; a compound file (an older .xls or a
    // password) is told apart from its whole bytes, below.
    const office::TFileFormat byName = office::FormatToWrite(known);
    if (byName != office::TFileFormat::Csv) {
        const QByteArray head = file.peek(8);
        if (!office::IsCompoundFile(
                std::string_view(head.constData(), static_cast<std::size_t>(head.size())))) {
            ReadOfficeSheetFile(QFile::encodeName(path).toStdString(), byName, known, maxColumns,
                                maxRows, forms.DecimalSeparator, sheet, found);
            takeFormats();
            return true;
        }
    }
    TFileBytes bytes(file, known);
    const std::string_view text = bytes.Bytes();
    const office::TFileFormat format = office::FormatToRead(known, text);
    if (format != office::TFileFormat::Csv) {
        ReadOfficeSheet(text, format, known, maxColumns, maxRows, forms.DecimalSeparator, sheet,
                        found);
        takeFormats();
        return true;
    }
    csv::TReadOptions options;
    options.FileName = known;
    options.Separator = csv::ReadSeparatorFor(options.FileName, text);
    options.MaxColumns = maxColumns;
    options.MaxRows = maxRows;
    // The bytes the reader's second pass has gone past go back at once.
    options.Progress = [&](std::size_t done, std::size_t total) {
        if (done >= total / 2) {
            bytes.Passed(done - total / 2);
        }
        return !progress || progress(done, total);
    };
    const csv::TCheckedCsv checked = csv::CheckCsv(text, options);
    const csv::TReadResult& result = checked.Result;
    if (result.Status == csv::TReadStatus::Failed) {
        throw std::runtime_error(result.Error);
    }
    if (result.Status == csv::TReadStatus::Cancelled ||
        !FillSheetFromCsv(checked, options, sheet, formats, forms)) {
        return false;
    }
    if (result.Encoding != csv::TEncoding::Utf8) {
        found.Notes.push_back(known + ": read as " +
                              std::string(csv::EncodingName(result.Encoding)) + "; saved as UTF-8");
    }
    return true;
}

bool WriteSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                    const TNumberForms& forms, const csv::TWriteChunk& write,
                    const csv::TProgress& progress) {
    const TCellFormats& formats = sheet.Formats();
    std::string shown;
    return csv::WriteCsv(
        columns, rows,
        [&](int col, int row) -> std::string_view {
            const std::string_view stored = sheet.Stored(col + 1, row + 1);
            const TCellFormat& format = formats.SetFormat(col + 1, row + 1);
            if (format.IsGeneral() || stored.empty()) {
                return stored;
            }
            shown = FileText(stored, format, forms);
            return shown;
        },
        separator, write, progress);
}
