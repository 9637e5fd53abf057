// The data around a cell as the moves by it and the sums of a block read a
// sheet of 7 by 7 cells:
//     A     B     C     D  E
//  1  Item  Cost
//  2  tea   3           9
//  3  jam   4
//  4
//  5                       x
#include <gtest/gtest.h>

#include "sheet/BlockSums.h"
#include "sheet/DataRegion.h"
#include "sheet/Sheet.h"

namespace {

TSheet Table() {
    // The size is one more than the last line, so the lines run from 1 to 7.
    TSheet sheet(8, 8);
    const struct {
        int col;
        int row;
        const char* text;
    } cells[] = {{1, 1, "Item"}, {2, 1, "Cost"}, {1, 2, "tea"}, {2, 2, "3"},
                 {4, 2, "9"},    {1, 3, "jam"},  {2, 3, "4"},   {5, 5, "x"}};
    for (const auto& cell : cells) {
        sheet.SetShown(cell.col, cell.row, cell.text);
    }
    return sheet;
}

// Each case starts at a cell and goes one way, with dCol and dRow as the step. From B2 to the
// right, C2 is empty, so the move jumps to D2; from A3 down nothing is left, so it ends in row 7.
TEST(DataRegion, EdgesOfTheData) {
    const TSheet sheet = Table();
    const struct {
        int col, row, dCol, dRow;
        uniFonksiyon::CellRef edge;
        const char* rule;
    } cases[] = {
        {1, 1, 0, 1, {1, 3}, "down a run: its last filled cell"},
        {1, 3, 0, 1, {1, 7}, "past the run: the sheet's edge"},
        {2, 2, 1, 0, {4, 2}, "over an empty cell: the next filled one"},
        {4, 2, -1, 0, {2, 2}, "back"},
        {3, 7, 0, -1, {3, 1}, "an empty column: the sheet's top"},
        {1, 1, 0, -1, {1, 1}, "at the edge: stays"},
        {5, 1, 0, 1, {5, 5}, "from an empty cell: the next filled one"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataRegion::Edge(sheet, c.col, c.row, c.dCol, c.dRow), c.edge) << c.rule;
    }
}

// The block grows while a filled cell touches it, corners included. From C4 only B3 touches; B3:C4
// then touches A2 and D2, and A2:D4 touches row 1 and E5, which gives A1:E5. From B3 growth stops
// at A1:B3, as column C and row 4 are empty beside it.
TEST(DataRegion, TheBlockAroundACell) {
    const TSheet sheet = Table();
    EXPECT_EQ(DataRegion::Around(sheet, 2, 3), (uniFonksiyon::CellBlock{1, 1, 2, 3}))
        << "joined by neighbours; D2 beyond an empty column stays out";
    EXPECT_EQ(DataRegion::Around(sheet, 3, 4), (uniFonksiyon::CellBlock{1, 1, 5, 5}))
        << "an empty cell takes what touches it, the corners too, and grows on";
    EXPECT_EQ(DataRegion::Around(sheet, 7, 7), (uniFonksiyon::CellBlock{7, 7, 7, 7}))
        << "nothing around: the cell alone";
    EXPECT_TRUE(DataRegion::HasHeaderRow(sheet, {1, 1, 2, 3}, '.')) << "texts over numbers";
    EXPECT_FALSE(DataRegion::HasHeaderRow(sheet, {1, 2, 2, 3}, '.')) << "a number in the first row";
    EXPECT_FALSE(DataRegion::HasHeaderRow(sheet, {1, 1, 1, 3}, '.')) << "texts over texts";
}

TEST(BlockSums, ByTheBlockOrByTheFilledCells) {
    const TSheet sheet = Table();
    // Hands over both ways to read the cells: the block, and a visit of all filled cells with
    // their count. B2:B3 has 2 cells against 8 filled ones, the whole sheet 49. Count takes
    // numbers only: 3, 9 and 4 make 16, and the five texts are left out.
    const auto sums = [&](uniFonksiyon::CellBlock block) {
        return SumBlock(
                   sheet, block, sheet.Texts().ShownCount(),
                   [&](auto&& visit) { sheet.Texts().ForEachShown(visit); }, '.')
            .Line('.');
    };
    EXPECT_EQ(sums({2, 2, 2, 3}), "Sum 7 \u00b7 Average 3.5 \u00b7 Count 2")
        << "a small block, cell by cell";
    EXPECT_EQ(sums({1, 1, 7, 7}), "Sum 16 \u00b7 Average 5.33333333333333 \u00b7 Count 3")
        << "the whole sheet, over its filled cells";
    EXPECT_EQ(sums({1, 1, 1, 3}), "") << "texts only: nothing to say";
}

}  // namespace
