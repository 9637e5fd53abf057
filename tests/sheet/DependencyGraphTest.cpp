#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sheet/CellKey.h"
#include "sheet/CellNames.h"
#include "sheet/DependencyGraph.h"
#include "sheet/Sheet.h"

namespace {

// A sheet with the window's labels in its headers, and the graph of the
// formulas written into it.
class GraphFixture : public ::testing::Test {
protected:
    // Column 0 and row 0 hold the labels, so A1 sits at column 1, row 1. With 60 columns and 1501
    // rows the last cell is BG1500.
    GraphFixture() : m_sheet(60, 1501) {
        std::string label = "A";
        for (int col = 1; col < m_sheet.ColCount(); ++col) {
            m_sheet.SetStoredAndShown(col, 0, label);
            label = uniFonksiyon::NextColumnLabel(label);
        }
        for (int row = 1; row < m_sheet.RowCount(); ++row) {
            m_sheet.SetStoredAndShown(0, row, std::to_string(row));
        }
    }

    TCellKey Key(const std::string& name) const {
        int col = 0;
        int row = 0;
        EXPECT_TRUE(FindCell(name, m_sheet, col, row)) << name;
        return CellKey(col, row);
    }
    std::string Name(TCellKey key) const { return CellName(m_sheet, KeyColumn(key), KeyRow(key)); }
    std::vector<std::string> Names(const std::vector<TCellKey>& keys) const {
        std::vector<std::string> names;
        for (const TCellKey key : keys) {
            names.push_back(Name(key));
        }
        return names;
    }

    // Writes text into cell name and tells the graph, as the document does.
    void Write(const std::string& name, const std::string& text) {
        const TCellKey key = Key(name);
        m_sheet.SetStored(KeyColumn(key), KeyRow(key), text);
        if (text.empty() || text.front() != '=') {
            m_graph.RemoveFormula(key);
            return;
        }
        m_graph.SetFormula(key, uniFonksiyon::FormulaBlocks(text, m_sheet),
                           text.find("RAND") != std::string::npos);
    }

    std::vector<std::string> Readers(const std::string& name) const {
        std::vector<std::string> names = Names(m_graph.ReadersOf(Key(name)));
        std::sort(names.begin(), names.end());
        return names;
    }
    TRecalcPlan PlanFrom(const std::vector<std::string>& names) const {
        std::vector<TCellKey> keys;
        for (const std::string& name : names) {
            keys.push_back(Key(name));
        }
        return m_graph.Plan(keys);
    }

    TSheet m_sheet;
    TDependencyGraph m_graph;
};

// Cells in read must have Z1 as their one reader; cells in notRead must have none.
struct ReadCase {
    const char* rule;
    const char* formula;  // written into Z1
    std::vector<const char*> read;
    std::vector<const char*> notRead;
};

class GraphEdges : public GraphFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(GraphEdges, AFormulaIsReadByExactlyTheCellsItNames) {
    const ReadCase& c = GetParam();
    Write("Z1", c.formula);
    for (const char* cell : c.read) {
        // Compared as a whole list, so Z1 may appear just once even where its formula names the
        // cell twice, as A2 in "=SUM(A1:A3)+SUM(A1:A3)+A2".
        EXPECT_EQ(Readers(cell), std::vector<std::string>{"Z1"}) << c.rule << ": " << cell;
    }
    for (const char* cell : c.notRead) {
        EXPECT_TRUE(Readers(cell).empty()) << c.rule << ": " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReferencesBlocksAndFunctions, GraphEdges,
    ::testing::Values(
        ReadCase{"a reference", "=A1*2", {"A1"}, {"A2", "B1"}},
        ReadCase{"references anchored and in any case", "=$b$2+c3", {"B2", "C3"}, {"B3"}},
        ReadCase{"a range holds its corners and inside",
                 "=SUM(B2:C70)",
                 {"B2", "C70", "B65", "C3"},
                 {"A2", "D2", "B1", "B71"}},
        ReadCase{"corners in any order", "=MAX(C70:B2)", {"B2", "C70"}, {"D70"}},
        ReadCase{"functions nested",
                 "=ROUND(ABS(A1),D4)+COUNT(E1:E3)",
                 {"A1", "D4", "E2"},
                 {"E4", "D3"}},
        ReadCase{"a block named twice", "=SUM(A1:A3)+SUM(A1:A3)+A2", {"A1", "A2", "A3"}, {"A4"}},
        ReadCase{"no reference", "=1+2", {}, {"A1"}},
        ReadCase{"a reference to no cell", "=ZZZ9999+A1", {"A1"}, {"A2"}},
        ReadCase{"a range wider than a column bucket is found across the sheet",
                 "=SUM(B2:AZ130)",
                 {"B2", "AZ130", "Q64", "R65", "AY129"},
                 {"A2", "BA2", "B1", "B131", "BA130"}},
        ReadCase{"ranges 16 and 17 columns wide, each on its side of the split",
                 "=SUM(C3:R3)+SUM(C5:S5)",
                 {"C3", "R3", "C5", "S5", "K5"},
                 {"B3", "S3", "C4", "T5"}},
        ReadCase{"a narrow range over many row buckets",
                 "=SUM(D60:E1300)",
                 {"D60", "E64", "D128", "E1300"},
                 {"C700", "F700", "D59", "E1301"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GraphFixture, ChangedFormulasLeaveTheirOldReads) {
    // Both formulas read the same range, so changing one must take away its own read and leave the
    // other's.
    Write("C1", "=SUM(A1:A100)+B1");
    Write("C2", "=SUM(A1:A100)");
    EXPECT_EQ(Readers("A50"), (std::vector<std::string>{"C1", "C2"}));
    // Changed: the old range stays for C2 only, and B1 loses its reader.
    Write("C1", "=B2");
    EXPECT_EQ(Readers("A50"), std::vector<std::string>{"C2"});
    EXPECT_TRUE(Readers("B1").empty());
    EXPECT_EQ(Readers("B2"), std::vector<std::string>{"C1"});
    // Removed: nothing reads the range, and its number serves a new one.
    Write("C2", "7");
    EXPECT_TRUE(Readers("A50").empty());
    Write("C3", "=SUM(D1:D3)");
    EXPECT_EQ(Readers("D2"), std::vector<std::string>{"C3"});
    // Asked again after C3 brought in a new range: if cells of A1:A100 still led to the old
    // range's number, A50 would now seem to be read by C3.
    EXPECT_TRUE(Readers("A50").empty());
    Write("C1", "");
    // C1 was emptied and C2 became a plain 7, so C3 is the one formula left.
    EXPECT_EQ(m_graph.FormulaCount(), 1u);
    m_graph.Clear();
    EXPECT_TRUE(Readers("D2").empty());
    EXPECT_EQ(m_graph.FormulaCount(), 0u);
}

TEST_F(GraphFixture, APlanPutsEachFormulaAfterThoseItReads) {
    // A diamond and a chain through a range: A1 feeds B1 and B2, both feed C1
    // through a range, and D1 reads C1.
    Write("D1", "=C1+1");
    // The formulas are written from the end of the chain backwards, so a plan that merely kept the
    // order of writing would fail.
    Write("C1", "=SUM(B1:B2)");
    Write("B2", "=A1*3");
    Write("B1", "=A1*2");
    // Reads A9, which A1 does not lead to, so E9 must stay out of the plan from A1.
    Write("E9", "=A9");
    const TRecalcPlan plan = PlanFrom({"A1"});
    const std::vector<std::string> order = Names(plan.Order);
    // The start is part of the plan although A1 holds no formula. This has to stop the test on
    // failure, since the positions compared below mean nothing for a missing cell.
    ASSERT_EQ(std::set<std::string>(order.begin(), order.end()),
              (std::set<std::string>{"A1", "B1", "B2", "C1", "D1"}));
    const auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name); };
    for (const auto& [reader, read] : std::vector<std::pair<const char*, const char*>>{
             {"B1", "A1"}, {"B2", "A1"}, {"C1", "B1"}, {"C1", "B2"}, {"D1", "C1"}}) {
        EXPECT_LT(at(read), at(reader)) << reader << " reads " << read;
    }
    EXPECT_TRUE(plan.Cycles.empty());
    // Unrelated starts keep reading order.
    EXPECT_EQ(Names(PlanFrom({"E9", "D1", "A9"}).Order),
              (std::vector<std::string>{"D1", "A9", "E9"}));
}

// cycle is a closed path in which each cell reads the next, so its first cell stands again at the
// end.
struct CycleCase {
    const char* rule;
    std::vector<std::pair<const char*, const char*>> cells;
    const char* start;
    std::vector<const char*> cycle;
};

class GraphCycles : public GraphFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(GraphCycles, ACycleIsNamedFromItsFirstCellRound) {
    const CycleCase& c = GetParam();
    for (const auto& [cell, text] : c.cells) {
        Write(cell, text);
    }
    const TRecalcPlan plan = PlanFrom({c.start});
    // Stops the test when no cycle was found, as Cycles[0] is read next.
    ASSERT_EQ(plan.Cycles.size(), 1u) << c.rule;
    EXPECT_EQ(Names(plan.Cycles[0]), std::vector<std::string>(c.cycle.begin(), c.cycle.end()))
        << c.rule;
}

// The cycle's first cell does not depend on the start: planning from F400 still names it from
// E400, and from B1 it begins at A1. There A1 reads C1, C1 reads B1 and B1 reads A1. D1 reads C1
// but nothing in the cycle reads D1, so it is left out. A formula inside its own range gives the
// shortest path, B5 to B5.
INSTANTIATE_TEST_SUITE_P(
    DirectAndThroughRanges, GraphCycles,
    ::testing::Values(
        CycleCase{"two cells",
                  {{"E400", "=F400+1"}, {"F400", "=E400"}},
                  "F400",
                  {"E400", "F400", "E400"}},
        CycleCase{"three cells, entered anywhere",
                  {{"A1", "=C1"}, {"B1", "=A1"}, {"C1", "=B1"}, {"D1", "=C1"}},
                  "B1",
                  {"A1", "C1", "B1", "A1"}},
        CycleCase{"through a range",
                  {{"E400", "=SUM(F1:F500)"}, {"F400", "=E400*2"}},
                  "E400",
                  {"E400", "F400", "E400"}},
        CycleCase{"a formula inside its own range", {{"B5", "=SUM(B1:B9)"}}, "B5", {"B5", "B5"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GraphFixture, AColumnSumReadByEveryCellIsOneRange) {
    // 1,499 formulas reading one full-column range: A1 reaches each of them
    // through the one range node, and a formula of the column reaches all.
    for (int row = 1; row <= 1499; ++row) {
        Write("B" + std::to_string(row), "=SUM(A1:A1499)+A" + std::to_string(row));
    }
    EXPECT_EQ(m_graph.FormulaCount(), 1499u);
    // B700 reads A700 twice, through the range and by its own reference, yet must be counted once.
    EXPECT_EQ(m_graph.ReadersOf(Key("A700")).size(), 1499u);
    // The 1,499 formulas and A1 itself.
    EXPECT_EQ(PlanFrom({"A1"}).Order.size(), 1500u);
    Write("C1", "=SUM(B1:B1499)");
    // C1 sums the whole B column, so it has to wait for all 1,499 formulas there.
    EXPECT_EQ(Names(PlanFrom({"A3"}).Order).back(), "C1");
}

// Running totals down a column: ranges from one top row, each holding the
// shorter ones. A cell reaches every total from its row on, the plan orders
// them, a total taken away or changed leaves the others, and a cycle through
// a total is named by its cells.
TEST_F(GraphFixture, RunningTotalsReachEveryTotalFromTheirRowOn) {
    for (int row = 2; row <= 300; ++row) {
        Write("E" + std::to_string(row), "=SUM(D$2:D" + std::to_string(row) + ")");
    }
    EXPECT_EQ(m_graph.ReadersOf(Key("D100")).size(), 201u);
    EXPECT_EQ(m_graph.RangesHolding(Key("D100")).size(), 201u);
    EXPECT_TRUE(m_graph.ReadersOf(Key("D301")).empty());
    EXPECT_TRUE(m_graph.ReadersOf(Key("D1")).empty());
    EXPECT_EQ(PlanFrom({"D2"}).Order.size(), 300u);
    EXPECT_EQ(PlanFrom({"D300"}).Order.size(), 2u);
    Write("E200", "7");
    Write("E250", "=SUM(D$2:D20)");
    std::vector<std::string> reached = Names(PlanFrom({"D100"}).Order);
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached.size(), 200u) << "D100 and E100 to E300 but E200 and E250";
    EXPECT_FALSE(std::binary_search(reached.begin(), reached.end(), "E200"));
    EXPECT_FALSE(std::binary_search(reached.begin(), reached.end(), "E250"));
    EXPECT_TRUE(std::binary_search(reached.begin(), reached.end(), "E201"));
    EXPECT_EQ(m_graph.ReadersOf(Key("D15")).size(), 285u) << "E15 to E300 but E200";
    // A total read by a cell it holds: D3 = E10 closes D3, E10.
    Write("D3", "=E10*2");
    const TRecalcPlan cycle = PlanFrom({"D3"});
    ASSERT_EQ(cycle.Cycles.size(), 1u);
    EXPECT_EQ(Names(cycle.Cycles[0]), (std::vector<std::string>{"D3", "E10", "D3"}));
    for (int row = 2; row <= 300; ++row) {
        Write("E" + std::to_string(row), "");
    }
    EXPECT_TRUE(m_graph.ReadersOf(Key("D100")).empty()) << "every total gone";
}

// Random formulas and edits: after each edit the plan from the edited cell
// holds exactly the formulas that a scan of every formula finds reading it,
// directly or not.
class RandomGraph : public GraphFixture {
protected:
    // steps random edits within the first columns by rows cells.
    void EditAtRandom(unsigned seed, int columns, int rows, int steps);
};

TEST_F(RandomGraph, RandomEditsReachWhatAScanFinds) {
    EditAtRandom(21, 6, 8, 400);
}

// Spans over many column and row buckets, ranges narrow and wide.
TEST_F(RandomGraph, RandomEditsOverManyBucketsReachWhatAScanFinds) {
    EditAtRandom(22, 50, 300, 300);
}

void RandomGraph::EditAtRandom(unsigned seed, int columns, int rows, int steps) {
    std::mt19937 random(seed);
    const auto cell = [&] {
        return CellName(m_sheet, 1 + static_cast<int>(random() % columns),
                        1 + static_cast<int>(random() % rows));
    };
    std::map<std::string, std::string> formulas;
    for (int step = 0; step < steps; ++step) {
        const std::string target = cell();
        std::string text;
        switch (random() % 4) {
            case 0:
                text = std::to_string(random() % 9);
                break;
            case 1:
                text = "=" + cell() + "+" + cell();
                break;
            case 2:
                text = "=SUM(" + cell() + ":" + cell() + ")";
                break;
            default:
                text = "";
        }
        Write(target, text);
        formulas.erase(target);
        if (!text.empty() && text.front() == '=') {
            formulas[target] = text;
        }
        // The scan: what each formula reads, then the closure from target.
        std::set<std::string> reached{target};
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [at, formula] : formulas) {
                if (reached.count(at) != 0) {
                    continue;
                }
                for (const uniFonksiyon::CellBlock& block :
                     uniFonksiyon::FormulaBlocks(formula, m_sheet)) {
                    for (const std::string& from : std::set<std::string>(reached)) {
                        const TCellKey key = Key(from);
                        if (block.Contains({KeyColumn(key), KeyRow(key)}) &&
                            reached.insert(at).second) {
                            grew = true;
                        }
                    }
                }
            }
        }
        const std::vector<std::string> planned = Names(PlanFrom({target}).Order);
        ASSERT_EQ(std::set<std::string>(planned.begin(), planned.end()), reached)
            << "step " << step << ": " << target << " " << text;
        ASSERT_EQ(planned.size(), reached.size()) << "each once, step " << step;
    }
}

// Cells and ranges at the far rows and columns of the largest sheet, named by
// key: each is told apart from the cells whose keys it would run into if a
// row or a column had fewer bits than the sheet's lines need.
TEST(GraphAtTheLimits, FarCellsAndRangesKeepTheirOwnReaders) {
    constexpr int kLastRow = 1'048'576;
    constexpr int kLastCol = 16'384;
    using uniFonksiyon::CellBlock;
    TDependencyGraph graph;
    const TCellKey sum = CellKey(2, kLastRow);     // =SUM(A1:A70000)
    const TCellKey wide = CellKey(3, kLastRow);    // =SUM(A1:B4464)
    const TCellKey corner = CellKey(4, kLastRow);  // =XFD1048576
    const TCellKey far = CellKey(5, 1);            // =A70000
    graph.SetFormula(sum, {CellBlock{1, 1, 1, 70'000}}, false);
    graph.SetFormula(wide, {CellBlock{1, 1, 2, 4'464}}, false);
    graph.SetFormula(corner, {CellBlock{kLastCol, kLastRow, kLastCol, kLastRow}}, false);
    graph.SetFormula(far, {CellBlock{1, 70'000, 1, 70'000}}, false);

    struct Case {
        const char* rule;
        TCellKey changed;
        std::vector<TCellKey> reached;  // the formulas, changed cell aside
    };
    const Case cases[] = {
        {"a row past 65,535 inside the long range", CellKey(1, 70'000), {sum, far}},
        {"the cell a 16-bit row would run into", CellKey(2, 4'464), {wide}},
        {"the last row of the last column", CellKey(kLastCol, kLastRow), {corner}},
        {"the last row of column A is in no range", CellKey(1, kLastRow), {}},
    };
    for (const Case& c : cases) {
        std::vector<TCellKey> order = graph.Plan({c.changed}).Order;
        std::erase(order, c.changed);
        std::sort(order.begin(), order.end());
        std::vector<TCellKey> expected = c.reached;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(order, expected) << c.rule;
    }
    const CellBlock& read = graph.RangeBlock(graph.Reads(sum).front());
    EXPECT_EQ(read, (CellBlock{1, 1, 1, 70'000}));
}

}  // namespace
