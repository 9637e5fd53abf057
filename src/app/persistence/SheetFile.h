// A sheet's stored texts read from a CSV, .xlsx or .ods file, as File > Open
// reads it; a recovery reads its base file the same way.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "OfficeFile.h"
#include "io/Csv.h"
#include "sheet/CellFormats.h"
#include "sheet/NumberForms.h"
#include "sheet/Sheet.h"
#include "sheet/SheetTexts.h"

class TFileBytes;
class TReadAhead;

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
// ahead, when given and reading the same file with the same limits, has
// read it already, or part of it (or reads it while progress is told).
bool ReadSheetFile(const QString& path, const QString& name, int maxColumns, int maxRows,
                   TSheetTexts& sheet, const csv::TProgress& progress = {},
                   TFileExtras* extras = nullptr, TCellFormats* formats = nullptr,
                   const TNumberForms& forms = {}, TReadAhead* ahead = nullptr);

// ReadSheetFile in two halves. The first opens the file and reads what it
// can before a sheet exists, and needs no window: the bytes of a file not
// read from the disk as it is unpacked, and a CSV's check (whose failure it
// throws). It may run on another thread.
struct TSheetFileStart {
    TSheetFileStart();
    ~TSheetFileStart();
    TSheetFileStart(TSheetFileStart&&) noexcept;
    TSheetFileStart& operator=(TSheetFileStart&&) noexcept;

    QString Path;
    int MaxColumns = 0;
    int MaxRows = 0;
    std::string Known;  // the name messages give
    office::TFileFormat Format = office::TFileFormat::Csv;
    bool OnDisk = false;                // an .xlsx or .ods read as it is unpacked
    std::unique_ptr<TFileBytes> Bytes;  // otherwise the file's bytes
    csv::TReadOptions Options;          // a CSV's
    std::optional<csv::TCheckedCsv> Checked;
};
TSheetFileStart StartReadingSheetFile(const QString& path, const QString& name, int maxColumns,
                                      int maxRows, const csv::TProgress& progress = {});
// The second half: false when the first or this one was cancelled.
bool FinishReadingSheetFile(TSheetFileStart& start, TSheetTexts& sheet,
                            const csv::TProgress& progress = {}, TFileExtras* extras = nullptr,
                            TCellFormats* formats = nullptr, const TNumberForms& forms = {});
// The CSV bytes of sheet's stored texts in [1, columns] x [1, rows], each
// number with a format as the grid shows it where that reads back the same
// (sheet/FileText.h), to write; as csv::WriteCsv.
bool WriteSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                    const TNumberForms& forms, const csv::TWriteChunk& write,
                    const csv::TProgress& progress = {});
// The same of what the cells show: a formula's result rather than its text,
// a number by the format it is drawn by where that reads back the same.
bool WriteShownSheetFile(const TSheet& sheet, int columns, int rows, char separator,
                         const TNumberForms& forms, const csv::TWriteChunk& write);
