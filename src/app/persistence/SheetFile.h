// A sheet's stored texts read from a CSV, .xlsx or .ods file, as File > Open
// reads it; a recovery reads its base file the same way.
#pragma once

#include <QString>

#include "OfficeFile.h"
#include "io/Csv.h"
#include "sheet/CellFormats.h"
#include "sheet/NumberForms.h"
#include "sheet/Sheet.h"
#include "sheet/SheetTexts.h"

// Writes the texts of the file at path (CSV, .xlsx or .ods, told by its name
// and first bytes) into sheet, each as a cell's stored and shown text, from
// cell (1, 1), at most maxColumns by maxRows, a CSV field read as typed by
// the locale's forms (sheet/TypedText.h) with the formats it brings set in
// formats, when given; the
// separator follows the file's name (name, or path's own when empty) and its
// first record. False when progress cancelled, sheet then holding part of
// the file. Throws std::runtime_error with one sentence naming the file when
// it does not exist, cannot be read or cannot be taken whole; then nothing
// was written. extras, when given, receives what the file holds beyond the
// texts and the notes for the open's summary; an .xlsx or .ods file's
// numbers take the forms' decimal separator.
bool ReadSheetFile(const QString& path, const QString& name, int maxColumns, int maxRows,
                   TSheetTexts& sheet, const csv::TProgress& progress = {},
                   TFileExtras* extras = nullptr, TCellFormats* formats = nullptr,
                   const TNumberForms& forms = {});
// The CSV bytes of sheet's stored texts in [1, columns] x [1, rows], each
// number with a format as the grid shows it where that reads back the same
// (sheet/FileText.h), to write; as csv::WriteCsv.
bool WriteSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                    const TNumberForms& forms, const csv::TWriteChunk& write,
                    const csv::TProgress& progress = {});
