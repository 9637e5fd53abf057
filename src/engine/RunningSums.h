// The sums so far of a column's rows, kept between evaluations so that a
// running total, =SUM(D$2:D900) beside =SUM(D$2:D899), goes on from the sum
// of the rows before instead of adding them all again. Internal to the
// engine.
//
// A sum is kept at the last row of each band of 64 rows, as the tally after
// adding the rows from the range's top down to it, and at the bottom of the
// last range worked out from that top; a range's sum takes the nearest one
// above its bottom that still holds and adds the rest. The
// additions are those of the whole range, one at a time in the same order,
// so the digits are the same. What invalidates a kept tally: a change of
// what the grid's Cells gives in any row from the range's top to the band's
// last row (the last range's bottom), told by CellGrid::CellsRevision; a grid that tells no
// revisions (0) has nothing kept. Tallies live per thread and are dropped all at once when they
// pass 65,536 bands in all (about 8 MiB).
#pragma once

#include "Functions.h"
#include "Statistics.h"

namespace uniFonksiyon::detail {

// Whether the statistic over block can go on from kept tallies: a sum or an
// average of one column on a grid that tells revisions.
bool HasRunningTally(const Call& call, Statistic statistic, const CellBlock& block);
// The tally of block's numbers (as ForEachNumber reads a range's), from the
// tallies kept, keeping those it makes.
Tally RunningTally(const Call& call, Statistic statistic, const CellBlock& block);

}  // namespace uniFonksiyon::detail
