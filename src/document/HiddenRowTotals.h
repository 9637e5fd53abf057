// The formulas whose results follow which rows are hidden (SUBTOTAL and
// AGGREGATE pass over hidden rows), to work out again when rows are hidden
// or shown: no cell they read changes then.
#pragma once

#include <vector>

#include "sheet/CellKey.h"

class TSheet;

// The CellKeys of the sheet's formulas that call SUBTOTAL or AGGREGATE.
std::vector<TCellKey> HiddenRowTotals(const TSheet& sheet);
