// How a sheet's lines are laid out beside its cells' styles: the rows'
// heights set by hand or by a file, the hidden rows and columns, the merged
// blocks, the frozen first rows and columns, and whether grid lines show.
// Lines are counted from 1 (the headers are line 0).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AutoFilter.h"
#include "engine/uniFonksiyon.h"

struct TSheetLayout {
    std::map<int, double> RowHeights;  // points, by row; a row not named has the default
    std::set<int> HiddenRows;
    std::set<int> HiddenColumns;
    std::vector<uniFonksiyon::CellBlock> Merged;  // apart, each of more than one cell
    int FrozenRows = 0;                           // rows 1..FrozenRows stay in view
    int FrozenColumns = 0;
    bool GridLines = true;
    std::optional<TAutoFilter> Filter;
    std::set<int> FilteredRows;  // those of HiddenRows the filter hid, shown again when it goes

    bool operator==(const TSheetLayout&) const = default;
    bool IsDefault() const { return *this == TSheetLayout{}; }
    // The merged block that holds cell (col, row); nullopt when none does.
    std::optional<uniFonksiyon::CellBlock> MergedAt(int col, int row) const;
    // Merges block, taking away the merged blocks it overlaps; a block of
    // one cell only takes them away (unmerges).
    void Merge(uniFonksiyon::CellBlock block);
};

// The layout after change (LineChange's rules) in a sheet whose last lines
// are lastColumn and lastRow: heights and hidden lines move with their
// lines, those deleted or pushed past the last are gone; a merged block
// moves, grows over lines inserted inside it and shrinks by those deleted,
// and is gone when one cell or none is left. The filter's block moves so
// too, and goes with its header row. The frozen counts stay.
TSheetLayout LayoutAfterLineChange(const TSheetLayout& layout,
                                   const uniFonksiyon::LineChange& change, int lastColumn,
                                   int lastRow);

// The layout as one line of text, for the journal, and back; nullopt for a
// line that names no layout.
std::string LayoutCode(const TSheetLayout& layout);
std::optional<TSheetLayout> LayoutFromCode(std::string_view code);
