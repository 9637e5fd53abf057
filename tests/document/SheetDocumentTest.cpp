// The document with no window: undo and redo, the order formulas are worked
// out in, and a journal's changes made again, all on a sheet alone.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "app/persistence/SheetRecovery.h"
#include "document/SheetDocument.h"
#include "journal/JournalWriter.h"
#include "sheet/FormulaStore.h"

namespace {

// Column 0 and row 0 hold the headers, so usable cells have indexes 1 to 19, which is A1 to S19.
constexpr int kSize = 20;

// A document whose sheet has the window's headers (A.., 1..), so formulas
// find their cells.
class Document : public ::testing::Test {
protected:
    // The headers are written on the sheet itself and not through Change, so they leave no undo
    // step and a test's step count starts from zero.
    Document() : m_document(kSize, kSize) {
        TSheet& sheet = m_document.Sheet();
        std::string label = "A";
        for (int col = 1; col < kSize; ++col) {
            sheet.SetStoredAndShown(col, 0, label);
            label = uniFonksiyon::NextColumnLabel(label);
        }
        for (int row = 1; row < kSize; ++row) {
            sheet.SetStoredAndShown(0, row, std::to_string(row));
        }
    }

    // Puts the rows of texts from (left, top) as one step.
    TFailures Put(int left, int top, const std::vector<std::vector<std::string>>& rows) {
        // The first row gives the block its width, and the texts are then pushed as one run, row
        // by row. The rows must therefore not be empty, and each must be as long as the first, or
        // later texts would land in the wrong columns. A cell to be left blank needs an explicit
        // "".
        TTextBlock block(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        for (const auto& row : rows) {
            for (const auto& text : row) {
                block.Push(text);
            }
        }
        // One call is at most one undo step however many cells it holds. What comes back tells
        // which formulas failed, and tests that don't look at it may drop it.
        return m_document.Change(block, left, top, "Paste");
    }
    // Shown is the text a cell displays and Stored is what was put in it: for a formula the two
    // differ, as with "=A1*2" stored and "2" shown.
    std::string Shown(int col, int row) const {
        return std::string(m_document.Sheet().Shown(col, row));
    }
    std::string Stored(int col, int row) const {
        return std::string(m_document.Sheet().Stored(col, row));
    }

    TSheetDocument m_document;
};

TEST_F(Document, UndoAndRedoWriteBackExactlyTheCellsOfAStep) {
    // B1 shows 2 from A1's 1. The second paste then covers both cells, so undoing it has to bring
    // back a number, a formula and that formula's result.
    Put(1, 1, {{"1", "=A1*2"}});
    Put(1, 1, {{"5", "x"}});
    ASSERT_EQ(m_document.UndoStack().count(), 2);

    // The signals are connected after both pastes, so these lists collect only what the two undos
    // and two redos send.
    std::vector<uniFonksiyon::CellBlock> selected;
    std::vector<bool> undone;
    QObject::connect(&m_document, &TSheetDocument::StepApplied,
                     [&](uniFonksiyon::CellBlock block) { selected.push_back(block); });
    QObject::connect(&m_document, &TSheetDocument::Committed,
                     [&](const TCellChanges&, bool wasUndone, uniFonksiyon::CellBlock) {
                         undone.push_back(wasUndone);
                     });

    // Takes back the second paste: A1 goes from 5 to 1, and B1 from the plain text x to its
    // formula.
    m_document.UndoStack().undo();
    EXPECT_EQ(Stored(1, 1), "1") << "undo puts back the stored text";
    EXPECT_EQ(Stored(2, 1), "=A1*2") << "undo puts back a formula";
    EXPECT_EQ(Shown(2, 1), "2") << "and the result it showed";
    m_document.UndoStack().undo();
    EXPECT_EQ(Stored(1, 1), "") << "undo of the first step empties the cells";
    EXPECT_EQ(Shown(2, 1), "");
    EXPECT_FALSE(m_document.IsModified()) << "undone back to the start, the sheet is as it began";
    m_document.UndoStack().redo();
    m_document.UndoStack().redo();
    EXPECT_EQ(Stored(2, 1), "x") << "redo writes the step's texts again";
    EXPECT_EQ(Shown(1, 1), "5");

    // A1:B1, the cells both pastes wrote, so the same block is expected four times over.
    const uniFonksiyon::CellBlock block{1, 1, 2, 1};
    EXPECT_EQ(selected, (std::vector<uniFonksiyon::CellBlock>(4, block)))
        << "each undo and redo tells the view which block to select";
    // The flag tells the direction of the step: true for the two undos, then false for the two
    // redos.
    EXPECT_EQ(undone, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(m_document.IsModified());
}

// A step is made only when some stored text differs from what the cell holds, so the second,
// identical paste leaves the count at one.
TEST_F(Document, AStepThatChangesNothingIsNoStep) {
    Put(1, 1, {{"a", "b"}});
    Put(1, 1, {{"a", "b"}});
    EXPECT_EQ(m_document.UndoStack().count(), 1);

    // A formula pasted onto itself is worked out afresh, but the result it
    // refreshes is no step of its own: undo takes back the change before.
    Put(3, 1, {{"1", "=C1*2"}});
    // Only C1 changes here. D1 still shows 1*2 although C1 is now 5, because automatic
    // recalculation has not been switched on.
    Put(3, 1, {{"5"}});
    ASSERT_EQ(Shown(4, 1), "2") << "results wait for F9 by default";
    // The stored text is the one D1 already has, so no step is made, yet the formula runs and
    // turns the old 2 into 5*2.
    Put(4, 1, {{"=C1*2"}});
    EXPECT_EQ(Shown(4, 1), "10");
    // The three steps are the paste of a and b, the paste of 1 with its formula, and the 5. The
    // undo below therefore takes back the 5 and not the refreshed result.
    ASSERT_EQ(m_document.UndoStack().count(), 3);
    m_document.UndoStack().undo();
    EXPECT_EQ(Stored(3, 1), "1");
}

TEST_F(Document, AnEditMadeOnTheSheetIsRecordedAsOneStep) {
    TSheet& sheet = m_document.Sheet();
    // The cell is changed first and the document is told afterwards, so RecordEdit must be given
    // what the cell held before. Here that is two empty texts.
    sheet.SetStoredAndShown(3, 3, "typed");
    m_document.RecordEdit(3, 3, "", "");
    ASSERT_EQ(m_document.UndoStack().count(), 1);
    // The step's name is made from the column and row edited, column 3 and row 3 giving C3.
    EXPECT_EQ(m_document.UndoStack().text(0).toStdString(), "Edit C3");
    m_document.UndoStack().undo();
    EXPECT_EQ(Stored(3, 3), "");
    // After the undo the cell is empty again, equal to the old texts passed in, so there is no
    // difference to record.
    m_document.RecordEdit(3, 3, "", "");
    EXPECT_EQ(m_document.UndoStack().count(), 1) << "an unchanged cell records nothing";
}

TEST_F(Document, AFormatChangeIsOneStepUndoneToWhatEachCellHad) {
    const auto money = TCellFormat::Currency(2, "$", false);
    // A span is a column, its first row, its last row and a format, so this sets A3:A4 to Percent.
    // It gives the later undo a column with more than one earlier format to restore.
    m_document.ChangeFormats({{1, 3, 4, TCellFormat::Percent(0)}}, "Percent");
    std::vector<std::vector<TFormatSpan>> announced;
    QObject::connect(&m_document, &TSheetDocument::FormatsCommitted,
                     [&](const std::vector<TFormatSpan>& spans) { announced.push_back(spans); });
    // Two spans in one call make one step, covering A1:A5 and B1:B5 and running over the Percent
    // cells.
    m_document.ChangeFormats({{1, 1, 5, money}, {2, 1, 5, money}}, "Currency");
    EXPECT_EQ(m_document.UndoStack().count(), 2);
    EXPECT_EQ(m_document.Sheet().Formats().SetFormat(1, 4), money);
    m_document.UndoStack().undo();
    // SetFormat reads the format given to a cell, as against Shown, which also takes in the format
    // a formula's result brings with it.
    EXPECT_EQ(m_document.Sheet().Formats().SetFormat(1, 4), TCellFormat::Percent(0))
        << "each cell gets back its own format";
    EXPECT_TRUE(m_document.Sheet().Formats().SetFormat(1, 5).IsGeneral());
    EXPECT_TRUE(m_document.Sheet().Formats().SetFormat(2, 1).IsGeneral());
    m_document.UndoStack().redo();
    EXPECT_EQ(m_document.Sheet().Formats().SetFormat(2, 5), money);
    ASSERT_EQ(announced.size(), 3u) << "the change, its undo, its redo";
    // The undo splits column A where its old formats differ: A1:A2 General, A3:A4 Percent, A5
    // General. B1:B5 was General throughout and needs a single span, which makes four.
    EXPECT_EQ(announced[1].size(), 4u) << "the undo sets General, Percent, General, General";
    // A1:A5 holds this format already since the redo, so nothing would change.
    m_document.ChangeFormats({{1, 1, 5, money}}, "Again");
    EXPECT_EQ(m_document.UndoStack().count(), 2) << "setting what is set is no step";
}

// One formula and the kind of format its result should be shown with; rule is the text printed
// when the check fails.
struct ResultCase {
    const char* formula;
    FormatKind kind;
    const char* rule;
};

TEST_F(Document, AFormulaOfOneDateShowsADate) {
    // A1 and B1 are given a date format below, while C1 stays a plain 7, so the formulas can mix
    // dates with a count of days.
    Put(1, 1, {{"46371", "45322", "7"}});
    m_document.ChangeFormats({{1, 1, 1, TCellFormat::Dated(FormatKind::Date)},
                              {2, 1, 1, TCellFormat::Dated(FormatKind::Date)}},
                             "Date");
    // The kind follows from how a formula uses its dates and not from the size of the number.
    // A1-B1 gives 1049 and is General, and so is DAYS(A1;B1)+A1, although it adds a dated cell and
    // gives 47420.
    const ResultCase cases[] = {
        {"=A1+30", FormatKind::Date, "a date plus days"},
        {"=A1-C1", FormatKind::Date, "a date minus days"},
        {"=A1-B1", FormatKind::General, "a date minus a date is days"},
        {"=YEAR(A1)", FormatKind::General, "a date read into a number"},
        {"=DATE(2026;1;1)+C1", FormatKind::Date, "a date function"},
        {"=NOW()", FormatKind::DateTime, "now has a time"},
        {"=LEN(\"NOW()\")", FormatKind::General, "a name inside a text is no call"},
        {"=EOMONTH(C1;1)", FormatKind::Date, "a call whose row gives a date"},
        {"=DAYS(A1;B1)+A1", FormatKind::General, "a call whose row gives a plain number"},
        {"=C1*2", FormatKind::General, "no date"},
        {"=A1/0", FormatKind::General, "an error has no format"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same cell, D1, so a Date format left over from the formula
        // before would make a General case fail.
        Put(4, 1, {{c.formula}});
        // D1 is never given a format of its own, so the kind read here can come only from the
        // formula's result.
        EXPECT_EQ(m_document.Sheet().Formats().Shown(4, 1).Kind, c.kind) << c.rule;
    }
    Put(4, 1, {{"=A1+1"}});
    // The plain 5 must drop the Date format that the formula above brought. The undo further down
    // has to restore that format together with the formula.
    Put(4, 1, {{"5"}});
    EXPECT_TRUE(m_document.Sheet().Formats().Shown(4, 1).IsGeneral()) << "a plain number after";
    m_document.UndoStack().undo();
    EXPECT_EQ(m_document.Sheet().Formats().Shown(4, 1).Kind, FormatKind::Date)
        << "the undone formula's result is a date again";
}

// The cells to paste, what row 1 should show, and how many cells should fail. The count is of
// failing cells, so an error that spreads counts once for each cell it reaches.
struct OrderCase {
    std::vector<std::vector<std::string>> rows;  // from A1
    std::vector<std::string> shown;              // A1, B1, C1...
    std::size_t failures;
    const char* rule;
};

TEST_F(Document, FormulasAreWorkedOutAfterTheCellsTheyRead) {
    // The formulas stand before the cells they read, so working them out from left to right would
    // give wrong results. In the first case C1 is 3, so B1 must become 6 before A1 can become 7.
    // In the second, B1 must be 4 before A1 can add 4 and 4.
    const OrderCase cases[] = {
        {{{"=B1+1", "=C1*2", "3"}}, {"7", "6", "3"}, 0, "a chain read right to left"},
        {{{"=SUM(B1:C1)", "=C1", "4"}}, {"8", "4", "4"}, 0, "a range waits for its formulas"},
        {{{"=B1", "=A1", "1"}}, {"#REF!", "#REF!", "1"}, 2, "a cycle fails, each cell once"},
        {{{"=1/0", "=A1+1", ""}}, {"#DIV/0!", "#DIV/0!", ""}, 2, "a failure spreads to readers"},
    };
    for (const auto& c : cases) {
        // Empties the sheet and its history, so that no case can read cells left by the one
        // before.
        m_document.Clear();
        // Even formulas pasted in a single step are ordered by what they read, without a
        // recalculation being asked for.
        const TFailures failures = Put(1, 1, c.rows);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(Shown(static_cast<int>(i) + 1, 1), c.shown[i]) << c.rule << ", cell " << i;
        }
        EXPECT_EQ(failures.Count, c.failures) << c.rule;
        // Recalculate all reaches the same results from the stored texts.
        EXPECT_EQ(m_document.RecalculateAll().Count, c.failures) << c.rule;
        EXPECT_EQ(Shown(1, 1), c.shown[0]) << c.rule << ", after Recalculate all";
    }
}

TEST_F(Document, LoadAndClearStartAFreshHistory) {
    Put(1, 1, {{"1"}});
    // The path is set only so that the test can see Load forget it.
    m_document.SetFilePath("/tmp/a.csv");
    // The sheet made aside carries the headers, which formulas need to find their cells once it is
    // loaded.
    TSheetTexts aside = m_document.EmptySheet();
    // The formula's own text is put as its shown text, so the 6 seen after Load must have been
    // worked out there, from 2*3.
    aside.SetStoredAndShown(1, 1, "=B1*3");
    aside.SetStoredAndShown(2, 1, "2");
    EXPECT_EQ(m_document.Load(aside).Count, 0u);
    EXPECT_EQ(Shown(1, 1), "6") << "a loaded sheet's formulas are worked out";
    EXPECT_EQ(Shown(0, 1), "1") << "the headers come with the sheet made aside";
    // Loading replaces the sheet and the history, so the paste made at the start can no longer be
    // undone.
    EXPECT_FALSE(m_document.UndoStack().canUndo());
    EXPECT_TRUE(m_document.FilePath().isEmpty());
    m_document.Clear();
    EXPECT_EQ(Shown(1, 1), "");
    EXPECT_EQ(Shown(1, 0), "A") << "Clear keeps the headers";
}

TEST_F(Document, ChartsChangeAsOneStepAndGoWithALoadedSheet) {
    TChart chart;
    chart.Series = {{"$B$1", "$B$2:$B$5", "$A$2:$A$5"}};
    // Two signals are told apart: announced collects charts a commit, its undo or its redo sends,
    // while set collects them whenever the document's charts are set, replay and clearing
    // included.
    std::vector<TCharts> announced;
    std::vector<TCharts> set;
    QObject::connect(&m_document, &TSheetDocument::ChartsCommitted,
                     [&](const TCharts& charts) { announced.push_back(charts); });
    QObject::connect(&m_document, &TSheetDocument::ChartsSet,
                     [&](const TCharts& charts) { set.push_back(charts); });
    m_document.ChangeCharts({chart}, "Insert Chart");
    ASSERT_EQ(m_document.UndoStack().count(), 1);
    EXPECT_EQ(m_document.Charts(), TCharts{chart});
    // Charts are compared by value, so passing an equal list again adds neither a step nor a
    // signal.
    m_document.ChangeCharts({chart}, "Insert Chart");
    EXPECT_EQ(m_document.UndoStack().count(), 1) << "the charts as they are make no step";
    m_document.UndoStack().undo();
    EXPECT_TRUE(m_document.Charts().empty());
    m_document.UndoStack().redo();
    EXPECT_EQ(m_document.Charts(), TCharts{chart});
    // The insertion sends the chart, its undo an empty list and its redo the chart again. The
    // repeated insertion left no entry.
    EXPECT_EQ(announced, (std::vector<TCharts>{{chart}, {}, {chart}}));
    // A replay is no step and no commit; a sheet emptied or loaded has none
    // of the charts of the one before, and that is no change to journal.
    TChart other = chart;
    other.Kind = TChartKind::Pie;
    // Replaces the whole list, so the Pie chart takes the place of the first one and is not added
    // beside it.
    m_document.ReplayCharts({other});
    EXPECT_EQ(m_document.Charts(), TCharts{other});
    EXPECT_EQ(m_document.UndoStack().count(), 1);
    m_document.Clear();
    EXPECT_TRUE(m_document.Charts().empty());
    EXPECT_FALSE(m_document.UndoStack().canUndo());
    EXPECT_EQ(announced.size(), 3u);
    // The first three entries match the announced ones; the replay adds the Pie chart and Clear
    // adds the empty list.
    EXPECT_EQ(set, (std::vector<TCharts>{{chart}, {}, {chart}, {other}, {}}));
}

TEST_F(Document, AJournalsChangesMadeAgainGiveTheSheetBack) {
    journal_test::TempFolder folder;
    const std::string path = folder.File("sheet.journal");
    journal::JournalHeader header;
    header.columns = kSize;
    header.rows = kSize;
    {
        // The writer lives in its own block so that it is destroyed, after its Commit, before the
        // journal is read back.
        journal::JournalWriter writer(path, header);
        writer.Append({{1, 1, "2"}, {2, 1, "=A1*10"}});
        writer.Append({{1, 1, "3"}});
        // C2 reads B1, which this same change empties. Its result must come from the emptied cell,
        // giving 0+3, although B1 stands after it in the list.
        writer.Append({{3, 2, "=B1+A1"}, {2, 1, ""}});
        writer.AddFormat(1, 1, 4, FormatCode(TCellFormat::Percent(1)));
        // This text names no format, so replaying it must leave B2 General and must not stop the
        // rest of the journal.
        writer.AddFormat(2, 2, 2, "no such format");
        writer.Commit();
    }
    std::size_t changes = 0;
    // The callbacks make each change again on the fixture's document, while the return value
    // gathers the final text of each cell the journal wrote.
    const std::optional<TCellTexts> last = ReplayJournal(
        path,
        [&](const TReplayedChange& change) {
            m_document.Replay(change.Texts);
            ++changes;
        },
        [&](const std::vector<TFormatSpan>& spans) {
            m_document.ReplayFormats(spans);
            ++changes;
        });
    // Three changes of texts and one of formats; the code that can't be read adds none.
    EXPECT_EQ(changes, 4u);
    EXPECT_EQ(m_document.Sheet().Formats().SetFormat(1, 4), TCellFormat::Percent(1))
        << "a change of formats is made again";
    EXPECT_TRUE(m_document.Sheet().Formats().SetFormat(2, 2).IsGeneral())
        << "a code that no longer reads is left out";
    EXPECT_EQ(Shown(1, 1), "3");
    EXPECT_EQ(Stored(2, 1), "") << "an emptied cell stays empty";
    EXPECT_EQ(Stored(3, 2), "=B1+A1");
    EXPECT_EQ(Shown(3, 2), "3") << "formulas are worked out as their change is made again";
    ASSERT_TRUE(last.has_value());
    // Five texts were written, to A1 and B1 twice and to C2 once. B1 still counts although its
    // last text is empty.
    EXPECT_EQ(last->Size(), 3u) << "each written cell once, with its last text";
    EXPECT_FALSE(m_document.UndoStack().canUndo()) << "a replay makes no undo step";
}

// Every filled cell as "A1=stored>shown", row by row.
std::string Cells(const TSheet& sheet) {
    // The key is row first and column second, so the map sorts the cells row by row whatever order
    // ForEachStored visits them in.
    std::map<std::pair<int, int>, std::string> cells;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view stored) {
        // Leaves out the headers, which are stored texts as well.
        if (col > 0 && row > 0) {
            // The first "=" only parts the name from the stored text, so a formula shows two, as
            // in "A4==A1+A3>3".
            cells[{row, col}] = std::string(sheet.Cells(col, 0)) + std::to_string(row) + "=" +
                                std::string(stored) + ">" + std::string(sheet.Shown(col, row));
        }
    });
    std::string text;
    for (const auto& entry : cells) {
        text += (text.empty() ? "" : " ") + entry.second;
    }
    return text;
}

// One move of lines: the cells before it, the move, and all filled cells after it in the form
// Cells gives.
struct LinesCase {
    const char* rule;
    std::vector<std::vector<std::string>> rows;  // from A1
    // Whether columns are moved and not rows, the line it starts at, and how many are inserted, or
    // deleted when negative. {false, 2, -1} deletes row 2.
    uniFonksiyon::LineChange change;
    std::string after;
    // Formulas the change made fail: one that failed before still shows
    // its marker, but is not reported again.
    std::size_t reported = 0;
};

// The change, its undo and its redo; each as the journal would replay it
// (the move, then the texts written) onto a second document that was as the
// first.
TEST_F(Document, LinesMoveTheirCellsAndComeBackAsOneStep) {
    // In the first case row 2 is inserted, so A2's 2 moves to A3 and the new A2 is blank: the
    // count goes from 0 to 1, while A4 still gives 1+2 and B4 still 30. In the second, deleting
    // row 2 leaves 1 and 3 to add, so the sum drops from 6 to 4, and the two formulas that read A2
    // fail, which makes two reported.
    const LinesCase cases[] = {
        {"an inserted row: a range over it grows and is worked out, what reads a moved "
         "formula keeps its result",
         {{"1", "=COUNTBLANK(A1:A3)"}, {"2", ""}, {"=A1+A2", "=A3*10"}},
         {false, 2, 1},
         "A1=1>1 B1==COUNTBLANK(A1:A4)>1 A3=2>2 A4==A1+A3>3 B4==A4*10>30"},
        {"a deleted row: a reference to it is lost, a range shrinks, the texts come back",
         {{"1", "=A2*2", "=SUM(A1:A3)"}, {"2", "=A3", ""}, {"3", "=A2+1", ""}},
         {false, 2, -1},
         "A1=1>1 B1==#REF!*2>#REF! C1==SUM(A1:A2)>4 A2=3>3 B2==#REF!+1>#REF!",
         2},
        {"inserted columns: anchored references follow",
         {{"5", "7", "=$A$1+$B$1", "=C1*2"}},
         {true, 2, 2},
         "A1=5>5 D1=7>7 E1==$A$1+$D$1>12 F1==E1*2>24"},
        {"a deleted column: a formula left of it follows what moved",
         {{"=D1", "2", "=A1+B1", "7"}},
         {true, 2, -1},
         "A1==C1>7 B1==A1+#REF!>#REF! C1=7>7",
         1},
        {"an inserted row: a formula that failed before is not reported again",
         {{"=1/0", "5"}, {"=A1+B1", "=B1*2"}},
         {false, 1, 1},
         "A2==1/0>#DIV/0! B2=5>5 A3==A2+B2>#DIV/0! B3==B2*2>10"},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.rule);
        TSheetDocument replayed(kSize, kSize);
        // The second document starts without headers, so they are copied from the first; its
        // formulas could not find their cells otherwise.
        for (int i = 1; i < kSize; ++i) {
            replayed.Sheet().SetStoredAndShown(i, 0, m_document.Sheet().Cells(i, 0));
            replayed.Sheet().SetStoredAndShown(0, i, m_document.Sheet().Cells(0, i));
        }
        // Loading an empty sheet clears the cells and the history left by the case before.
        // Automatic recalculation is then switched on so that formulas reading moved or lost cells
        // show new results at once.
        for (TSheetDocument* document : {&m_document, &replayed}) {
            TSheetTexts empty = document->EmptySheet();
            (void)document->Load(empty);
            document->SetAutoRecalc(true);
        }
        Put(1, 1, c.rows);
        const std::string before = Cells(m_document.Sheet());
        // The connection from the case before holds a reference to that case's replayed document,
        // which no longer exists. It has to go before this case sends the signal, or the call
        // would reach a destroyed object.
        QObject::disconnect(&m_document, &TSheetDocument::LinesCommitted, nullptr, nullptr);
        QObject::connect(&m_document, &TSheetDocument::LinesCommitted,
                         [&](const uniFonksiyon::LineChange& moved, const TCellTexts& written) {
                             replayed.ReplayLines(moved, written);
                         });
        // The second document starts as the first, through its own step.
        TTextBlock block(static_cast<int>(c.rows.front().size()), static_cast<int>(c.rows.size()));
        // The cells are pasted by hand because Put writes only to the fixture's own document.
        for (const auto& row : c.rows) {
            for (const auto& text : row) {
                block.Push(text);
            }
        }
        (void)replayed.Change(block, 1, 1, "Paste");
        // Both must start alike, or a later difference would say nothing about the replay.
        ASSERT_EQ(Cells(replayed.Sheet()), before);

        // An empty Refusal means the move was made. Failures covers formulas that this move made
        // fail, not those that were failing before.
        const TLinesChanged changed = m_document.ChangeLines(c.change, "Lines");
        EXPECT_EQ(changed.Refusal, "");
        EXPECT_EQ(Cells(m_document.Sheet()), c.after);
        EXPECT_EQ(changed.Failures.Count, c.reported);
        // Since its own paste the second document has been changed only through the signal, so
        // equal cells show that the move and the texts sent with it are enough to rebuild the
        // sheet.
        EXPECT_EQ(Cells(replayed.Sheet()), c.after) << "the journal's replay";
        m_document.UndoStack().undo();
        EXPECT_EQ(Cells(m_document.Sheet()), before) << "undo";
        // The undo sends the same signal, with the opposite move and the texts to put back, and so
        // can be replayed in the same way.
        EXPECT_EQ(Cells(replayed.Sheet()), before) << "the undo's replay";
        m_document.UndoStack().redo();
        EXPECT_EQ(Cells(m_document.Sheet()), c.after) << "redo";
        EXPECT_EQ(Cells(replayed.Sheet()), c.after) << "the redo's replay";
        m_document.UndoStack().clear();
    }
}

TEST_F(Document, AMovedFormulasResultFormatErrorAndOutOfDateMarkGoWithIt) {
    const TCellFormat date = TCellFormat::Dated(FormatKind::Date);
    m_document.ChangeFormats({{1, 1, 1, date}}, "Date");
    // The three cells give the move something to carry: a date in A1, a result in B1 that takes on
    // its Date format, and an error in C1.
    Put(1, 1, {{"46371", "=A1+1", "=1/0"}});
    ASSERT_EQ(m_document.Sheet().Formats().Shown(2, 1), date);
    m_document.SetAutoRecalc(false);
    Put(1, 2, {{"=B1*2"}});
    // Writing B1 again, even with the same text, marks its reader A2 as out of date. With
    // automatic recalculation off, A2 stays marked until the move.
    Put(2, 1, {{"=A1+1"}});  // A2 now reads an old result
    ASSERT_TRUE(m_document.IsOutOfDate(1, 2));
    (void)m_document.ChangeLines({false, 1, 1}, "Insert Rows");
    // A row inserted at 1 pushes everything down by one, so B1 is now B2, C1 is C2 and A2 is A3.
    // Each pair of checks looks at the new place and then at the old one, where nothing may stay
    // behind.
    EXPECT_EQ(m_document.Sheet().Formats().Shown(2, 2), date) << "B2's result keeps its format";
    EXPECT_TRUE(m_document.Sheet().Formats().Shown(2, 1).IsGeneral());
    EXPECT_FALSE(m_document.ErrorOf(3, 2).empty()) << "C2's error went with it";
    EXPECT_TRUE(m_document.ErrorOf(3, 1).empty());
    EXPECT_TRUE(m_document.IsOutOfDate(1, 3)) << "A3 is still out of date";
    EXPECT_FALSE(m_document.IsOutOfDate(1, 2));
    // The undo has to carry the format, the error and the mark back up, not just the texts.
    m_document.UndoStack().undo();
    EXPECT_EQ(m_document.Sheet().Formats().Shown(2, 1), date);
    EXPECT_FALSE(m_document.ErrorOf(3, 1).empty());
    EXPECT_TRUE(m_document.IsOutOfDate(1, 2));
}

// A labelled document's sheet grows to what it loads, replays or is given,
// up to the largest sheet; past that a change is refused before any write.
TEST(DocumentGrowth, LoadReplayAndChangeGrowTheSheetUpToTheLargest) {
    // Built without the fixture, whose 20 by 20 sheet gets its headers by hand and not from
    // LabelHeaders.
    TSheetDocument document(1500, 1500);
    document.LabelHeaders();
    // This reference is taken before Load and read after it, so the document has to grow the same
    // sheet object and not swap it for another.
    const TSheet& sheet = document.Sheet();

    TSheetTexts aside = document.EmptySheet();
    // The two cells lie in the last row, in its first and last columns, so the load needs the
    // largest sheet. The formula doubles 21 to 42 across its full width.
    aside.SetStoredAndShown(1, 1'048'576, "21");
    aside.SetStoredAndShown(16'384, 1'048'576, "=A1048576*2");
    EXPECT_EQ(document.Load(aside).Count, 0u);
    EXPECT_EQ(sheet.ColCount(), kMaxSheetColumns);
    EXPECT_EQ(sheet.RowCount(), kMaxSheetRows);
    EXPECT_EQ(sheet.Shown(16'384, 1'048'576), "42");

    TSheetDocument replayed(1500, 1500);
    replayed.LabelHeaders();
    TCellTexts change;
    // The formula is listed before the 5 it adds up and far outside the 1500 lines, so the sheet
    // must grow and take all texts before the sum is worked out.
    change.Add(2000, 70'000, "=SUM(A1:A70000)");
    change.Add(1, 69'999, "5");
    replayed.Replay(change);
    // The sheet grows to 100 lines past the furthest cell written: 2000 gives 2100 columns and
    // 70000 gives 70100 rows.
    EXPECT_EQ(replayed.Sheet().ColCount(), 2100);
    EXPECT_EQ(replayed.Sheet().RowCount(), 70'100);
    EXPECT_EQ(replayed.Sheet().Shown(2000, 70'000), "5");

    // The block is two columns wide and starts at the last column, so its second text would fall
    // in column 16385. The first would fit, but it must not be written either.
    TTextBlock block(2, 1);
    block.Push("x");
    block.Push("y");
    EXPECT_THROW(document.Change(block, 16'384, 1, "Paste"), std::length_error);
    EXPECT_EQ(sheet.Stored(16'384, 1), "") << "nothing written";
    EXPECT_FALSE(document.UndoStack().canUndo());
}

TEST_F(Document, TotalsOverHiddenRowsFollowTheRowsHidden) {
    // A1:A3 hold 1, 2 and 4. A4, A5 and A6 add them up in three ways that differ only in which
    // hidden rows they pass over.
    Put(1, 1,
        {{"1"}, {"2"}, {"4"}, {"=SUBTOTAL(109;A1:A3)"}, {"=SUBTOTAL(9;A1:A3)"}, {"=SUM(A1:A3)"}});
    ASSERT_EQ(Shown(1, 4), "7");
    TSheetLayout hidden;
    hidden.HiddenRows = {2};
    // A change of layout alters no cell, yet the totals are worked out again, even with automatic
    // recalculation left off. It is also a step that can be undone.
    m_document.ChangeLayout(hidden, "Hide Rows");
    EXPECT_EQ(Shown(1, 4), "5") << "109 passes the hidden row";
    EXPECT_EQ(Shown(1, 5), "7") << "9 passes only a filter's rows";
    // Row 3 goes into both sets, so it is hidden and marked as hidden by a filter, while row 2
    // stays hidden by hand.
    TSheetLayout filtered = hidden;
    filtered.HiddenRows.insert(3);
    filtered.FilteredRows = {3};
    m_document.ChangeLayout(filtered, "Filter");
    // 109 leaves out rows 2 and 3 and gives 1; 9 leaves out only the filtered row 3 and gives 1+2;
    // SUM takes no notice of either and stays at 7.
    EXPECT_EQ(Shown(1, 4), "1");
    EXPECT_EQ(Shown(1, 5), "3");
    EXPECT_EQ(Shown(1, 6), "7");
    m_document.UndoStack().undo();
    m_document.UndoStack().undo();
    EXPECT_EQ(Shown(1, 4), "7") << "undone, every row counts again";
    EXPECT_EQ(Shown(1, 5), "7");
}

}  // namespace
