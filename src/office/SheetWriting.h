// What the .xlsx and .ods writers take and give.
#pragma once

#include <string>
#include <vector>

#include "Cell.h"

namespace office {

struct TWriteOptions {
    std::string SheetName = "Sheet1";
    char DecimalSeparator = '.';  // of the source's stored number texts and formulas
};

struct TWriteResult {
    std::string Bytes;  // the whole file, for the caller to commit atomically
    // Cells ("B7") whose formula was kept in the other file language: only
    // their cached result is written, as a value.
    std::vector<std::string> FormulasLeftOut;
};

}  // namespace office
