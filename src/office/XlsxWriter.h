// Writing one sheet as an Office Open XML workbook (.xlsx).
#pragma once

#include <vector>

#include "Cell.h"
#include "SheetWriting.h"

namespace office {

// The workbook's bytes: each cell's value, each formula translated (or as
// the file had it when kept from an .xlsx) with its cached result, the
// formats and the column widths. Throws TFileError when the zip cannot be made.
TWriteResult WriteXlsx(const TSheetSource& sheet, const TWriteOptions& options);
// A workbook of the sheets in their order, each under its name, hidden or
// not, the options' ActiveSheet the one shown; the options' SheetName is
// not read.
TWriteResult WriteXlsxWorkbook(const std::vector<TNamedSheet>& sheets,
                               const TWriteOptions& options);

}  // namespace office
