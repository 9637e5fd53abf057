// The labels a sheet's headers show, made once for the process and shared
// by every sheet, so a sheet of a million rows keeps no header texts of its
// own: the row numbers are made a block of rows at a time, as they are read.
#pragma once

#include <string_view>

// The label of header cell (col, 0), the column's (A, B, ..., XFD), or
// (0, row), the row's number, for a line inside the largest sheet; the empty
// text for (0, 0) and for any other cell. Valid for the process's life;
// safe to call from several threads.
std::string_view StandardLabel(int col, int row);
