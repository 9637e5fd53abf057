// A sheet's texts filled from a CSV already checked whole, each field as
// File > Open reads it: a word or a plain number as it stands, a typed
// value (a date, a percentage...) as its value with the format it brings.
#pragma once

#include "io/Csv.h"
#include "sheet/CellFormats.h"
#include "sheet/NumberForms.h"
#include "sheet/SheetTexts.h"

// Writes each field of checked into sheet from cell (1, 1), its format into
// formats when given. A large file of two columns or more is read by two
// threads, each filling its own half of the columns (a sheet keeps its
// texts by column); the second half is filled aside and taken whole. The
// progress reported is the slower thread's. False when options.Progress
// cancelled, sheet then holding part of the file.
bool FillSheetFromCsv(const csv::TCheckedCsv& checked, const csv::TReadOptions& options,
                      TSheetTexts& sheet, TCellFormats* formats, const TNumberForms& forms);
