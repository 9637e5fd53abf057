// Arrays where real sheets use them: array constants as the files write
// them, the arguments SUMPRODUCT works out cell by cell, and the matrix
// functions where their result is one cell. Each row is what
// tests/engine/peer/peer_rows.py printed for tests/engine/peer/arrays.rows;
// where Calc and Gnumeric differ the row names the one it follows.
#include <gtest/gtest.h>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// Checks how a formula's arrays are worked out, which depends on where they stand. In a plain
// formula SUMPRODUCT computes its arguments cell by cell, while arithmetic inside SUM takes only
// an array's first value; a formula wrapped whole in braces, {=...}, computes cell by cell in
// ordinary functions too. The tests take plain formulas first, then the braced ones, then a typed
// control character that must be refused, and last the marks that change with the decimal
// separator.
TEST(Arrays, AgreeWithThePeers) {
    const gridcalc_test::LanguageSheet sheet;
    // SUM({1;2;3}*2) gives 1*2 = 2, yet SUMPRODUCT multiplies every pair: 1*4 + 2*5 + 3*6 = 32. A
    // condition counts as 1 or 0 in arithmetic, so (I2:I5>3)*J2:J5 adds 0.5, 0.75 and 1.25 and
    // leaves out figs. With ranges of different sizes the row without a partner adds nothing: 5 +
    // 3 + 0 = 8. MMULT gives the column 17, 39, hence 39 for its second row and 56 for the sum.
    ExpectShown(
        sheet, {
                   {"={1;2;3}", "1", "a constant where one value stands: its first"},
                   {"={1,2;3,4}", "1", "a block's first"},
                   {"=SUM({1;2;3})", "6", "SUM of a constant"},
                   {"=SUM({1,2;3,4})", "10", "of a block"},
                   {"=SUM({1;2;3}*2)", "2",
                    "in SUM's arithmetic only its first (Gnumeric; Calc works it as an array: 12)"},
                   {"=AVERAGE({1;\"a\";3})", "2", "texts passed by"},
                   {"=COUNT({1;\"a\";TRUE})", "1", "COUNT counts numbers (Gnumeric; Calc: 2)"},
                   {"=MAX({-1;-5})", "-1", "MAX"},
                   {"={\"a\";\"b\"}&\"x\"", "ax", "joined: the first"},
                   {"=INDEX({1,2;3,4};2;1)", "3", "INDEX of a constant"},
                   {"=ROWS({1;2;3})", "3", "ROWS"},
                   {"=COLUMNS({1,2,3})", "3", "COLUMNS"},
                   {"=MATCH(2;{1;2;3};0)", "2", "MATCH in a constant"},
                   {"=VLOOKUP(2;{1,\"a\";2,\"b\"};2;0)", "b", "VLOOKUP in a constant"},
                   {"=SUMPRODUCT({1;2;3};{4;5;6})", "32", "SUMPRODUCT of constants"},
                   {"=SUMPRODUCT({1;2;3}*{4;5;6})", "32", "their product cell by cell"},
                   {"=SUMPRODUCT((I2:I5>3)*J2:J5)", "2.5", "a condition times a range"},
                   {"=SUMPRODUCT((H2:H5=\"pears\")*I2:I5*J2:J5)", "3", "three ranges"},
                   {"=SUMPRODUCT(--(I2:I5>3))", "3", "a condition counted"},
                   {"=SUMPRODUCT(I2:I5*J2:J5)", "16.75", "a product of ranges"},
                   {"=SUMPRODUCT(I2:I5+1)", "25", "a range plus a number"},
                   {"=SUMPRODUCT((I2:I5>3)*(J2:J5<1))", "2", "two conditions"},
                   {"=SUMPRODUCT(I2:I5*{1;2;3;4})", "46", "a range times a constant"},
                   {"=INDEX(MMULT({1,2;3,4};{5;6});2;1)", "39", "MMULT, one cell of it"},
                   {"=SUM(MMULT({1,2;3,4};{5;6}))", "56", "summed"},
                   {"=MMULT({1,2};{3;4})", "11", "one cell"},
                   {"=MDETERM({1,2;3,4})", "-2", "MDETERM"},
                   {"=MDETERM({2,0,0;0,3,0;0,0,4})", "24", "of three rows"},
                   {"=INDEX(MINVERSE({1,2;3,4});1;1)", "-2", "MINVERSE"},
                   {"=INDEX(MINVERSE({1,2;3,4});2;1)", "1.5", "another cell"},
                   {"=INDEX(MUNIT(3);2;2)", "1", "MUNIT"},
                   {"=SUM(MUNIT(4))", "4", "summed"},
                   {"=INDEX(TRANSPOSE(H1:J2);3;2)", "0.5", "TRANSPOSE"},
                   {"=INDEX(TRANSPOSE({1,2,3});2;1)", "2", "of a constant"},
                   {"=SUMPRODUCT(I2:I5*J2:J4)", "8", "sizes differ"},
               });
    // SUMPRODUCT's cell by cell work does not reach inside ABS here: ABS takes one value, so the
    // range is looked up on the formula's own row or column, and no cell lies there. A malformed
    // constant is a syntax error, while matrices of the wrong shape are invalid arguments.
    // {1,2;2,4} has the determinant 1*4 - 2*2 = 0 and therefore no inverse.
    ExpectErrors(
        sheet,
        {
            {"=SUMPRODUCT(ABS(I2:I5-5))", Is<EInvalidArgument>,
             "I2:I5 has no cell on the formula's row or column",
             "a function of each cell (Gnumeric; Calc: 13)"},
            {"=SUM({1;2)", Is<EFormulaSyntax>, "An array constant has no closing '}'",
             "not closed (both peers refuse the formula: Calc Err:512, Gnumeric keeps it as a "
             "text)"},
            {"=SUM({1,2;3})", Is<EFormulaSyntax>, "An array constant's rows differ in length",
             "rows of different lengths (both peers refuse the formula: Calc Err:539, Gnumeric "
             "keeps it as a text)"},
            {"=SUM({A1;2})", Is<EFormulaSyntax>,
             "An array constant holds only numbers, texts and TRUE or FALSE",
             "a reference inside (both peers refuse the formula: Calc Err:539, Gnumeric keeps it "
             "as a text)"},
            {"=MMULT({1,2};{3,4})", Is<EInvalidArgument>,
             "MMULT's first matrix has 2 columns and its second 1 rows",
             "sizes that do not multiply (Gnumeric; Calc: Err:502)"},
            {"=MDETERM({1,2})", Is<EInvalidArgument>, "MDETERM takes a square matrix",
             "not square (Gnumeric; Calc: Err:502)"},
            {"=MINVERSE({1,2;2,4})", Is<ENumberOutOfRange>,
             "MINVERSE of a matrix that has no inverse", "no inverse (Gnumeric; Calc: Err:502)"},
            {"=MDETERM({1,\"a\";3,4})", Is<EInvalidArgument>, "MDETERM takes only numbers, not 'a'",
             "a text (Calc; Gnumeric: 4)"},
            {"=SUMPRODUCT((I2:I5>3)*H2:H5)", Is<ENotANumber>, "'apples' is not a number",
             "a text in arithmetic"},
        });
}

// Array formulas, as files keep SUM(IF(...)) and their like: where a
// function takes one value, its ranges are worked out cell by cell. Each row
// is what tests/engine/peer/peer_rows.py printed for
// tests/engine/peer/array-formulas.rows (both peers agreed on every row).
TEST(Arrays, ArrayFormulasAgreeWithThePeers) {
    const gridcalc_test::LanguageSheet sheet;
    // An IF without a third argument yields FALSE where its condition fails, and the function
    // around it passes that by. So MIN sees 20, 5.33 and 5.6 but not the 0 that figs would give,
    // and AVERAGE divides 21 by 3, not by 4. IFERROR acts on each cell: only figs divides by zero
    // (0/0) and becomes 0, and the other three still add up to -19.2. MATCH finds 1 only at kiwis,
    // the one row where both conditions hold.
    ExpectShown(
        sheet,
        {
            {"{=SUM(IF(I2:I5>3;J2:J5))}", "2.5", "a condition picks the prices summed"},
            {"{=SUM(I2:I5*J2:J5)}", "16.75", "a product of ranges summed"},
            {"{=MAX(IF(H2:H5<>\"figs\";J2:J5))}", "1.25", "the largest of those picked"},
            {"{=MIN(IF(I2:I5>0;I2:I5/J2:J5))}", "5.33333333333333", "a quotient of ranges, picked"},
            {"{=AVERAGE(IF(I2:I5>0;I2:I5))}", "7", "FALSE where nothing is picked is passed by"},
            {"{=COUNT(IF(I2:I5>3;I2:I5))}", "3", "counted"},
            {"{=SUM(IF(I2:I5>3;1;0))}", "3", "both branches"},
            {"{=SUM(LEN(H2:H5))}", "20", "a text function of each cell"},
            {"{=SUM(IF(ISNUMBER(A1:A7);A1:A7))}", "14.5", "texts and the empty cell passed by"},
            {"{=SUM((H2:H5=\"pears\")*I2:I5)}", "4", "a comparison times a range"},
            {"{=SUM(IFERROR(I2:I5/(J2:J5-2);0))}", "-19.2", "IFERROR of each cell"},
            {"{=SUM(IF(COUNTIF(H2:H5;H2:H5)=1;1))}", "4",
             "COUNTIF's range stays whole, its criterion each cell"},
            {"{=INDEX(H2:H5;MATCH(1;(I2:I5>5)*(J2:J5>1);0))}", "kiwis", "MATCH of two conditions"},
            {"{=TEXTJOIN(\",\";TRUE;IF(I2:I5>3;H2:H5;\"\"))}", "apples,pears,kiwis",
             "the names picked, joined"},
            {"{=I2:I5*2}", "20", "a whole array: the cell shows its first value"},
            {"{=I2:I5}", "10", "a range alone: its first cell"},
            {"{=SUM(I2:I5)/COUNT(I2:I5)}", "5.25", "a formula with no range to work cell by cell"},
            {"{=SUMPRODUCT(I2:I5;J2:J5)}", "16.75", "SUMPRODUCT as it is"},
            {"{=SUM(ROW(I2:I5))}", "14", "ROW of a range"},
            {"{=SUM(IF(I2:I5>3;J2:J5;\"x\"))}", "2.5", "a text among the values summed"},
            {"{=SUM(COLUMN(H2:J2))}", "27", "COLUMN of a range"},
        });
    // I4 is 0, so one of the four quotients fails. SUM passes texts and FALSE by, but not an
    // error: it becomes the result of the whole formula.
    ExpectErrors(sheet, {{"{=SUM(1/I2:I5)}", Is<EZeroDivide>, "Floating point division by zero",
                          "an error in one cell is the formula's (#DIV/0! in both)"}});
}

// The names the arrays take inside the engine cannot be typed: a formula
// with arrays that holds their mark fails, instead of reading an array.
TEST(Arrays, TheirInnerNamesCannotBeTyped) {
    const gridcalc_test::LanguageSheet sheet;
    // The literal is split after \x01 because a hex escape takes every hex digit that follows:
    // written together, "\x010" would be the single character 16 and not character 1 followed by
    // the digit 0. The {1;2} in front matters too, since the message speaks of a formula with
    // arrays.
    ExpectErrors(sheet, {{"=SUM({1;2})+SUM(\x01"
                          "0)",
                          Is<EFormulaSyntax>, "A formula with arrays holds the control character 1",
                          "the first array's inner name, typed (found by the fuzzer)"}});
}

// Where the decimal separator is the comma, an array constant's columns are
// parted by "." (as the files of such a locale write them).
TEST(Arrays, TakeTheirColumnMarkFromTheSeparator) {
    const gridcalc_test::LanguageSheet sheet;
    // The last argument makes the comma the decimal separator, for reading and for showing.
    // {1,5.2;3.4} is then two rows, 1.5 and 2 over 3 and 4, whose sum 10.5 is shown as "10,5". The
    // ";" still parts rows and arguments.
    ExpectShown(sheet,
                {
                    {"=SUM({1,5.2;3.4})", "10,5", "1,5 is a number, \".\" parts the columns"},
                    {"=INDEX({1.2;3.4};2;2)", "4", "two rows of two"},
                },
                ',');
}

}  // namespace
