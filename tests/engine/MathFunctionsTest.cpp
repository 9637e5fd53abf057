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

// Evaluates maths formulas as text and checks the result shown or the exception raised, using the
// same row tables for values and for failures. Most of the range rows rest on two groups of cells
// in LanguageSheet: A1:A7, whose numbers are 3, 4, 10 and -2.5 among cells that do not count, and
// the fruit and grade tables in H to M. Later tests build long argument lists in code and draw
// random numbers repeatedly, since a fixed row cannot express either. A change to the sheet's
// cells means working out the range rows again.
TEST(MathFunctions, WorkOutNumbersAndRanges) {
    const gridcalc_test::LanguageSheet sheet;
    // MOD takes the divisor's sign because the quotient is rounded down: -1 / 3 goes to -1,
    // leaving -1 + 3 = 2, and 1 / -3 also goes to -1, leaving 1 - 3 = -2. The numbers of A1:A7
    // have the mean 3.625 and squared deviations adding up to 78.6875; VARP divides that by 4 for
    // 19.671875 and VAR by 3 for 26.2291666666667. The median is halfway between 3 and 4. A
    // product over no numbers shows 0, not the empty product 1.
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
    // VAR of one number divides by a count less one, which is 0, so it raises EZeroDivide, while
    // MEDIAN of no numbers is out of range. Each 1E3000 is already beyond a double's limit near
    // 1.8E308 and must be accepted as a value; it is their product, 1E6000, that overflows. A
    // wrong count of arguments, or a range where SQRT wants a number, is a syntax error and not a
    // numeric one.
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

// The trigonometric, logarithmic, rounding, counting and numeral functions
// and the sums of pairs. Each row is what tests/engine/peer/peer_rows.py
// printed for tests/engine/peer/math.rows; where Calc and Gnumeric differ
// the row names the one it follows (Calc's Err:502, its invalid argument,
// reads as Gnumeric's marker).
TEST(MathFunctions, AgreeWithThePeers) {
    const gridcalc_test::LanguageSheet sheet;
    // SERIESSUM takes its coefficients 0, 10 and 20 from L1:L3, so with x = 2 it adds 0 + 20 + 80
    // = 100. The pair sums share two totals, the squares of the quantities, 165, and of the
    // prices, 6.375: their difference is 158.625, their sum 171.375, and taking twice SUMPRODUCT's
    // 16.75 from the latter gives SUMXMY2's 137.875. SUMIFS keeps the quantities 10 and 7, whose
    // prices 0.5 and 1.25 make 1.75. AGGREGATE's option 6 has to pass over the =1/0 in P1 to reach
    // the maximum, 10.
    ExpectShown(
        sheet,
        {
            {"=SIN(PI()/6)", "0.5", "SIN"},
            {"=COS(0)", "1", "COS"},
            {"=TAN(PI()/4)", "1", "TAN"},
            {"=ASIN(1)", "1.5707963267949", "ASIN"},
            {"=ACOS(-1)", "3.14159265358979", "ACOS"},
            {"=ATAN(1)", "0.785398163397448", "ATAN"},
            {"=ATAN2(1;1)", "0.785398163397448", "ATAN2 takes x first"},
            {"=ATAN2(-1;0)", "3.14159265358979", "the negative x axis"},
            {"=SINH(1)", "1.1752011936438", "SINH"},
            {"=COSH(1)", "1.54308063481524", "COSH"},
            {"=TANH(0.5)", "0.46211715726001", "TANH"},
            {"=ASINH(1)", "0.881373587019543", "ASINH"},
            {"=ACOSH(2)", "1.31695789692482", "ACOSH"},
            {"=ATANH(0.5)", "0.549306144334055", "ATANH"},
            {"=COT(1)", "0.642092615934331", "COT"},
            {"=COTH(1)", "1.31303528549933", "COTH"},
            {"=CSC(1)", "1.18839510577812", "CSC"},
            {"=CSCH(1)", "0.850918128239322", "CSCH"},
            {"=SEC(1)", "1.85081571768093", "SEC"},
            {"=SECH(1)", "0.648054273663885", "SECH (Gnumeric; Calc: 0.648054273663886)"},
            {"=DEGREES(PI())", "180", "DEGREES"},
            {"=RADIANS(180)", "3.14159265358979", "RADIANS"},
            {"=EXP(1)", "2.71828182845905", "EXP"},
            {"=LN(10)", "2.30258509299405", "LN"},
            {"=LOG(8;2)", "3", "LOG to a base"},
            {"=LOG(1000)", "3", "to ten by default"},
            {"=LOG10(0.001)", "-3", "LOG10"},
            {"=SQRTPI(2)", "2.506628274631", "SQRTPI"},
            {"=FACT(5)", "120", "FACT"},
            {"=FACT(5.9)", "120", "the whole part (Calc; Gnumeric: 597.49412815731)"},
            {"=FACT(0)", "1", "of 0"},
            {"=FACTDOUBLE(7)", "105", "FACTDOUBLE"},
            {"=FACTDOUBLE(8)", "384", "of an even number"},
            {"=COMBIN(10;3)", "120", "COMBIN"},
            {"=COMBINA(4;3)", "20", "COMBINA"},
            {"=PERMUT(10;3)", "720", "PERMUT"},
            {"=PERMUTATIONA(3;2)", "9", "PERMUTATIONA"},
            {"=MULTINOMIAL(2;3;4)", "1260", "MULTINOMIAL"},
            {"=GCD(24;36;60)", "12", "GCD"},
            {"=GCD(I2:I5)", "1", "over a range"},
            {"=LCM(4;6;10)", "60", "LCM"},
            {"=LCM(0;5)", "0", "with a zero (Calc; Gnumeric: #NUM!)"},
            {"=QUOTIENT(-7;2)", "-3", "QUOTIENT truncates"},
            {"=TRUNC(-2.789;1)", "-2.7", "TRUNC"},
            {"=TRUNC(8.9)", "8", "to a whole number"},
            {"=EVEN(1.5)", "2", "EVEN"},
            {"=EVEN(-1)", "-2", "away from zero"},
            {"=ODD(2)", "3", "ODD"},
            {"=ODD(-0.5)", "-1", "away from zero"},
            {"=CEILING(2.5;1)", "3", "CEILING"},
            {"=CEILING(-2.5;-2)", "-4", "a negative number and multiple (Gnumeric; Calc: -2)"},
            {"=CEILING(0.3;0.1)", "0.3", "no binary noise"},
            {"=FLOOR(2.5;1)", "2", "FLOOR"},
            {"=FLOOR(-2.5;-2)", "-2", "toward zero (Gnumeric; Calc: -4)"},
            {"=CEILING.MATH(-5.5;2)", "-4", "CEILING.MATH toward zero (Calc; Gnumeric: #NAME?)"},
            {"=CEILING.MATH(-5.5;2;1)", "-6", "away with a mode (Calc; Gnumeric: #NAME?)"},
            {"=CEILING.MATH(4.3)", "5", "to 1 by default (Calc; Gnumeric: #NAME?)"},
            {"=FLOOR.MATH(-5.5;2)", "-6", "FLOOR.MATH (Calc; Gnumeric: #NAME?)"},
            {"=FLOOR.MATH(-5.5;2;1)", "-4", "toward zero with a mode (Calc; Gnumeric: #NAME?)"},
            {"=CEILING.PRECISE(-4.3;2)", "-4", "CEILING.PRECISE (Calc; Gnumeric: #NAME?)"},
            {"=FLOOR.PRECISE(4.3;-2)", "4",
             "FLOOR.PRECISE ignores the sign (Calc; Gnumeric: #NAME?)"},
            {"=ISO.CEILING(4.3;2)", "6", "ISO.CEILING (Calc; Gnumeric: #NAME?)"},
            {"=MROUND(10;3)", "9", "MROUND"},
            {"=MROUND(-10;-3)", "-9", "negative"},
            {"=MROUND(1.25;0.5)", "1.5", "a half away from zero"},
            {"=ROMAN(1999)", "MCMXCIX", "ROMAN"},
            {"=ROMAN(0)", "", "of 0"},
            {"=ARABIC(\"MCMXCIX\")", "1999", "ARABIC"},
            {"=ARABIC(\"mmxxvi\")", "2026", "in any case"},
            {"=BASE(255;16)", "FF", "BASE"},
            {"=BASE(7;2;8)", "00000111", "padded"},
            {"=DECIMAL(\"FF\";16)", "255", "DECIMAL"},
            {"=DECIMAL(\"zz\";36)", "1295", "in any case"},
            {"=SUMPRODUCT(I2:I5;J2:J5)", "16.75", "SUMPRODUCT"},
            {"=SUMPRODUCT(I2:I5)", "21", "of one range"},
            {"=SUMPRODUCT(H2:I5;I2:J5)", "16.75", "texts count as 0"},
            {"=SUMSQ(3;4)", "25", "SUMSQ"},
            {"=SUMSQ(A1:A7)", "131.25", "of a range"},
            {"=SUMX2MY2(I2:I5;J2:J5)", "158.625", "SUMX2MY2"},
            {"=SUMX2PY2(I2:I5;J2:J5)", "171.375", "SUMX2PY2"},
            {"=SUMXMY2(I2:I5;J2:J5)", "137.875", "SUMXMY2"},
            {"=SUMIFS(J2:J5;I2:I5;\">3\";H2:H5;\"<m\")", "1.75", "SUMIFS"},
            {"=SUMIFS(J2:J5;I2:I5;\">100\")", "0", "no match"},
            {"=SERIESSUM(2;0;1;L1:L3)", "100", "SERIESSUM"},
            {"=AGGREGATE(9;0;A1:A7)", "14.5", "AGGREGATE's sum (Calc; Gnumeric: #NAME?)"},
            {"=AGGREGATE(4;6;A1:A7;P1:P2)", "10", "passing an error by (Calc; Gnumeric: #NAME?)"},
            {"=AGGREGATE(12;0;L1:L5)", "20", "MEDIAN (Calc; Gnumeric: #NAME?)"},
            {"=CEILING(2.5;0)", "0", "CEILING to 0"},
        });
    // CEILING and FLOOR refuse a number and a multiple of different signs, but with both negative
    // they work on the quotient: -2.5 / -2 = 1.25 goes up to 2 or down to 1, giving -4 or -2 in
    // the table above. A multiple of 0 divides by zero in FLOOR, while CEILING shows 0. FACT turns
    // 171 away by its argument, since 170! is the last factorial a double can hold. PERMUT of 1E12
    // multiplies factors near 1E12, so it passes an extended range of about 1E4932 after some 411
    // of them and must stop there.
    ExpectErrors(
        sheet,
        {
            {"=CEILING(-2.5;2)", Is<ENumberOutOfRange>,
             "CEILING of a number and a multiple of different signs",
             "toward plus infinity (Gnumeric; Calc: Err:502)"},
            {"=FLOOR(-2.5;2)", Is<ENumberOutOfRange>,
             "FLOOR of a number and a multiple of different signs",
             "toward minus infinity (Gnumeric; Calc: Err:502)"},
            {"=ASIN(2)", Is<ENumberOutOfRange>, "ASIN of a number beyond -1 to 1", "beyond 1"},
            {"=ACOSH(0.5)", Is<ENumberOutOfRange>, "ACOSH of a number below 1",
             "below 1 (Gnumeric; Calc: Err:502)"},
            {"=ATANH(1)", Is<ENumberOutOfRange>, "ATANH of a number not between -1 and 1",
             "at 1 (Gnumeric; Calc: Err:502)"},
            {"=ATAN2(0;0)", Is<EZeroDivide>, "Floating point division by zero",
             "the origin (Gnumeric; Calc: 0)"},
            {"=COT(0)", Is<ENumberOutOfRange>, "COT where its reciprocal is 0", "at 0"},
            {"=LN(0)", Is<ENumberOutOfRange>, "LN of a number not above 0",
             "LN of 0 (Gnumeric; Calc: Err:502)"},
            {"=LOG(8;1)", Is<ENumberOutOfRange>, "LOG to the base 1",
             "base 1 (Gnumeric; Calc: Err:502)"},
            {"=SQRTPI(-1)", Is<ENumberOutOfRange>, "SQRTPI of a negative number",
             "negative (Gnumeric; Calc: Err:502)"},
            {"=FACT(-1)", Is<ENumberOutOfRange>, "FACT of a number below 0",
             "negative (Gnumeric; Calc: Err:502)"},
            {"=FACT(171)", Is<EInvalidArgument>, "FACT of a number above 170",
             "too large (Calc; Gnumeric: inf)"},
            {"=COMBIN(3;5)", Is<ENumberOutOfRange>, "COMBIN of a choice above the count",
             "more chosen than there are (Gnumeric; Calc: Err:502)"},
            {"=PERMUT(1E12;1E12)", Is<EOverflow>, "Floating point overflow",
             "a product past the extended range ends there (it once counted to 1E12)"},
            {"=GCD(-1;2)", Is<ENumberOutOfRange>, "GCD of a negative number",
             "negative (Gnumeric; Calc: Err:502)"},
            {"=QUOTIENT(1;0)", Is<EZeroDivide>, "Floating point division by zero",
             "by zero (Gnumeric; Calc: Err:502)"},
            {"=CEILING(2.5;-1)", Is<ENumberOutOfRange>,
             "CEILING of a number and a multiple of different signs",
             "a positive number, a negative multiple (Gnumeric; Calc: Err:502)"},
            {"=FLOOR(2.5;0)", Is<EZeroDivide>, "Floating point division by zero",
             "FLOOR to 0 (Gnumeric; Calc: 0)"},
            {"=MROUND(10;-3)", Is<ENumberOutOfRange>, "MROUND of numbers of different signs",
             "different signs (Gnumeric; Calc: 9)"},
            {"=ROMAN(4000)", Is<EInvalidArgument>, "ROMAN of a number outside 0 to 3999",
             "too large (Gnumeric; Calc: Err:502)"},
            {"=ARABIC(\"ABC\")", Is<EInvalidArgument>, "'ABC' is no roman numeral",
             "no numeral (Calc: Err:502; Gnumeric: 100)"},
            {"=BASE(10;1)", Is<ENumberOutOfRange>, "BASE of a base outside 2 to 36",
             "base 1 (Gnumeric; Calc: Err:502)"},
            {"=DECIMAL(\"G\";16)", Is<ENumberOutOfRange>, "DECIMAL of a digit outside its base",
             "a digit outside (Gnumeric; Calc: Err:502)"},
            {"=SUMPRODUCT(I2:I5;J2:J4)", Is<EInvalidArgument>, "SUMPRODUCT's ranges differ in size",
             "sizes differ"},
            {"=SUMX2MY2(I2:I5;J2:J4)", Is<EInvalidArgument>, "SUMX2MY2's ranges differ in size",
             "sizes differ"},
            {"=SUMIFS(J2:J5;I2:I4;\">3\")", Is<EInvalidArgument>,
             "SUMIFS's range I2:I4 differs in size from J2:J5",
             "sizes differ (Gnumeric; Calc: Err:502)"},
            {"=EXP(12000)", Is<EOverflow>, "Floating point overflow", "too large"},
        });
}

// A function over any number of ranges takes each of them, however many: a
// rule about arguments holds past the 32nd as for the first.
TEST(MathFunctions, TakeRangesPastTheThirtySecondArgument) {
    const gridcalc_test::LanguageSheet sheet;
    std::string ranges;
    // Forty ranges leave several beyond the 32nd, so a limit at that place would show as a wrong
    // sum or an exception.
    for (int i = 0; i < 40; ++i) {
        // The separator goes before each range but the first, so the list has no empty argument at
        // either end. The first range takes 5 characters and each later one 6, which makes n
        // ranges 6n - 1 characters long.
        ranges += i == 0 ? "A1:A2" : ";A1:A2";
    }
    // Cutting at 33 * 6 - 1 = 197 characters ends exactly after the 33rd range, without its
    // following semicolon. A1 and A2 add up to 7, so 33 ranges give 231, 40 give 280, and the
    // value 1 after them 281. The strings joined here are temporaries that live until the end of
    // this statement, so the pointers from c_str() hold while ExpectShown runs and no longer.
    ExpectShown(sheet, {
                           {("=SUM(" + ranges.substr(0, 33 * 6 - 1) + ")").c_str(), "231",
                            "33 ranges of 3 and 4"},
                           {("=SUM(" + ranges + ")").c_str(), "280", "40 ranges"},
                           {("=SUM(" + ranges + ";1)").c_str(), "281", "and a value after them"},
                       });
    // The other side of the rule: SUMIF has a fixed place for its criterion, so a range there is
    // refused, however many ranges SUM accepts.
    ExpectErrors(sheet, {{"=SUMIF(A1:A2;A1:A2)", Is<EFormulaSyntax>,
                          "SUMIF's argument 2 may not be a range", "a criterion is one value"}});
}

// RAND and RANDBETWEEN draw afresh on each evaluation, within their bounds;
// a caller learns from IsVolatileFormula to work their cells out again.
TEST(MathFunctions, RandomNumbersAreVolatile) {
    // A plain Sheet with no cells set is enough, as the formulas evaluated here refer to no cell.
    const gridcalc_test::Sheet sheet;
    // Sets drop repeats, so their sizes and contents tell how many different results came up. A
    // value worked out once and then reused would leave a single entry.
    std::set<std::string> draws;
    std::set<std::string> dice;
    for (int i = 0; i < 200; ++i) {
        const std::string draw = EvaluateFormula("=RAND()", sheet);
        const std::string die = EvaluateFormula("=RANDBETWEEN(1;6)", sheet);
        draws.insert(draw);
        dice.insert(die);
        // RAND may give 0 but not 1. The formula calls RAND twice, so each bound is tested on its
        // own call and not on the draw stored above.
        EXPECT_EQ(EvaluateFormula("=AND(RAND()>=0;RAND()<1)", sheet), "TRUE");
        // 3 is the one whole number from 2.5 to 3.5, so the answer is fixed despite the
        // randomness. Rounding the lower bound down would let 2 through, and rounding the upper
        // bound up would let 4 through.
        EXPECT_EQ(EvaluateFormula("=RANDBETWEEN(2.5;3.5)", sheet), "3") << "whole numbers within";
    }
    // The threshold lies well below 200, so a few equal draws do not fail the test, while a
    // generator stuck on a handful of values does.
    EXPECT_GT(draws.size(), 150u) << "200 draws of RAND are hardly ever alike";
    // Comparing whole sets checks both directions: a missing face fails, and so does a 0, a 7 or a
    // fraction. With fair, independent throws, the chance that some face is missing after 200 is
    // about 6 * (5/6)^200, or roughly 9 in 10^16, so the check is not flaky in practice.
    EXPECT_EQ(dice, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}))
        << "200 throws show every face";
    // Volatility is judged from the formula's text alone, with no sheet passed in. That is why the
    // IF row is volatile whatever A1 holds: the call may sit in a branch that is not taken. The
    // name counts in lower case too, but not inside a quoted text, nor as a bare RAND without
    // parentheses. A plain search for the letters RAND would get those last two rows wrong.
    const struct {
        const char* formula;
        bool isVolatile;
    } volatility[] = {
        {"=RAND()", true},      {"=1+rand()*10", true}, {"=IF(A1;RANDBETWEEN(1;6);0)", true},
        {"=SUM(A1:A3)", false}, {"=\"RAND()\"", false}, {"=RAND", false},
    };
    for (const auto& row : volatility) {
        // The formula is added to the failure message because the two values compared are bare
        // booleans and would not tell which row failed.
        EXPECT_EQ(IsVolatileFormula(row.formula), row.isVolatile) << row.formula;
    }
}

}  // namespace
