// A formula kept as its file had it, after rows or columns of its sheet are
// inserted or deleted: as with gridcalc's own formulas, every reference to
// a moved cell of the sheet follows it, "$" anchors included; a range's ends
// move on their own, so it grows over inserted lines and shrinks by deleted
// ones; a reference to a deleted cell, a range wholly deleted or one pushed
// past the files' last line (16,384 columns, 1,048,576 rows: a file's
// formula may reach past gridcalc's grid) becomes #REF!. References to other
// sheets, and the names of functions, stay as they are.
#pragma once

#include <string>
#include <string_view>

#include "Cell.h"

namespace office {

// Lines count from 1, as the grid's: count lines are inserted before line at
// (count > 0), or lines at to at - count - 1 deleted (count < 0).
std::string KeptFormulaAfterLines(std::string_view formula, TDialect dialect, bool columns, int at,
                                  int count);

}  // namespace office
