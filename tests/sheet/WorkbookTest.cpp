// The workbook: its sheets' names, ids, order, hidden and shown sheets, and
// formulas reading one sheet from another through it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sheet/Workbook.h"

namespace {

// The sheets' names in order, joined by ",".
std::string Names(const TWorkbook& book) {
    std::string names;
    for (int index = 0; index < book.SheetCount(); ++index) {
        // The first name gets an empty prefix, so no comma leads the list. The explicit
        // std::string makes + join text, since the prefix itself is a plain char pointer.
        names += (index > 0 ? "," : "") + std::string(book.SheetName(index));
    }
    return names;
}

struct NameCase {
    const char* name;
    // The exact text expected from NameRefusal; empty means the name is accepted.
    const char* refusal;
    const char* rule;
};

TEST(Workbook, RefusesNamesThatCannotNameASheet) {
    TWorkbook book(10, 10);
    book.Insert(1, "Rates");
    // The last name is 4 times 7 letters plus 3, so 31 characters but 62 bytes in UTF-8: a limit
    // counted in bytes would refuse it. The taken names clash with Sheet1, which a new book starts
    // with, and with the Rates inserted above.
    const NameCase cases[] = {
        {"Notes", "", "a new name"},
        {"My notes (2024)", "", "blanks and parentheses"},
        {"", "A sheet needs a name", "empty"},
        {"rates", "A sheet is already named Rates", "taken, in another case"},
        {"SHEET1", "A sheet is already named Sheet1", "taken"},
        {"a[1]", "A sheet's name may not hold any of [ ] : * ? / \\", "["},
        {"Q1:Q2", "A sheet's name may not hold any of [ ] : * ? / \\", ":"},
        {"why?", "A sheet's name may not hold any of [ ] : * ? / \\", "?"},
        {"a/b", "A sheet's name may not hold any of [ ] : * ? / \\", "/"},
        {"a\\b", "A sheet's name may not hold any of [ ] : * ? / \\", "\\"},
        {"all*", "A sheet's name may not hold any of [ ] : * ? / \\", "*"},
        {"0123456789012345678901234567890", "", "31 characters"},
        {"01234567890123456789012345678901", "A sheet's name has at most 31 characters",
         "32 characters"},
        {"ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜ", "", "31 characters of two bytes each"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(book.NameRefusal(c.name), c.refusal) << c.rule;
    }
    // The second argument is the index of the sheet being renamed, which is left out of the search
    // for taken names. Without it, "RATES" would clash with the sheet's own "Rates".
    EXPECT_EQ(book.NameRefusal("RATES", 1), "") << "a sheet's own name in another case";
    EXPECT_THROW(book.Insert(0, "rates"), std::invalid_argument);
    EXPECT_THROW(book.Rename(0, "a:b"), std::invalid_argument);
    EXPECT_EQ(Names(book), "Sheet1,Rates") << "a refused name changes nothing";
}

TEST(Workbook, IdsStayThroughRenamesMovesAndRestores) {
    TWorkbook book(10, 10);
    EXPECT_EQ(Names(book), "Sheet1");
    const TSheetId first = book.IdAt(0);
    const TSheetId second = book.Insert(1, book.FreeName());
    const TSheetId third = book.Insert(2, "Rates");
    EXPECT_EQ(Names(book), "Sheet1,Sheet2,Rates");
    // The number comes from the names in use, not from the count of sheets: with three sheets,
    // Sheet3 is still free.
    EXPECT_EQ(book.FreeName(), "Sheet3");

    book.Rename(1, "Notes");
    book.Move(2, 0);
    EXPECT_EQ(Names(book), "Rates,Sheet1,Notes");
    EXPECT_EQ(book.IndexOf(third), 0);
    EXPECT_EQ(book.IndexOf(first), 1);
    EXPECT_EQ(book.IndexOf(second), 2);

    // Remove hands back what Restore needs to bring the sheet back under its old id.
    TWorkbook::TRemoved removed = book.Remove(2);
    EXPECT_EQ(removed.id, second);
    EXPECT_EQ(removed.name, "Notes");
    EXPECT_EQ(book.IndexOf(second), -1);
    const TSheetId fourth = book.Insert(2, "Other");
    EXPECT_NE(fourth, second) << "an id is never given twice";
    // The sheet returns to index 1 although it left from index 2, so its id does not depend on its
    // place. Restore takes over the removed sheet, and only the separately kept id is used
    // afterwards.
    book.Restore(1, std::move(removed));
    EXPECT_EQ(Names(book), "Rates,Notes,Sheet1,Other");
    EXPECT_EQ(book.IndexOf(second), 1);
    EXPECT_NE(book.Insert(0, "Last"), second);
}

TEST(Workbook, KeepsOneSheetAndOneShown) {
    TWorkbook book(10, 10);
    EXPECT_THROW(book.Remove(0), std::logic_error);
    book.Insert(1, "Rates");
    EXPECT_THROW(book.Remove(2), std::out_of_range);
    book.SetHidden(1, true);
    EXPECT_THROW(book.SetHidden(0, true), std::logic_error);
    EXPECT_THROW(book.Remove(0), std::logic_error) << "the last sheet shown";
    // Rates has to be shown again first, or hiding Sheet1 would be refused as above.
    book.SetHidden(1, false);
    book.SetHidden(0, true);
    EXPECT_TRUE(book.Hidden(0));
    // Removing a hidden sheet is allowed here because Rates is still shown, and the hidden flag
    // travels with the removed sheet.
    EXPECT_EQ(book.Remove(0).hidden, true);
    EXPECT_EQ(Names(book), "Rates");
}

TEST(Workbook, TheActiveSheetFollowsItsSheet) {
    TWorkbook book(10, 10);
    book.Insert(1, "B");
    book.Insert(2, "C");
    book.SetActive(1);  // B
    book.Insert(0, "Z");
    EXPECT_EQ(book.SheetName(book.Active()), "B") << "an insert before it";
    // The target is the index the sheet has afterwards: Z,Sheet1,B,C becomes Z,Sheet1,C,B, with
    // the active index going from 2 to 3.
    book.Move(book.Active(), 3);
    EXPECT_EQ(book.SheetName(book.Active()), "B") << "its own move";
    book.Move(0, 2);
    EXPECT_EQ(book.SheetName(book.Active()), "B") << "another's move past it";
    EXPECT_EQ(Names(book), "Sheet1,C,Z,B");
    book.Remove(3);
    EXPECT_EQ(book.SheetName(book.Active()), "Z") << "the last removed: its neighbour before";
    // Sheet1,C,Z are left. With Sheet1 active and removed, index 0 stays active and now means C.
    book.SetActive(0);
    book.Remove(0);
    EXPECT_EQ(book.SheetName(book.Active()), "C") << "removed: the one after takes its place";
    EXPECT_THROW(book.SetActive(2), std::out_of_range);
}

TEST(Workbook, FormulasReadOtherSheetsByTheirNames) {
    TWorkbook book(10, 10);
    // The labels "A" at (1, 0) and "1" at (0, 1) meet at (1, 1), the cell that A1 names.
    book.SheetAt(0).SetStoredAndShown(0, 1, "1");
    book.SheetAt(0).SetStoredAndShown(1, 0, "A");
    book.Insert(1, "Rates");
    TSheet& rates = book.SheetAt(1);
    rates.SetStoredAndShown(0, 1, "1");
    rates.SetStoredAndShown(1, 0, "A");
    rates.SetStoredAndShown(1, 1, "0.2");
    EXPECT_EQ(uniFonksiyon::EvaluateFormula("=Rates!A1*100", book, 0), "20");
    book.Rename(1, "Tax rates");
    // A name with a blank stands in single quotes, and its case does not matter.
    EXPECT_EQ(uniFonksiyon::EvaluateFormula("='tax rates'!A1*100", book, 0), "20");
    EXPECT_THROW(uniFonksiyon::EvaluateFormula("=Rates!A1", book, 0), uniFonksiyon::EUnknownSheet);
    book.Move(1, 0);
    // The last argument is the index of the sheet the formula stands on; the move has pushed
    // Sheet1 from 0 to 1.
    EXPECT_EQ(uniFonksiyon::EvaluateFormula("='Tax rates'!A1*100", book, 1), "20")
        << "the sheet found by name wherever it stands";
}

TEST(Workbook, ADuplicateIsACopyOfItsOwn) {
    TWorkbook book(10, 10);
    // This reference is used again after Duplicate, so the test relies on it staying valid while
    // the book gains a sheet.
    TSheet& source = book.SheetAt(0);
    source.SetStoredAndShown(1, 0, "A");
    // Stored and shown texts are set apart and differ, so a copy that mixed them up or dropped one
    // would be noticed.
    source.SetStored(1, 1, "=1+1");
    source.SetShown(1, 1, "2");
    const TCellFormat format = TCellFormat::Percent(1);
    source.SetFormat({1, 1, 1, 1}, format);
    book.Duplicate(0, "Copy");
    EXPECT_EQ(Names(book), "Sheet1,Copy");
    const TSheet& copy = book.SheetAt(1);
    EXPECT_EQ(copy.Stored(1, 1), "=1+1");
    EXPECT_EQ(copy.Shown(1, 1), "2");
    EXPECT_EQ(copy.Shown(1, 0), "A");
    EXPECT_EQ(copy.Formats().SetFormat(1, 1), format);
    source.SetStoredAndShown(1, 1, "3");
    EXPECT_EQ(copy.Shown(1, 1), "2") << "the copy keeps its own texts";
}

}  // namespace
