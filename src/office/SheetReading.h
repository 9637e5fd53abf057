// What the .xlsx and .ods readers take and give.
#pragma once

#include <string>
#include <vector>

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
};

struct TReadResult {
    std::vector<std::string> Sheets;  // every sheet's name; the first is the one read
    int Columns = 0;                  // up to the last column holding a cell
    int Rows = 0;                     // up to the last row holding a cell
    bool Date1904 = false;            // .xlsx dates were counted from 1904 (and converted)
};

// Throws TFileError ("<file> has 2,000 columns; gridcalc holds 1,499").
[[noreturn]] void ThrowTooLarge(const TReadOptions& options, long long columns, long long rows);

}  // namespace office
