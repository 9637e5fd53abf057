// The order in which Recalculate all works formulas out: each formula after
// the formulas it reads, so a chain settles in one pass. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A formula cell, column first, as the grid counts them.
struct TFormulaCell {
    int Col = 0;
    int Row = 0;
};

// A block a formula reads, corners included.
struct TCellRange {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The blocks that formula number index reads.
using TReadsOf = std::function<std::vector<TCellRange>(std::size_t index)>;

// Indexes into formulas, which must be in reading order (row by row, left to
// right), in the order to work them out: every formula after each formula it
// reads, unless the two are on one cycle of references; the cells of a cycle
// come together, in reading order, each once. Unrelated formulas keep
// reading order.
std::vector<std::size_t> RecalcOrder(const std::vector<TFormulaCell>& formulas,
                                     const TReadsOf& reads);
