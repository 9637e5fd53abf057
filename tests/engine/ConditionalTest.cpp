// COUNTIF, SUMIF and AVERAGEIF with each kind of criterion, COUNTA and
// COUNTBLANK, and SUBTOTAL, which passes over the subtotals in its ranges.
// Rows follow Gnumeric (criteria take "*" and "?"; LibreOffice's default
// does not).
#include <gtest/gtest.h>

#include <string>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ErrorCase;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// Covers functions that choose which cells to count, by a criterion, by whether they are filled,
// or by how the cell came about. The criterion functions compare each cell's value. SUBTOTAL also
// asks the grid for a cell's formula and whether its row is hidden, so its tests build grids of
// their own that answer those questions, and set SUM over the same cells beside it to show what
// was left out.
TEST(Conditional, CriteriaOfEachKind) {
    const gridcalc_test::LanguageSheet sheet;
    ExpectShown(
        sheet,
        {
            {"=COUNTIF(I2:I5;\">5\")", "2", ">"},
            {"=COUNTIF(I2:I5;\"<5\")", "2", "<"},
            {"=COUNTIF(I2:I5;\">=4\")", "3", ">="},
            {"=COUNTIF(I2:I5;\"<=4\")", "2", "<="},
            {"=COUNTIF(I2:I5;\"<>0\")", "3", "<>"},
            {"=COUNTIF(I2:I5;\"=10\")", "1", "="},
            {"=COUNTIF(I2:I5;10)", "1", "a number"},
            {"=COUNTIF(J2:J5;\"<1\")", "2", "a decimal"},
            {"=COUNTIF(J2:J5;\"<=2.5\")", "4", "a decimal in the text"},
            {"=COUNTIF(A1:A7;A1)", "1", "a reference's value"},
            {"=COUNTIF(A1:A7;\">2.5\")", "3", "texts and empty cells never compare above"},
            {"=COUNTIF(A1:A7;\"<>5\")", "7", "but are not equal"},
            {"=COUNTIF(H2:H5;\"pears\")", "1", "a text"},
            {"=COUNTIF(H2:H5;\"PEARS\")", "1", "without regard to case"},
            {"=COUNTIF(H2:H5;\"P*\")", "1", "a wildcard run"},
            {"=COUNTIF(H2:H5;\"*i*\")", "2", "anywhere"},
            {"=COUNTIF(H2:H5;\"????s\")", "2", "one character each"},
            {"=COUNTIF(H2:H5;\"<m\")", "3", "texts in order"},
            {"=COUNTIF(A1:A7;\"\")", "1", "the empty text: empty cells"},
            {"=COUNTIF(A1:A7;\"=\")", "1", "bare =: empty cells"},
            {"=COUNTIF(A1:A7;\"<>\")", "6", "bare <>: filled cells"},
            {"=COUNTIF(A1:A7;A4)", "0", "an empty cell matches nothing (both peers)"},
            {"=COUNTIF(A1:A7;\"3+4\")", "1", "a text that is arithmetic"},
            {"=SUMIF(I2:I5;\">5\")", "17", "SUMIF over the range itself"},
            {"=SUMIF(H2:H5;\"pears\";I2:I5)", "4", "a sum range"},
            {"=SUMIF(I2:I5;\">0\";J2:J5)", "2.5", "numbers beside numbers"},
            {"=SUMIF(H2:H5;\"nothing\";I2:I5)", "0", "no match sums to 0"},
            {"=SUMIF(H2:H5;\"<>figs\";J2:J5)", "2.5", "<> a text"},
            {"=SUMIF(H2:H5;\"*s\";I2:I2)", "10", "a smaller sum range adds nothing beyond it"},
            {"=AVERAGEIF(I2:I5;\">0\")", "7", "AVERAGEIF"},
            {"=AVERAGEIF(H2:H5;\"*s\";J2:J5)", "1.125", "with a sum range and a wildcard"},
            {"=AVERAGEIF(I2:I5;\"<10\";J2:J5)", "1.33333333333333",
             "a quotient to 15 digits (once nine decimals)"},
            {"=COUNTA(A1:A7)", "6", "COUNTA counts filled cells"},
            {"=COUNTA(H1:J5)", "15", "texts and numbers"},
            {"=COUNTA(1;\"a\";A4)", "2", "values count, an empty cell does not"},
            {"=COUNTBLANK(A1:A7)", "1", "COUNTBLANK"},
            {"=COUNTBLANK(A4)", "1", "one cell"},
        });
    // With no match SUMIF gives 0, but AVERAGEIF has to divide by a count of 0 and fails. The
    // range argument must be a range and the criterion must not be one; the braced
    // COUNTIF(H2:H5;H2:H5) in ArraysTest.cpp works only because an array formula hands over the
    // criterion one cell at a time.
    ExpectErrors(sheet, {
                            {"=AVERAGEIF(I2:I5;\">100\")", Is<EZeroDivide>,
                             "Floating point division by zero", "no match to average"},
                            {"=COUNTIF(1;1)", Is<EInvalidArgument>,
                             "COUNTIF's argument 1 must be a range", "a number as the range"},
                            {"=COUNTIF(I2:I5)", Is<EFormulaSyntax>, "COUNTIF takes 2 arguments",
                             "no criterion"},
                            {"=COUNTIF(I2:I5;H2:H3)", Is<EFormulaSyntax>,
                             "COUNTIF's argument 2 may not be a range", "a range as the criterion"},
                        });
}

// A1..A3 hold 1, 2, 3; A4 =SUBTOTAL(9;A1:A3) shows 6; A5, A6 hold 10, 20;
// A7 =SUBTOTAL(9;A5:A6) shows 30; A8 =2*subtotal(9;A1:A3) shows 12; A9 x.
// Every row's value came from both peers.
class Subtotals : public ::testing::Test {
protected:
    // Each cell gets the value it shows, and four of them also get a formula. The two must agree,
    // as the texts are written by hand: A8 shows 12 because it doubles the 6 of A1:A3. The lower
    // case in A8 and the arithmetic around its call are deliberate, since such a cell counts as a
    // subtotal too.
    Subtotals() {
        const char* shown[] = {"1", "2", "3", "6", "10", "20", "30", "12", "x"};
        for (int row = 1; row <= 9; ++row) {
            sheet.Set(1, row, shown[row - 1]);
        }
        sheet.SetFormula("A4", "=SUBTOTAL(9;A1:A3)");
        sheet.SetFormula("A7", "=SUBTOTAL(9;A5:A6)");
        sheet.SetFormula("A8", "=2*subtotal(9;A1:A3)");
        sheet.SetFormula("A9", "=\"SUBTOTAL(\"");  // a literal calls nothing
    }
    gridcalc_test::Sheet sheet;
};

TEST_F(Subtotals, PassOverTheSubtotalsInTheirRanges) {
    // Of A1:A8 only 1, 2, 3, 10 and 20 are left, as A4, A7 and A8 are passed over: 36 in all, 36/5
    // = 7.2 on average. Their squared deviations add up to 254.8, which gives 63.7 over 4 (VAR)
    // and 50.96 over 5 (VARP). Over A1:A9 COUNTA gives 6: A9 is counted, since its formula only
    // quotes the word SUBTOTAL. Plain SUM adds the shown 6, 30 and 12 as well and reaches 84.
    ExpectShown(sheet, {
                           {"=SUBTOTAL(9;A1:A8)", "36", "SUM"},
                           {"=SUBTOTAL(109;A1:A8)", "36", "109 as 9 (Gnumeric: #NUM!)"},
                           {"=SUBTOTAL(1;A1:A8)", "7.2", "AVERAGE"},
                           {"=SUBTOTAL(2;A1:A9)", "5", "COUNT"},
                           {"=SUBTOTAL(3;A1:A9)", "6", "COUNTA counts the text"},
                           {"=SUBTOTAL(4;A1:A8)", "20", "MAX"},
                           {"=SUBTOTAL(5;A1:A8)", "1", "MIN"},
                           {"=SUBTOTAL(6;A1:A8)", "1200", "PRODUCT"},
                           {"=SUBTOTAL(7;A1:A8)", "7.98122797569397",
                            "STDEV to 15 digits (once nine decimals)"},
                           {"=SUBTOTAL(8;A1:A8)", "7.1386273190299", "STDEVP"},
                           {"=SUBTOTAL(10;A1:A8)", "63.7", "VAR"},
                           {"=SUBTOTAL(11;A1:A8)", "50.96", "VARP"},
                           {"=SUBTOTAL(9;A1:A3;A5:A6)", "36", "several ranges"},
                           {"=SUBTOTAL(9;A5)", "10", "one cell"},
                           {"=SUM(A1:A8)", "84", "SUM counts everything"},
                       });
    // Copies the shown texts alone. Without formulas nothing marks A4, A7 and A8 as subtotals, so
    // the same call gives SUM's 84 and not 36.
    gridcalc_test::Sheet withoutFormulas;
    for (int row = 1; row <= 9; ++row) {
        withoutFormulas.Set(1, row, std::string(sheet.Cells(1, row)));
    }
    EXPECT_EQ(EvaluateFormula("=SUBTOTAL(9;A1:A8)", withoutFormulas), "84")
        << "a grid that keeps no formulas gets its subtotals counted";
    EXPECT_EQ(EvaluateFormula("=SUBTOTAL(9;A1:A8)", gridcalc_test::Unrevised(sheet)), "36")
        << "a grid seen without its header revision still tells its formulas";
    // 12 and 0 lie just outside the functions 1 to 11. The average over A9 fails because its only
    // cell is a text, which leaves a count of 0 to divide by.
    ExpectErrors(sheet, {
                            {"=SUBTOTAL(12;A1:A8)", Is<ENumberOutOfRange>,
                             "SUBTOTAL has no function 12", "no function 12 (Gnumeric: #NUM!)"},
                            {"=SUBTOTAL(0;A1:A3)", Is<ENumberOutOfRange>,
                             "SUBTOTAL has no function 0", "nor 0"},
                            {"=SUBTOTAL(1;A9)", Is<EZeroDivide>, "Floating point division by zero",
                             "an average of no numbers"},
                            {"=SUBTOTAL(A1:A3;A1:A3)", Is<EFormulaSyntax>,
                             "SUBTOTAL's argument 1 may not be a range", "the function as a range"},
                            {"=SUBTOTAL(9;5)", Is<EInvalidArgument>,
                             "SUBTOTAL's argument 2 must be a range", "a number to total"},
                        });
}

// A1..A6 hold 1, 2, 4, 8, 16, 32; row 2 hidden by a person, row 5 by a
// filter. The rows a filter hid are passed by every SUBTOTAL, every hidden
// row by 101-111 and AGGREGATE's odd options, as the peers do.
class HidingSheet : public gridcalc_test::Sheet {
public:
    // Row 5 is reported both here and by RowFiltered, row 2 only here. A filtered row is thus a
    // hidden one as well, and a row that is hidden but not filtered is one a person hid.
    bool RowHidden(int row) const override { return row == 2 || row == 5; }
    bool RowFiltered(int row) const override { return row == 5; }
};

TEST(SubtotalsOverHiddenRows, PassTheRowsTheirFunctionSays) {
    HidingSheet sheet;
    for (int row = 1; row <= 6; ++row) {
        // The values are powers of two, so each sum tells exactly which rows were added. All six
        // make 63; 47 lacks the 16 of row 5, and 45 lacks that and the 2 of row 2.
        sheet.Set(1, row, std::to_string(1 << (row - 1)));
    }
    // The counts follow the same split: 102 leaves both hidden rows out and gives 4, while 3
    // leaves out only the filtered one and gives 5. AGGREGATE differs from SUBTOTAL in that
    // options 4 and 6 add even the filtered row, so they reach the full 63.
    ExpectShown(sheet, {
                           {"=SUBTOTAL(9;A1:A6)", "47", "9 passes the filtered row"},
                           {"=SUBTOTAL(109;A1:A6)", "45", "109 every hidden row"},
                           {"=SUBTOTAL(102;A1:A6)", "4", "COUNT of the rows shown"},
                           {"=SUBTOTAL(3;A1:A6)", "5", "COUNTA with the row a person hid"},
                           {"=AGGREGATE(9;5;A1:A6)", "45", "option 5: hidden rows"},
                           {"=AGGREGATE(9;1;A1:A6)", "45", "option 1: hidden rows, nested totals"},
                           {"=AGGREGATE(9;4;A1:A6)", "63", "option 4: nothing passed"},
                           {"=AGGREGATE(9;6;A1:A6)", "63", "option 6: errors only"},
                           {"=SUM(A1:A6)", "63", "SUM counts every row"},
                       });
}

}  // namespace
