// One number for a cell, for maps and lists of cells: the column in the high
// half, the row in the low one. Valid for columns and rows from 0 to 65,535,
// which covers every sheet gridcalc makes.
#pragma once

#include <cstdint>

inline std::uint32_t CellKey(int col, int row) {
    return (static_cast<std::uint32_t>(col) << 16) | static_cast<std::uint32_t>(row);
}
inline int KeyColumn(std::uint32_t key) {
    return static_cast<int>(key >> 16);
}
inline int KeyRow(std::uint32_t key) {
    return static_cast<int>(key & 0xFFFF);
}
// The key of the cell after the lines (columns, or rows) from `from` on move
// by `by`; a cell before them keeps its key.
inline std::uint32_t KeyAfterShift(std::uint32_t key, bool columns, int from, int by) {
    const int col = KeyColumn(key);
    const int row = KeyRow(key);
    if (columns) {
        return col >= from ? CellKey(col + by, row) : key;
    }
    return row >= from ? CellKey(col, row + by) : key;
}
