// Sorting a block's rows, as the block's stored texts in their new order.
// Rows are kept whole within the block. Values compare by what the cells
// show: numbers by value before texts, texts by the locale's collation
// without regard to case, empty cells last whichever the direction; rows
// that tie keep their order. A formula in the block moves with its row, and
// its references to cells of its own row move with it; its references to
// other cells stay where they point, inside the block or outside.
#pragma once

#include <QLocale>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/Sheet.h"
#include "sheet/TextBlock.h"

struct TSortKey {
    int Column = 1;  // the sheet's column, as CellRef counts
    bool Descending = false;
};

// A block's rows in their new order: the stored texts as they stand there,
// and for each new row (from the block's top) the row it came from.
struct TSortedRows {
    TTextBlock Texts;
    std::vector<int> Order;
};

// The rows of block in the order keys give, the first key first; with
// headerRow the block's first row stays on top, unsorted.
TSortedRows SortedRows(const TSheet& sheet, uniFonksiyon::CellBlock block,
                       const std::vector<TSortKey>& keys, bool headerRow, const QLocale& locale,
                       char decimalSeparator = '.');
