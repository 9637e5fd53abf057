// How a block of cells looks, as a copy inside gridcalc carries it beside
// the stored texts: its number formats and styles, column by column, and
// their text on the clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CellFormats.h"
#include "CellStyles.h"

// A block's number formats and styles, column by column, the default's
// runs included (a paste of a plain cell over a bold one makes it plain).
struct TBlockLooks {
    std::vector<TFormatSpan> Formats;
    std::vector<TStyleSpan> Styles;
    bool operator==(const TBlockLooks&) const = default;
};

// looks of the block whose top-left cell is (left, top) as text, its places
// counted from that cell.
std::string LooksText(const TBlockLooks& looks, int left, int top);
// The looks text holds for a block of width by height cells, places counted
// from its top-left cell (column 0, row 0); nullopt when any run is not
// whole or reaches out of the block.
std::optional<TBlockLooks> ReadLooks(std::string_view text, long long width, long long height);
// looks moved by columns and rows: a block's looks pasted elsewhere.
void MoveLooks(TBlockLooks& looks, int columns, int rows);
