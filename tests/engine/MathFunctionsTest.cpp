// The maths functions. Rows agree with both peers to the digits they show,
// except where a row says otherwise; roots, quotients and deviations keep
// their digits as the operators do.
#include <gtest/gtest.h>

#include <set>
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

TEST(MathFunctions, WorkOutNumbersAndRanges) {
    const gridcalc_test::LanguageSheet sheet;
    ExpectShown(
        sheet,
        {
            {"=INT(2.7)", "2", "INT rounds down"},
            {"=INT(-2.7)", "-3", "toward minus infinity"},
            {"=MOD(7;3)", "1", "MOD"},
            {"=MOD(-1;3)", "2", "the divisor's sign"},
            {"=MOD(1;-3)", "-2", "a negative divisor"},
            {"=MOD(5.5;2)", "1.5", "decimals"},
            {"=MOD(0.3;0.1)", "0", "no binary noise (LibreOffice; Gnumeric: 6.8E-21)"},
            {"=SQRT(16)", "4", "SQRT"},
            {"=SQRT(2)", "1.4142135623731", "every digit (once nine decimals)"},
            {"=POWER(2;10)", "1024", "POWER"},
            {"=POWER(2;0.5)", "1.4142135623731", "as ^ does"},
            {"=PRODUCT(A1:A7)", "-300", "PRODUCT of a range's numbers"},
            {"=PRODUCT(2;3;0.5)", "3", "of values"},
            {"=PRODUCT(A3:A4)", "0", "of no numbers"},
            {"=ROUNDUP(2.111;2)", "2.12", "away from zero"},
            {"=ROUNDUP(-2.111;2)", "-2.12", "negative"},
            {"=ROUNDUP(1234;-2)", "1300", "tens and hundreds"},
            {"=ROUNDUP(0.004;1)", "0.1", "below the place kept"},
            {"=ROUNDUP(2.5;0)", "3", "an exact half"},
            {"=ROUNDUP(3;0)", "3", "nothing to round"},
            {"=ROUNDDOWN(2.999;2)", "2.99", "toward zero"},
            {"=ROUNDDOWN(-2.999;0)", "-2", "negative"},
            {"=ROUNDDOWN(1234.5;-2)", "1200", "hundreds"},
            {"=ROUND(-0.5;0)", "-1", "ROUND keeps halves away from zero"},
            {"=SIGN(-3)", "-1", "SIGN"},
            {"=SIGN(0)", "0", "of 0"},
            {"=SIGN(A1)", "1", "of a cell"},
            {"=STDEV(A1:A7)", "5.12144185426982", "STDEV"},
            {"=STDEVP(A1:A7)", "4.43529874980254", "STDEVP"},
            {"=VAR(A1:A7)", "26.2291666666667", "VAR"},
            {"=VARP(A1:A7)", "19.671875", "VARP"},
            {"=STDEV(2;4;4;4;5;5;7;9)", "2.1380899352994", "STDEV of values"},
            {"=STDEVP(2;4;4;4;5;5;7;9)", "2", "STDEVP of values"},
            {"=VARP(5)", "0", "one number"},
            {"=MEDIAN(A1:A7)", "3.5", "MEDIAN of an even count"},
            {"=MEDIAN(5;1;3)", "3", "of an odd count"},
            {"=MEDIAN(1;2;3;4)", "2.5", "halfway"},
            {"=PI()", "3.14159265358979", "PI to 15 digits"},
            {"=PI()*2", "6.28318530717959", "a product keeps its digits (once nine decimals)"},
            {"=SUM(A1;\"2\")", "5", "a text that reads as a number (LibreOffice: #VALUE!)"},
            {"=SUM(A1;TRUE)", "4", "TRUE is 1 (LibreOffice; Gnumeric passes it over)"},
            {"=COUNT(1;\"a\";\"2\")", "2", "COUNT of values (LibreOffice; Gnumeric: 1)"},
            {"=AVERAGE(A1:A7)", "3.625", "AVERAGE"},
        });
    ExpectErrors(
        sheet,
        {
            {"=MOD(1;0)", Is<EZeroDivide>, "Floating point division by zero", "MOD by 0"},
            {"=SQRT(-1)", Is<ENumberOutOfRange>, "SQRT of a negative number", "SQRT"},
            {"=POWER(0;-1)", Is<EZeroDivide>, "Floating point division by zero",
             "as 0^-1 (Gnumeric; LibreOffice: #NUM!)"},
            {"=VAR(1)", Is<EZeroDivide>, "Floating point division by zero", "VAR of one"},
            {"=MEDIAN(A3:A4)", Is<ENumberOutOfRange>, "MEDIAN of no numbers", "MEDIAN of none"},
            {"=INT(A3)", Is<ENotANumber>, "'apple' is not a number", "a word"},
            {"=PI(1)", Is<EFormulaSyntax>, "PI takes no arguments", "PI with one"},
            {"=SQRT(A1:A2)", Is<EFormulaSyntax>, "SQRT takes numbers, not a range", "a range"},
            {"=PRODUCT(1E3000;1E3000)", Is<EOverflow>, "Floating point overflow", "too large"},
            {"=RANDBETWEEN(5;1)", Is<ENumberOutOfRange>, "RANDBETWEEN's bottom is above its top",
             "bounds the wrong way"},
        });
}

// A function over any number of ranges takes each of them, however many: a
// rule about arguments holds past the 32nd as for the first.
TEST(MathFunctions, TakeRangesPastTheThirtySecondArgument) {
    const gridcalc_test::LanguageSheet sheet;
    std::string ranges;
    for (int i = 0; i < 40; ++i) {
        ranges += i == 0 ? "A1:A2" : ";A1:A2";
    }
    ExpectShown(sheet, {
                           {("=SUM(" + ranges.substr(0, 33 * 6 - 1) + ")").c_str(), "231",
                            "33 ranges of 3 and 4"},
                           {("=SUM(" + ranges + ")").c_str(), "280", "40 ranges"},
                           {("=SUM(" + ranges + ";1)").c_str(), "281", "and a value after them"},
                       });
    ExpectErrors(sheet, {{"=SUMIF(A1:A2;A1:A2)", Is<EFormulaSyntax>,
                          "SUMIF's argument 2 may not be a range", "a criterion is one value"}});
}

// RAND and RANDBETWEEN draw afresh on each evaluation, within their bounds;
// a caller learns from IsVolatileFormula to work their cells out again.
TEST(MathFunctions, RandomNumbersAreVolatile) {
    const gridcalc_test::Sheet sheet;
    std::set<std::string> draws;
    std::set<std::string> dice;
    for (int i = 0; i < 200; ++i) {
        const std::string draw = EvaluateFormula("=RAND()", sheet);
        const std::string die = EvaluateFormula("=RANDBETWEEN(1;6)", sheet);
        draws.insert(draw);
        dice.insert(die);
        EXPECT_EQ(EvaluateFormula("=AND(RAND()>=0;RAND()<1)", sheet), "TRUE");
        EXPECT_EQ(EvaluateFormula("=RANDBETWEEN(2.5;3.5)", sheet), "3") << "whole numbers within";
    }
    EXPECT_GT(draws.size(), 150u) << "200 draws of RAND are hardly ever alike";
    EXPECT_EQ(dice, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}))
        << "200 throws show every face";
    const struct {
        const char* formula;
        bool isVolatile;
    } volatility[] = {
        {"=RAND()", true},      {"=1+rand()*10", true}, {"=IF(A1;RANDBETWEEN(1;6);0)", true},
        {"=SUM(A1:A3)", false}, {"=\"RAND()\"", false}, {"=RAND", false},
    };
    for (const auto& row : volatility) {
        EXPECT_EQ(IsVolatileFormula(row.formula), row.isVolatile) << row.formula;
    }
}

}  // namespace
