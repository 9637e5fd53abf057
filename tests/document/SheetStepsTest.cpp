/*
 * Drives a document of several sheets through inserting, copying, moving, renaming and deleting
 * them, and checks what this does to formulas, results and the undo history. Put, Shown and Stored
 * find their cell by names and show its sheet first, so they change the active sheet and let its
 * waiting formulas catch up. A test that must see a sheet without that effect reads it through
 * SheetAt. Sheet steps and cell edits share one undo stack, and sheet indexes shift as sheets come
 * and go, so tests mostly look them up by name just before use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/SheetDocument.h"
#include "document/SheetStep.h"
#include "sheet/CellNames.h"
#include "sheet/TextBlock.h"

namespace {

// A workbook document driven by sheet names and cell names, as a person
// works: show a sheet, type into a cell, read what it shows.
class WorkbookDocument : public ::testing::Test {
protected:
    // Automatic recalculation is on, so a change on the shown sheet updates its readers there at
    // once; formulas on other sheets wait until they are shown or settled.
    WorkbookDocument() : m_doc(12, 12) {
        m_doc.LabelHeaders();
        m_doc.SetAutoRecalc(true);
    }

    // The result is below zero when no sheet has the name, which is what Show checks for.
    int Index(const std::string& sheet) const { return m_doc.Workbook().FindSheet(sheet); }
    void Show(const std::string& sheet) {
        // A failed ASSERT returns from Show alone, so the caller goes on with whichever sheet was
        // on show.
        ASSERT_GE(Index(sheet), 0) << sheet;
        m_doc.ShowSheet(Index(sheet));
    }
    std::pair<int, int> At(const std::string& name) const {
        int col = 0;
        int row = 0;
        // The name is looked up in the headers of the sheet on show, so callers show the right
        // sheet first. EXPECT is used because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(FindCell(name, m_doc.Sheet(), col, row)) << name;
        return {col, row};
    }
    void Put(const std::string& sheet, const std::string& cell, const std::string& text) {
        Show(sheet);
        TTextBlock block(1, 1);
        block.Push(text);
        const auto [col, row] = At(cell);
        (void)m_doc.Change(block, col, row, "Edit");
    }
    // Not const, since it changes the active sheet. Results that were waiting are worked out by
    // that switch, before the text is read.
    std::string Shown(const std::string& sheet, const std::string& cell) {
        Show(sheet);
        const auto [col, row] = At(cell);
        return std::string(m_doc.Sheet().Shown(col, row));
    }
    std::string Stored(const std::string& sheet, const std::string& cell) {
        Show(sheet);
        const auto [col, row] = At(cell);
        return std::string(m_doc.Sheet().Stored(col, row));
    }
    std::string Names() const {
        std::string names;
        for (int index = 0; index < m_doc.Workbook().SheetCount(); ++index) {
            names += (index > 0 ? "," : "") + std::string(m_doc.Workbook().SheetName(index));
        }
        return names;
    }
    std::string ShownName() const {
        return std::string(m_doc.Workbook().SheetName(m_doc.ActiveSheet()));
    }

    TSheetDocument m_doc;
};

TEST_F(WorkbookDocument, ANewDocumentHasOneSheetNamedSheet1) {
    EXPECT_EQ(Names(), "Sheet1");
    EXPECT_EQ(m_doc.ActiveSheet(), 0);
}

TEST_F(WorkbookDocument, EachSheetKeepsItsOwnCells) {
    // An empty text means success, and anything else is the reason for a refusal. With no name
    // given the document picks the next one, here Sheet2.
    ASSERT_EQ(m_doc.InsertSheet(1), "");
    EXPECT_EQ(Names(), "Sheet1,Sheet2");
    EXPECT_EQ(ShownName(), "Sheet2") << "an inserted sheet is shown at once";
    Put("Sheet2", "A1", "two");
    Put("Sheet1", "A1", "one");
    EXPECT_EQ(Shown("Sheet2", "A1"), "two");
    EXPECT_EQ(Shown("Sheet1", "A1"), "one");
    // Sheet1 is on show after the line above, so this reads the other sheet's cells without
    // switching to it.
    EXPECT_EQ(m_doc.SheetAt(Index("Sheet2")).Shown(1, 1), "two") << "a sheet not shown";
}

TEST_F(WorkbookDocument, AFormulaReadsAnotherSheetAndFollowsItsChanges) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Rates"), "");
    Put("Rates", "B2", "0.2");
    Put("Sheet1", "A1", "=Rates!B2*100");
    Put("Sheet1", "A2", "=A1+1");
    EXPECT_EQ(Shown("Sheet1", "A1"), "20");
    // Rates is on show while its cell changes, so Sheet1 still has its old 20. Reading A1 shows
    // Sheet1, which brings it to 0.5*100 and then A2 to 51.
    Put("Rates", "B2", "0.5");
    EXPECT_EQ(Shown("Sheet1", "A1"), "50") << "worked out again when its sheet is shown";
    EXPECT_EQ(Shown("Sheet1", "A2"), "51") << "and what reads it";
    // The reference keeps its text while there is no such sheet, which is why A3 can give 7 later
    // without being typed again.
    Put("Sheet1", "A3", "=Nowhere!A1");
    EXPECT_EQ(Shown("Sheet1", "A3"), "#REF!");
    ASSERT_EQ(m_doc.InsertSheet(2, "Nowhere"), "");
    Put("Nowhere", "A1", "7");
    EXPECT_EQ(Shown("Sheet1", "A3"), "7") << "a sheet inserted later is read";
}

TEST_F(WorkbookDocument, ALoadedSheetIsWorkedOutWhenFirstShown) {
    TSheetTexts texts = m_doc.EmptySheet();
    texts.SetStoredAndShown(1, 1, "2");
    texts.SetStoredAndShown(1, 2, "=A1*3");  // the file's old result: its own text
    // The old result is 5 on purpose, since 2*3 is 6: the two numbers tell whether the formula has
    // been worked out yet.
    texts.SetShown(1, 2, "5");
    TCellFormats formats;
    TCellStyles styles;
    // Gives the index of the new sheet, or -1 when the name is taken, with upper and lower case
    // treated as the same.
    ASSERT_EQ(m_doc.AddLoadedSheet("Later", false, texts, formats, styles, {}), 1);
    EXPECT_EQ(m_doc.AddLoadedSheet("later", false, texts, formats, styles, {}), -1)
        << "a name taken";
    EXPECT_EQ(m_doc.SheetAt(1).Shown(1, 2), "5") << "as the file had it until shown";
    // Shown switches to the sheet, and that first showing works its formulas out.
    EXPECT_EQ(Shown("Later", "A2"), "6");
    Put("Later", "A1", "4");
    EXPECT_EQ(Shown("Later", "A2"), "12") << "its formulas are tracked";
}

TEST_F(WorkbookDocument, SettlingAllSheetsBringsEverySheetsResultsUpToDate) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Rates"), "");
    Put("Rates", "B2", "2");
    Put("Sheet1", "A1", "=Rates!B2*10");
    // A1 on Sheet1 was last worked out as 2*10 and now waits, because Rates is the sheet on show.
    Put("Rates", "B2", "3");
    // Sheet1 is not shown: its result waits until the sheets are settled.
    m_doc.SettleAllSheets();
    EXPECT_EQ(ShownName(), "Rates") << "settling shows no other sheet";
    // Read through SheetAt, since showing Sheet1 would bring the result up to date by itself and
    // prove nothing about settling.
    EXPECT_EQ(m_doc.SheetAt(Index("Sheet1")).Shown(1, 1), "30");
}

TEST_F(WorkbookDocument, SheetNamesAreRefusedInAPersonsWords) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Rates"), "");
    const struct {
        std::string name;
        std::string refusal;
    } cases[] = {
        {"", "A sheet needs a name"},
        {"rates", "A sheet is already named Rates"},
        {"a:b", "A sheet's name may not hold any of [ ] : * ? / \\"},
        {std::string(32, 'x'), "A sheet's name has at most 31 characters"},
    };
    for (const auto& row : cases) {
        // The rename is tried on Sheet1, so "rates" clashes with the other sheet; the last line of
        // the test gives Rates its own name in capitals, which is allowed.
        EXPECT_EQ(m_doc.RenameSheet(0, row.name), row.refusal) << row.name;
        // The empty name is tried on a rename only, because InsertSheet called without a name
        // picks one itself.
        if (!row.name.empty()) {
            EXPECT_EQ(m_doc.InsertSheet(0, row.name), row.refusal) << row.name;
        }
    }
    EXPECT_EQ(Names(), "Sheet1,Rates") << "a refused name changes nothing";
    // The one step is the insertion of Rates at the start.
    EXPECT_EQ(m_doc.UndoStack().count(), 1) << "and makes no undo step";
    EXPECT_EQ(m_doc.RenameSheet(1, "RATES"), "") << "its own name in another case";
}

TEST_F(WorkbookDocument, TheLastSheetCannotBeDeleted) {
    // Only the fact of a refusal is checked, not its wording.
    EXPECT_NE(m_doc.DeleteSheet(0), "");
    EXPECT_EQ(Names(), "Sheet1");
    // With a single sheet the only index is 0, so there is no place 1 to move it to.
    EXPECT_NE(m_doc.MoveSheet(0, 1), "");
}

TEST_F(WorkbookDocument, RenamingRewritesEveryFormulaNamingTheSheetAndUndoGivesThemBack) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Rates"), "");
    ASSERT_EQ(m_doc.InsertSheet(2, "Notes"), "");
    Put("Rates", "B2", "4");
    // Typed in lower case to show that a reference is matched whatever its case, and that undo
    // gives back this spelling and not the sheet's own.
    Put("Rates", "B3", "=rates!B2+1");
    Put("Sheet1", "A1", "=SUM(Rates!B2:B3)");
    // The same characters appear once as a reference and once inside a quoted text, and only the
    // first may be rewritten.
    Put("Notes", "A1", "=Rates!B2&\" Rates!B2\"");
    const int steps = m_doc.UndoStack().count();
    ASSERT_EQ(m_doc.RenameSheet(Index("Rates"), "My rates"), "");
    EXPECT_EQ(m_doc.UndoStack().count(), steps + 1) << "one undo step";
    EXPECT_EQ(Names(), "Sheet1,My rates,Notes");
    // The new name holds a space, so the reference needs quotes around it. They go around the
    // sheet's name, before the range.
    EXPECT_EQ(Stored("Sheet1", "A1"), "=SUM('My rates'!B2:B3)");
    EXPECT_EQ(Stored("My rates", "B3"), "='My rates'!B2+1") << "the sheet's own formula";
    EXPECT_EQ(Stored("Notes", "A1"), "='My rates'!B2&\" Rates!B2\"") << "a text stays";
    EXPECT_EQ(Shown("Sheet1", "A1"), "9");
    m_doc.UndoStack().undo();
    EXPECT_EQ(Names(), "Sheet1,Rates,Notes");
    // Sheet1 was on show until the undo, so it is the undo that switches to Rates.
    EXPECT_EQ(ShownName(), "Rates") << "an undo shows the sheet it acts on";
    EXPECT_EQ(Stored("Rates", "B3"), "=rates!B2+1") << "exactly as typed";
    EXPECT_EQ(Stored("Sheet1", "A1"), "=SUM(Rates!B2:B3)");
    m_doc.UndoStack().redo();
    EXPECT_EQ(Stored("Notes", "A1"), "='My rates'!B2&\" Rates!B2\"");
}

TEST_F(WorkbookDocument, DeletingTurnsReferencesIntoRefErrorsAndUndoBringsAllBack) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Rates"), "");
    Put("Rates", "B2", "4");
    // The style is set on the sheet itself, Rates being on show after Put, and makes no undo step.
    // It can come back only if the deletion keeps the whole sheet.
    m_doc.Sheet().SetStyle({1, 1, 2, 2}, [] {
        TCellStyle style;
        style.Bold = true;
        return style;
    }());
    Put("Sheet1", "A1", "=Rates!B2*2");
    Put("Sheet1", "A2", "=A1+1");
    ASSERT_EQ(m_doc.DeleteSheet(Index("Rates")), "");
    EXPECT_EQ(Names(), "Sheet1");
    // The sheet's name and the cell are replaced together by one error marker, and the rest of the
    // formula stays.
    EXPECT_EQ(Stored("Sheet1", "A1"), "=#REF!*2");
    EXPECT_EQ(Shown("Sheet1", "A1"), "#REF!");
    EXPECT_EQ(Shown("Sheet1", "A2"), "#REF!") << "what reads it follows";
    m_doc.UndoStack().undo();
    EXPECT_EQ(Names(), "Sheet1,Rates");
    EXPECT_EQ(Stored("Sheet1", "A1"), "=Rates!B2*2");
    // 4*2+1 through both formulas, so results are worked out again after the undo and not just the
    // texts put back.
    EXPECT_EQ(Shown("Sheet1", "A2"), "9");
    EXPECT_EQ(Shown("Rates", "B2"), "4") << "the deleted sheet's cells come back";
    // Reading B2 on the line above left Rates on show, so Sheet here is the restored one.
    EXPECT_TRUE(m_doc.Sheet().Styles().At(1, 1).Bold) << "and its styles";
    m_doc.UndoStack().redo();
    EXPECT_EQ(Stored("Sheet1", "A1"), "=#REF!*2");
}

TEST_F(WorkbookDocument, LinesMovedOnASheetMoveTheReferencesOtherSheetsMakeToIt) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Rates"), "");
    Put("Rates", "B2", "4");
    Put("Rates", "B3", "5");
    Put("Sheet1", "A1", "=Rates!B3*2");
    // The range lies over the lines that move, and B9 is an empty cell below every text on Rates,
    // so a case can shift one part of the formula and not the other.
    Put("Sheet1", "A2", "=SUM(Rates!B2:B3)+Rates!B9");
    Put("Sheet1", "A3", "=B3+1");
    // Inserting at row 3 moves B3 to B4, stretches the range to B2:B4 and pushes B9 to B10.
    // Deleting row 3 loses the direct reference but only shortens the range to B2:B2. Two rows
    // inserted at 5 touch B9 alone, which becomes B11.
    const struct {
        uniFonksiyon::LineChange change;
        std::string a1;
        std::string a2;
        std::string rule;
    } cases[] = {
        {{false, 3, 1}, "=Rates!B4*2", "=SUM(Rates!B2:B4)+Rates!B10", "a row inserted above"},
        {{false, 3, -1}, "=#REF!*2", "=SUM(Rates!B2:B2)+Rates!B8", "the row read deleted"},
        {{false, 5, 2},
         "=Rates!B3*2",
         "=SUM(Rates!B2:B3)+Rates!B11",
         "below every text of the sheet"},
        {{true, 1, 1}, "=Rates!C3*2", "=SUM(Rates!C2:C3)+Rates!C9", "a column inserted"},
    };
    for (const auto& row : cases) {
        // ChangeLines acts on the sheet on show, and the checks of the case before left that at
        // Sheet1.
        Show("Rates");
        // The index is compared and not the count: a step undone in the case before stays in the
        // stack until the next one replaces it, so the count would not grow.
        const int steps = m_doc.UndoStack().index();
        ASSERT_EQ(m_doc.ChangeLines(row.change, "Lines").Refusal, "") << row.rule;
        EXPECT_EQ(m_doc.UndoStack().index(), steps + 1) << row.rule << ": one undo step";
        EXPECT_EQ(Stored("Sheet1", "A1"), row.a1) << row.rule;
        EXPECT_EQ(Stored("Sheet1", "A2"), row.a2) << row.rule;
        EXPECT_EQ(Stored("Sheet1", "A3"), "=B3+1") << row.rule << ": its own sheet stays";
        // Each case is undone before the next, so all of them start from the same formulas.
        m_doc.UndoStack().undo();
        EXPECT_EQ(Stored("Sheet1", "A1"), "=Rates!B3*2") << row.rule;
        EXPECT_EQ(Stored("Sheet1", "A2"), "=SUM(Rates!B2:B3)+Rates!B9") << row.rule;
        EXPECT_EQ(Shown("Sheet1", "A1"), "10") << row.rule;
    }
}

TEST_F(WorkbookDocument, EachSheetStepIsOneUndoStepAndUndoneInOrder) {
    Put("Sheet1", "A1", "1");
    ASSERT_EQ(m_doc.InsertSheet(1, "B"), "");
    Put("B", "A1", "b");
    // The copy goes right after its source and takes the source's name with a number added.
    ASSERT_EQ(m_doc.DuplicateSheet(Index("B")), "");
    EXPECT_EQ(Names(), "Sheet1,B,B (2)");
    EXPECT_EQ(Shown("B (2)", "A1"), "b") << "a copy of its cells";
    Put("B (2)", "A1", "copy");
    EXPECT_EQ(Shown("B", "A1"), "b") << "the copy is its own";
    ASSERT_EQ(m_doc.MoveSheet(Index("B (2)"), 0), "");
    EXPECT_EQ(Names(), "B (2),Sheet1,B");
    ASSERT_EQ(m_doc.RenameSheet(Index("Sheet1"), "First"), "");
    // The names after each of six undos, newest step first. Two of those steps are cell edits,
    // which change no name, so an entry is the same as the one before it.
    const std::vector<std::string> back = {
        "B (2),Sheet1,B",  // rename undone
        "Sheet1,B,B (2)",  // move undone
        "Sheet1,B,B (2)",  // the edit of the copy undone
        "Sheet1,B",        // duplicate undone
        "Sheet1,B",        // the edit on B undone
        "Sheet1",          // insert undone
    };
    for (const std::string& names : back) {
        m_doc.UndoStack().undo();
        EXPECT_EQ(Names(), names);
    }
    // Seven steps were made, so the first edit on Sheet1 is still in place. Reading it shows a
    // sheet, which is no undo step and leaves the six redos available.
    EXPECT_EQ(Shown("Sheet1", "A1"), "1");
    for (int i = 0; i < 6; ++i) {
        m_doc.UndoStack().redo();
    }
    EXPECT_EQ(Names(), "B (2),First,B");
    EXPECT_EQ(Shown("B (2)", "A1"), "copy");
    EXPECT_EQ(Shown("B", "A1"), "b");
}

TEST_F(WorkbookDocument, AnUndoOfAChangeOnAnotherSheetShowsThatSheet) {
    ASSERT_EQ(m_doc.InsertSheet(1, "Other"), "");
    Put("Other", "B2", "x");
    // Moves away from the changed sheet, so that the undo has to switch back by itself.
    Show("Sheet1");
    m_doc.UndoStack().undo();
    EXPECT_EQ(ShownName(), "Other");
    EXPECT_EQ(Shown("Other", "B2"), "");
    Show("Sheet1");
    m_doc.UndoStack().redo();
    EXPECT_EQ(ShownName(), "Other");
    // Read from the sheet on show without naming it, so the redo must have both switched to Other
    // and written the x.
    EXPECT_EQ(m_doc.Sheet().Shown(2, 2), "x");
}

TEST_F(WorkbookDocument, ReplayedStepsMakeTheSameWorkbook) {
    TSheetDocument replayed(12, 12);
    replayed.LabelHeaders();
    using TKind = TSheetStep::TKind;
    std::vector<TSheetStep> steps;
    // Connected before the first step, so the list holds everything needed to build the workbook
    // again from a new document.
    QObject::connect(&m_doc, &TSheetDocument::SheetStepApplied,
                     [&](const TSheetStep& step) { steps.push_back(step); });
    ASSERT_EQ(m_doc.InsertSheet(1, "A"), "");
    ASSERT_EQ(m_doc.InsertSheet(2, "B"), "");
    // The copy goes in after Sheet1, giving Sheet1, C, A, B. Moving index 3 to 1 gives Sheet1, B,
    // C, A, so the deletion of index 2 further down removes C.
    ASSERT_EQ(m_doc.DuplicateSheet(0, "C"), "");
    ASSERT_EQ(m_doc.MoveSheet(3, 1), "");
    ASSERT_EQ(m_doc.RenameSheet(0, "Z"), "");
    ASSERT_EQ(m_doc.DeleteSheet(2), "");
    m_doc.UndoStack().undo();  // the delete: the journal keeps a restored sheet apart
    m_doc.UndoStack().undo();
    // Undoing a rename is sent as an ordinary rename back to the old name, so it can be replayed
    // like any other step.
    EXPECT_EQ(steps.back(), (TSheetStep{TKind::Rename, 0, 0, "Sheet1"}));
    for (const TSheetStep& step : steps) {
        EXPECT_TRUE(replayed.ReplaySheetStep(step)) << SheetStepCode(step);
    }
    std::string names;
    for (int index = 0; index < replayed.Workbook().SheetCount(); ++index) {
        names += (index > 0 ? "," : "") + std::string(replayed.Workbook().SheetName(index));
    }
    // C is missing here though the first document has it back, since nothing in the list restores
    // it.
    EXPECT_EQ(names, "Sheet1,B,A") << "the delete's undo is a restore, not a step";
    EXPECT_FALSE(replayed.ReplaySheetStep({TKind::Remove, 7, 0, {}})) << "no sheet there";
    // Names are compared without regard to case, so b clashes with B. A step that can't be made is
    // answered with false.
    EXPECT_FALSE(replayed.ReplaySheetStep({TKind::Insert, 0, 0, "b"})) << "a name taken";
}

TEST(SheetStepCode, ReadsBackWhatItWrites) {
    using TKind = TSheetStep::TKind;
    // The names hold spaces, quotes, digits and brackets, because a name is written as it is after
    // the numbers and must be read back whole.
    const TSheetStep steps[] = {
        {TKind::Show, 3, 0, {}},    {TKind::Insert, 0, 0, "My notes"},
        {TKind::Remove, 12, 0, {}}, {TKind::Rename, 1, 0, "Q1 'and' 2"},
        {TKind::Move, 4, 0, {}},    {TKind::Duplicate, 2, 0, "x (2)"},
    };
    for (const TSheetStep& step : steps) {
        EXPECT_EQ(SheetStepFromCode(SheetStepCode(step)), step) << SheetStepCode(step);
    }
    EXPECT_EQ(SheetStepCode({TKind::Move, 4, 1, {}}), "move 4 1");
    // Codes that must be refused as a whole: a missing or extra part, a word where a number
    // belongs, a negative index, an unknown kind and a trailing space. None of them may be read as
    // the nearest valid step.
    for (const char* bad : {"", "show", "show x", "show 1 2", "rename 1", "move 1", "hide 1",
                            "insert -1 a", "remove 2 "}) {
        EXPECT_EQ(SheetStepFromCode(bad), std::nullopt) << bad;
    }
}

}  // namespace
