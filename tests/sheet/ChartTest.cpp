// A chart's ranges follow their cells as a formula's references do, its
// anchor follows its cell, and a selected block's series are guessed from
// its labels and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LabelledSheet.h"
#include "sheet/Chart.h"
#include "sheet/ChartGuess.h"
#include "sheet/Sheet.h"

// GoogleTest finds this by the argument's namespace, so it has to stand outside the unnamed
// namespace below. It prints three texts and leaves out the colour: two series that differ only
// there look the same in a failure message.
void PrintTo(const TChartSeries& series, std::ostream* out) {
    *out << "{" << series.Name << ", " << series.Values << ", " << series.Categories << "}";
}

namespace {

using uniFonksiyon::CellBlock;
using uniFonksiyon::CellRef;
using uniFonksiyon::LineChange;

// One more than the last line, 59, which is where the anchor pushed too far has to stop.
constexpr int kLines = 60;

// A sheet of 59 by 59 cells whose headers read as the window's.
TSheet Sheet() {
    return LabelledSheet(kLines);
}

// The anchor is column, then row. Tests about series leave it at E5, and whatever is not set here
// keeps the defaults of TChart.
TChart ChartOf(std::vector<TChartSeries> series, CellRef anchor = {5, 5}) {
    TChart chart;
    chart.Anchor = anchor;
    chart.Series = std::move(series);
    return chart;
}

// One case: the change, and the same series before and after it. A change reads columns or rows
// (true for columns), first line, count; a negative count deletes that many lines from the first
// one on.
struct MoveRow {
    const char* Rule;
    LineChange Change;
    TChartSeries Before;
    TChartSeries After;
};

// It holds no state and is there only to give TEST_P its parameter type.
class ChartLinesTest : public testing::TestWithParam<MoveRow> {};

// No cell is filled: the ranges are texts, moved by the change alone, with the sheet there to read
// and write them.
TEST_P(ChartLinesTest, RangesFollowTheirCells) {
    const TSheet sheet = Sheet();
    const MoveRow& row = GetParam();
    const TChart moved = ChartAfterLineChange(ChartOf({row.Before}), row.Change, sheet);
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(moved.Series.size(), 1u);
    EXPECT_EQ(moved.Series[0], row.After) << row.Rule;
}

// Deleting four rows from row 3 takes 3 to 6 out of $B$2:$B$13, so 12 cells become 8 and the range
// ends at 9. #REF! appears only when the whole range is gone, and an empty text stays empty. Test
// names may hold only letters, digits and underscores and must differ, so the index names each
// case and the sentence goes to the failure message.
INSTANTIATE_TEST_SUITE_P(
    Moves, ChartLinesTest,
    testing::Values(MoveRow{"rows inserted above move every range down",
                            {false, 1, 2},
                            {"$B$1", "$B$2:$B$13", "$A$2:$A$13"},
                            {"$B$3", "$B$4:$B$15", "$A$4:$A$15"}},
                    MoveRow{"rows inserted inside grow the range, the name above stays",
                            {false, 5, 3},
                            {"$B$1", "$B$2:$B$13", "$A$2:$A$13"},
                            {"$B$1", "$B$2:$B$16", "$A$2:$A$16"}},
                    MoveRow{"rows deleted inside shrink the range",
                            {false, 3, -4},
                            {"$B$1", "$B$2:$B$13", ""},
                            {"$B$1", "$B$2:$B$9", ""}},
                    MoveRow{"a deleted name cell becomes #REF!, the values move up",
                            {false, 1, -1},
                            {"$B$1", "$B$2:$B$13", ""},
                            {"#REF!", "$B$1:$B$12", ""}},
                    MoveRow{"a column inserted before the values moves them right",
                            {true, 2, 1},
                            {"$B$1", "$B$2:$B$13", "$A$2:$A$13"},
                            {"$C$1", "$C$2:$C$13", "$A$2:$A$13"}},
                    MoveRow{"the values' column deleted leaves #REF!",
                            {true, 2, -1},
                            {"", "$B$2:$B$13", "$A$2:$A$13"},
                            {"", "#REF!", "$A$2:$A$13"}},
                    MoveRow{"lines after every range leave it as it was",
                            {false, 20, 5},
                            {"$B$1", "$B$2:$B$13", "$A$2:$A$13"},
                            {"$B$1", "$B$2:$B$13", "$A$2:$A$13"}},
                    MoveRow{"a row of values grows over a column inserted inside",
                            {true, 3, 2},
                            {"$A$2", "$B$2:$E$2", "$B$1:$E$1"},
                            {"$A$2", "$B$2:$G$2", "$B$1:$G$1"}}),
    [](const testing::TestParamInfo<MoveRow>& info) { return "Row" + std::to_string(info.index); });

struct AnchorRow {
    const char* Rule;
    LineChange Change;
    CellRef Before;
    CellRef After;
};

// An anchor is never lost, unlike a range: with rows 4 to 6 deleted, the one in row 5 moves to row
// 4, where the rows below close up. Ten rows inserted above row 55 would make 65, which is held at
// 59.
TEST(ChartAnchor, FollowsItsCellAndStaysOnTheGrid) {
    const TSheet sheet = Sheet();
    const std::vector<AnchorRow> rows{
        {"rows inserted above push it down", {false, 2, 3}, {4, 5}, {4, 8}},
        {"rows inserted below leave it", {false, 6, 3}, {4, 5}, {4, 5}},
        {"rows inserted on its own row push it down", {false, 5, 1}, {4, 5}, {4, 6}},
        {"rows deleted above bring it up", {false, 1, -2}, {4, 5}, {4, 3}},
        {"its own row deleted: it stands on the row that takes its place",
         {false, 4, -3},
         {4, 5},
         {4, 4}},
        {"columns inserted before push it right", {true, 1, 2}, {4, 5}, {6, 5}},
        {"pushed past the last line it stays on the last", {false, 1, 10}, {4, 55}, {4, 59}},
    };
    for (const AnchorRow& row : rows) {
        const TChart moved = ChartAfterLineChange(ChartOf({}, row.Before), row.Change, sheet);
        EXPECT_EQ(moved.Anchor, row.After) << row.Rule;
    }
}

// The block starting in column 27 checks letters past Z, AA to AD, and the single cell is written
// without a colon.
TEST(ChartRanges, ReadBackTheBlocksTheyName) {
    const TSheet sheet = Sheet();
    const std::vector<std::pair<CellBlock, std::string>> rows{
        {{2, 2, 2, 13}, "$B$2:$B$13"},
        {{1, 1, 1, 1}, "$A$1"},
        {{27, 3, 30, 4}, "$AA$3:$AD$4"},
    };
    for (const auto& [block, text] : rows) {
        EXPECT_EQ(RangeText(sheet, block), text);
        // Filled by RangeBlock alone, so the comparison below cannot pass on a block left from an
        // earlier round.
        CellBlock read;
        ASSERT_TRUE(RangeBlock(text, sheet, read)) << text;
        EXPECT_EQ(read, block) << text;
    }
    // One lost end is enough to refuse a range, even when the other still names a cell.
    CellBlock none;
    for (const char* bad : {"", "#REF!", "$B$2:#REF!"}) {
        EXPECT_FALSE(RangeBlock(bad, sheet, none)) << bad;
    }
}

TEST(ChartKinds, NamesReadBack) {
    for (TChartKind kind :
         {TChartKind::Column, TChartKind::StackedColumn, TChartKind::Bar, TChartKind::Line,
          TChartKind::Area, TChartKind::Pie, TChartKind::Scatter}) {
        // For Column this start value equals the expected one, so there only the returned true
        // shows that the name was read.
        TChartKind read = TChartKind::Column;
        ASSERT_TRUE(KindFromName(ChartKindName(kind), read)) << ChartKindName(kind);
        EXPECT_EQ(read, kind);
    }
    // An unknown name must leave the caller's kind as it was; Pie is chosen because it differs
    // from the start value used above.
    TChartKind read = TChartKind::Pie;
    EXPECT_FALSE(KindFromName("radar", read));
    EXPECT_EQ(read, TChartKind::Pie);
}

// The title holds "12:3", quotes and a line break, which look like parts of the code itself. They
// come back because each text is written with its length in front, so nothing inside it is
// searched for a separator.
TEST(ChartsCode, ReadsBackWhatItWrote) {
    TChart odd;
    odd.Kind = TChartKind::StackedColumn;
    odd.Anchor = {12, 300};
    odd.Columns = 3;
    odd.Rows = 40;
    odd.Title = "Costs: 12:3, \"Q1\"\nand more";
    odd.XTitle = "Month";
    odd.YTitle = "€ : 5";
    odd.Legend = TChartLegend::None;
    odd.Series = {{"$B$1", "$B$2:$B$13", "$A$2:$A$13", "#1F77b4"}, {"", "#REF!", "", ""}};
    // No chart, a chart of defaults, and a default one between two full ones, where a text read
    // too long or too short would spoil the chart after it.
    const std::vector<TCharts> rows{{}, {TChart{}}, {odd, TChart{}, odd}};
    for (const TCharts& charts : rows) {
        EXPECT_EQ(ChartsFromCode(ChartsCode(charts)), charts) << ChartsCode(charts);
    }
    // One chart of a kind, at A1, one cell large, no titles, a legend of
    // legend, no series but one when given.
    const auto oneOf = [](const std::string& kind, const std::string& legend = "right",
                          const std::string& series = "") {
        // Every field is length:text, numbers too. For "column" this gives 1:1 (one chart),
        // 6:column, four times 1:1 (anchor column and row, width and height), three times 0: (the
        // titles), 5:right and 1:0 (no series). A series is four more fields: 0:4:$B$10:7:#00ff00
        // is no name, the values $B$1, no categories and a colour.
        return "1:1" + std::to_string(kind.size()) + ":" + kind + "1:11:11:11:10:0:0:" +
               std::to_string(legend.size()) + ":" + legend + (series.empty() ? "1:0" : "1:1") +
               series;
    };
    // These two show that the hand-built code is accepted, so the refusals below come from the one
    // part changed in each.
    ASSERT_TRUE(ChartsFromCode(oneOf("column")).has_value());
    ASSERT_TRUE(ChartsFromCode(oneOf("column", "top", "0:4:$B$10:7:#00ff00")).has_value());
    const std::string good = ChartsCode({odd});
    // Refused are an empty code, a count that is no number, a code one character short, one with
    // something left over, unknown kinds and legends, and colours that are not # with hexadecimal
    // digits. The last one gives a length too large for a 32-bit number.
    for (const std::string& bad :
         {std::string{}, std::string("1:x"), good.substr(0, good.size() - 1), good + "1:x",
          oneOf("radar"), oneOf("column", "middle"), oneOf("column", "top", "0:4:$B$10:4:blue"),
          oneOf("column", "top", "0:4:$B$10:7:#00ff0g"), std::string("99999999999:")}) {
        EXPECT_EQ(ChartsFromCode(bad), std::nullopt) << bad;
    }
}

// Cells from B2 on, a row of texts a line; "|" parts cells.
void Fill(TSheet& sheet, const std::vector<std::string>& lines) {
    for (std::size_t r = 0; r < lines.size(); ++r) {
        // The added bar closes the last cell too, so the loop needs no case for the rest of the
        // line. "|Sales|Costs" becomes an empty B2, then C2 and D2.
        std::string line = lines[r] + "|";
        int col = 2;
        for (std::size_t at = line.find('|'); at != std::string::npos; at = line.find('|')) {
            sheet.SetStoredAndShown(col++, static_cast<int>(r) + 2, line.substr(0, at));
            // Cuts off the cell and its bar, so the next search starts at the following cell.
            line.erase(0, at + 1);
        }
    }
}

// Series is what the guess must return, in order; it is empty where the block has nothing to draw.
struct GuessRow {
    const char* Rule;
    std::vector<std::string> Cells;  // from B2 on
    std::vector<TChartSeries> Series;
};

// A first row counts as a header only if no number stands in it; an empty corner does not matter.
// In "Sales|3" the 3 makes the row data, so both ranges start at row 2 and have no name, although
// B2 is a text. The block of five columns and three rows is read by rows instead.
TEST(ChartGuess, TextsAreLabelsNumbersAreSeries) {
    const std::vector<GuessRow> rows{
        {"a label row and column: a series a numeric column, named by its header",
         {"|Sales|Costs", "Jan|10|4", "Feb|12|5", "Mar|9|6"},
         {{"$C$2", "$C$3:$C$5", "$B$3:$B$5"}, {"$D$2", "$D$3:$D$5", "$B$3:$B$5"}}},
        {"numbers alone: each column a series with no name or categories",
         {"1|2", "3|4", "5|6"},
         {{"", "$B$2:$B$4", ""}, {"", "$C$2:$C$4", ""}}},
        {"wider than tall: a series a row, named by the first column",
         {"|Q1|Q2|Q3|Q4", "North|1|2|3|4", "South|5|6|7|8"},
         {{"$B$3", "$C$3:$F$3", "$C$2:$F$2"}, {"$B$4", "$C$4:$F$4", "$C$2:$F$2"}}},
        {"a header row only: named series, no categories",
         {"Sales|Costs", "10|4", "12|5"},
         {{"$B$2", "$B$3:$B$4", ""}, {"$C$2", "$C$3:$C$4", ""}}},
        {"one column headed by a text", {"Sales", "10", "12"}, {{"$B$2", "$B$3:$B$4", ""}}},
        {"a number in the first row keeps it data",
         {"Sales|3", "10|4", "12|5"},
         {{"", "$B$2:$B$4", ""}, {"", "$C$2:$C$4", ""}}},
        {"texts only: nothing to draw", {"a|b", "c|d"}, {}},
    };
    for (const GuessRow& row : rows) {
        // A fresh sheet for each case, since cells left from a larger one would lie next to the
        // block.
        TSheet sheet = Sheet();
        Fill(sheet, row.Cells);
        int width = 0;
        for (const std::string& line : row.Cells) {
            // A line has one cell more than it has bars. The first case has two bars and four
            // lines, so its width is 3 and the block is B2:D5.
            width =
                std::max(width, static_cast<int>(std::count(line.begin(), line.end(), '|')) + 1);
        }
        const CellBlock block{2, 2, 1 + width, 1 + static_cast<int>(row.Cells.size())};
        EXPECT_EQ(GuessSeries(sheet, block), row.Series) << row.Rule;
    }
}

}  // namespace
