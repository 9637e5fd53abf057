// The format a formula's result takes when its cell has none set: a date
// plus or minus days is a date, as is what DATE, TODAY, NOW, EDATE and
// EOMONTH give; a date minus a date is a number of days.
#pragma once

#include <string_view>

#include "CellFormats.h"
#include "engine/uniFonksiyon.h"

// The rule: the dates a formula names (cells drawn as a date or a time,
// single references only, and calls whose result kind in the engine's table
// is a date, a time or both) counted; one date, and no call of a plain
// number's kind (YEAR, DAYS...), gives that date's format; anything else
// General.
TCellFormat ResultFormat(std::string_view formula, const uniFonksiyon::CellGrid& grid,
                         const TCellFormats& formats, char decimalSeparator);
