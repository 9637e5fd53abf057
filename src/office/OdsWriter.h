// Writing one sheet as an OpenDocument spreadsheet (.ods).
#pragma once

#include "Cell.h"
#include "SheetWriting.h"

namespace office {

// The spreadsheet's bytes: each cell's value, each formula translated (or as
// the file had it when kept from an .ods) with its cached result, the
// formats and the column widths. Throws TFileError when the zip cannot be made.
TWriteResult WriteOds(const TSheetSource& sheet, const TWriteOptions& options);

}  // namespace office
