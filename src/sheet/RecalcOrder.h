// The order in which Recalculate all works formulas out: each formula after
// the formulas it reads, so a chain settles in one pass. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/uniFonksiyon.h"

// A formula cell, column first, as the grid counts them.
struct TFormulaCell {
    int Col = 0;
    int Row = 0;
};

// Reading order: row by row, left to right.
inline bool InReadingOrder(const TFormulaCell& a, const TFormulaCell& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
}

// The blocks that formula number index reads.
using TReadsOf = std::function<std::vector<uniFonksiyon::CellBlock>(std::size_t index)>;

// Indexes into formulas, which must be in reading order (row by row, left to
// right), in the order to work them out: every formula after each formula it
// reads, unless the two are on one cycle of references; the cells of a cycle
// come together, in reading order, each once. Unrelated formulas keep
// reading order.
std::vector<std::size_t> RecalcOrder(const std::vector<TFormulaCell>& formulas,
                                     const TReadsOf& reads);
