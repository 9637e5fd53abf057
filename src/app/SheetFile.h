// A sheet's stored texts read from a CSV file, as File > Open reads it; a
// recovery reads its base file the same way.
#pragma once

#include <QString>
#include <optional>

#include "Csv.h"
#include "TextBlock.h"

// The stored texts of the CSV file at path, each cell from (1, 1), at most
// maxColumns by maxRows; the separator follows the file's name (name, or
// path's own when empty) and its first record. nullopt when progress
// cancelled. Throws std::runtime_error with one sentence naming the file
// when it does not exist, cannot be read or cannot be taken whole; then
// nothing was read.
std::optional<TCellTexts> ReadSheetFile(const QString& path, const QString& name, int maxColumns,
                                        int maxRows, const csv::TProgress& progress = {});
