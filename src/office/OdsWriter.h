// Writing one sheet as an OpenDocument spreadsheet (.ods).
#pragma once

#include <vector>

#include "Cell.h"
#include "SheetWriting.h"

namespace office {

// The spreadsheet's bytes: each cell's value, each formula translated (or as
// the file had it when kept from an .ods) with its cached result, the
// formats and the column widths. Throws TFileError when the zip cannot be made.
TWriteResult WriteOds(const TSheetSource& sheet, const TWriteOptions& options);
// A workbook of the sheets in their order, each under its name, hidden or
// not, the options' ActiveSheet the one shown; the options' SheetName is
// not read.
TWriteResult WriteOdsWorkbook(const std::vector<TNamedSheet>& sheets, const TWriteOptions& options);

}  // namespace office
