// The formula language beyond the four operators: ranges and function calls,
// "^" and "%" in formulas and cells, and "$" anchors.
#include <gtest/gtest.h>

#include <string>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"
#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ErrorCase;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// A1..A4 hold 1, 2, 3, 4; B1..B4 hold 10, a word, nothing and 2.5E1; C1
// shows #DIV/0!; D1..D3 hold 15%, " 7 " and 1,5 (a number only where the
// separator is the comma); E1..E2 hold -3 and 0.1.
class Language : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from these same cells.
    // Expected sums rest on them: a change here moves results in several tables below.
    Language() {
        for (int row = 1; row <= 4; ++row) {
            // The column comes first and the row second, so this fills A1 to A4.
            sheet.Set(1, row, std::to_string(row));
        }
        sheet.Set("B1", "10");
        sheet.Set("B2", "apple");
        // An exponent form has to be read as the number 25: it makes SUM(A1:B4) 10+10+25 = 45 and
        // is the greatest value for MAX.
        sheet.Set("B4", "2.5E1");
        // Only the shown marker is set, with no formula behind it; a formula reading C1 must still
        // fail, with the marker turned into the words of a division by zero.
        sheet.Set("C1", "#DIV/0!");
        sheet.Set("D1", "15%");
        sheet.Set("D2", " 7 ");
        // With the point as separator this is a text and is passed over. With the comma it is 1.5,
        // so SUM(D1:D3) becomes 0.15+7+1.5 and shows as 8,65.
        sheet.Set("D3", "1,5");
        sheet.Set("E1", "-3");
        sheet.Set("E2", "0.1");
    }

    // Each row is a formula, the text it must give, and the rule it checks. The separator goes to
    // EvaluateFormula, where it governs both how the formula and cells are read and how the result
    // is written.
    void ExpectResults(const std::vector<std::tuple<const char*, const char*, const char*>>& cases,
                       char separator = '.') {
        for (const auto& [formula, result, rule] : cases) {
            // The try stands inside the loop so that a formula that throws fails its own row and
            // the rows after it still run; outside the loop, the first throw would end the table.
            try {
                EXPECT_EQ(EvaluateFormula(formula, sheet, separator), result)
                    << rule << ": " << formula;
            } catch (const FormulaError& error) {
                ADD_FAILURE() << rule << ": " << formula << " threw " << error.what();
            }
        }
    }

    // Inside the fixture's tests this member hides the function of the same name brought in by the
    // using declaration, so calls there need no sheet and run on the fixture's own. Tests made
    // with plain TEST get the other one.
    void ExpectErrors(const std::vector<ErrorCase>& cases, char separator = '.') {
        for (const auto& c : cases) {
            gridcalc_test::ExpectError(c, [&](const std::string& formula) {
                // The formula is placed at column 6, row 6, which is F6. Without a place of its
                // own it could have neither a circular reference nor a cell on its row or column,
                // and the messages expected below name F6.
                EvaluateFormula(formula, sheet, separator, {6, 6});
            });
        }
    }

    gridcalc_test::Sheet sheet;
};

TEST_F(Language, Ranges) {
    ExpectResults({
        {"=SUM(A1:A4)", "10", "a column"},
        {"=SUM(A4:A1)", "10", "corners in any order"},
        {"=SUM(A1:B4)", "45", "a block; the word and the empty cell are skipped"},
        {"=SUM(B4:A1)", "45", "the other two corners"},
        {"=SUM(a1:a2)", "3", "any case"},
        {"=SUM( A1 : A2 )", "3", "blanks around the corners"},
        {"=SUM(A3:A3)", "3", "one cell"},
        {"=SUM(D1:D2)", "7.15", "a percentage and blanks in cells"},
        {"=SUM(E1:E2)", "-2.9", "negative numbers"},
        {"=SUM(F1:F9)", "0", "an empty range sums to 0"},
    });
    // A1:A4 covers neither row 6 nor column F, so F6 finds no cell in it. F1:F9 does cross row 6,
    // but at F6 itself, which makes it circular. A1:G9 holds both the marker in C1 and the
    // formula's own cell; the circular reference is the error that must be reported.
    ExpectErrors({
        // Outside a call's whole argument a range stands for its cell on
        // the formula's row or column (F6 here), and has none here.
        {"=A1:A4", Is<EInvalidArgument>, "A1:A4 has no cell on the formula's row or column",
         "a range alone"},
        {"=SUM(A1:A4+1)", Is<EInvalidArgument>, "A1:A4 has no cell on the formula's row or column",
         "a range in arithmetic"},
        {"=SUM(1+A1:A4)", Is<EInvalidArgument>, "A1:A4 has no cell on the formula's row or column",
         "after arithmetic"},
        {"=SUM((A1:A4))", Is<EInvalidArgument>, "A1:A4 has no cell on the formula's row or column",
         "in a group"},
        {"=F1:F9", Is<ECircularReference>, "Circular reference: F6", "its cell is the formula's"},
        {"=SUM(A1:A1500)", Is<EInvalidReference>, "Invalid cell reference: A1500",
         "a corner off the grid"},
        {"=SUM(C1:C2)", Is<ECellShowsError>, "C1: Floating point division by zero",
         "a cell showing a marker"},
        {"=SUM(A1:G9)", Is<ECircularReference>, "Circular reference: F6",
         "a range over the formula's own cell"},
    });
}

// A range where one value stands takes its cell on the formula's own row
// (a column's range) or column (a row's range); whole columns (A:A) and rows
// ($30:31) are ranges wherever a range stands. Worked out in AD30 by both
// peers (tests/engine/peer/peer_rows.py), which agree.
TEST(Ranges, TakeTheCellOnTheFormulasLineAndWholeLines) {
    const gridcalc_test::LanguageSheet sheet;
    // The rows are worked out in AD30, so B25:B35 gives B30 = 5 and AB28:AF28 gives AD28 = 7. In
    // SUM(B25:B35+1) the range is not a whole argument, so it shrinks to B30 first: 5+1 = 6.
    // Column A sums to 3+4-2.5+10 = 14.5, since the text 3+4 in A6 is not worked out. Rows 3 and 4
    // give 4+0.75+20 and 0+2+50, together 76.75.
    ExpectShown(sheet,
                {
                    {"=B25:B35", "5", "a column's range gives its cell on the formula's row"},
                    {"=B25:B35*2", "10", "in arithmetic"},
                    {"=AB28:AF28", "7", "a row's range gives its cell on the formula's column"},
                    {"=B:B", "5", "a whole column alone"},
                    {"=IF(B25:B35>4;\"big\";\"small\")", "big", "in a comparison"},
                    {"=SUM(B25:B35+1)", "6", "in a call's arithmetic"},
                    {"=SUM(B:B)", "11", "a whole column summed"},
                    {"=SUM(A:A)", "14.5", "texts in a whole column passed over"},
                    {"=SUM(A:B)", "25.5", "two whole columns"},
                    {"=SUM(28:28)", "7", "a whole row"},
                    {"=SUM($3:$4)", "76.75", "whole rows, anchored"},
                    {"=COUNT(A:A)", "4", "COUNT of a whole column"},
                });
    // B31:B35 begins one row below the formula, the nearest miss there is. A1:B2 is two cells wide
    // and two high, so even a shared line could not settle on one cell by the rule for single
    // columns and rows. Row 1 reaches the marker in P1 although the formula never names that cell.
    ExpectErrors(sheet,
                 {
                     {"=B31:B35", Is<EInvalidArgument>,
                      "B31:B35 has no cell on the formula's row or column", "none on the row"},
                     {"=A1:B2", Is<EInvalidArgument>,
                      "A1:B2 has no cell on the formula's row or column", "a block"},
                     {"=SUM($30:31)", Is<ECircularReference>, "Circular reference: AD30",
                      "whole rows over the formula's own cell"},
                     {"=SUM(A:ZZZ)", Is<EInvalidReference>, "Invalid cell reference: A:ZZZ",
                      "a column off the grid"},
                     {"=SUM(1:1)", Is<ECellShowsError>, "P1: Floating point division by zero",
                      "a whole row reads the error in P1"},
                 });
}

TEST_F(Language, Functions) {
    // Some rows fail under plain binary arithmetic. In doubles 0.1+0.1+0.1-0.3 leaves about
    // 5.6E-17, which the result would show instead of 0, and 2.675 is stored slightly below
    // itself, so rounding it to two places would give 2.67. Texts leave the divisor of an average:
    // A1:B2 has the numbers 1, 2 and 10, so 13/3. ROUND(5;-1) is a half of ten and goes away from
    // zero, to 10.
    ExpectResults({
        {"=SUM(1;2;3)", "6", "numbers"},
        {"=SUM(A1;A2:A4;10)", "20", "a reference, a range and a number"},
        {"=sum(A1:A4)*2", "20", "any case; the value takes the call's place"},
        {"=SUM(A1:A4)-SUM(A1:A2)", "7", "two calls"},
        {"=SUM(E2;E2;E2)-0.3", "0", "sums keep their digits"},
        {"=SUM(0.0000000004;0.0000000004)", "8E-10", "and keep their digits"},
        {"=SUM(SUM(1;2);3)", "6", "a call in a call"},
        {"=SUM(2*3;(1+1)^2)", "10", "expressions as arguments"},
        {"=AVERAGE(A1:A4)", "2.5", "an average"},
        {"=AVERAGE(1;2;2)", "1.66666666666667", "a quotient's 15 digits (once nine decimals)"},
        {"=AVERAGE(A1:B2)", "4.33333333333333", "texts are not counted"},
        {"=MIN(A1:A4;0.5)", "0.5", "the least"},
        {"=MAX(A1:B4)", "25", "the greatest, from an exponent form"},
        {"=MIN(B2:B3)", "0", "MIN of no numbers"},
        {"=MAX(F1:F2)", "0", "MAX of no numbers"},
        {"=COUNT(A1:B4)", "6", "COUNT counts the numbers"},
        {"=COUNT(B2:B3)", "0", "none"},
        {"=COUNT(1;A1:A2)", "3", "a number counts once"},
        {"=SUM(B2)", "0",
         "a single reference to a text is passed by, as in a range (once #VALUE!)"},
        {"=ABS(-2.5)", "2.5", "ABS"},
        {"=ABS(E1)", "3", "ABS of a cell"},
        {"=ROUND(2.675;2)", "2.68", "half away from zero, judged in decimal"},
        {"=ROUND(-2.5;0)", "-3", "negative halves away from zero"},
        {"=ROUND(1234.5;-2)", "1200", "negative places"},
        {"=ROUND(1/3;4)", "0.3333", "a quotient rounded"},
        {"=ROUND(0.4;0)", "0", "down to zero"},
        {"=ROUND(5;-1)", "10", "up to the next ten"},
        {"=ROUND(2.5;0.9)", "3", "places are truncated"},
        {"=SUM(1,2,3)", "6", "the comma separates where the decimal separator is a point"},
    });
    // With the comma as the decimal separator, 1,5 is one number and only the semicolon parts
    // arguments: 1.5+2 = 3.5, written 3,5.
    ExpectResults(
        {
            {"=SUM(1,5;2)", "3,5", "the comma is decimal where it is the separator"},
            {"=SUM(D1:D3)", "8,65", "1,5 counts with the comma"},
            {"=ROUND(2,675;2)", "2,68", "ROUND with the comma"},
        },
        ',');
    // AVERAGE of no numbers divides by a count of 0 and fails, while MIN and MAX of no numbers
    // give 0. An argument left empty, as in SUM(1;), is an error and not a 0. A blank between SUM
    // and its parenthesis stops it from being a call, so it is looked up as a name.
    ExpectErrors({
        {"=FOO(1)", Is<EUnknownFunction>, "Unknown function: FOO", "an unknown name"},
        {"=foo(A1)+1", Is<EUnknownFunction>, "Unknown function: foo", "named as typed"},
        {"=SUM()", Is<EFormulaSyntax>, "SUM needs at least one argument", "no argument"},
        {"=SUM(1;)", Is<EMissingOperand>, "Missing argument of SUM", "an empty argument"},
        {"=ABS(1;2)", Is<EFormulaSyntax>, "ABS takes one argument", "two for one"},
        {"=ROUND(1)", Is<EFormulaSyntax>, "ROUND takes 2 arguments", "one for two"},
        {"=ABS(A1:A2)", Is<EFormulaSyntax>, "ABS takes numbers, not a range", "a range to ABS"},
        {"=AVERAGE(B2:B3)", Is<EZeroDivide>, "Floating point division by zero",
         "AVERAGE of no numbers"},
        {"=SUM(1", Is<EParenthesis>, "Unmatched \"(\" of SUM", "an unclosed call"},
        {"=SUM(1)2", Is<EParenthesis>, "A number stands directly after \")\"",
         "a number after a call"},
        {"=1;2", Is<EFormulaSyntax>, "';' separates a function's arguments and stands outside one",
         "a separator outside a call"},
        {"=SUM((1;2))", Is<EFormulaSyntax>,
         "';' separates a function's arguments and stands outside one", "a separator in a group"},
        {"=SUM (1)", Is<EUnknownName>, "Unknown name: SUM",
         "a name not directly before its parenthesis"},
    });
}

TEST_F(Language, PowersAndPercentages) {
    // The sign binds more tightly than the power: A2 is 2, so -A2^2 is (-2)^2 = 4, not -4. The
    // power still comes before a product: 10*2^2 = 40. A percent sign divides whatever value
    // stands before it, a call's result included: 10% of 1 is 0.1.
    ExpectResults({
        {"=A2^3", "8", "a cell to a power"},
        {"=2^A3", "8", "a cell as the exponent"},
        {"=-A2^2", "4", "the sign belongs to the base"},
        {"=B1*A2^2", "40", "before a product"},
        {"=B1%", "0.1", "a cell's percentage"},
        {"=D1*100", "15", "15% read through a reference is 0.15"},
        {"=200*15%", "30", "a literal percentage"},
        {"=SUM(A1:A4)%", "0.1", "a call's percentage"},
    });
}

TEST_F(Language, Anchors) {
    // An anchor does not change which cell is read, so $A$2, A$2 and $A2 all give the 2 in A2.
    ExpectResults({
        {"=$A$2+1", "3", "both anchored"},
        {"=A$2+1", "3", "the row anchored"},
        {"=$A2+1", "3", "the column anchored"},
        {"=$a$2", "2", "any case"},
        {"=SUM($A$1:A$4)", "10", "in a range"},
    });
    // One $ may stand before the letters and one before the row's digits. Anywhere else the whole
    // word is refused, and the message repeats it as typed.
    ExpectErrors({
        {"=A2$", Is<EInvalidReference>, "Invalid cell reference: A2$", "a $ after the row"},
        {"=$$A2", Is<EInvalidReference>, "Invalid cell reference: $$A2", "two $"},
        {"=A$$2", Is<EInvalidReference>, "Invalid cell reference: A$$2", "two $ inside"},
    });
}

// An evaluator that called itself for each nested call would need at least 100000 levels of stack
// here and could run out of it.
TEST(LanguageScale, DeeplyNestedCallsDoNotRecurse) {
    const gridcalc_test::Sheet sheet;
    const int depth = 100000;
    std::string formula = "=";
    for (int i = 0; i < depth; ++i) {
        formula += "SUM(";
    }
    // As many closing parentheses as calls were opened; one too few would test the unmatched
    // parenthesis error instead of the depth.
    formula += "1" + std::string(depth, ')');
    EXPECT_EQ(EvaluateFormula(formula, sheet), "1");
}

}  // namespace
