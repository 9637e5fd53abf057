// What the .xlsx and .ods writers take and give.
#pragma once

#include <string>
#include <vector>

#include "Cell.h"
#include "FileNames.h"

namespace office {

struct TWriteOptions {
    std::string SheetName = "Sheet1";  // of a workbook of one sheet
    char DecimalSeparator = '.';       // of the source's stored number texts and formulas
    int ActiveSheet = 0;               // of a workbook of several: the one shown at open
    std::vector<TFileName> Names;      // the names the workbook defines
};

// One sheet of a workbook to write, under its name.
struct TNamedSheet {
    std::string Name;
    const TSheetSource* Source = nullptr;
    bool Hidden = false;
};

struct TWriteResult {
    std::string Bytes;  // the whole file, for the caller to commit atomically
    // Cells ("B7", on a sheet after the first "Notes!B7") whose formula was
    // kept in the other file language: only their cached result is written,
    // as a value.
    std::vector<std::string> FormulasLeftOut;
};

}  // namespace office
