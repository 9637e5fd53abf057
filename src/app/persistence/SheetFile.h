// A sheet's stored texts read from a CSV file, as File > Open reads it; a
// recovery reads its base file the same way.
#pragma once

#include <QString>

#include "io/Csv.h"
#include "sheet/CellFormats.h"
#include "sheet/NumberForms.h"
#include "sheet/Sheet.h"
#include "sheet/SheetTexts.h"

// Writes the texts of the CSV file at path into sheet, each as a cell's
// stored and shown text, from cell (1, 1), at most maxColumns by maxRows,
// each field read as typed by the locale's forms (sheet/TypedText.h) with the
// formats it brings set in formats, when given; the
// separator follows the file's name (name, or path's own when empty) and its
// first record. False when progress cancelled, sheet then holding part of
// the file. Throws std::runtime_error with one sentence naming the file when
// it does not exist, cannot be read or cannot be taken whole; then nothing
// was written.
bool ReadSheetFile(const QString& path, const QString& name, int maxColumns, int maxRows,
                   TSheetTexts& sheet, const csv::TProgress& progress = {},
                   TCellFormats* formats = nullptr, const TNumberForms& forms = {});
// The CSV bytes of sheet's stored texts in [1, columns] x [1, rows], each
// number with a format as the grid shows it where that reads back the same
// (sheet/FileText.h), to write; as csv::WriteCsv.
bool WriteSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                    const TNumberForms& forms, const csv::TWriteChunk& write,
                    const csv::TProgress& progress = {});
