// The series a chart of a selected block draws when nobody says otherwise:
// texts in the first row or the first column are labels (the series' names
// and the categories), the numbers are series, one a column when the block
// is at least as tall as it is wide, else one a row.
#pragma once

#include <vector>

#include "Chart.h"
#include "engine/uniFonksiyon.h"

// The series of block, read from the texts grid shows; none when what
// the labels leave holds no number.
std::vector<TChartSeries> GuessSeries(const uniFonksiyon::CellGrid& grid,
                                      uniFonksiyon::CellBlock block);
