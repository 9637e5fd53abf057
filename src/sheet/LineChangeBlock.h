// Inserting or deleting rows or columns as a change of stored texts: the
// block from the first line that changes to the sheet's end, with every text
// in its new place and every formula's references following their cells.
// Written as one block, it is one undo step like any other.
#pragma once

#include <string>

#include "Sheet.h"
#include "TextBlock.h"
#include "engine/uniFonksiyon.h"

struct TLineChangeBlock {
    TTextBlock Texts;  // 0 by 0 when nothing changes
    int Left = 1;
    int Top = 1;
    // Why the change cannot be made, in a person's words; empty when it can.
    std::string Refusal;
};

// The stored texts of sheet after change. Refuses an insert that would push
// a text past the last row or column, and a delete reaching past it.
TLineChangeBlock BlockAfterLineChange(const TSheet& sheet, const uniFonksiyon::LineChange& change,
                                      char decimalSeparator = '.');
