/*
 * Finds the extent of data by probing cells one at a time. Every probe goes through one test that
 * counts the header row and column, and whatever lies past the grid, as empty, so the searches may
 * look one step beyond the sheet. Nothing is cached: each call reads the grid afresh.
 */
#include "DataRegion.h"

#include <algorithm>

namespace DataRegion {

namespace {

bool Filled(const uniFonksiyon::CellGrid& cells, int col, int row) {
    return col > 0 && row > 0 && col < cells.ColCount() && row < cells.RowCount() &&
           !cells.Cells(col, row).empty();
}

}  // namespace

uniFonksiyon::CellRef Edge(const uniFonksiyon::CellGrid& cells, int col, int row, int dCol,
                           int dRow) {
    const auto inside = [&](int c, int r) {
        return c > 0 && r > 0 && c < cells.ColCount() && r < cells.RowCount();
    };
    // At the sheet's edge the move stays where it is. The step must not be (0, 0), as the loops
    // below end only by moving.
    if (!inside(col + dCol, row + dRow)) {
        return {col, row};
    }
    int c = col + dCol;
    int r = row + dRow;
    // With rows 2 to 5 and 9 filled, a move down from 2 ends at 5, and one from 5 crosses the gap
    // to 9.
    if (Filled(cells, col, row) && Filled(cells, c, r)) {
        // Along the run to its last filled cell.
        while (Filled(cells, c + dCol, r + dRow)) {
            c += dCol;
            r += dRow;
        }
        return {c, r};
    }
    // Over the empty cells to the next filled one, or to the sheet's edge.
    while (!Filled(cells, c, r) && inside(c + dCol, r + dRow)) {
        c += dCol;
        r += dRow;
    }
    return {c, r};
}

uniFonksiyon::CellBlock Around(const uniFonksiyon::CellGrid& cells, int col, int row) {
    uniFonksiyon::CellBlock block{col, row, col, row};
    const int lastCol = cells.ColCount() - 1;
    const int lastRow = cells.RowCount() - 1;
    // Grows by a side while a filled cell touches it, its corners included.
    bool grew = true;
    // A side that grew widens what the others touch, so all four are tried again until a whole
    // pass adds nothing. The sheet's bounds end the growth.
    while (grew) {
        grew = false;
        const auto anyInColumn = [&](int c) {
            // One row more at each end takes in the diagonal neighbours; the clamps keep the scan
            // off the header row and within the sheet.
            for (int r = std::max(block.Top - 1, 1); r <= std::min(block.Bottom + 1, lastRow);
                 ++r) {
                if (Filled(cells, c, r)) {
                    return true;
                }
            }
            return false;
        };
        const auto anyInRow = [&](int r) {
            for (int c = std::max(block.Left - 1, 1); c <= std::min(block.Right + 1, lastCol);
                 ++c) {
                if (Filled(cells, c, r)) {
                    return true;
                }
            }
            return false;
        };
        if (block.Left > 1 && anyInColumn(block.Left - 1)) {
            --block.Left;
            grew = true;
        }
        if (block.Right < lastCol && anyInColumn(block.Right + 1)) {
            ++block.Right;
            grew = true;
        }
        if (block.Top > 1 && anyInRow(block.Top - 1)) {
            --block.Top;
            grew = true;
        }
        if (block.Bottom < lastRow && anyInRow(block.Bottom + 1)) {
            ++block.Bottom;
            grew = true;
        }
    }
    return block;
}

bool HasHeaderRow(const uniFonksiyon::CellGrid& cells, uniFonksiyon::CellBlock block,
                  char decimalSeparator) {
    if (block.Bottom <= block.Top) {
        return false;
    }
    bool texts = false;
    bool numberBelow = false;
    for (int c = block.Left; c <= block.Right; ++c) {
        const std::string_view top = cells.Cells(c, block.Top);
        // One number in the top row settles it, whatever the other columns hold.
        if (uniFonksiyon::IsNumberText(top, decimalSeparator)) {
            return false;
        }
        texts = texts || !top.empty();
        // One column is enough: "Name", "Qty" over "Ann", "3" is a header, over "Ann", "Bob" it is
        // not. Empty top cells are allowed.
        numberBelow = numberBelow ||
                      uniFonksiyon::IsNumberText(cells.Cells(c, block.Top + 1), decimalSeparator);
    }
    return texts && numberBelow;
}

}  // namespace DataRegion
