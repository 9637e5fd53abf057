#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "document/Recalculation.h"
#include "document/SheetDocument.h"
#include "sheet/CellNames.h"
#include "sheet/TextBlock.h"

namespace {

// A document whose headers carry the window's labels, changed and read by
// cell names.
class DocumentFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 40;

    DocumentFixture() : m_doc(kSize, kSize) {
        std::string label = "A";
        for (int col = 1; col < kSize; ++col) {
            m_doc.Sheet().SetStoredAndShown(col, 0, label);
            label = uniFonksiyon::NextColumnLabel(label);
        }
        for (int row = 1; row < kSize; ++row) {
            m_doc.Sheet().SetStoredAndShown(0, row, std::to_string(row));
        }
    }

    std::pair<int, int> At(const std::string& name) const {
        int col = 0;
        int row = 0;
        EXPECT_TRUE(FindCell(name, m_doc.Sheet(), col, row)) << name;
        return {col, row};
    }
    void Put(const std::string& name, const std::string& text) {
        TTextBlock block(1, 1);
        block.Push(text);
        const auto [col, row] = At(name);
        (void)m_doc.Change(block, col, row, "Edit");
    }
    std::string Shown(const std::string& name) const {
        const auto [col, row] = At(name);
        return std::string(m_doc.Sheet().Shown(col, row));
    }
    bool OutOfDate(const std::string& name) const {
        const auto [col, row] = At(name);
        return m_doc.IsOutOfDate(col, row);
    }
    std::string Error(const std::string& name) const {
        const auto [col, row] = At(name);
        return m_doc.ErrorOf(col, row);
    }

    TSheetDocument m_doc;
};

// The budget of the issue: products and a total over them.
class Budget : public DocumentFixture {
protected:
    Budget() {
        for (const auto& [cell, text] :
             std::vector<std::pair<const char*, const char*>>{{"B2", "2"},
                                                              {"C2", "10"},
                                                              {"B3", "3"},
                                                              {"C3", "100"},
                                                              {"D2", "=B2*C2"},
                                                              {"D3", "=B3*C3"},
                                                              {"D5", "=SUM(D2:D4)"},
                                                              {"E5", "=D5/2"}}) {
            Put(cell, text);
        }
    }
};

TEST_F(Budget, AChangeMarksWhatReadsItTransitivelyAndF9WorksThemOut) {
    ASSERT_EQ(Shown("D5"), "320");
    Put("C2", "20");
    EXPECT_EQ(m_doc.OutOfDateCount(), 3u);
    for (const char* cell : {"D2", "D5", "E5"}) {
        EXPECT_TRUE(OutOfDate(cell)) << cell;
    }
    EXPECT_FALSE(OutOfDate("D3"));
    EXPECT_EQ(Shown("D5"), "320") << "nothing is worked out with automatic off";
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
    EXPECT_EQ(Shown("D2"), "40");
    EXPECT_EQ(Shown("D5"), "340");
    EXPECT_EQ(Shown("E5"), "170");
}

TEST_F(Budget, AFormulaWrittenOverAResultOutOfDateIsOutOfDateItself) {
    Put("C2", "20");
    // F5 reads D5, out of date: worked out now, it would show an old total.
    Put("F5", "=D5+1");
    EXPECT_TRUE(OutOfDate("F5"));
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(Shown("F5"), "341");
}

TEST_F(Budget, AutomaticWorksOutWhatWasOutOfDateThenEveryChangeAndUndo) {
    Put("C2", "20");
    m_doc.SetAutoRecalc(true);
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
    EXPECT_EQ(Shown("E5"), "170");
    Put("B3", "4");
    EXPECT_EQ(Shown("D5"), "440");
    m_doc.UndoStack().undo();
    EXPECT_EQ(Shown("D5"), "340");
    m_doc.UndoStack().redo();
    EXPECT_EQ(Shown("E5"), "220");
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
}

struct CycleCase {
    const char* rule;
    bool automatic;
};

class Cycles : public DocumentFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(Cycles, EveryCellOfACycleShowsRefNamingItUntilItIsBroken) {
    m_doc.SetAutoRecalc(GetParam().automatic);
    Put("E39", "1");
    Put("E3", "=F3+E39");
    Put("F3", "=E3*2");
    Put("G3", "=F3");
    for (const char* cell : {"E3", "F3"}) {
        EXPECT_EQ(Shown(cell), "#REF!") << cell;
        EXPECT_EQ(Error(cell), "Circular reference: E3 \u2192 F3 \u2192 E3") << cell;
    }
    // Selected, a cell of the cycle keeps its message rather than the
    // marker it reads from the other.
    EXPECT_NE(m_doc.WorkOut(At("F3").first, At("F3").second), nullptr);
    EXPECT_EQ(Error("F3"), "Circular reference: E3 \u2192 F3 \u2192 E3");
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(Shown("E3"), "#REF!") << "F9 keeps the cycle's marker";
    EXPECT_EQ(Shown("G3"), "#REF!");
    Put("F3", "5");
    EXPECT_EQ(Shown("E3"), "6") << "a cycle broken is worked out again";
    EXPECT_EQ(Error("E3"), "");
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(Shown("G3"), "5");
}

INSTANTIATE_TEST_SUITE_P(BothSettings, Cycles,
                         ::testing::Values(CycleCase{"off", false}, CycleCase{"on", true}),
                         [](const auto& info) { return std::string(info.param.rule); });

TEST_F(DocumentFixture, AStoppedPassLeavesTheRestOutOfDateAndCounted) {
    // 351 formulas reading A1, more than one step of a pass.
    Put("A1", "1");
    for (int col = 2; col <= 10; ++col) {
        for (int row = 1; row < kSize; ++row) {
            TTextBlock block(1, 1);
            block.Push("=A1+" + std::to_string(row));
            (void)m_doc.Change(block, col, row, "Edit");
        }
    }
    m_doc.SetAutoRecalc(true);
    bool stop = true;
    std::size_t total = 0;
    m_doc.SetProgress([&](std::size_t done, std::size_t all) {
        total = all;
        // The start is let through: the stop comes after some are done.
        return done == 0 || !stop;
    });
    Put("A1", "100");
    EXPECT_EQ(total, 351u);
    const std::size_t left = m_doc.OutOfDateCount();
    EXPECT_GT(left, 0u);
    EXPECT_LT(left, 351u);
    // Each result is either the new one or marked: none half-way.
    for (int col = 2; col <= 10; ++col) {
        for (int row = 1; row < kSize; ++row) {
            if (!m_doc.IsOutOfDate(col, row)) {
                EXPECT_EQ(m_doc.Sheet().Shown(col, row), std::to_string(100 + row));
            }
        }
    }
    stop = false;
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
    EXPECT_EQ(Shown("J39"), "139");
}

// Volatile formulas are worked out by F9 and, with automatic on, by any
// change; a pass's total tells how many it works out.
TEST_F(DocumentFixture, VolatileFormulasAreWorkedOutByF9AndEveryAutomaticChange) {
    TTextBlock block(8, 39);
    for (int i = 0; i < 8 * 39; ++i) {
        block.Push("=RAND()");
    }
    (void)m_doc.Change(block, 20, 1, "Paste");
    std::size_t total = 0;
    m_doc.SetProgress([&](std::size_t, std::size_t all) {
        total = all;
        return true;
    });
    ASSERT_EQ(m_doc.OutOfDateCount(), 0u);
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(total, 312u) << "F9";
    total = 0;
    Put("A1", "1");
    EXPECT_EQ(total, 0u) << "a change with automatic off";
    m_doc.SetAutoRecalc(true);
    total = 0;
    Put("A1", "2");
    EXPECT_EQ(total, 312u) << "a change with automatic on";
}

// Random edits, pastes, undos and redos on formulas that read only cells to
// their left (so no cycle): after each, every result not out of date is what
// working every formula out again gives; with automatic on, that is every
// result, and after F9 too.
TEST_F(DocumentFixture, RandomEditsLeaveNoWrongResultUnmarked) {
    for (const bool automatic : {false, true}) {
        m_doc.Clear();
        m_doc.SetAutoRecalc(automatic);
        std::mt19937 random(automatic ? 7 : 8);
        const auto pick = [&](int from, int to) {
            return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
        };
        const auto name = [&](int col, int row) { return CellName(m_doc.Sheet(), col, row); };
        const auto textAt = [&](int col) -> std::string {
            if (col == 1 || pick(0, 2) == 0) {
                return std::to_string(pick(0, 9));
            }
            const int left = pick(1, col - 1);
            if (pick(0, 1) == 0) {
                return "=" + name(left, pick(1, 6)) + "*2+" + name(pick(1, col - 1), pick(1, 6));
            }
            return "=SUM(" + name(left, pick(1, 3)) + ":" + name(pick(left, col - 1), pick(4, 6)) +
                   ")";
        };
        for (int step = 0; step < 300; ++step) {
            const int op = pick(0, 9);
            if (op < 6) {
                const int col = pick(1, 6);
                Put(name(col, pick(1, 6)), textAt(col));
            } else if (op == 6) {
                const int col = pick(2, 5);
                TTextBlock block(2, 2);
                for (int i = 0; i < 4; ++i) {
                    block.Push(textAt(col + i % 2));
                }
                (void)m_doc.Change(block, col, pick(1, 5), "Paste");
            } else if (op == 7) {
                m_doc.UndoStack().undo();
            } else if (op == 8) {
                m_doc.UndoStack().redo();
            } else if (!automatic) {
                (void)m_doc.RecalculateOutOfDate();
                ASSERT_EQ(m_doc.OutOfDateCount(), 0u);
            }
            // The oracle: every formula worked out again, left to right, as
            // they read only cells to their left.
            TSheet fresh(kSize, kSize);
            TSheetTexts texts = m_doc.Sheet().HeadersOnly();
            fresh.SwapTexts(texts);
            for (int col = 1; col <= 6; ++col) {
                for (int row = 1; row <= 6; ++row) {
                    const std::string stored(m_doc.Sheet().Stored(col, row));
                    std::string shown = stored;
                    if (!stored.empty() && stored.front() == '=') {
                        try {
                            shown = uniFonksiyon::EvaluateFormula(stored, fresh, '.', {col, row});
                        } catch (const uniFonksiyon::FormulaError& error) {
                            shown = error.Marker();
                        }
                    }
                    fresh.SetStoredAndShown(col, row, stored);
                    fresh.SetShown(col, row, shown);
                }
            }
            for (int col = 1; col <= 6; ++col) {
                for (int row = 1; row <= 6; ++row) {
                    if (m_doc.IsOutOfDate(col, row)) {
                        ASSERT_FALSE(automatic) << name(col, row) << " at step " << step;
                        continue;
                    }
                    ASSERT_EQ(m_doc.Sheet().Shown(col, row), fresh.Shown(col, row))
                        << name(col, row) << " = " << m_doc.Sheet().Stored(col, row) << " at step "
                        << step << ", automatic " << automatic;
                }
            }
        }
    }
}

}  // namespace

namespace {

// A sheet of the file the document keeps and does not show: the window's
// headers and Rates!B2 = 0.2, Rates!B3 = 0.1.
class RatesSheet : public uniFonksiyon::CellGrid {
public:
    int ColCount() const override { return 40; }
    int RowCount() const override { return 40; }
    std::string_view Cells(int col, int row) const override {
        if (row == 0 && col > 0 && col <= 26) {
            return kLetters.substr(static_cast<std::size_t>(col - 1), 1);
        }
        if (col == 0 && row > 0) {
            return m_numbers[static_cast<std::size_t>(row)];
        }
        return col == 2 && row == 2 ? "0.2" : col == 2 && row == 3 ? "0.1" : "";
    }

private:
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> m_numbers = [] {
        std::vector<std::string> numbers;
        for (int row = 0; row < 40; ++row) {
            numbers.push_back(std::to_string(row));
        }
        return numbers;
    }();
};

TEST_F(DocumentFixture, FormulasReadTheOtherSheetsAndFollowTheirOwn) {
    const RatesSheet rates;
    m_doc.SetOtherSheets("Items", {{"Rates", &rates}});
    m_doc.SetAutoRecalc(true);
    Put("A1", "100");
    Put("B1", "=A1*Rates!B2");
    Put("C1", "=SUM(rates!B2:B3)+Items!A1");
    EXPECT_EQ(Shown("B1"), "20");
    EXPECT_EQ(Shown("C1"), "100.3");
    // The graph holds the blocks on the document's own sheet only: a change
    // of A1 reaches both, and nothing of Rates is a node.
    Put("A1", "200");
    EXPECT_EQ(Shown("B1"), "40");
    EXPECT_EQ(Shown("C1"), "200.3");
    // A row inserted on the document's sheet moves its references, never
    // those to Rates.
    uniFonksiyon::LineChange insert;
    insert.At = 1;
    insert.Count = 1;
    ASSERT_TRUE(m_doc.ChangeLines(insert, "Insert").Refusal.empty());
    EXPECT_EQ(m_doc.Sheet().Stored(2, 2), "=A2*Rates!B2");
    EXPECT_EQ(m_doc.Sheet().Stored(3, 2), "=SUM(rates!B2:B3)+Items!A2")
        << "the document's own sheet by its name moves";
    EXPECT_EQ(Shown("B2"), "40");
    // Taken back, the other sheet is no longer there to read.
    m_doc.SetOtherSheets({}, {});
    (void)m_doc.RecalculateAll();
    EXPECT_EQ(Shown("B2"), "#REF!");
    EXPECT_EQ(Error("B2"), "No sheet is named 'Rates': Rates!B2");
}

}  // namespace
