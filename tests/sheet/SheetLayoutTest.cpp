// A sheet's layout: heights, hidden lines and merged blocks moved with
// inserted and deleted lines, merging over merged blocks, and the layout's
// one-line code for the journal.
#include <gtest/gtest.h>

#include <string>

#include "sheet/SheetLayout.h"

namespace {

// Checks how a sheet's layout follows line changes, merges and its text code. The cases start from
// one sample layout whose marks sit both inside the sheet and at its far edge. These two constants
// are the last lines a mark may stand on, and LayoutAfterLineChange drops what moves past them.
constexpr int kLastColumn = 10;
constexpr int kLastRow = 20;

// A block is left column, top row, right column and bottom row, both ends included: {2, 3, 4, 6}
// covers columns 2 to 4 and rows 3 to 6. Row 20, hidden row 19 and hidden column 10 lie near or on
// the last lines, so that small inserts push some of them out.
TSheetLayout Sample() {
    TSheetLayout layout;
    layout.RowHeights = {{2, 30.5}, {5, 12}, {20, 40}};
    layout.HiddenRows = {4, 19};
    layout.HiddenColumns = {3, 10};
    layout.Merged = {{2, 3, 4, 6}, {6, 10, 7, 10}};
    layout.FrozenRows = 1;
    layout.FrozenColumns = 2;
    return layout;
}

TEST(SheetLayout, LinesCarryTheirHeightsHiddenMarksAndMerges) {
    const struct {
        uniFonksiyon::LineChange change;
        std::map<int, double> heights;
        std::set<int> hiddenRows;
        std::set<int> hiddenColumns;
        std::vector<uniFonksiyon::CellBlock> merged;
        const char* rule;
    } cases[] = {
        {{false, 4, 2},
         {{2, 30.5}, {7, 12}},
         {6},
         {3, 10},
         {{2, 3, 4, 8}, {6, 12, 7, 12}},
         "rows inserted inside a merged block grow it; those past the last are gone"},
        {{false, 1, 1},
         {{3, 30.5}, {6, 12}},
         {5, 20},
         {3, 10},
         {{2, 4, 4, 7}, {6, 11, 7, 11}},
         "a row inserted above moves everything down"},
        {{false, 4, -2},
         {{2, 30.5}, {18, 40}},
         {17},
         {3, 10},
         {{2, 3, 4, 4}, {6, 8, 7, 8}},
         "deleted rows take their heights and marks; a merged block shrinks"},
        {{false, 3, -4},
         {{2, 30.5}, {16, 40}},
         {15},
         {3, 10},
         {{6, 6, 7, 6}},
         "a merged block wholly deleted is gone"},
        {{true, 7, -1},
         {{2, 30.5}, {5, 12}, {20, 40}},
         {4, 19},
         {3, 9},
         {{2, 3, 4, 6}},
         "a merged block left one cell wide and one high is no merge"},
        {{true, 3, 1},
         {{2, 30.5}, {5, 12}, {20, 40}},
         {4, 19},
         {4},
         {{2, 3, 5, 6}, {7, 10, 8, 10}},
         "a column inserted inside a block widens it; the last hidden one is pushed out"},
    };
    // For {false, 4, 2} the height of row 5 moves to row 7 and that of row 20 would land on 22,
    // past the last row, so it goes. The block over rows 3 to 6 ends at 8 because the insert falls
    // inside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const TSheetLayout after = LayoutAfterLineChange(Sample(), c.change, kLastColumn, kLastRow);
        EXPECT_EQ(after.RowHeights, c.heights);
        EXPECT_EQ(after.HiddenRows, c.hiddenRows);
        EXPECT_EQ(after.HiddenColumns, c.hiddenColumns);
        EXPECT_EQ(after.Merged, c.merged);
        // The frozen lines are counts from the sheet's edge, so they stay the same even when a row
        // is inserted at row 1.
        EXPECT_EQ(after.FrozenRows, 1);
        EXPECT_EQ(after.FrozenColumns, 2);
    }
}

TEST(SheetLayout, AMergeTakesAwayTheBlocksItOverlaps) {
    TSheetLayout layout = Sample();
    // The new block meets the first one at columns 3 to 4, rows 5 to 6, and the second at column
    // 6, row 10. Both are removed whole, not trimmed, so cell (7, 10) ends up in no block.
    layout.Merge({3, 5, 6, 12});
    EXPECT_EQ(layout.Merged, (std::vector<uniFonksiyon::CellBlock>{{3, 5, 6, 12}}));
    EXPECT_EQ(layout.MergedAt(6, 12), (uniFonksiyon::CellBlock{3, 5, 6, 12}));
    EXPECT_EQ(layout.MergedAt(7, 10), std::nullopt);
    layout.Merge({4, 6, 4, 6});
    EXPECT_TRUE(layout.Merged.empty()) << "a merge of one cell unmerges";
}

TEST(SheetLayout, EveryLayoutComesBackFromItsCode) {
    TSheetLayout noGrid;
    noGrid.GridLines = false;
    // The sample does not touch the grid lines, so a separate layout covers that flag.
    for (const TSheetLayout& layout : {TSheetLayout{}, Sample(), noGrid}) {
        const std::string code = LayoutCode(layout);
        EXPECT_EQ(LayoutFromCode(code), layout) << code;
    }
    EXPECT_EQ(LayoutCode(TSheetLayout{}), "");
    // A malformed entry yields no layout at all: a height without its value, row 0, a block with
    // three numbers, one frozen count where two belong, a flag given a value, an unknown word or a
    // negative line.
    for (const char* code : {"heights=2", "heights=0:10", "hidden-rows=a", "merged=1:2:3",
                             "frozen=1", "no-grid=1", "grid", "hidden-columns=-1"}) {
        EXPECT_EQ(LayoutFromCode(code), std::nullopt) << code;
    }
}

}  // namespace
