// The sum, the average and the count of the numbers a block of cells
// shows, for the status line under a selection. A block larger than the
// cells in use is summed over those cells, so that a whole sheet selected
// costs the filled cells, not its two million places.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/uniFonksiyon.h"

struct TBlockSums {
    std::size_t Count = 0;  // the cells that show a number
    uniFonksiyon::Extended Sum = 0;
    // "Sum 35 · Average 17.5 · Count 2", numbers as results show them;
    // empty with no number.
    std::string Line(char decimalSeparator) const;
};

// Adds the number text to sums; any other text is passed by.
void AddShown(TBlockSums& sums, std::string_view shown, char decimalSeparator);

// cells' numbers in block; filled is how many cells hold a text, and
// visitFilled(visitor) calls visitor(col, row, text) for each of them.
template <class VisitFilled>
TBlockSums SumBlock(const uniFonksiyon::CellGrid& cells, uniFonksiyon::CellBlock block,
                    std::size_t filled, VisitFilled&& visitFilled, char decimalSeparator) {
    TBlockSums sums;
    const auto area = static_cast<std::size_t>(block.Right - block.Left + 1) *
                      static_cast<std::size_t>(block.Bottom - block.Top + 1);
    if (area <= filled) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            for (int col = block.Left; col <= block.Right; ++col) {
                AddShown(sums, cells.Cells(col, row), decimalSeparator);
            }
        }
        return sums;
    }
    visitFilled([&](int col, int row, std::string_view text) {
        if (block.Contains({col, row})) {
            AddShown(sums, text, decimalSeparator);
        }
    });
    return sums;
}
