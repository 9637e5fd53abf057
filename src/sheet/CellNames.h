// Cell names as the user reads and types them: the column's header label and
// the row's number, such as B7 or BEQ1499.
#pragma once

#include <string>
#include <string_view>

#include "engine/uniFonksiyon.h"

// The name of cell (col, row) as its headers show it.
std::string CellName(const uniFonksiyon::CellGrid& grid, int col, int row);
// The cell that name names, with the rules of a formula's references (any
// case, blanks at either end); false, with col and row untouched, when it
// names no cell outside the headers.
bool FindCell(std::string_view name, const uniFonksiyon::CellGrid& grid, int& col, int& row);
// count with a comma between each group of three digits: 2,000.
std::string GroupedNumber(long long count);
