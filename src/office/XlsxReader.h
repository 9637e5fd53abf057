// Reading the first sheet of an Office Open XML workbook (.xlsx).
#pragma once

#include <string_view>

#include "Cell.h"
#include "SheetReading.h"
#include "Zip.h"

namespace office {

// Hands each non-empty cell of the first sheet to sink, then returns the
// sheet names and size. Throws TFileError for a damaged file, a missing part,
// XML that does not parse, or a sheet beyond the options' size; cells may
// have been handed over before, so a caller keeps them only on return.
TReadResult ReadXlsx(std::string_view bytes, const TReadOptions& options, TSheetSink& sink);
// The same from a container already open, such as one read from the disk.
TReadResult ReadXlsxFrom(const TZipReader& zip, const TReadOptions& options, TSheetSink& sink);

}  // namespace office
