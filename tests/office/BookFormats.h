// The two workbook formats as the tests write and read them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"

namespace office_test {

// Pairs each format's workbook writer with its reader under one shared signature, so that a test
// can loop over kBookFormats, run the same steps on .xlsx and .ods, and use the name to say which
// one failed.
struct TBookFormat {
    const char* Name;
    std::function<office::TWriteResult(const std::vector<office::TNamedSheet>&,
                                       const office::TWriteOptions&)>
        Write;
    std::function<office::TReadResult(std::string_view, const office::TReadOptions&,
                                      office::TSheetSink&)>
        Read;
};

inline const TBookFormat kBookFormats[] = {
    {"xlsx", office::WriteXlsxWorkbook, office::ReadXlsx},
    {"ods", office::WriteOdsWorkbook, office::ReadOds},
};

}  // namespace office_test
