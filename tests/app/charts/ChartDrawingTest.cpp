// What a chart draws, read from the cells: the series' names, their numbers
// by the sheet's decimal point, the categories, and a range lost to #REF!.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LabelledSheet.h"
#include "app/charts/ChartDrawing.h"
#include "sheet/Sheet.h"

namespace {

constexpr int kLines = 20;

TSheet Sheet() {
    return LabelledSheet(kLines);
}

// One case: Shown[i] is written to column B in row i + 2, and Values[i] is the number that cell
// must draw as. The loop reads Shown[0] to Shown[2], so a case with fewer than three texts would
// read past the end.
struct ReadRow {
    const char* Rule;
    std::vector<std::string> Shown;  // A1.. down column A, B1.. in column B
    char Separator;
    std::vector<double> Values;  // read from B2:B4
};

TEST(ChartReading, NumbersByTheSheetsDecimalPoint) {
    const std::vector<ReadRow> rows{
        {"plain numbers", {"1.5", "2", "-3"}, '.', {1.5, 2, -3}},
        {"a comma as the decimal point", {"1,5", "2,25", "3"}, ',', {1.5, 2.25, 3}},
        {"a comma where the point is '.' is no number", {"1,5", "2", "3"}, '.', {0, 2, 3}},
        {"a text or an empty cell draws as 0", {"north", "", "4"}, '.', {0, 0, 4}},
        {"an error's marker draws as 0", {"#DIV/0!", "1E3", "5"}, '.', {0, 1000, 5}},
    };
    for (const ReadRow& row : rows) {
        // A fresh sheet for each case keeps one case's texts from leaking into the next.
        TSheet sheet = Sheet();
        sheet.SetStoredAndShown(2, 1, "Sales");
        // Arguments are column, then row: i = 0 puts "Q1" in A2 and the first text in B2, below
        // the series name in B1.
        for (int i = 0; i < 3; ++i) {
            sheet.SetStoredAndShown(1, i + 2, "Q" + std::to_string(i + 1));
            sheet.SetStoredAndShown(2, i + 2, row.Shown[static_cast<std::size_t>(i)]);
        }
        TChart chart;
        chart.Series = {{"$B$1", "$B$2:$B$4", "$A$2:$A$4"}};
        const TDrawnChart drawn = ReadChart(chart, sheet, row.Separator);
        ASSERT_EQ(drawn.Series.size(), 1u) << row.Rule;
        EXPECT_EQ(drawn.Series[0].Name, "Sales") << row.Rule;
        // Exact comparison of doubles holds here because 1.5 and 2.25 have exact binary forms; a
        // value such as 0.1 would depend on how it was parsed.
        EXPECT_EQ(drawn.Series[0].Values, row.Values) << row.Rule;
        EXPECT_EQ(drawn.Categories, QStringList({"Q1", "Q2", "Q3"})) << row.Rule;
    }
}

TEST(ChartReading, ALostRangeDrawsNothingAndNamesStayReadable) {
    const TSheet sheet = Sheet();
    TChart chart;
    // The first series has lost both name and values, so its name falls back to its position,
    // "Series 1". The second still has a three-cell range, which is enough to give the chart the
    // categories 1 to 3.
    chart.Series = {{"#REF!", "#REF!", ""}, {"", "$C$1:$C$3", ""}};
    const TDrawnChart drawn = ReadChart(chart, sheet);
    ASSERT_EQ(drawn.Series.size(), 2u);
    EXPECT_TRUE(drawn.Series[0].Values.empty());
    EXPECT_EQ(drawn.Series[0].Name, "Series 1");
    EXPECT_EQ(drawn.Series[1].Values, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(drawn.Categories, QStringList({"1", "2", "3"})) << "no categories: 1, 2, ...";
}

}  // namespace
