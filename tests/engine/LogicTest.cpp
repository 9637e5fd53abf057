// IF and IFERROR, which leave the argument they do not use unread; AND, OR,
// NOT and the truth words; the IS functions. Rows follow Gnumeric; where
// LibreOffice differs the row says so.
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

TEST(Logic, IfTakesOneBranchAndReadsOnlyThat) {
    gridcalc_test::LanguageSheet sheet;
    // Any read of this cell would be a circular reference, which is what lets the row IF(1;2;AD30)
    // show that the untaken branch is never read.
    sheet.Set("AD30", "=AD30");  // the formula's own cell
    // An untaken branch is passed over by its parentheses, so the separators inside SUM(1;(2;3))
    // must not be taken for the end of IF's argument. The group (2;3) would be an error if it were
    // worked out. Calls inside calls still yield values: SUM(IF(1;2;3);IF(0;4;5))*2 is (2+5)*2 =
    // 14. Without an else, a false condition gives FALSE, not an empty text.
    ExpectShown(
        sheet, {
                   {"=IF(A1>2;\"big\";\"small\")", "big", "the branch of TRUE"},
                   {"=IF(A1<2;\"big\";\"small\")", "small", "the branch of FALSE"},
                   {"=IF(A1<2;\"big\")", "FALSE", "no else: FALSE"},
                   {"=IF(A1;\"yes\";\"no\")", "yes", "a number other than 0 is TRUE"},
                   {"=IF(A4;1;2)", "2", "an empty cell is FALSE"},
                   {"=IF(\"true\";1;2)", "1", "the text TRUE"},
                   {"=IF(A4=0;0;A1/A4)", "0", "the division by zero is never made"},
                   {"=IF(1;3;1/0)", "3", "nor in the else"},
                   {"=IF(0;A3*2;5)", "5", "a word in the branch not taken"},
                   {"=IF(1;2;FOO(1))", "2", "an unknown name in the branch not taken (both peers)"},
                   {"=IF(1;2;AD30)", "2", "the formula's own cell in the branch not taken"},
                   {"=IF(0;SUM(1;(2;3));4)", "4", "a branch passed over by its parentheses"},
                   {"=IF(A1>5;\"high\";IF(A1>2;\"mid\";\"low\"))", "mid", "nested"},
                   {"=IF(A1>1;IF(A2>1;IF(A7>1;\"all\";\"two\");\"one\");\"none\")", "all",
                    "nested in the then branch"},
                   {"=IF(1;A3)", "apple", "a reference's value"},
                   {"=SUM(IF(1;2;3);IF(0;4;5))*2", "14", "calls inside calls in arithmetic"},
                   {"=IF(1<2;\"a\";\"b\")&\"!\"", "a!", "joined"},
               });
}

TEST(Logic, ConnectivesAndTruthWords) {
    gridcalc_test::LanguageSheet sheet;
    // L1:L5 holds 0, 10, 20, 50 and 100, and the single 0 makes AND FALSE. H1:I2 holds three texts
    // and the number 10, so only the 10 is judged. TRUE()+TRUE is 2 because truth values count as
    // 1 in arithmetic, whether written as a call or as a word.
    ExpectShown(sheet, {
                           {"=AND(1;A1>2)", "TRUE", "all true"},
                           {"=AND(1;0)", "FALSE", "one false"},
                           {"=OR(0;A1>2)", "TRUE", "one true"},
                           {"=OR(0;0)", "FALSE", "none true"},
                           {"=AND(L1:L5)", "FALSE", "a range holding 0"},
                           {"=OR(L1:L1;L2:L2)", "TRUE", "ranges"},
                           {"=AND(H1:I2)", "TRUE", "texts in a range are passed over"},
                           {"=NOT(A1>2)", "FALSE", "NOT"},
                           {"=NOT(0)", "TRUE", "NOT of 0"},
                           {"=TRUE()", "TRUE", "TRUE()"},
                           {"=FALSE()", "FALSE", "FALSE()"},
                           {"=TRUE()+TRUE", "2", "function and word"},
                       });
    // IF needs a truth value from its condition, so the text "x" is an error there. AND and OR
    // pass texts by and fail only when nothing is left to judge, hence the different exception
    // types.
    ExpectErrors(
        sheet,
        {
            {"=IF(\"x\";1;2)", Is<ENotATruthValue>, "'x' is not TRUE or FALSE",
             "a word as condition (LibreOffice too; Gnumeric takes FALSE)"},
            {"=AND(A3)", Is<EInvalidArgument>, "AND has no truth values to judge",
             "a reference to a word is passed by, leaving none (both peers: #VALUE!)"},
            {"=OR(H1:H2)", Is<EInvalidArgument>, "OR has no truth values to judge", "only texts"},
            {"=IF(1)", Is<EFormulaSyntax>, "IF takes 2 to 3 arguments", "too few"},
            {"=IF(1;2;3;4)", Is<EFormulaSyntax>, "IF takes 2 to 3 arguments", "too many"},
            {"=TRUE(1)", Is<EFormulaSyntax>, "TRUE takes no arguments", "TRUE with one"},
            {"=IF(A1:A2;1;2)", Is<EFormulaSyntax>, "IF takes values, not a range", "a range"},
            {"=NOT(1/0)", Is<EZeroDivide>, "Floating point division by zero",
             "an error passes through"},
        });
}

TEST(Logic, CatchingErrors) {
    gridcalc_test::LanguageSheet sheet;
    // B1 is free in the language sheet; here it shows an error marker with no formula behind it.
    sheet.Set("B1", "#DIV/0!");
    // Errors that come from working a formula out are caught, and so are an unknown function and a
    // reference off the grid. The fallback is worked out only when needed, and its own error is
    // not caught by the same call: in IFERROR(IFERROR(1/0;2/0);3) the 2/0 passes to the outer one,
    // which gives 3. B1's marker makes ISNUMBER FALSE instead of failing the formula. A6 holds the
    // text 3+4, which is not worked out, so ISTEXT is TRUE.
    ExpectShown(
        sheet,
        {
            {"=IFERROR(1/0;\"none\")", "none", "a division by zero"},
            {"=IFERROR(A1;\"none\")", "3", "no error: the value"},
            {"=IFERROR(A3*2;0)", "0", "a word in arithmetic"},
            {"=IFERROR(B1+1;\"bad\")", "bad", "a cell showing a marker"},
            {"=IFERROR(FOO(1);7)", "7", "an unknown name (both peers)"},
            {"=IFERROR(ZZZ1;7)", "7", "a reference to no cell"},
            {"=IFERROR(VLOOKUP(\"x\";H2:J5;2;0);\"missing\")", "missing", "a failed lookup"},
            {"=IFERROR(SUM(1;FOO(2;3));8)", "8", "an error deep inside"},
            {"=IFERROR(IFERROR(1/0;2/0);3)", "3", "the fallback's error reaches the outer one"},
            {"=IFERROR(2*IFERROR(1/0;\"a\");7)", "7", "a text fallback in arithmetic"},
            {"=IFERROR(1;1/0)", "1", "the fallback is not worked out"},
            {"=ISERROR(1/0)", "TRUE", "ISERROR"},
            {"=ISERROR(1)", "FALSE", "ISERROR of a value"},
            {"=ISERROR(A3+1)", "TRUE", "ISERROR of a word in arithmetic"},
            {"=ISBLANK(A4)", "TRUE", "an empty cell"},
            {"=ISBLANK(A1)", "FALSE", "a filled cell"},
            {"=ISNUMBER(A1)", "TRUE", "a number cell"},
            {"=ISNUMBER(A3)", "FALSE", "a word cell"},
            {"=ISNUMBER(\"3\")", "FALSE", "a text literal is a text"},
            {"=ISNUMBER(1/0)", "FALSE", "an error is no number"},
            {"=ISNUMBER(B1)", "FALSE", "nor is a marker"},
            {"=ISTEXT(A3)", "TRUE", "a word"},
            {"=ISTEXT(A1)", "FALSE", "a number"},
            {"=ISTEXT(A6)", "TRUE", "arithmetic in a cell is a text"},
        });
    // These errors must get through IFERROR and ISERROR, or a badly written formula would quietly
    // show its fallback. That holds for broken syntax, a missing operand, a wrong number of
    // arguments and a circular reference, even one reached through a range: AD1:AD40 includes
    // AD30, where the formula stands.
    ExpectErrors(sheet,
                 {
                     {"=IFERROR(A1:A2;1)", Is<EFormulaSyntax>, "IFERROR takes values, not a range",
                      "a range is a mistake in the formula"},
                     {"=IFERROR((1;2);3)", Is<EFormulaSyntax>,
                      "';' separates a function's arguments and stands outside one",
                      "mistakes in the formula are never caught"},
                     {"=IFERROR(1+;3)", Is<EMissingOperand>, "Missing operand after '+' in '1+'",
                      "nor a missing operand"},
                     {"=IFERROR(1;2;3)", Is<EFormulaSyntax>, "IFERROR takes 2 arguments",
                      "nor the wrong number of arguments"},
                     {"=IFERROR(AD30;1)", Is<ECircularReference>, "Circular reference: AD30",
                      "nor the formula's own cell"},
                     {"=ISERROR(SUM(AD1:AD40))", Is<ECircularReference>, "Circular reference: AD30",
                      "nor a range over it"},
                 });
}

TEST(LogicScale, DeeplyNestedIfsDoNotRecurse) {
    const gridcalc_test::Sheet sheet;
    const int depth = 100000;
    // Every condition here is 1, so the evaluator has to go down through all the levels to reach
    // the "x" in the middle.
    std::string taken = "=";
    // The outer condition is 0, so the whole nest built below is its untaken branch. Each inner
    // condition is 1/0, and reading even one would raise an error instead of giving 2.
    std::string passedOver = "=IF(0;";
    for (int i = 0; i < depth; ++i) {
        taken += "IF(1;";
        passedOver += "IF(1/0;";
    }
    taken += "\"x\"" + std::string(depth, ')');
    // The first run of parentheses closes the inner calls; ";2)" then gives the outer IF its else
    // and closes it.
    passedOver += "1" + std::string(depth, ')') + ";2)";
    EXPECT_EQ(EvaluateFormula(taken, sheet), "x");
    EXPECT_EQ(EvaluateFormula(passedOver, sheet), "2");
    // Plain groups are nested just as deep, with no function in them. The text joined inside, "a"
    // and the number 1, must come out of all the groups whole before "b" is added.
    const std::string groups =
        "=" + std::string(depth, '(') + "\"a\"&1" + std::string(depth, ')') + "&\"b\"";
    EXPECT_EQ(EvaluateFormula(groups, sheet), "a1b");
}

}  // namespace
