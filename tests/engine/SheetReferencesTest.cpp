// References to other sheets of a workbook: how a sheet part is read and
// spelled, what a formula reads through one, and what copies, line changes,
// renames and deletes do to it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::CellBlock;

// A workbook of test sheets under names, in order.
class Book : public uniFonksiyon::CellBook {
public:
    // Appends a sheet and its name together, so that one index finds both. The returned reference
    // stays usable while further sheets are added, because a deque grown at its end leaves its
    // elements where they are; the fixture keeps `own` while it adds Rates.
    gridcalc_test::Sheet& Add(std::string name) {
        names_.push_back(std::move(name));
        return sheets_.emplace_back();
    }
    int SheetCount() const override { return static_cast<int>(sheets_.size()); }
    // No range check: the index must lie from 0 to SheetCount() - 1.
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        return sheets_[static_cast<size_t>(index)];
    }
    // The view points into names_, so it must not outlive the book.
    std::string_view SheetName(int index) const override {
        return names_[static_cast<size_t>(index)];
    }

private:
    // Deques and not vectors: a vector that grows moves its elements, which would leave the
    // references handed out by Add and the views from SheetName dangling.
    std::deque<gridcalc_test::Sheet> sheets_;
    std::deque<std::string> names_;
};

// Sheet1 (0), Rates (1), My notes (2), Q1-Q2 (3), Bob's (4).
class SheetReferences : public ::testing::Test {
protected:
    // The order of the Add calls fixes the sheet indexes that the tests pass and expect. The
    // numbers differ from sheet to sheet, so a read from the wrong one shows: A1:A3 here add up to
    // 6, B1:B3 on Rates to 60.
    SheetReferences() {
        gridcalc_test::Sheet& own = book.Add("Sheet1");
        own.Set("A1", "1");
        own.Set("A2", "2");
        own.Set("A3", "3");
        gridcalc_test::Sheet& rates = book.Add("Rates");
        rates.Set("A1", "a");
        rates.Set("A2", "b");
        rates.Set("A3", "c");
        rates.Set("B1", "10");
        rates.Set("B2", "20");
        rates.Set("B3", "30");
        // An error marker stored as a cell's text; a formula that reads the cell fails with that
        // marker.
        rates.Set("C1", "#DIV/0!");
        book.Add("My notes").Set("A1", "5");
        book.Add("Q1-Q2").Set("A1", "7");
        book.Add("Bob's").Set("A1", "9");
    }

    // Evaluates as a formula of Sheet1 (index 0) with "." as the decimal sign. The cell is where
    // the formula stands; it matters only to the tests of intersections and circular references,
    // which pass one.
    std::string Evaluate(const std::string& formula, uniFonksiyon::CellRef cell = {}) const {
        return uniFonksiyon::EvaluateFormula(formula, book, 0, '.', cell);
    }

    Book book;
};

// The rule is the text printed when a row fails, so it should tell the row apart from its
// neighbours.
struct ValueCase {
    const char* formula;
    const char* value;
    const char* rule;
};

// Each expected value depends on the right sheet being read. SUMIF passes over "b" and adds 10 +
// 30 = 40; COUNTA finds six filled cells in A1:B4 and COUNTBLANK two empty ones in A4:B4, which
// makes 8.
TEST_F(SheetReferences, ReadTheSheetTheyName) {
    const ValueCase cases[] = {
        {"=Rates!B2*2", "40", "a bare name"},
        {"=rates!b2+RATES!B1", "30", "names and cells in any case"},
        {"='My notes'!A1+1", "6", "a quoted name with a blank"},
        {"='Q1-Q2'!A1*2", "14", "operator characters inside quotes cut nothing"},
        {"='Bob''s'!A1", "9", "a quote inside doubled"},
        {"=Rates!$B$2+Rates!B$1", "30", "anchors on the cell part"},
        {"=Sheet1!A3+A3", "6", "the own sheet by name and without"},
        {"=Rates!A2&Sheet1!A1", "b1", "whole operands of &"},
        {"=SUM(Rates!B1:B3)", "60", "a range on another sheet"},
        {"=SUM(A1:A3;Rates!B1:B3)", "66", "ranges on two sheets in one call"},
        {"=SUM(Rates!B1:Rates!B2)", "30", "both ends with their sheet part"},
        {"=VLOOKUP(\"b\";Rates!A1:B3;2;FALSE)", "20", "a lookup's column on the named sheet"},
        {"=HLOOKUP(10;Rates!B1:B3;3)", "30", "a lookup's row on the named sheet"},
        {"=MATCH(\"c\";Rates!A1:A3;0)", "3", "MATCH"},
        {"=INDEX(Rates!A1:B3;2;2)", "20", "INDEX"},
        {"=SUMIF(Rates!A1:A3;\"<>b\";Rates!B1:B3)", "40", "SUMIF's two ranges"},
        {"=COUNTA(Rates!A1:B4)+COUNTBLANK(Rates!A4:B4)", "8", "counts of filled and empty"},
        {"=IFERROR(Nowhere!A1;\"none\")", "none", "a missing sheet is an error IFERROR takes"},
        {"=\"Rates!B2\"", "Rates!B2", "a text literal names no sheet"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Evaluate(c.formula), c.value) << c.rule << ": " << c.formula;
    }
}

// Whole columns and rows, and a range where one value stands (the cell on
// the formula's own row or column), read the sheet their first end names.
TEST_F(SheetReferences, WholeLinesAndIntersectionsOnAnotherSheet) {
    // Column first, then row: D2. Row 2 picks B2 out of Rates!B1:B3, so 20 * 2 = 40, and column D
    // keeps the formula outside A:A, which would otherwise be circular.
    const uniFonksiyon::CellRef d2{4, 2};
    EXPECT_EQ(Evaluate("=SUM(Rates!B:B)", d2), "60") << "a whole column";
    // Rows 2 and 3 hold 20 and 30 beside texts that add nothing. The row numbers in the header
    // column must stay out of the sum, or it would be 55; the marker in C1 lies in row 1 and is
    // not met.
    EXPECT_EQ(Evaluate("=SUM(Rates!$2:3)", d2), "50") << "whole rows, anchored";
    EXPECT_EQ(Evaluate("=Rates!B1:B3*2", d2), "40") << "the cell on the formula's row";
    EXPECT_EQ(Evaluate("=SUM(A:A)", d2), "6") << "the own sheet without a sheet part";
    // Gives the failure's message, or "no error" when the formula evaluates, so that a missing
    // failure shows up as a plain mismatch of texts.
    const auto message = [&](const std::string& formula) {
        try {
            Evaluate(formula, d2);
        } catch (const uniFonksiyon::FormulaError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // The message names only the first end of the range, where the sheet lookup fails; the next
    // one quotes both ends, since the fault lies in the pair.
    EXPECT_EQ(message("=SUM(Nowhere!A:A)"), "No sheet is named 'Nowhere': Nowhere!A")
        << "a whole column of a missing sheet";
    EXPECT_EQ(message("=SUM(Rates!A:'My notes'!A)"),
              "A range lies on one sheet: Rates!A:'My notes'!A")
        << "whole columns across sheets";
}

// The marker is the short error code, the message the full text with the reference as the formula
// spells it.
struct ErrorCase {
    const char* formula;
    const char* marker;
    const char* message;
    const char* rule;
};

// Covers three kinds of failure: a sheet part that is well formed but names no sheet, a marker met
// on another sheet, whose message starts with the cell and its sheet, and a spelling that cannot
// be read as a reference at all, which is quoted back whole.
TEST_F(SheetReferences, FailWithMessagesNamingTheSheet) {
    const ErrorCase cases[] = {
        {"=Nowhere!A1", "#REF!", "No sheet is named 'Nowhere': Nowhere!A1", "a missing sheet"},
        {"='Old notes'!A1*2", "#REF!", "No sheet is named 'Old notes': 'Old notes'!A1",
         "a missing quoted sheet"},
        {"=Rates!C1+1", "#DIV/0!", "Rates!C1: Floating point division by zero",
         "a marker on another sheet"},
        {"=SUM(Rates!A1:C1)", "#DIV/0!", "Rates!C1: Floating point division by zero",
         "a marker in a range"},
        {"=MATCH(\"z\";Rates!A1:A3;0)", "#N/A", "'z' is not in Rates!A1:A3",
         "a block named with its sheet"},
        {"=SUM(Rates!A1:'My notes'!A3)", "#VALUE!",
         "A range lies on one sheet: Rates!A1:'My notes'!A3", "a range across sheets"},
        {"='Rates!A1", "#REF!", "Invalid cell reference: 'Rates!A1", "an unclosed quote"},
        {"='My notes'A1", "#REF!", "Invalid cell reference: 'My notes'A1", "no \"!\""},
        {"=!A1", "#REF!", "Invalid cell reference: !A1", "an empty bare name"},
        {"=My notes!A1", "#REF!", "Invalid cell reference: My notes!A1", "a blank needs quotes"},
    };
    for (const auto& c : cases) {
        try {
            Evaluate(c.formula);
            // Reached only when Evaluate returns. The failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << c.rule << ": no error for " << c.formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            // Marker() is compared as a C string, by its characters; EXPECT_EQ on two char
            // pointers would compare addresses. The message below is made a std::string for the
            // same reason.
            EXPECT_STREQ(error.Marker(), c.marker) << c.rule << ": " << c.formula;
            EXPECT_EQ(std::string(error.what()), c.message) << c.rule << ": " << c.formula;
        }
    }
}

// The formula stands in B1 of Sheet1. Rates!B1 has the same column and row but is another cell, so
// 10 + 1 = 11. Naming the own sheet, in any case, does not hide the circle: sheet1!A1:C3 covers B1
// and fails just as Sheet1!B1 does.
TEST_F(SheetReferences, OnlyTheOwnSheetsCellIsCircular) {
    const uniFonksiyon::CellRef b1{2, 1};
    EXPECT_EQ(Evaluate("=Rates!B1+1", b1), "11") << "the same place on another sheet";
    EXPECT_EQ(Evaluate("=SUM(Rates!A1:B3)", b1), "60") << "a range on another sheet";
    EXPECT_THROW(Evaluate("=Sheet1!B1", b1), uniFonksiyon::ECircularReference);
    EXPECT_THROW(Evaluate("=SUM(sheet1!A1:C3)", b1), uniFonksiyon::ECircularReference);
}

// With a lone grid in place of a book there are no names to look a sheet part up in. Evaluating
// such a reference throws, while FormulaBlocks leaves it out and still gives the block of A2,
// under sheet index 0.
TEST_F(SheetReferences, AGridReadAloneHasNoSheetToName) {
    const gridcalc_test::Sheet& own = dynamic_cast<const gridcalc_test::Sheet&>(book.Sheet(0));
    EXPECT_EQ(uniFonksiyon::EvaluateFormula("=A1+A2", own), "3");
    EXPECT_THROW(uniFonksiyon::EvaluateFormula("=Sheet1!A1", own), uniFonksiyon::EUnknownSheet);
    EXPECT_EQ(uniFonksiyon::FormulaBlocks("=Sheet1!A1+A2", own),
              (std::vector<CellBlock>{{1, 2, 1, 2, 0}}));
}

TEST_F(SheetReferences, EachSheetsHeadersAreItsOwn) {
    // A sheet whose first two columns bear other labels: its references
    // must not be read through the headers of the sheet read before it.
    gridcalc_test::Sheet& odd = book.Add("Odd");
    // Column 1 now bears X and column 2 bears A. Set by name counts letters and never looks at
    // labels, so "B1" below writes to column 2, the very cell a formula calls A1 on this sheet.
    odd.Set(1, 0, "X");
    odd.Set(2, 0, "A");
    odd.Set("B1", "42");
    // Within a round the reads go from Sheet1 to Odd, and the next round goes back to Sheet1, so
    // anything kept from one sheet's headers would be met by a read of the other. One round would
    // not show the way back.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Evaluate("=A1"), "1") << round;
        EXPECT_EQ(Evaluate("=Odd!A1"), "42") << round;
        // X1 is empty here; joining it with an empty text makes the result a text instead of a
        // number.
        EXPECT_EQ(Evaluate("=Odd!X1&\"\""), "") << round;
        // Odd is sheet 5, added after the fixture's five. As the formula's own sheet it gives its
        // labels to a bare A1 too.
        EXPECT_EQ(uniFonksiyon::EvaluateFormula("=A1", book, 5), "42") << round;
    }
}

// A block is left column, top row, right column, bottom row and sheet index, in the order of the
// formula: 'My notes'!A1:B3 becomes {1, 1, 2, 3, 2}. The comparison minds that order, and the two
// blocks on Rates stay separate.
TEST_F(SheetReferences, BlocksCarryTheirSheet) {
    EXPECT_EQ(
        uniFonksiyon::FormulaBlocks(
            "=A1+Rates!B2+SUM('My notes'!A1:B3)+Sheet1!C3+Nowhere!A1+rates!A1:B2", book, 0),
        (std::vector<CellBlock>{
            {1, 1, 1, 1, 0}, {2, 2, 2, 2, 1}, {1, 1, 2, 3, 2}, {3, 3, 3, 3, 0}, {1, 1, 2, 2, 1}}))
        << "a missing sheet's reference is left out";
    // The same spelling gives another block when the formula lies on Rates: A1 gets index 1, while
    // Sheet1!A2 keeps 0.
    EXPECT_EQ(uniFonksiyon::FormulaBlocks("=A1+Sheet1!A2", book, 1),
              (std::vector<CellBlock>{{1, 1, 1, 1, 1}, {1, 2, 1, 2, 0}}))
        << "a reference without a sheet part lies on the formula's sheet";
}

// A text before and after a change. SheetParts puts a bare sheet name, not a formula, in the first
// field.
struct TextCase {
    const char* formula;
    const char* after;
    const char* rule;
};

// Each row is copied one column right and one row down. BEQ is column 1499, the last of a
// 1500-column grid whose column 0 holds the row numbers, so one step right leaves the grid and the
// reference loses its sheet part as well. A reference to a missing sheet has no grid to move on
// and keeps its text.
TEST_F(SheetReferences, ACopyMovesTheCellNeverTheSheet) {
    const TextCase cases[] = {
        {"=Rates!A1+$B$2", "=Rates!B2+$B$2", "a sheet part stays"},
        {"='My notes'!$A1*2", "='My notes'!$A2*2", "quotes and anchors kept"},
        {"=SUM(Rates!A1:B2)", "=SUM(Rates!B2:C3)", "a range's second end on its sheet"},
        {"=Nowhere!A1+A1", "=Nowhere!A1+B2", "a missing sheet's reference stays"},
        {"=SUM(Nowhere!A1:B2)+A1", "=SUM(Nowhere!A1:B2)+B2", "so does its range's second end"},
        {"=Rates!BEQ1+1", "=#REF!+1", "off the grid: #REF! alone"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::ShiftFormula(c.formula, 1, 1, book, 0), c.after)
            << c.rule << ": " << c.formula;
    }
}

// The sheet is where the formula lies, which settles what its bare references mean; the sheet
// whose lines change is given in the LineChange.
struct LinesCase {
    const char* formula;
    int sheet;  // the formula's
    const char* after;
    const char* rule;
};

// A LineChange here is false for rows, the first line, the number of lines added (negative when
// removed) and the sheet. With two rows put in before row 2, Rates!A3 becomes A5 and A1:B5 becomes
// A1:B7, its first row lying above the change.
TEST_F(SheetReferences, LinesMoveOnlyTheReferencesToTheirSheet) {
    // Two rows inserted before row 2 of Rates, then rows 2 and 3 deleted.
    const uniFonksiyon::LineChange insert{false, 2, 2, 1};
    const LinesCase inserted[] = {
        {"=A3+Rates!A3+SUM(rates!A1:B5)", 0, "=A3+Rates!A5+SUM(rates!A1:B7)",
         "from another sheet: only the named sheet's"},
        {"=A3+Sheet1!A3+Rates!A1", 1, "=A5+Sheet1!A3+Rates!A1", "on the changed sheet"},
        {"='My notes'!A3+Nowhere!A3", 0, "='My notes'!A3+Nowhere!A3", "other sheets stay"},
    };
    for (const auto& c : inserted) {
        EXPECT_EQ(uniFonksiyon::FormulaMovedByLineChange(c.formula, insert, book, c.sheet).Text,
                  c.after)
            << c.rule << ": " << c.formula;
    }
    // Rows 2 and 3 go and those below move up by two: the end A5 becomes A3, while A2:A3 has no
    // cell left and becomes a single #REF!.
    const uniFonksiyon::LineChange removal{false, 2, -2, 1};
    const LinesCase removed[] = {
        {"=Rates!A2*2+A2", 0, "=#REF!*2+A2", "a deleted cell loses its sheet part"},
        {"=SUM(Rates!A1:A5)", 0, "=SUM(Rates!A1:A3)", "a range shrinks on its sheet"},
        {"=SUM(Rates!A2:A3)", 0, "=SUM(#REF!)", "a range wholly deleted"},
    };
    for (const auto& c : removed) {
        EXPECT_EQ(uniFonksiyon::FormulaMovedByLineChange(c.formula, removal, book, c.sheet).Text,
                  c.after)
            << c.rule << ": " << c.formula;
    }
    // Here the changed sheet is the formula's own, so the bare A5 moves to A7. The A5 inside the
    // range must not, although it carries no sheet part itself: it belongs to Nowhere through the
    // first end.
    EXPECT_EQ(
        uniFonksiyon::FormulaMovedByLineChange("=SUM(Nowhere!A1:A5)+A5", {false, 2, 2, 0}, book, 0)
            .Text,
        "=SUM(Nowhere!A1:A5)+A7")
        << "a missing sheet's range's second end is no cell of the formula's sheet";
    // Swaps rows 1 and 3 and leaves the others, so A1 becomes A3. Of the two numbers in the calls,
    // 0 is the formula's sheet and 1 the sheet whose rows are mapped.
    const auto reversed = [](int row) { return row <= 3 ? 4 - row : row; };
    EXPECT_EQ(uniFonksiyon::FormulaWithRowsMapped("=A1+Rates!A1", reversed, book, 0, 1),
              "=A1+Rates!A3")
        << "a sort on Rates moves the references to Rates";
    // Each end of a range is mapped by itself and the ends are not put back in order: A1 goes to
    // A3 and A2 stays, which gives A3:A2.
    EXPECT_EQ(
        uniFonksiyon::FormulaWithRowsMapped("{=SUM(A1:A2*Rates!A1:A2)}", reversed, book, 0, 1),
        "{=SUM(A1:A2*Rates!A3:A2)}")
        << "an array formula keeps its braces";
}

// A bare name must read back as a sheet and nothing else. Q1 alone would be taken for a cell and
// 2024 for a number, so both get quotes; Q1A and ABCD1 fit no cell of the grid and go without.
TEST(SheetParts, QuotedWhenTheNameNeedsIt) {
    const TextCase cases[] = {
        {"Sheet2", "Sheet2!", "letters and digits"},
        {"Tax_2024", "Tax_2024!", "_"},
        {"Größe", "Größe!", "characters beyond ASCII"},
        {"My notes", "'My notes'!", "a blank"},
        {"Q1-Q2", "'Q1-Q2'!", "an operator character"},
        {"Bob's", "'Bob''s'!", "a quote doubled"},
        {"2024", "'2024'!", "a number"},
        {"Q1", "'Q1'!", "a name spelled like a cell"},
        {"Q1A", "Q1A!", "letters after the digits: no cell"},
        {"ABCD1", "ABCD1!", "four letters: past the last column"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::SheetPart(c.formula), c.after) << c.rule;
    }
}

// Works on the text alone, without a book. Names are compared whole and in any case, so RATES
// matches rates but not RatesX, and the new name is quoted where it needs it, whatever the old
// spelling was.
TEST(SheetNames, RenameRewritesTheSheetPartsNamingIt) {
    const TextCase cases[] = {
        {"=Rates!A1+rates!B2+'Rates'!C3", "='Tax rates'!A1+'Tax rates'!B2+'Tax rates'!C3",
         "each spelling, in any case"},
        {"=SUM(Rates!A1:B2) + Other!A1 + A1", "=SUM('Tax rates'!A1:B2) + Other!A1 + A1",
         "others and blanks stay"},
        {"=\"Rates!A1\"&RatesX!A1", "=\"Rates!A1\"&RatesX!A1", "texts and other names stay"},
        {"{=SUM(IF(Rates!A1:A3>1;B1:B3))}", "{=SUM(IF('Tax rates'!A1:A3>1;B1:B3))}",
         "an array formula keeps its braces"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FormulaWithSheetRenamed(c.formula, "RATES", "Tax rates"), c.after)
            << c.rule;
    }
    EXPECT_EQ(uniFonksiyon::FormulaWithSheetRenamed("='Tax rates'!A1", "tax rates", "Rates"),
              "=Rates!A1")
        << "quotes go when the new name needs none";
}

// The sheet part goes together with its cell, and a range gives one #REF! for both ends, also when
// each end names the sheet. As in a rename, the name is matched in any case.
TEST(SheetNames, DeleteTurnsTheReferencesToItIntoRef) {
    const TextCase cases[] = {
        {"=Rates!A1*2+A1", "=#REF!*2+A1", "a cell"},
        {"=SUM(Rates!A1:B2;A1)", "=SUM(#REF!;A1)", "a range as one #REF!"},
        {"=SUM(Rates!A1:Rates!B2)", "=SUM(#REF!)", "a range with two sheet parts"},
        {"=Other!A1+'Rates'!B1", "=Other!A1+#REF!", "other sheets stay"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FormulaWithSheetDeleted(c.formula, "rates"), c.after) << c.rule;
    }
    // The rewritten text must also fail when evaluated: "=Rates!A1" becomes "=#REF!", which is
    // read as an error and not as an unknown name.
    try {
        (void)uniFonksiyon::EvaluateFormula(
            uniFonksiyon::FormulaWithSheetDeleted("=Rates!A1", "Rates"), gridcalc_test::Sheet());
        ADD_FAILURE() << "no error";
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_STREQ(error.Marker(), "#REF!");
    }
}

}  // namespace
