#include "SheetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>
#include <string>

#include "Csv.h"
#include "FormulaStore.h"

namespace {

std::string NameOf(const QString& path) {
    return QFileInfo(path).fileName().toStdString();
}

}  // namespace

TCellTexts ReadSheetFile(const QString& path, const QString& name) {
    const QString known = name.isEmpty() ? path : name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(NameOf(known) +
                                 " cannot be read: " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(NameOf(known) +
                                 " cannot be read: " + file.errorString().toStdString());
    }
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    csv::TReadOptions options;
    options.FileName = NameOf(known);
    options.Separator = csv::ReadSeparatorFor(options.FileName, view);
    TCellTexts texts;
    const csv::TReadResult result = csv::ReadCsv(
        view, options,
        [&](int col, int row, std::string_view text) { texts.Add(col + 1, row + 1, text); });
    if (result.Status != csv::TReadStatus::Read) {
        throw std::runtime_error(result.Error.empty() ? NameOf(known) + " cannot be read"
                                                      : result.Error);
    }
    return texts;
}

void WriteSheetFile(const QString& path, TFormulaStore& store, int columns, int rows) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(NameOf(path) +
                                 " cannot be written: " + file.errorString().toStdString());
    }
    // The store is read from (1, 1): its header row and column are not the
    // sheet's.
    const bool written = csv::WriteCsv(
        columns - 1, rows - 1, [&](int col, int row) { return store[col + 1][row + 1].View(); },
        csv::WriteSeparatorFor(NameOf(path)),
        [&](std::string_view bytes) {
            return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                   static_cast<qint64>(bytes.size());
        });
    if (!written || !file.commit()) {
        throw std::runtime_error(NameOf(path) +
                                 " cannot be written: " + file.errorString().toStdString());
    }
}
