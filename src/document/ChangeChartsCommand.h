// Inserting, deleting or moving charts as an undo step: the sheet's charts
// before and after, handed to the document's function that sets them.
#pragma once

#include "TwoStatesCommand.h"
#include "sheet/Chart.h"

using TChangeChartsCommand = TTwoStatesCommand<TCharts>;
