#include "SheetFile.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>
#include <string_view>

bool ReadSheetFile(const QString& path, const QString& name, int maxColumns, int maxRows,
                   TSheetTexts& sheet, const csv::TProgress& progress, TFileExtras* extras,
                   char decimalSeparator) {
    const std::string known = QFileInfo(name.isEmpty() ? path : name).fileName().toStdString();
    QFile file(path);
    if (!file.exists()) {
        throw std::runtime_error(known + " does not exist");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    TFileExtras ignored;
    TFileExtras& found = extras != nullptr ? *extras : ignored;
    const office::TFileFormat format = office::FormatToRead(known, text);
    if (format != office::TFileFormat::Csv) {
        ReadOfficeSheet(text, format, known, maxColumns, maxRows, decimalSeparator, sheet, found);
        return true;
    }
    csv::TReadOptions options;
    options.FileName = known;
    options.Separator = csv::ReadSeparatorFor(options.FileName, text);
    options.MaxColumns = maxColumns;
    options.MaxRows = maxRows;
    options.Progress = progress;
    const csv::TReadResult result =
        csv::ReadCsv(text, options, [&sheet](int col, int row, std::string_view field) {
            sheet.SetStoredAndShown(col + 1, row + 1, field);
        });
    if (result.Status == csv::TReadStatus::Failed) {
        throw std::runtime_error(result.Error);
    }
    if (result.Encoding != csv::TEncoding::Utf8) {
        found.Notes.push_back(known + ": read as " +
                              std::string(csv::EncodingName(result.Encoding)) + "; saved as UTF-8");
    }
    return result.Status == csv::TReadStatus::Read;
}
