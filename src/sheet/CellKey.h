// One number for a cell, for maps and lists of cells: the column in the high
// half, the row in the low one, each with room for far more lines than a
// sheet may have (TSheet's kMaxColumns, kMaxRows), so a key never
// runs into another cell's and the top bit stays free for a mark of its own
// (the dependency graph's ranges).
#pragma once

#include <cstdint>

using TCellKey = std::uint64_t;

inline TCellKey CellKey(int col, int row) {
    return (static_cast<TCellKey>(static_cast<std::uint32_t>(col)) << 32) |
           static_cast<std::uint32_t>(row);
}
inline int KeyColumn(TCellKey key) {
    return static_cast<int>(key >> 32);
}
inline int KeyRow(TCellKey key) {
    return static_cast<int>(key & 0xFFFFFFFFu);
}
// The key of the cell after the lines (columns, or rows) from `from` on move
// by `by`; a cell before them keeps its key.
inline TCellKey KeyAfterShift(TCellKey key, bool columns, int from, int by) {
    const int col = KeyColumn(key);
    const int row = KeyRow(key);
    if (columns) {
        return col >= from ? CellKey(col + by, row) : key;
    }
    return row >= from ? CellKey(col, row + by) : key;
}
