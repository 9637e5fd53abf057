// A sheet at the largest size: its labels cost it nothing, formulas reach its
// far cells through them, and it grows to hold what is written past its end.
#include <gtest/gtest.h>

#include <string>

#include "engine/uniFonksiyon.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLimits.h"

namespace {

constexpr int kLastCol = kMaxSheetColumns - 1;
constexpr int kLastRow = kMaxSheetRows - 1;

// Counts size changes and ignores the other notifications, so writes to cells do not disturb the
// count.
class Recorder : public TSheetListener {
public:
    void CellChanged(int, int) override {}
    void SheetChanged() override {}
    void SizeChanged() override { ++Grew; }
    int Grew = 0;
};

TEST(SheetGrowth, TheLargestSheetStoresNoLabelsAndReachesItsCorner) {
    TSheet sheet(1500, 1500);
    sheet.LabelHeaders();
    Recorder recorder;
    sheet.SetListener(&recorder);
    // Both sizes asked for lie past the limits. They are cut to the largest sheet, and growing in
    // both directions is reported once.
    sheet.Grow(kMaxSheetColumns + 5, kMaxSheetRows * 2);
    EXPECT_EQ(sheet.ColCount(), kMaxSheetColumns) << "never past the largest sheet";
    EXPECT_EQ(sheet.RowCount(), kMaxSheetRows);
    EXPECT_EQ(recorder.Grew, 1);
    EXPECT_EQ(sheet.Texts().StoredCount(), 0u) << "the labels are no texts of the sheet";
    EXPECT_EQ(sheet.Shown(kLastCol, 0), "XFD");
    EXPECT_EQ(sheet.Shown(0, kLastRow), "1048576");
    EXPECT_TRUE(sheet.StandardHeaders());

    struct Case {
        const char* formula;
        const char* result;
        const char* rule;
    };
    sheet.SetStoredAndShown(kLastCol, kLastRow, "7");
    sheet.SetStoredAndShown(1, 1'000'000, "5");
    sheet.SetStoredAndShown(1, 1, "1");
    // The corner holds 7, A1000000 holds 5 and A1 holds 1, so column A sums to 6. The last row
    // counts 1 although its header also reads as a number, which shows that whole-line references
    // leave the headers out.
    const Case cases[] = {
        {"=XFD1048576*2", "14", "the last cell"},
        {"=SUM(A1:A1000000)", "6", "a million rows of a column"},
        {"=SUM(A:A)", "6", "the whole column"},
        {"=COUNT(1048576:1048576)", "1", "the whole last row"},
        {"=ROWS(A:A)", "1048576", "a whole column counts every row"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uniFonksiyon::EvaluateFormula(c.formula, sheet, '.', {2, 2}), c.result) << c.rule;
    }
    EXPECT_THROW((void)uniFonksiyon::EvaluateFormula("=XFE1", sheet, '.', {2, 2}),
                 uniFonksiyon::FormulaError)
        << "no column past XFD";
    // The recorder is declared after the sheet and destroyed before it, so the sheet must let go
    // of the pointer first.
    sheet.SetListener(nullptr);
}

TEST(SheetGrowth, GrowsByAMarginToHoldACellAndRefusesPastTheLargest) {
    struct Case {
        int col, row;
        bool held;
        int cols, rows;  // the counts after
        const char* rule;
    };
    // Index 1500 needs 1501 lines and the count goes to 1600, in the direction that needs it while
    // the other stays. At the corner the largest size caps the margin. An index equal to the
    // maximum count is already one too far, and the refused sheet keeps its size.
    const Case cases[] = {
        {1499, 1499, true, 1500, 1500, "inside: no growth"},
        {1, 1500, true, 1500, 1600, "one row past: a margin of rows"},
        {1500, 1, true, 1600, 1500, "one column past: a margin of columns"},
        {kLastCol, kLastRow, true, kMaxSheetColumns, kMaxSheetRows, "the corner: the largest"},
        {1, kMaxSheetRows, false, 1500, 1500, "a row past the largest"},
        {kMaxSheetColumns, 1, false, 1500, 1500, "a column past the largest"},
    };
    for (const Case& c : cases) {
        TSheet sheet(1500, 1500);
        EXPECT_EQ(sheet.GrowToHold(c.col, c.row), c.held) << c.rule;
        EXPECT_EQ(sheet.ColCount(), c.cols) << c.rule;
        EXPECT_EQ(sheet.RowCount(), c.rows) << c.rule;
    }
}

}  // namespace
