// A cell's format between the sheet's kinds and the files' descriptions:
// what an opened .xlsx or .ods cell is drawn by, and what a save writes.
#pragma once

#include <optional>

#include "office/Cell.h"
#include "sheet/CellFormat.h"

// The format a file's cell is drawn by; nullopt when the sheet has none to
// show it by (General, or a file's format for truth values).
std::optional<TCellFormat> CellFormatOf(const office::TNumberFormat& format);

// The file's description of format (General for General).
office::TNumberFormat NumberFormatOf(const TCellFormat& format);
