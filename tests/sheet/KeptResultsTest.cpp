// Results the engine keeps between evaluations over a sheet's columns
// (SUMIF's, COUNTIF's and AVERAGEIF's over their ranges): every way a shown
// text of a column they read can change gives the fresh result, and the
// column revisions they are kept by never repeat. So do the indexes of exact
// lookups of numbers (VLOOKUP's and MATCH's).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sheet/CellNames.h"
#include "sheet/ColumnRevisions.h"
#include "sheet/Sheet.h"

namespace {

void Label(TSheet& sheet) {
    std::string label = "A";
    for (int col = 1; col < sheet.ColCount(); ++col) {
        sheet.SetStoredAndShown(col, 0, label);
        label = uniFonksiyon::NextColumnLabel(label);
    }
    for (int row = 1; row < sheet.RowCount(); ++row) {
        sheet.SetStoredAndShown(0, row, std::to_string(row));
    }
}

// A1:A4 categories, B1:B4 amounts, C1 a criterion.
void Fill(TSheet& sheet) {
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"A1", "tools"}, {"A2", "paint"}, {"A3", "tools"}, {"A4", "tiles"}, {"B1", "10"},
        {"B2", "20"},    {"B3", "30"},    {"B4", "40"},    {"C1", "tools"}};
    for (const auto& [name, text] : cells) {
        int col = 0;
        int row = 0;
        ASSERT_TRUE(FindCell(name, sheet, col, row));
        sheet.SetStoredAndShown(col, row, text);
    }
}

std::string Evaluate(const TSheet& sheet, const std::string& formula) {
    return uniFonksiyon::EvaluateFormula(formula, sheet, '.', {9, 9});
}

// The result, or the marker of the error it fails with.
std::string Shown(const TSheet& sheet, const std::string& formula) {
    try {
        return Evaluate(sheet, formula);
    } catch (const uniFonksiyon::FormulaError& error) {
        return error.Marker();
    }
}

void Write(TSheet& sheet, const std::string& name, const std::string& text) {
    int col = 0;
    int row = 0;
    ASSERT_TRUE(FindCell(name, sheet, col, row));
    sheet.SetShown(col, row, text);
}

struct ChangeCase {
    const char* rule;
    const char* formula;
    const char* before;
    std::function<void(TSheet&)> change;
    const char* after;
};

class KeptResults : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(KeptResults, AWriteToAColumnReadGivesTheFreshResult) {
    const ChangeCase& c = GetParam();
    TSheet sheet(10, 10);
    Label(sheet);
    Fill(sheet);
    // Twice: the second is the kept result, as another formula would read it.
    ASSERT_EQ(Shown(sheet, c.formula), c.before) << c.rule;
    ASSERT_EQ(Shown(sheet, c.formula), c.before) << c.rule;
    c.change(sheet);
    EXPECT_EQ(Shown(sheet, c.formula), c.after) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(
    WritesThatInvalidate, KeptResults,
    ::testing::Values(
        ChangeCase{"a cell of the criteria range", "=SUMIF(A1:A4;\"tools\";B1:B4)", "40",
                   [](TSheet& s) { Write(s, "A4", "tools"); }, "80"},
        ChangeCase{"a cell of the sum range", "=SUMIF(A1:A4;\"tools\";B1:B4)", "40",
                   [](TSheet& s) { Write(s, "B3", "5"); }, "15"},
        ChangeCase{"a cell emptied", "=SUMIF(A1:A4;\"tools\";B1:B4)", "40",
                   [](TSheet& s) { Write(s, "A1", ""); }, "30"},
        ChangeCase{"the criterion's cell, another key", "=SUMIF(A1:A4;C1;B1:B4)", "40",
                   [](TSheet& s) { Write(s, "C1", "tiles"); }, "40"},
        ChangeCase{"the criterion's cell, another match", "=SUMIF(A1:A4;C1;B1:B4)", "40",
                   [](TSheet& s) { Write(s, "C1", "paint"); }, "20"},
        ChangeCase{"stored and shown written together", "=COUNTIF(A1:A4;\"t*\")", "3",
                   [](TSheet& s) { s.SetStoredAndShown(2, 2, "tins"); }, "3"},
        ChangeCase{"a count's range written", "=COUNTIF(A1:A4;\"t*\")", "3",
                   [](TSheet& s) { s.SetStoredAndShown(1, 2, "tins"); }, "4"},
        ChangeCase{"an average's sum range", "=AVERAGEIF(A1:A4;\"tools\";B1:B4)", "20",
                   [](TSheet& s) { Write(s, "B1", "50"); }, "40"},
        ChangeCase{"the first row deleted, the rest moving up", "=SUMIF(A1:A4;\"tools\";B1:B4)",
                   "40",
                   [](TSheet& s) {
                       s.MoveLines({false, 1, -1});
                   },
                   "30"},
        ChangeCase{"a lookup's line, an earlier match", "=MATCH(30;B1:B4;0)", "3",
                   [](TSheet& s) { Write(s, "B1", "30"); }, "1"},
        ChangeCase{"a lookup's line, the match gone", "=MATCH(30;B1:B4;0)", "3",
                   [](TSheet& s) { Write(s, "B3", "31"); }, "#N/A"},
        ChangeCase{"a lookup's line, an error before the match", "=MATCH(30;B1:B4;0)", "3",
                   [](TSheet& s) { Write(s, "B2", "#DIV/0!"); }, "#DIV/0!"},
        ChangeCase{"a lookup's line, an error after the match", "=VLOOKUP(20;B1:C4;1;0)", "20",
                   [](TSheet& s) { Write(s, "B4", "#DIV/0!"); }, "20"},
        ChangeCase{"a lookup's line, a number written as a text", "=VLOOKUP(40;B1:B4;1;0)", "40",
                   [](TSheet& s) { Write(s, "B4", "forty"); }, "#N/A"},
        ChangeCase{"other texts taken by the sheet", "=SUMIF(A1:A4;\"tools\";B1:B4)", "40",
                   [](TSheet& s) {
                       TSheetTexts texts = s.HeadersOnly();
                       texts.SetStoredAndShown(1, 1, "tools");
                       texts.SetStoredAndShown(2, 1, "7");
                       s.SwapTexts(texts);
                   },
                   "7"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Two sheets of the same size with the same ranges and criterion: each has
// its own result, however often the other is read.
TEST(KeptResultsAcrossSheets, EachSheetHasItsOwnResult) {
    TSheet first(10, 10);
    TSheet second(10, 10);
    for (TSheet* sheet : {&first, &second}) {
        Label(*sheet);
        Fill(*sheet);
    }
    Write(second, "B1", "1");
    const std::string formula = "=SUMIF(A1:A4;\"tools\";B1:B4)";
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Evaluate(first, formula), "40");
        EXPECT_EQ(Evaluate(second, formula), "31");
    }
}

// The sheet as a grid that tells no revisions: every sum is worked out
// afresh from all its cells.
class Unkept : public uniFonksiyon::CellGrid {
public:
    explicit Unkept(const TSheet& sheet) : m_sheet(sheet) {}
    int ColCount() const override { return m_sheet.ColCount(); }
    int RowCount() const override { return m_sheet.RowCount(); }
    std::string_view Cells(int col, int row) const override { return m_sheet.Cells(col, row); }

private:
    const TSheet& m_sheet;
};

// Running totals down a column of numbers of mixed sizes, where the order of
// the additions shows in the last digits: each sum going on from the kept
// sums of the rows before has the digits of the sum worked out afresh, and
// so it does after a write anywhere in the rows it reads.
TEST(RunningTotals, GoOnFromTheRowsBeforeWithTheSameDigitsUntilARowIsWritten) {
    constexpr int kRows = 260;
    TSheet sheet(6, kRows + 1);
    Label(sheet);
    for (int row = 1; row <= kRows; ++row) {
        const std::string text = row % 7 == 0 ? std::to_string(row * 9973) + "123456.78"
                                              : "0." + std::to_string(row * 7919 % 100000);
        sheet.SetStoredAndShown(2, row, text);
    }
    const Unkept unkept(sheet);
    const auto both = [&](const std::string& formula) {
        return std::make_pair(Evaluate(sheet, formula),
                              uniFonksiyon::EvaluateFormula(formula, unkept, '.', {5, 5}));
    };
    for (int row = 1; row <= kRows; ++row) {
        const std::string total = "=SUM(B$1:B" + std::to_string(row) + ")";
        const auto [kept, fresh] = both(total);
        ASSERT_EQ(kept, fresh) << total;
    }
    const std::vector<std::pair<int, const char*>> writes = {{1, "1000000000000000"},
                                                             {63, "0.000001"},
                                                             {64, "7"},
                                                             {128, ""},
                                                             {200, "x"},
                                                             {250, "3.5"},
                                                             {64, "-7"}};
    for (const auto& [row, text] : writes) {
        sheet.SetShown(2, row, text);
        for (const char* formula : {"=SUM(B1:B260)", "=SUM(B1:B199)", "=SUM(B1:B64)",
                                    "=SUM(B5:B130)", "=AVERAGE(B1:B255)"}) {
            const auto [kept, fresh] = both(formula);
            EXPECT_EQ(kept, fresh) << formula << " after B" << row << " = " << text;
        }
    }
    sheet.SetShown(2, 100, "#DIV/0!");
    EXPECT_THROW(Evaluate(sheet, "=SUM(B1:B260)"), uniFonksiyon::FormulaError)
        << "an error written into rows kept";
}

// A recalculation writes each row of a column just before the running total
// that ends there, so each total goes on from the one above it; a row written
// again above a total's bottom, in its band or not, must reach it.
TEST(RunningTotals, GoOnFromTheTotalAboveWhileARecalculationWritesTheRowsBelow) {
    constexpr int kRows = 200;
    TSheet sheet(6, kRows + 2);
    Label(sheet);
    const Unkept unkept(sheet);
    const auto check = [&](int bottom, const std::string& when) {
        const std::string total = "=SUM(B$1:B" + std::to_string(bottom) + ")";
        EXPECT_EQ(Evaluate(sheet, total), uniFonksiyon::EvaluateFormula(total, unkept, '.', {5, 5}))
            << total << " " << when;
    };
    struct Rewrite {
        int afterTotal;
        int row;
        const char* text;
        const char* rule;
    };
    const std::vector<Rewrite> rewrites = {
        {70, 70, "5", "the total's last row"},
        {70, 65, "0.25", "a row of the total's band above its last"},
        {100, 1, "123456789.5", "the top row, in a band of its own"},
        {130, 129, "", "a row emptied"},
        {150, 151, "9", "the row below the total, before the recalculation reaches it"},
        {180, 179, "x", "a row that is no number"},
    };
    for (int row = 1; row <= kRows; ++row) {
        sheet.SetShown(2, row,
                       row % 7 == 0 ? std::to_string(row * 9973) + "123456.78"
                                    : "0." + std::to_string(row * 7919 % 100000));
        check(row, "as the recalculation writes it");
        for (const Rewrite& rewrite : rewrites) {
            if (rewrite.afterTotal == row) {
                sheet.SetShown(2, rewrite.row, rewrite.text);
                check(row, std::string("after ") + rewrite.rule);
                check(row + 1, std::string("one row longer after ") + rewrite.rule);
            }
        }
    }
}

// Which writes leave a column's number for some of its rows as it was: those
// outside the rows, even inside their band.
TEST(ColumnRevisions, KeepTheirNumberForRowsAWriteMisses) {
    struct Case {
        int second;  // the row written after row 700
        int top;
        int bottom;
        bool kept;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {701, 640, 700, true, "a write below the rows, in their band"},
        {645, 650, 700, true, "a write above the rows, in their band"},
        {690, 640, 700, false, "a write inside the rows"},
        {700, 640, 700, false, "the same row written again"},
        {701, 640, 703, false, "rows that reach the write"},
        {701, 1, 1000, false, "rows over several bands reaching the write"},
    };
    for (const Case& c : cases) {
        TColumnRevisions revisions;
        revisions.Wrote(3, 700);
        const std::uint64_t before = revisions.Of(3, c.top, c.bottom);
        revisions.Wrote(3, c.second);
        EXPECT_EQ(revisions.Of(3, c.top, c.bottom) == before, c.kept) << c.rule;
    }
}

// Over any run of writes, a number given for a column's rows names one state
// of them: the same number again only when no write reached them between.
TEST(ColumnRevisions, NameOneStateOfTheRowsOverAnyRunOfWrites) {
    TColumnRevisions revisions;
    const std::vector<std::pair<int, int>> ranges = {
        {640, 700}, {650, 703}, {600, 767}, {704, 767}, {640, 640}};
    std::vector<int> state(ranges.size(), 0);
    // By range, the state each number given named.
    std::vector<std::unordered_map<std::uint64_t, int>> given(ranges.size());
    std::uint32_t seed = 38;
    for (int step = 0; step < 2000; ++step) {
        seed = seed * 1664525u + 1013904223u;
        const int row = 600 + static_cast<int>((seed >> 8) % 170);
        revisions.Wrote(3, row);
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            const auto [top, bottom] = ranges[r];
            state[r] += row >= top && row <= bottom ? 1 : 0;
            const auto [named, first] = given[r].emplace(revisions.Of(3, top, bottom), state[r]);
            ASSERT_TRUE(first || named->second == state[r])
                << "rows " << top << "-" << bottom << " after row " << row << " at step " << step;
        }
    }
}

TEST(ColumnRevisions, ChangeWithEveryWriteAndNeverRepeat) {
    TColumnRevisions revisions;
    const std::uint64_t start = revisions.Of(3, 1, 1000);
    revisions.Wrote(3, 700);
    const std::uint64_t written = revisions.Of(3, 1, 1000);
    EXPECT_NE(written, start) << "a write";
    EXPECT_EQ(revisions.Of(4, 1, 1000), start) << "another column stays";
    EXPECT_EQ(revisions.Of(3, 1, 639), start) << "rows of other bands stay";
    EXPECT_EQ(revisions.Of(3, 640, 700), written) << "the band's rows change";
    revisions.WroteAll();
    EXPECT_NE(revisions.Of(3, 1, 1000), written) << "every column after WroteAll";
    EXPECT_NE(revisions.Of(4, 1, 1000), start);
    const TColumnRevisions copy(revisions);
    EXPECT_NE(copy.Of(3, 1, 1000), revisions.Of(3, 1, 1000)) << "a copy draws its own numbers";
    TColumnRevisions moved(std::move(revisions));
    EXPECT_NE(moved.Of(3, 1, 1000), revisions.Of(3, 1, 1000)) << "so do a move and its source";
    EXPECT_NE(moved.Of(3, 1, 1000), copy.Of(3, 1, 1000));
}

}  // namespace
