// What the .xlsx and .ods readers take and give.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FileNames.h"

namespace office {

struct TReadOptions {
    std::string FileName;  // as the user knows it; every message names it
    int MaxColumns = 1499;
    int MaxRows = 1499;
    char DecimalSeparator = '.';  // put into stored number texts and formulas
    // A sheet's rows of the plainest XML are read past expat (XmlSkim.h),
    // the commonest straight to cells; false leaves every byte to expat,
    // the slow way the fast ones must agree with, for tests and fuzzing.
    bool Skimming = true;
    int Sheet = 0;  // which sheet's cells to read, counted from 0 in the file's order
};

struct TReadResult {
    std::vector<std::string> Sheets;  // every sheet's name, in the file's order
    std::vector<bool> Hidden;         // for each sheet, whether the file hides it
    int Active = 0;                   // the sheet the file shows first
    int Columns = 0;                  // up to the last column holding a cell
    int Rows = 0;                     // up to the last row holding a cell
    bool Date1904 = false;            // .xlsx dates were counted from 1904 (and converted)
    // The sheet's charts of kinds gridcalc does not draw, which it leaves
    // out: "a radar chart".
    std::vector<std::string> ChartsLeftOut;
    std::vector<TFileName> Names;  // the names the file defines that gridcalc reads
};

// Throws TFileError ("<file> has 2,000 columns; gridcalc holds 1,499").
[[noreturn]] void ThrowTooLarge(const TReadOptions& options, long long columns, long long rows);
// Throws TFileError ("<file> has no sheet 4: it holds 3").
[[noreturn]] void ThrowNoSheet(const TReadOptions& options, std::size_t sheets);

}  // namespace office
