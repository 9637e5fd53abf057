// One user action that set styles (bold, a fill, borders...), as an undo
// step: the styles of its cells before and after, as spans; and one that
// changed the sheet's layout (a merge, frozen lines, a row's height, hidden
// lines), which keeps the whole layout before and after: a layout is small.
#pragma once

#include <vector>

#include "TwoStatesCommand.h"
#include "sheet/CellStyles.h"
#include "sheet/SheetLayout.h"

using TChangeStylesCommand = TTwoStatesCommand<std::vector<TStyleSpan>>;
using TChangeLayoutCommand = TTwoStatesCommand<TSheetLayout>;
