// The sheet model: what its view is told, the engine's header index, bounds
// and the cells' errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/Sheet.h"

namespace {

// Writes down the news in the order it comes, "col,row" for a cell and "all" for the whole sheet,
// so that one comparison checks both what was told and its order.
struct Told : TSheetListener {
    std::vector<std::string> news;
    void CellChanged(int col, int row) override {
        news.push_back(std::to_string(col) + "," + std::to_string(row));
    }
    void SheetChanged() override { news.push_back("all"); }
};

TEST(Sheet, TellsItsViewOfEveryShownText) {
    TSheet sheet(5, 5);
    Told view;
    sheet.SetListener(&view);
    sheet.SetShown(1, 1, "a");
    sheet.SetStored(2, 2, "=A1");  // a stored text alone is shown by no view
    sheet.BeginUpdate();
    sheet.SetStoredAndShown(3, 3, "b");
    sheet.BeginUpdate();
    sheet.SetShown(4, 4, "c");
    sheet.EndUpdate();
    // Updates nest: the inner EndUpdate leaves the sheet updating until the outer one is closed
    // too.
    EXPECT_TRUE(sheet.Updating());
    sheet.EndUpdate();
    sheet.BeginUpdate();
    sheet.EndUpdate();  // an update that wrote nothing ends with no news
    // The copy is taken before the swap, and the swap counts as a change of the whole sheet.
    TSheetTexts aside = sheet.HeadersOnly();
    sheet.SwapTexts(aside);
    sheet.SetListener(nullptr);
    sheet.SetShown(1, 1, "unseen");
    // The first "all" belongs to the two nested updates together, the second to SwapTexts. Neither
    // the stored "=A1" nor the text written after the listener was taken away appears.
    EXPECT_EQ(view.news, (std::vector<std::string>{"1,1", "3,3", "4,4", "all", "all"}));
}

TEST(Sheet, RenewsItsHeaderRevisionOnlyWhenAHeaderChanges) {
    TSheet sheet(5, 5);
    const auto start = sheet.HeaderRevision();
    sheet.SetShown(2, 2, "cell");
    EXPECT_EQ(sheet.HeaderRevision(), start) << "a cell";
    sheet.SetShown(2, 0, "B");
    // Kept as a new starting point, so that the row number has to renew the revision by itself and
    // can't pass on the change made by the column label.
    const auto afterColumn = sheet.HeaderRevision();
    EXPECT_NE(afterColumn, start) << "a column label";
    sheet.SetShown(0, 3, "3");
    EXPECT_NE(sheet.HeaderRevision(), afterColumn) << "a row number";
}

TEST(Sheet, RefusesCellsOutsideIt) {
    TSheet sheet(3, 4);
    EXPECT_EQ(sheet.ColCount(), 3);
    EXPECT_EQ(sheet.RowCount(), 4);
    EXPECT_THROW(sheet.SetShown(3, 0, "x"), std::out_of_range);
    EXPECT_THROW(sheet.SetStored(0, 4, "x"), std::out_of_range);
    EXPECT_THROW(sheet.SetStoredAndShown(-1, 1, "x"), std::out_of_range);
    // A count of 0 columns is raised to 2, the header column and one more.
    EXPECT_EQ(TSheet(0, 1).ColCount(), 2) << "a sheet has its headers at least";
}

TEST(Sheet, KeepsErrorsUntilForgottenOrSwappedOut) {
    TSheet sheet(5, 5);
    sheet.SetError(1, 1, "Floating point division by zero");
    sheet.SetError(2, 1, "Invalid cell reference: Z9");
    EXPECT_EQ(sheet.ErrorOf(1, 1), "Floating point division by zero");
    // Forgetting is per cell: the error beside it in column 2 has to stay.
    sheet.ForgetError(1, 1);
    EXPECT_EQ(sheet.ErrorOf(1, 1), "");
    EXPECT_EQ(sheet.ErrorOf(2, 1), "Invalid cell reference: Z9");
    TSheetTexts other;
    sheet.SwapTexts(other);
    EXPECT_EQ(sheet.ErrorOf(2, 1), "") << "another sheet's texts come without errors";
}

TEST(Sheet, HeadersOnlyKeepsTheHeadersAndNoCell) {
    TSheet sheet(4, 4);
    sheet.SetStoredAndShown(1, 0, "A");
    sheet.SetStoredAndShown(0, 1, "1");
    sheet.SetStoredAndShown(1, 1, "=5");
    // Gives the cell a shown text that differs from its stored one, so that both kinds are seen to
    // be dropped.
    sheet.SetShown(1, 1, "5");
    const TSheetTexts headers = sheet.HeadersOnly();
    EXPECT_EQ(headers.Shown(1, 0), "A");
    EXPECT_EQ(headers.Stored(0, 1), "1");
    EXPECT_EQ(headers.Stored(1, 1), "");
    EXPECT_EQ(headers.Shown(1, 1), "");
}

}  // namespace
