// Where the data around a cell lies, as the keys that move by it see a
// sheet: the edge of a run of filled cells, the block of data around a cell
// and the last cell in use. Cells are read through CellGrid (column 0 and
// row 0 are headers and never data).
#pragma once

#include "engine/uniFonksiyon.h"

namespace DataRegion {

// Where a move from (col, row) by one step (dCol, dRow) to the data's edge
// ends: the last filled cell before an empty one when the cell and the next
// are filled, else the next filled cell, else the sheet's edge.
uniFonksiyon::CellRef Edge(const uniFonksiyon::CellGrid& cells, int col, int row, int dCol,
                           int dRow);

// The block of filled cells joined to (col, row) by filled neighbours, the
// diagonal ones too, grown until no filled cell touches its border; the cell
// alone when nothing around it is filled.
uniFonksiyon::CellBlock Around(const uniFonksiyon::CellGrid& cells, int col, int row);

// The last column and the last row that hold a text, A1 on an empty sheet;
// visit(visitor) calls visitor(col, row) for each filled cell.
template <class Visit>
uniFonksiyon::CellRef LastUsed(Visit&& visit) {
    uniFonksiyon::CellRef last{1, 1};
    visit([&last](int col, int row) {
        if (col > 0 && row > 0) {
            last.column = col > last.column ? col : last.column;
            last.row = row > last.row ? row : last.row;
        }
    });
    return last;
}

// Whether the block's first row reads as a header, as the peers guess it:
// it holds texts, none a number, and the row under it holds a number.
bool HasHeaderRow(const uniFonksiyon::CellGrid& cells, uniFonksiyon::CellBlock block,
                  char decimalSeparator);

}  // namespace DataRegion
