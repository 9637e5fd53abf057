// An index of the numbers of a lookup's line (a table's first column or
// row), kept between evaluations so that the exact lookups of a number in
// the same line find its place without reading the line's cells again:
// 10,486 VLOOKUPs into a table of 499 rows read its first column once.
// Internal to the engine.
//
// What invalidates an index: a change of what the grid's Cells gives in any
// cell of its line, told by CellGrid::CellsRevision; a grid that tells no
// revisions (0) has nothing kept. An index is found by its line and the
// decimal separator. Indexes live per thread and are dropped all at once
// when there are too many.
#pragma once

#include <optional>

#include "Functions.h"

namespace uniFonksiyon::detail {

// The 0-based place of the first cell of line whose number equals number,
// as a scan of the line finds it; none when the grid keeps no index, when
// no cell matches or when a cell showing an error comes before the match
// (the caller's scan then tells what it tells).
std::optional<int> IndexedPlace(const Call& call, Extended number, const CellBlock& line);

}  // namespace uniFonksiyon::detail
