/*
 * Loads the whole file into memory, then has the CSV reader hand its fields one by one to a local
 * list, which is returned only on success.
 */
#include "SheetFile.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>
#include <string_view>

std::optional<TCellTexts> ReadSheetFile(const QString& path, const QString& name, int maxColumns,
                                        int maxRows, const csv::TProgress& progress) {
    // Messages and the separator choice see only the last path component: a name of "/a/sales.csv"
    // gives "sales.csv".
    const std::string known = QFileInfo(name.isEmpty() ? path : name).fileName().toStdString();
    QFile file(path);
    if (!file.exists()) {
        throw std::runtime_error(known + " does not exist");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so a read cut short shows only here.
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(known + " cannot be read: " + file.errorString().toStdString());
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    csv::TReadOptions options;
    options.FileName = known;
    options.Separator = csv::ReadSeparatorFor(options.FileName, text);
    options.MaxColumns = maxColumns;
    options.MaxRows = maxRows;
    options.Progress = progress;
    TCellTexts cells;
    // Fields count from 0, while row 0 and column 0 hold the headers: field (0, 0) becomes cell
    // (1, 1).
    const csv::TReadResult result = csv::ReadCsv(
        text, options,
        [&cells](int col, int row, std::string_view field) { cells.Add(col + 1, row + 1, field); });
    if (result.Status == csv::TReadStatus::Failed) {
        throw std::runtime_error(result.Error);
    }
    if (result.Status == csv::TReadStatus::Cancelled) {
        return std::nullopt;
    }
    return cells;
}
