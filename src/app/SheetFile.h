// A sheet's stored texts read from and written to a CSV file, as File > Open
// and File > Save do it; a recovery opens its base file the same way.
#pragma once

#include <QString>

#include "TextBlock.h"

class TFormulaStore;

// The stored texts of the CSV file at path, each cell from (1, 1); the
// separator follows the file's name (name, path's own when empty) and first
// record. Throws std::runtime_error with one sentence naming the file when
// it cannot be read or taken whole; then nothing was read.
TCellTexts ReadSheetFile(const QString& path, const QString& name = {});
// Writes the filled cells of store (from (1, 1)) to path as CSV through
// QSaveFile, so a failure leaves the previous file whole. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteSheetFile(const QString& path, TFormulaStore& store, int columns, int rows);
