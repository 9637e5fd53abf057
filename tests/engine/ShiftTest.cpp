// The shift of a formula's references when it is copied or filled.
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

// The distance is columns to the right and rows down; negative values go left and up.
struct ShiftCase {
    const char* formula;
    int columns;
    int rows;
    const char* shifted;
    const char* rule;
};

// The sheet's size decides what counts as a cell: it ends at column BEQ (1499) and row 1499. A
// reference pushed past an edge becomes #REF!, while A1500 or ZZZ1, outside from the start, is no
// reference and keeps its text. Column and row are judged apart, so $A1 moved by two columns and
// three rows becomes $A4.
TEST(ShiftFormula, MovesReferencesByTheDistance) {
    const gridcalc_test::Sheet sheet;
    const ShiftCase cases[] = {
        {"=A1*2", 0, 1, "=A2*2", "one row down"},
        {"=A1+B1", 1, 0, "=B1+C1", "one column right"},
        {"=C3-A1", -1, -1, "=B2-#REF!", "up and left, one off the grid"},
        {"=Z9", 1, 0, "=AA9", "across Z"},
        {"=$A$1*B1", 1, 0, "=$A$1*C1", "absolute stays"},
        {"=$A1+A$1", 2, 3, "=$A4+C$1", "mixed: the column, then the row anchored"},
        {"=a1 + b2", 1, 1, "=B2 + C3", "any case, blanks kept"},
        {"=SUM(A1:B2)*2", 0, 2, "=SUM(A3:B4)*2", "a range's corners"},
        {"=SUM($A$1:A1)", 0, 4, "=SUM($A$1:A5)", "a running total"},
        {"=ABS(E3)+1E3+2.5", 1, 0, "=ABS(F3)+1E3+2.5", "names and numbers stay"},
        {"=A1500+ZZZ1+apple", 1, 1, "=A1500+ZZZ1+apple", "what names no cell stays"},
        {"=BEQ1499", 1, 0, "=#REF!", "past the last column"},
        {"=A1499", 0, 1, "=#REF!", "past the last row"},
        {"=A2", 0, -1, "=A1", "back to the first row"},
        {"=A1", 0, 0, "=A1", "no distance"},
        {"=#REF!+A1", 0, 1, "=#REF!+A2", "#REF! stays"},
        {"12+A1", 0, 1, "12+A2", "text before the first operator is kept"},
        {"=\"A1\"&A1", 0, 1, "=\"A1\"&A2", "a text literal stays"},
        {"=\"x\"\"B2\"\"\"&B2", 1, 0, "=\"x\"\"B2\"\"\"&C2", "quotes inside a literal"},
        {"=IF(A1<=B1;\"B1\";C1)", 1, 0, "=IF(B1<=C1;\"B1\";D1)", "comparisons"},
        {"=A1<>B1", 0, 1, "=A2<>B2", "<>"},
        {"=TRUE+A1", 0, 1, "=TRUE+A2", "a truth word stays"},
        {"=COUNTIF(A1:A3;\">=A1\")", 0, 1, "=COUNTIF(A2:A4;\">=A1\")", "a criterion stays"},
        {"{=SUM(IF(A1:A3>2;B1:B3))}", 1, 1, "{=SUM(IF(B2:B4>2;C2:C4))}",
         "an array formula keeps its braces"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::ShiftFormula(c.formula, c.columns, c.rows, sheet), c.shifted)
            << c.rule << ": " << c.formula;
    }
    // With the default decimal sign "." a comma between references parts two arguments, and both
    // of them move.
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=SUM(A1,B1)", 0, 1, sheet), "=SUM(A2,B2)")
        << "the comma separates arguments";
    // With "," as the decimal sign, 2,5 is one number and must come through whole.
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=A1*2,5", 0, 1, sheet, ','), "=A2*2,5")
        << "the decimal comma stays in its number";
}

// The shift itself does not fail; it writes "=#REF!*2". The error comes on evaluation, and its
// message can name only #REF!, since the old reference is gone from the text.
TEST(ShiftFormula, AReferenceShiftedOffTheGridFails) {
    gridcalc_test::Sheet sheet;
    const std::string shifted = uniFonksiyon::ShiftFormula("=A1*2", 0, -1, sheet);
    try {
        uniFonksiyon::EvaluateFormula(shifted, sheet);
        // Shows the shifted text, since that is what failed to raise an error.
        ADD_FAILURE() << "no error for " << shifted;
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_STREQ(error.Marker(), "#REF!");
        EXPECT_STREQ(error.what(), "Invalid cell reference: #REF!");
    }
}

}  // namespace
