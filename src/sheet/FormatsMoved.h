// The formats a change of lines or a sort leaves: a format belongs to its
// cell and goes where the cell's text goes. Each result covers, column by
// column, every row the change reaches (General where no format lands), so
// it can be handed to the document as one change of formats.
#pragma once

#include <vector>

#include "CellFormats.h"
#include "engine/uniFonksiyon.h"

// The formats of the sheet's [1, lastColumn] x [1, lastRow] after change:
// inserted lines have none; the formats pushed past the last line or deleted
// are gone. Only columns holding a format before or after are named.
std::vector<TFormatSpan> FormatsAfterLineChange(const TCellFormats& formats,
                                                const uniFonksiyon::LineChange& change,
                                                int lastColumn, int lastRow);

// The formats of block after its rows are put in order: the block's row to
// takes what its row order[to] held (both counted from the block's top).
// Only columns holding a format are named.
std::vector<TFormatSpan> FormatsAfterRowOrder(const TCellFormats& formats,
                                              uniFonksiyon::CellBlock block,
                                              const std::vector<int>& order);
