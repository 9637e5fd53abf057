#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "document/Recalculation.h"
#include "document/SheetDocument.h"
#include "sheet/CellKey.h"
#include "sheet/CellNames.h"
#include "sheet/TextBlock.h"

namespace {

// A document whose headers carry the window's labels, changed and read by
// cell names.
class DocumentFixture : public ::testing::Test {
protected:
    // Index 0 holds the headers, so cells run from 1 to 39 both ways; E39 and J39 below lie on the
    // last row.
    static constexpr int kSize = 40;

    explicit DocumentFixture(int size = kSize) : m_doc(size, size) {
        std::string label = "A";
        for (int col = 1; col < size; ++col) {
            m_doc.Sheet().SetStoredAndShown(col, 0, label);
            label = uniFonksiyon::NextColumnLabel(label);
        }
        for (int row = 1; row < size; ++row) {
            m_doc.Sheet().SetStoredAndShown(0, row, std::to_string(row));
        }
        // A clock that moves 10 ms each time it is read, so a pass's
        // progress is told at the same points on any machine.
        m_doc.SetProgressClock([this] { return m_now += std::chrono::milliseconds(10); });
    }

    // An unknown name fails the test but does not stop it, as gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    std::pair<int, int> At(const std::string& name) const {
        int col = 0;
        int row = 0;
        EXPECT_TRUE(FindCell(name, m_doc.Sheet(), col, row)) << name;
        return {col, row};
    }
    // One call is one change of one cell, so a single undo takes it back. Failures are dropped
    // here; tests read them from the cell through Shown and Error.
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
    // Empty when the cell has no error.
    std::string Error(const std::string& name) const {
        const auto [col, row] = At(name);
        return m_doc.ErrorOf(col, row);
    }

    TSheetDocument m_doc;
    std::chrono::steady_clock::time_point m_now;
};

// The budget of the issue: products and a total over them.
class Budget : public DocumentFixture {
protected:
    // Cells are written before the formulas that read them, so each result is right as it is
    // entered, even with automatic off: D2 is 20, D3 is 300, D5 is 320 and E5 is 160.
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
    // D2 reads C2, D5 reads D2 through its range, and E5 reads D5.
    EXPECT_EQ(m_doc.OutOfDateCount(), 3u);
    for (const char* cell : {"D2", "D5", "E5"}) {
        EXPECT_TRUE(OutOfDate(cell)) << cell;
    }
    // D3 reads B3 and C3, neither of which changed, so it must not be marked with its neighbour.
    EXPECT_FALSE(OutOfDate("D3"));
    EXPECT_EQ(Shown("D5"), "320") << "nothing is worked out with automatic off";
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
    // 2*20 is 40, 40+300 is 340, and half of that is 170. Reaching 170 in one pass needs D2 before
    // D5 before E5.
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
    // The new total 340 plus 1; worked out from the old total it would be 321.
    EXPECT_EQ(Shown("F5"), "341");
}

TEST_F(Budget, AutomaticWorksOutWhatWasOutOfDateThenEveryChangeAndUndo) {
    Put("C2", "20");
    // Turning automatic on clears the marks already there, with no F9 in between.
    m_doc.SetAutoRecalc(true);
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
    EXPECT_EQ(Shown("E5"), "170");
    // D3 becomes 4*100, so D5 is 40+400. The undo then takes back this step alone: C2 stays 20 and
    // D5 returns to 340, not 320.
    Put("B3", "4");
    EXPECT_EQ(Shown("D5"), "440");
    m_doc.UndoStack().undo();
    EXPECT_EQ(Shown("D5"), "340");
    m_doc.UndoStack().redo();
    EXPECT_EQ(Shown("E5"), "220");
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
}

// An array formula reads its ranges as any formula does: a change in them
// works it out again, and it counts as a formula, not a text.
TEST_F(Budget, AnArrayFormulaFollowsTheCellsItReads) {
    m_doc.SetAutoRecalc(true);
    Put("F2", "{=SUM(IF(C2:C3>50;B2:B3*C2:C3))}");
    ASSERT_EQ(Shown("F2"), "300");
    Put("C2", "60");
    EXPECT_EQ(Shown("F2"), "420") << "both rows picked now";
    Put("F3", "=F2+1");
    EXPECT_EQ(Shown("F3"), "421");
    m_doc.UndoStack().undo();
    m_doc.UndoStack().undo();
    EXPECT_EQ(Shown("F2"), "300");
}

struct CycleCase {
    // Becomes the end of the test's name, where gtest takes letters, digits and underscores.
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
    const std::exception_ptr failure = m_doc.WorkOut(At("F3").first, At("F3").second);
    ASSERT_NE(failure, nullptr);
    try {
        std::rethrow_exception(failure);
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_STREQ(error.Marker(), "#REF!");
        EXPECT_EQ(std::string(error.what()), "Circular reference: E3 \u2192 F3 \u2192 E3");
    } catch (...) {
        ADD_FAILURE() << "the cycle is reported by none of the engine's errors";
    }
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
    // Columns B to J by 39 rows, 9*39 = 351. A1 lies outside the block, so no formula reads
    // itself.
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
    // Returning false stops the pass. The flag is captured by reference, so clearing it later lets
    // the next pass run to its end.
    m_doc.SetProgress([&](std::size_t done, std::size_t all) {
        total = all;
        // The start is let through: the stop comes after some are done.
        return done == 0 || !stop;
    });
    Put("A1", "100");
    EXPECT_EQ(total, 351u);
    const std::size_t left = m_doc.OutOfDateCount();
    // Above 0 shows that the stop took effect, below 351 that the part done before it was kept.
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

// A few formulas of long ranges: a pass tells its progress by the time gone,
// midway through one formula too, and a stop there cuts the formula short.
class LongRanges : public DocumentFixture {
protected:
    static constexpr int kRows = 399;
    // B1:CW399 numbers (100 columns), and in A1:A3 their sum, in A4 =A1+A2.
    LongRanges() : DocumentFixture(kRows + 1) {
        TTextBlock numbers(100, kRows);
        for (int i = 0; i < 100 * kRows; ++i) {
            numbers.Push("1");
        }
        (void)m_doc.Change(numbers, 2, 1, "Paste");
        TTextBlock sums(1, 4);
        for (int i = 0; i < 3; ++i) {
            sums.Push("=SUM(B1:CW399)");
        }
        sums.Push("=A1+A2");
        (void)m_doc.Change(sums, 1, 1, "Paste");
        m_doc.SetAutoRecalc(true);
    }
    // Every telling of a pass, (done, total).
    std::vector<std::pair<std::size_t, std::size_t>> m_told;
};

TEST_F(LongRanges, AStopMidwayThroughAFormulaCutsItShortAndLeavesItMarked) {
    ASSERT_EQ(Shown("A4"), "79800");
    // The first telling after the start stops the pass; 10 ms a
    // read of the clock, that is midway through A1's sum of 39,900 cells.
    m_doc.SetProgress([&](std::size_t done, std::size_t total) {
        m_told.emplace_back(done, total);
        return m_told.size() < 2;
    });
    Put("B1", "2");
    ASSERT_GE(m_told.size(), 2u);
    EXPECT_EQ(m_told[0], std::make_pair(std::size_t(0), std::size_t(4))) << "the start";
    EXPECT_EQ(m_told[1].first, 0u) << "told within the first formula";
    EXPECT_EQ(m_told.back(), std::make_pair(std::size_t(4), std::size_t(4))) << "the end";
    // Every formula keeps its old result, marked; none shows a part-sum.
    for (const char* cell : {"A1", "A2", "A3"}) {
        EXPECT_EQ(Shown(cell), "39900") << cell;
        EXPECT_TRUE(OutOfDate(cell)) << cell;
    }
    EXPECT_EQ(Shown("A4"), "79800");
    EXPECT_TRUE(OutOfDate("A4"));
    EXPECT_EQ(m_doc.OutOfDateCount(), 4u);

    m_doc.SetProgress({});
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(m_doc.OutOfDateCount(), 0u);
    EXPECT_EQ(Shown("A1"), "39901");
    EXPECT_EQ(Shown("A4"), "79802");
}

TEST_F(LongRanges, AFewLongFormulasAreToldByTimeNotByCount) {
    m_doc.SetProgress([&](std::size_t done, std::size_t total) {
        m_told.emplace_back(done, total);
        return true;
    });
    Put("B1", "2");
    EXPECT_EQ(Shown("A3"), "39901");
    EXPECT_EQ(Shown("A4"), "79802");
    // The start, the end, and tellings midway through each sum: at least one
    // telling (one per 4 readings of the clock) while each of A1:A3 is
    // being worked out, and so with done still 0, 1 and 2.
    ASSERT_GE(m_told.size(), 5u);
    for (const std::size_t done : {0u, 1u, 2u}) {
        EXPECT_GE(std::count(m_told.begin() + 1, m_told.end() - 1,
                             std::make_pair(std::size_t(done), std::size_t(4))),
                  1)
            << done;
    }
    EXPECT_EQ(m_told.back(), std::make_pair(std::size_t(4), std::size_t(4)));
}

// A file's formulas not yet worked out show nothing, while the pass runs and,
// marked, once it is stopped: never their own texts as their results.
TEST_F(DocumentFixture, FormulasNotYetWorkedOutShowNoTextOfTheirOwn) {
    TSheetTexts file = m_doc.EmptySheet();
    file.SetStoredAndShown(1, 1, "2");
    file.SetStoredAndShown(2, 1, "=A1*2");
    file.SetStoredAndShown(3, 1, "=B1+1");
    file.SetStoredAndShown(4, 1, "plain");
    // What a view painted as the pass starts would show.
    std::vector<std::string> whileWorking;
    m_doc.SetProgress([&](std::size_t done, std::size_t) {
        if (done == 0) {
            whileWorking = {Shown("B1"), Shown("C1")};
        }
        return false;
    });
    (void)m_doc.Load(file);
    EXPECT_EQ(whileWorking, std::vector<std::string>({"", ""}));
    EXPECT_EQ(Shown("B1"), "");
    EXPECT_EQ(Shown("C1"), "");
    EXPECT_TRUE(OutOfDate("B1"));
    EXPECT_TRUE(OutOfDate("C1"));
    EXPECT_EQ(Shown("A1"), "2");
    EXPECT_EQ(Shown("D1"), "plain");
    m_doc.SetProgress({});
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(Shown("C1"), "5");
}

// Volatile formulas are worked out by F9 and, with automatic on, by any
// change; a pass's total tells how many it works out.
TEST_F(DocumentFixture, VolatileFormulasAreWorkedOutByF9AndEveryAutomaticChange) {
    // 8 columns by 39 rows make 312 formulas, in columns 20 to 27.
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
    // No cell is marked, so the 312 that F9 reports come from the formulas being volatile.
    ASSERT_EQ(m_doc.OutOfDateCount(), 0u);
    (void)m_doc.RecalculateOutOfDate();
    EXPECT_EQ(total, 312u) << "F9";
    total = 0;
    Put("A1", "1");
    EXPECT_EQ(total, 0u) << "a change with automatic off";
    m_doc.SetAutoRecalc(true);
    // Reset after the switch, so that a total reported by turning automatic on cannot pass for
    // that of the change.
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
        // Fixed seeds let a failing step be met again in the next run.
        std::mt19937 random(automatic ? 7 : 8);
        const auto pick = [&](int from, int to) {
            // Both ends are included: pick(0, 9) takes the remainder by 10.
            return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
        };
        const auto name = [&](int col, int row) { return CellName(m_doc.Sheet(), col, row); };
        const auto textAt = [&](int col) -> std::string {
            if (col == 1 || pick(0, 2) == 0) {
                return std::to_string(pick(0, 9));
            }
            // Columns read stop at col - 1, which keeps cycles out. For col 4 and left 2, a
            // product may be "=B3*2+A5" and a range "=SUM(B2:C5)".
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
                // A block two wide from column 5 at most, and two high from row 5 at most, stays
                // inside the 6 by 6 area that is checked.
                const int col = pick(2, 5);
                TTextBlock block(2, 2);
                for (int i = 0; i < 4; ++i) {
                    // Texts fill the block row by row, so i % 2 is the column within it, and each
                    // text is made for the column it lands in.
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
                    // The order matters: this sets the shown text to the stored one too, and the
                    // next line puts the result over it.
                    fresh.SetStoredAndShown(col, row, stored);
                    fresh.SetShown(col, row, shown);
                }
            }
            for (int col = 1; col <= 6; ++col) {
                for (int row = 1; row <= 6; ++row) {
                    if (m_doc.IsOutOfDate(col, row)) {
                        // Marked cells are left out of the comparison but were still worked out
                        // above, so an unmarked cell that reads one is held to the new value.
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

// With automatic on, an edit works out only formulas that read the edited
// cell, directly or through others (each counted as the pass asks for it,
// against a scan of every formula's blocks), each at most once, passing over
// those whose cells read kept their results; and every result is then what
// working every formula out afresh gives. The sheet mixes cells read singly,
// narrow ranges, ranges wider than a column bucket and a lookup.
TEST(AutomaticEdits, WorkOutOnlyTheFormulasThatReadTheEditedCell) {
    constexpr int kCols = 40;
    constexpr int kRows = 200;
    TSheet sheet(kCols, kRows);
    std::string label = "A";
    for (int col = 1; col < kCols; ++col) {
        sheet.SetStoredAndShown(col, 0, label);
        label = uniFonksiyon::NextColumnLabel(label);
    }
    for (int row = 1; row < kRows; ++row) {
        sheet.SetStoredAndShown(0, row, std::to_string(row));
    }
    std::vector<TCellKey> worked;
    const uniFonksiyon::OneSheetBook book(sheet);
    TRecalculation recalculation(sheet, book, [&](int col, int row) {
        worked.push_back(CellKey(col, row));
        const std::string formula(sheet.Stored(col, row));
        try {
            sheet.SetShown(col, row,
                           uniFonksiyon::EvaluateFormula(formula, sheet, '.', {col, row}));
        } catch (const uniFonksiyon::FormulaError& error) {
            sheet.SetShown(col, row, error.Marker());
        }
        return true;
    });
    const auto name = [&](int col, int row) { return CellName(sheet, col, row); };
    std::mt19937 random(38);
    const auto pick = [&](int from, int to) {
        return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
    };
    // Numbers in columns A to E; formulas from F on read only columns to
    // their left, so there is no cycle.
    for (int col = 1; col < kCols; ++col) {
        for (int row = 1; row < kRows; row += pick(1, 4)) {
            std::string text;
            if (col <= 5) {
                text = std::to_string(pick(0, 99));
            } else {
                const int left = pick(1, col - 1);
                switch (pick(0, 3)) {
                    case 0:
                        text = "=" + name(left, pick(1, kRows - 1)) + "+1";
                        break;
                    case 1:
                        text = "=SUM(" + name(left, pick(1, 60)) + ":" + name(left, pick(60, 190)) +
                               ")";
                        break;
                    case 2:
                        text = "=SUM(" + name(1, pick(1, 190)) + ":" + name(col - 1, pick(1, 190)) +
                               ")";
                        break;
                    default:
                        text = "=VLOOKUP(" + name(left, row) + ";$A$1:$B$50;2;0)";
                }
            }
            sheet.SetStoredAndShown(col, row, text);
        }
    }
    recalculation.SetAutomatic(true);
    recalculation.TrackAll();
    (void)recalculation.RecalculateAll();
    std::vector<std::pair<TCellKey, std::vector<uniFonksiyon::CellBlock>>> formulas;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0 && text.front() == '=') {
            formulas.emplace_back(CellKey(col, row), uniFonksiyon::FormulaBlocks(text, sheet));
        }
    });
    std::size_t passedOver = 0;
    for (int edit = 0; edit < 30; ++edit) {
        const int col = pick(1, kCols - 1);
        const int row = pick(1, kRows - 1);
        // Only numbers are written, so the formulas and their reads stay.
        if (!sheet.Stored(col, row).empty() && sheet.Stored(col, row).front() == '=') {
            continue;
        }
        // The scan: the edited cell, then each formula reading what is reached.
        std::set<TCellKey> reached{CellKey(col, row)};
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [at, blocks] : formulas) {
                if (reached.count(at) != 0) {
                    continue;
                }
                for (const uniFonksiyon::CellBlock& block : blocks) {
                    if (std::any_of(reached.begin(), reached.end(), [&](TCellKey cell) {
                            return block.Contains({KeyColumn(cell), KeyRow(cell)});
                        })) {
                        reached.insert(at);
                        grew = true;
                        break;
                    }
                }
            }
        }
        reached.erase(CellKey(col, row));
        sheet.SetStoredAndShown(col, row, std::to_string(pick(0, 99)));
        recalculation.Track(col, row);
        worked.clear();
        (void)recalculation.AfterChange({CellKey(col, row)}, TRecalculation::TStarts::Evaluate);
        const std::set<TCellKey> once(worked.begin(), worked.end());
        ASSERT_EQ(worked.size(), once.size()) << "each once, edit of " << name(col, row);
        ASSERT_TRUE(std::includes(reached.begin(), reached.end(), once.begin(), once.end()))
            << "edit of " << name(col, row);
        passedOver += reached.size() - once.size();
        // The oracle: every formula worked out afresh, left to right, as
        // they read only columns to their left.
        TSheet fresh(kCols, kRows);
        TSheetTexts texts = sheet.HeadersOnly();
        fresh.SwapTexts(texts);
        for (int c = 1; c < kCols; ++c) {
            for (int r = 1; r < kRows; ++r) {
                const std::string stored(sheet.Stored(c, r));
                if (stored.empty()) {
                    continue;
                }
                fresh.SetStoredAndShown(c, r, stored);
                if (stored.front() == '=') {
                    try {
                        fresh.SetShown(c, r,
                                       uniFonksiyon::EvaluateFormula(stored, fresh, '.', {c, r}));
                    } catch (const uniFonksiyon::FormulaError& error) {
                        fresh.SetShown(c, r, error.Marker());
                    }
                }
                ASSERT_EQ(sheet.Shown(c, r), fresh.Shown(c, r))
                    << name(c, r) << " = " << stored << " after the edit of " << name(col, row);
            }
        }
    }
    EXPECT_GT(passedOver, 0u) << "formulas whose cells kept their results are passed over";
}

// A chain of 100,000 formulas, each reading the one before (down column B,
// then on down column C), is worked out in order without recursion; closed
// on itself, every cell shows #REF! with a message naming the cycle's first
// cells and how many more.
TEST(LongChains, AreWorkedOutInOrderAndAClosedOneIsNamedShort) {
    constexpr int kHalf = 50000;
    TSheet sheet(4, kHalf + 1);
    for (int col = 1; col <= 3; ++col) {
        sheet.SetStoredAndShown(col, 0, std::string(1, static_cast<char>('A' + col - 1)));
    }
    for (int row = 1; row <= kHalf; ++row) {
        sheet.SetStoredAndShown(0, row, std::to_string(row));
    }
    sheet.SetStoredAndShown(1, 1, "5");
    sheet.SetStoredAndShown(2, 1, "=A1+1");
    for (int row = 2; row <= kHalf; ++row) {
        sheet.SetStoredAndShown(2, row, "=B" + std::to_string(row - 1) + "+1");
    }
    sheet.SetStoredAndShown(3, 1, "=B50000+1");
    for (int row = 2; row <= kHalf; ++row) {
        sheet.SetStoredAndShown(3, row, "=C" + std::to_string(row - 1) + "+1");
    }
    std::size_t worked = 0;
    const uniFonksiyon::OneSheetBook book(sheet);
    TRecalculation recalculation(sheet, book, [&](int col, int row) {
        ++worked;
        try {
            sheet.SetShown(
                col, row,
                uniFonksiyon::EvaluateFormula(sheet.Stored(col, row), sheet, '.', {col, row}));
        } catch (const uniFonksiyon::FormulaError& error) {
            sheet.SetShown(col, row, error.Marker());
        }
        return true;
    });
    recalculation.TrackAll();
    recalculation.SetAutomatic(true);
    sheet.SetStoredAndShown(1, 1, "7");
    recalculation.Track(1, 1);
    (void)recalculation.AfterChange({CellKey(1, 1)}, TRecalculation::TStarts::Evaluate);
    EXPECT_EQ(worked, 2u * kHalf);
    EXPECT_EQ(sheet.Shown(3, kHalf), std::to_string(7 + 2 * kHalf));

    sheet.SetStoredAndShown(2, 1, "=C50000+1");
    recalculation.Track(2, 1);
    (void)recalculation.AfterChange({CellKey(2, 1)}, TRecalculation::TStarts::Evaluate);
    // Each cell named reads the next: B1 reads C50000, which reads C49999.
    std::string message = "Circular reference: B1";
    for (int row = kHalf; row > kHalf - 10; --row) {
        message += " \u2192 C" + std::to_string(row);
    }
    message += " \u2192 \u2026 99,989 more \u2192 B1";
    for (const auto& [col, row] :
         std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {3, 1}, {3, kHalf}}) {
        EXPECT_EQ(sheet.Shown(col, row), "#REF!") << col << ", " << row;
        EXPECT_EQ(sheet.ErrorOf(col, row), message) << col << ", " << row;
    }
    EXPECT_TRUE(recalculation.OnCycle(3, kHalf));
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
