// Which reader a file needs, told from its name and its first bytes.
#pragma once

#include <string_view>

namespace office {

enum class TFileFormat {
    Csv,            // .csv, .tsv, .tab, .txt or no extension
    OfficeOpenXml,  // .xlsx, .xlsm
    OpenDocument,   // .ods
};

// The format to read fileName in. Throws TFileError naming the file for the
// older binary .xls format, a password-protected file, and any other format
// ("budget.numbers: gridcalc reads .csv, .tsv, .xlsx and .ods").
TFileFormat FormatToRead(std::string_view fileName, std::string_view bytes);

// Whether bytes, a file's first 8 or more, open an OLE2 compound file
// (the older .xls, or a password-protected .xlsx), which FormatToRead tells
// apart only from the whole file.
bool IsCompoundFile(std::string_view bytes);

// The format Save As writes for fileName: by its extension, CSV otherwise.
TFileFormat FormatToWrite(std::string_view fileName);

}  // namespace office
