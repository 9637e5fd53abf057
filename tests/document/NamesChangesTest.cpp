// The workbook's names in the document: a change of them is one undo step
// that works the formulas using them out again, the dependency graph reaches
// a named cell, and a journal's change of names is made again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/persistence/JournalCodes.h"
#include "app/persistence/SheetRecovery.h"
#include "document/SheetDocument.h"
#include "journal/JournalWriter.h"

namespace {

// Checks that formulas shown on a sheet follow the table of defined names, whether that table
// changes by a direct edit, a line insert, a sheet rename or delete, or a journal replay. The
// tests start from one small sheet whose column B reads names that are not defined yet. Each
// builds a whole table and hands it to the document, then compares the texts shown, the table held
// and, where it matters, the count of undo steps. Automatic recalculation is on, so results can be
// read straight after a change.
constexpr int kSize = 12;

class Names : public ::testing::Test {
protected:
    Names() : m_document(kSize, kSize) {
        m_document.LabelHeaders();
        m_document.SetAutoRecalc(true);
        // Two columns by three rows, filled row by row: A1:A3 get 10, 20 and 30, and B1:B3 the
        // three formulas.
        TTextBlock block(2, 3);
        for (const char* text : {"10", "=SUM(Prices)", "20", "=Prices*Rate", "30", "=Rate"}) {
            block.Push(text);
        }
        m_document.Change(block, 1, 1, "Paste");
    }
    // Reads the sheet currently shown, so a test that switches sheets must switch back before
    // calling it.
    std::string Shown(int col, int row) const {
        return std::string(m_document.Sheet().Shown(col, row));
    }
    static TDefinedNames Defined(std::vector<TDefinedName> names) {
        TDefinedNames table;
        for (TDefinedName& name : names) {
            // Define answers with an empty string when it takes the name; a refusal fails the test
            // here but still lets the table be built.
            EXPECT_EQ(table.Define(std::move(name)), "");
        }
        return table;
    }
    TSheetDocument m_document;
};

TEST_F(Names, AChangeOfNamesIsOneStepThatWorksTheFormulasOut) {
    EXPECT_EQ(Shown(2, 1), "#NAME?") << "no names yet";
    std::vector<TDefinedNames> announced;
    QObject::connect(&m_document, &TSheetDocument::NamesCommitted,
                     [&](const TDefinedNames& names) { announced.push_back(names); });
    // With these, B1 is 10+20+30 = 60. B2 sits on row 2, so Prices gives it A2 alone: 20*0.5 = 10.
    const TDefinedNames first = Defined({{"Prices", "Sheet1!$A$1:$A$3", ""}, {"Rate", "0.5", ""}});
    const int steps = m_document.UndoStack().count();
    m_document.ChangeNames(first, "Define Names");
    EXPECT_EQ(m_document.UndoStack().count(), steps + 1);
    EXPECT_EQ(Shown(2, 1), "60") << "a range's name in a call";
    EXPECT_EQ(Shown(2, 2), "10") << "a cell's name on the formula's row, times a value's";
    EXPECT_EQ(Shown(2, 3), "0.5");
    m_document.ChangeNames(first, "Define Names");
    EXPECT_EQ(m_document.UndoStack().count(), steps + 1) << "the same names make no step";

    // A1 goes from 10 to 100, so the sum is 100+20+30 = 150. This is its own undo step, which is
    // why 150 rather than 60 comes back when the later change of names is undone.
    TTextBlock hundred(1, 1);
    hundred.Push("100");
    m_document.Change(hundred, 1, 1, "Typing");
    EXPECT_EQ(Shown(2, 1), "150") << "a change of a named cell reaches the formula";

    // Prices now leaves out A1, so B1 is 20+30 = 50.
    const TDefinedNames second = Defined({{"Prices", "Sheet1!$A$2:$A$3", ""}, {"Rate", "2", ""}});
    m_document.ChangeNames(second, "Change Name");
    EXPECT_EQ(Shown(2, 1), "50");
    EXPECT_EQ(Shown(2, 3), "2");
    m_document.UndoStack().undo();
    EXPECT_EQ(m_document.Names(), first);
    EXPECT_EQ(Shown(2, 1), "150") << "an undo works the formulas out with the names before";
    m_document.UndoStack().redo();
    EXPECT_EQ(Shown(2, 3), "2");
    // Undo and redo announce the table they put in place, while the repeated change to the same
    // names announced nothing.
    EXPECT_EQ(announced, (std::vector<TDefinedNames>{first, second, first, second}));

    m_document.Clear();
    EXPECT_TRUE(m_document.Names().Empty()) << "an emptied sheet has no names";
}

// The window's insert of rows: the lines, then the names moved with them, in
// one step.
TEST_F(Names, FormulasUsingNamesAreWorkedOutWhenLinesMove) {
    m_document.ChangeNames(Defined({{"Prices", "Sheet1!$A$1:$A$3", ""}, {"Rate", "0.5", ""}}),
                           "Define Names");
    ASSERT_EQ(Shown(2, 1), "60");
    // One row goes in at row 2: A2 becomes empty, 20 and 30 move to A3 and A4, and the formulas of
    // B2 and B3 move to B3 and B4.
    const uniFonksiyon::LineChange insert{false, 2, 1};
    // Worked out before the lines move, from the names and book as they still stand.
    const TDefinedNames moved = NamesAfterLineChange(m_document.Names(), insert, m_document.Book());
    EXPECT_EQ(moved.Find("Prices", "")->Definition, "Sheet1!$A$1:$A$4");
    m_document.UndoStack().beginMacro("Insert Rows");
    m_document.ChangeLines(insert, "Insert Rows");
    // The old A1:A3 now covers 10, an empty cell and 20, hence 30 until the names are changed too.
    EXPECT_EQ(Shown(2, 1), "30") << "the name's cells are read as they stand after the move";
    m_document.ChangeNames(moved, "Insert Rows");
    m_document.UndoStack().endMacro();
    EXPECT_EQ(Shown(2, 1), "60") << "the name grown over the inserted row";
    EXPECT_EQ(Shown(2, 3), "10") << "a name's cell on the moved formula's row";
    // One undo takes back both the names and the lines, as the macro joined them.
    m_document.UndoStack().undo();
    EXPECT_EQ(Shown(2, 1), "60");
    EXPECT_EQ(m_document.Names().Find("Prices", "")->Definition, "Sheet1!$A$1:$A$3");
    EXPECT_EQ(Shown(2, 2), "10") << "names and lines back as they were";
}

// A sheet renamed or deleted takes the names with it in its own step.
TEST_F(Names, FollowASheetRenamedOrDeleted) {
    ASSERT_EQ(m_document.InsertSheet(1, "Rates"), "");
    m_document.ShowSheet(1);
    TTextBlock rate(1, 1);
    rate.Push("0.25");
    m_document.Change(rate, 2, 2, "Typing");
    m_document.ShowSheet(0);
    // Rate points into the second sheet, while Own belongs to that sheet, so a rename or delete
    // must treat them differently: one has its definition rewritten, the other its owner.
    m_document.ChangeNames(Defined({{"Prices", "Sheet1!$A$1:$A$3", ""},
                                    {"Rate", "Rates!$B$2", ""},
                                    {"Own", "1", "Rates"}}),
                           "Define Names");
    ASSERT_EQ(Shown(2, 3), "0.25");
    const int steps = m_document.UndoStack().count();

    ASSERT_EQ(m_document.RenameSheet(1, "My rates"), "");
    EXPECT_EQ(m_document.UndoStack().count(), steps + 1) << "the names go with the rename's step";
    // The new name holds a space, so the reference gains quotes.
    EXPECT_EQ(m_document.Names().Find("Rate", "")->Definition, "'My rates'!$B$2");
    EXPECT_NE(m_document.Names().FindIn("Own", "My rates"), nullptr);
    m_document.ShowSheet(0);
    EXPECT_EQ(Shown(2, 3), "0.25");
    m_document.UndoStack().undo();
    EXPECT_EQ(m_document.Names().Find("Rate", "")->Definition, "Rates!$B$2");
    EXPECT_NE(m_document.Names().FindIn("Own", "Rates"), nullptr);

    ASSERT_EQ(m_document.DeleteSheet(1), "");
    EXPECT_EQ(m_document.Names().Find("Rate", "")->Definition, "#REF!");
    EXPECT_EQ(m_document.Names().FindIn("Own", "Rates"), nullptr) << "the sheet's own name goes";
    m_document.ShowSheet(0);
    EXPECT_EQ(Shown(2, 3), "#REF!") << "a formula using the name is worked out again";
    m_document.UndoStack().undo();
    m_document.ShowSheet(0);
    EXPECT_EQ(m_document.Names().Find("Rate", "")->Definition, "Rates!$B$2");
    EXPECT_NE(m_document.Names().FindIn("Own", "Rates"), nullptr);
    EXPECT_EQ(Shown(2, 3), "0.25");
}

TEST_F(Names, AJournalsChangeOfNamesIsMadeAgain) {
    journal_test::TempFolder folder;
    const std::string path = folder.File("sheet.journal");
    journal::JournalHeader header;
    header.columns = kSize;
    header.rows = kSize;
    const TDefinedNames names = Defined({{"Prices", "Sheet1!$A$1:$A$2", ""}, {"Rate", "3", ""}});
    {
        // The writer's scope ends before the replay opens the same path.
        journal::JournalWriter writer(path, header);
        // A change of names travels as a format entry whose code starts with the mark; the replay
        // must tell it from a real format by that.
        writer.AddFormat(1, 1, 1, std::string(kNamesCodeMark) + NamesCode(names));
        writer.Commit();
        writer.AddFormat(1, 1, 1, std::string(kNamesCodeMark) + "no such names");
        writer.Commit();
    }
    ReplayJournal(
        path, [](const TReplayedChange&) {},
        [](const std::vector<TFormatSpan>& spans) {
            // Neither entry may arrive here, not even the one whose code can't be read.
            ADD_FAILURE() << "a change of names read as formats: " << spans.size();
        },
        {{}, {}, {}, {}, [&](const TDefinedNames& set) { (void)m_document.ReplayNames(set); }});
    // The fixture's document began with no names, so these can only have come from the replay. B1
    // is then 10+20 = 30, as Prices stops at A2.
    EXPECT_EQ(m_document.Names(), names) << "a code that reads no names leaves them";
    EXPECT_EQ(Shown(2, 1), "30");
    EXPECT_EQ(Shown(2, 3), "3");
}

}  // namespace
