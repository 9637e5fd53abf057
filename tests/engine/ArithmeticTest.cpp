// The arithmetic evaluator: precedence by folding, products that keep their digits,
// decimal sums, signs, parentheses, exponents, missing operands and the
// arithmetic errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ErrorCases.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::Calculate;
using uniFonksiyon::Extended;
using uniFonksiyon::FormatGeneral;
using uniFonksiyon::NumberToText;

// Feeds arithmetic texts to Calculate from tables whose rows hold the text, what should come out
// and the rule the row stands for. Results are checked in three ways: as an Extended compared with
// ==, as the text FormatGeneral makes of it through ExpectShown, or as an exception with its type
// and message through ExpectErrors. The tests share no state, so their order does not matter.
struct CalcCase {
    const char* arithmetic;
    Extended expected;
    const char* rule;
};

TEST(Calculate, FoldsProductsBeforeTheSum) {
    // The comparison is exact, so inexact fractions carry the L suffix: a plain 0.0000000004 would
    // be rounded to double first and could miss the extended result. In 1-2*-3*2 the folds give
    // -6, then -12, and the sum left is 1 minus -12, which is 13.
    const CalcCase cases[] = {
        {"2+3*4", 14, "product first"},
        {"2*3+4*5", 26, "two products"},
        {"2-3*4", -10, "minus stays an operator"},
        {"-3*4", -12, "leading sign"},
        {"2*-3", -6, "sign of the right operand"},
        {"2*+-3", -6, "sign run after *"},
        {"-2*-3", 6, "two negatives"},
        {"2--3", 5, "double minus"},
        {"--2*3", 6, "signs left in the work text still count"},
        {"2+-3", -1, "a sign after plus"},
        {"1-2*-3*2", 13, "chain of folds"},
        {"3*-2+1", -5, "fold then sum"},
        {"6/2+1", 4, "quotient"},
        {"8/2*3", 12, "left to right"},
        {"7/2/2", 1.75L, "two quotients"},
        {"12/4/3", 1, "exact quotients"},
        // A folded product reads back as the very extended value it is, so
        // a quotient times its divisor gives the number back, as the peers
        // give it (these rows once pinned the nine decimals a fold kept).
        {"1/3*3", 1, "a quotient keeps its digits"},
        {"2/3*3", 2, "no rounding at the ninth decimal"},
        {"100/7*7", 100, "nothing to carry through"},
        {"1/3+1/3+1/3", 1, "each quotient whole"},
        {"0.0000000004*1", 0.0000000004L, "a product below the ninth decimal stays"},
        {"0.0000000004+0.0000000004", 0.0000000008L, "sums are not rounded to nine decimals"},
        {"99999999*99999999", 9999999800000001.0L, "exact product of eight nines"},
        {".", 0, "lone point"},
        {"2 + 3", 5, "blanks around a sign"},
        {"2 * 3", 6, "blanks on both sides"},
        {"2 * -3", -6, "blanks around the operator"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

// A blank between an operator and the sign of its operand is passed over for
// every operator; a blank is never an operand on its own.
TEST(Calculate, BlanksBeforeAnOperandsSign) {
    // In 6*- -2 the two signs, with the blank between them, cancel to give 2, and the result is
    // 12. In 2*-3 - -1 the fold gives -6 first, then -6 minus -1 is -5.
    const CalcCase cases[] = {
        {"3 - -5", 8, "minus, blank, negative"},      {"5 - +3", 2, "minus, blank, plus"},
        {"6- -2", 8, "a pasted \" -2\" after minus"}, {"6+ -2", 4, "after plus"},
        {"6*- -2", 12, "after times and a sign"},     {"6/- -2", 3, "after a quotient and a sign"},
        {"- -5", 5, "a sign, a blank, a negative"},   {"2*-3 - -1", -5, "after a fold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

TEST(Calculate, NegativeZeroKeepsItsSign) {
    // signbit is needed because -0 == 0 holds, so EXPECT_EQ against 0 would pass with the sign
    // lost.
    EXPECT_TRUE(std::signbit(Calculate("1*-0")));
    EXPECT_TRUE(std::signbit(Calculate("-0")));
}

TEST(Calculate, ParenthesesGroup) {
    const CalcCase cases[] = {
        {"(3+4)*2", 14, "group before a product"},
        {"2*(3+4)", 14, "group as right operand"},
        {"2-(3-4)", 3, "group after minus"},
        {"((1+2)*(3+4))/7", 3, "nested groups"},
        {"-(2)", -2, "sign before a group"},
        {"(1/3)*3", 1, "a group's value is written like a fold's, every digit kept"},
        {"(0.0000000004+0.0000000004)", 0.0000000008L,
         "a group's value keeps its digits (once rounded to nine decimals)"},
        {"( 2 )", 2, "blanks in a group"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

TEST(Calculate, DeepNestingDoesNotRecurse) {
    // A call for each level would need 100000 frames and could exhaust the stack, which ends the
    // whole test program rather than failing one check. The unclosed text has just as many levels
    // and must still end in EParenthesis.
    const int depth = 100000;
    const std::string text = std::string(depth, '(') + "1+2" + std::string(depth, ')');
    EXPECT_EQ(Calculate(text), 3);
    EXPECT_THROW(Calculate(std::string(depth, '(')), uniFonksiyon::EParenthesis);
}

// A row checked by its displayed text instead of its value: rounding to the digits FormatGeneral
// shows hides differences in the last bits of an Extended, so a decimal result such as 0.01 can be
// written down as it is.
struct ShownCase {
    const char* arithmetic;
    const char* shown;
    const char* rule;
};

// Each row's arithmetic shows its result text.
void ExpectShown(const std::vector<ShownCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGeneral(Calculate(c.arithmetic)), c.shown)
            << c.rule << ": " << c.arithmetic;
    }
}

// A number in exponent form reads the same wherever it stands and whatever
// blanks surround it. The results were worked out once with exact decimal
// arithmetic (Python's fractions).
TEST(Calculate, ExponentFormsWithBlanksAnywhere) {
    // The minus in 1E-5 belongs to the number, while the one in 1E2 -1E1 is an operator and gives
    // 100-10, so 90. A blank between mantissa digits is passed over, making 1 2E3 *2 into 12E3*2,
    // but a blank right before the E is refused, as the row for 1 E5 further down shows.
    ExpectShown({
        {"1E5 *2", "200000", "a blank after the left operand's exponent"},
        {"2E3 /4", "500", "a blank before the operator of a quotient"},
        {"1E-5 *2", "2E-5", "a sign in the exponent, a blank after it"},
        {"1E+5  *2", "200000", "a plus in the exponent, two blanks after it"},
        {" 1E5*2", "200000", "a blank before the left operand"},
        {"1 2E3 *2", "24000", "a blank inside the mantissa's run"},
        {"1.E3 *2", "2000", "a point before the E"},
        {".5E1 *3", "15", "a point first, then the exponent"},
        {"1.5e-3 /3", "0.0005", "small e in a quotient"},
        {"2* 1E5", "200000", "a blank before the right operand"},
        {"2*1E5 ", "200000", "a blank after the right operand"},
        {"2*- 1E-2", "-0.02", "sign and blank before the right operand"},
        {"3+1E2 *2", "203", "a product after a term"},
        {"1E2 -1E1", "90", "a sum of exponent forms with blanks"},
        {"-1E5 *2", "-200000", "a sign before the left operand"},
        {"2-1E-3 *4", "1.996", "the minus stays an operator"},
        {"(1E5 )*2", "200000", "a blank in a group"},
        {"2/(1E3 )", "0.002", "a group as the right operand"},
        {"1E5 *2E-3 /4", "50", "a chain of folds"},
    });
}

// Each addition keeps 18 significant digits of its larger operand, so a
// cancellation shows no binary noise. Results from exact decimal arithmetic
// (Python's fractions).
TEST(Calculate, SumsShowNoBinaryNoise) {
    // Rounding follows the larger operand: 12345.67 has five digits before the point, so 13
    // decimals are kept and the difference comes out as 0.01. The last row sits on the limit: 18
    // digits counted from 1E70 end at the 1E53 place, so 1E53 just survives.
    ExpectShown({
        {"12345.67-12345.66", "0.01", "cancellation of seven digits"},
        {"1000000.1-1000000", "0.1", "a million and a tenth"},
        {"0.3-0.1-0.2", "0", "a chain that cancels to zero"},
        {"1E15+0.1-1E15", "0.1", "a tenth beside 10^15"},
        {"0.1+0.2", "0.3", "the classic pair"},
        {"-12345.66+12345.67", "0.01", "the negative first"},
        {"4.35-4.34", "0.01", "cents"},
        {"1.1-1", "0.1", "a tenth above one"},
        {"1E-5+1-1", "1E-5", "a small addend that stays"},
        {"0.1*3-0.3", "0", "a product and a sum"},
        {"12345.67E-20-12345.66E-20", "1E-22", "cancellation far below 1"},
        {"1.0000001E-30-1E-30", "1E-37", "near the smallest rounded order"},
        {"12345.67E50-12345.66E50", "1E48", "cancellation far above 1"},
        {"1E70+1E53-1E70", "1E53", "near the largest rounded order"},
    });
    // Builds a text of 1000000 terms, the first one plus 999999 from the loop. The check is exact,
    // so even a tiny error left by each addition would add up and show.
    std::string tenths = "0.1";
    for (int i = 1; i < 1000000; ++i) {
        tenths += "+0.1";
    }
    EXPECT_EQ(Calculate(tenths), 100000) << "0.1 added a million times";
}

TEST(Calculate, ExactSumsKeepTheirValue) {
    // Rounding a sum must leave alone what already fits: 123456789012345678+1 needs all 18 digits.
    // Seventeen nines plus 1 gives 1e17, a digit longer than either operand, so the carry has to
    // come through intact.
    const CalcCase cases[] = {
        {"0.5+0.25", 0.75L, "binary fractions"},
        {"123456789012345678+1", 123456789012345679.0L, "18 digits"},
        {"9999999800000001+1", 9999999800000002.0L, "16 digits"},
        {"1E+60-1E+60", 0, "exponent terms"},
        {"0.0000000004+0.0000000004", 0.0000000008L, "tiny terms"},
        {"-2.5+2.5", 0, "to zero"},
        {"99999999999999999+1", 1e17L, "across a power of ten"},
        {"0.9999999999+0.0000000001", 1, "up to one"},
        {"1E44+1E44", 2e44L, "near the largest rounded order"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

using gridcalc_test::ErrorCase;
using gridcalc_test::Is;
using namespace uniFonksiyon;

void ExpectErrors(const std::vector<ErrorCase>& cases) {
    for (const auto& c : cases) {
        gridcalc_test::ExpectError(c, [](const std::string& text) { Calculate(text); });
    }
}

TEST(Calculate, RejectsWhatNoRuleReads) {
    // The message quotes the operand that could not be read, not the whole text. Operators cut the
    // text first, so #DIV/0!+1 reports only '#DIV', the part before the slash. A closed group
    // counts as a number for what stands next to it, which is why (3)(4) is reported as a number
    // before a parenthesis.
    ExpectErrors({
        {"apple+1", Is<ENotANumber>, "'apple' is not a number", "a word"},
        {"2*A", Is<ENotANumber>, "'A' is not a number", "a letter after an operator"},
        {"2*A+1", Is<ENotANumber>, "'A' is not a number", "a letter inside"},
        {"1,5", Is<ENotANumber>, "'1,5' is not a number", "a comma"},
        {"3=4", Is<ENotANumber>, "'3=4' is not a number", "an equals sign"},
        {"#DIV/0!+1", Is<ENotANumber>, "'#DIV' is not a number", "an error marker"},
        {"2E", Is<ENotANumber>, "'2E' is not a number", "E without exponent digits"},
        {"1E5.5", Is<ENotANumber>, "'1E5.5' is not a number", "digits after an exponent"},
        {"1 E5", Is<ENotANumber>, "'E5' is not a number", "E after a blank"},
        {"15.12.2026+1", Is<ENotANumber>, "'15.12.2026' is not a number", "a second point"},
        {"2*1.2 .3", Is<ENotANumber>, "'1.2 .3' is not a number", "a second point after a blank"},
        {"\x01", Is<ENotANumber>, "'\x01' is not a number", "control character"},
        {"\xe9", Is<ENotANumber>, "'\xe9' is not a number", "code above 127"},
        {std::string(100000, 'x'), Is<ENotANumber>,
         "'" + std::string(40, 'x') + "...' is not a number", "a long word is shortened"},
        {"(1", Is<EParenthesis>, "Unmatched \"(\"", "unclosed group"},
        {"1)", Is<EParenthesis>, "Unmatched \")\"", "closing without opening"},
        {")", Is<EParenthesis>, "Unmatched \")\"", "closing alone"},
        {"2(3)", Is<EParenthesis>, "A number stands directly before \"(\"",
         "number before a group"},
        {"2 (3)", Is<EParenthesis>, "A number stands directly before \"(\"",
         "blank between number and group"},
        {"(3)2", Is<EParenthesis>, "A number stands directly after \")\"", "number after a group"},
        {"(3)(4)", Is<EParenthesis>, "A number stands directly before \"(\"",
         "two groups side by side"},
    });
}

// An operator with nothing on one side is the user's slip, reported with the
// place where the operand is missing.
TEST(Calculate, MissingOperandsAreErrors) {
    // Which side is named depends on what comes before the gap. In 2**3 the first * still waits
    // for its operand, so the message says after '*'; in 2+*3 and 2*-*3 a sign stands before the
    // *, so it says before '*'. In the long text, 30 of the 60 ones are quoted, after three dots.
    ExpectErrors({
        {"1437.04/", Is<EMissingOperand>, "Missing operand after '/' in '1437.04/'",
         "divide at the end"},
        {"5+", Is<EMissingOperand>, "Missing operand after '+' in '5+'", "plus at the end"},
        {"5 - ", Is<EMissingOperand>, "Missing operand after '-' in '5 - '",
         "a blank is no operand"},
        {"2*", Is<EMissingOperand>, "Missing operand after '*' in '2*'", "times at the end"},
        {"2*-", Is<EMissingOperand>, "Missing operand after '-' in '2*-'",
         "signs without a number"},
        {"*5", Is<EMissingOperand>, "Missing operand before '*' in '*5'", "times first"},
        {"/0", Is<EMissingOperand>, "Missing operand before '/' in '/0'", "divide first"},
        {"2**3", Is<EMissingOperand>, "Missing operand after '*' in '2**3'", "two times"},
        {"2*/3", Is<EMissingOperand>, "Missing operand after '*' in '2*/3'", "times, divide"},
        {"2+*3", Is<EMissingOperand>, "Missing operand before '*' in '2+*3'", "plus, times"},
        {"2*-*3", Is<EMissingOperand>, "Missing operand before '*' in '2*-*3'",
         "a sign does not stand for an operand"},
        {"()", Is<EMissingOperand>, "Missing operand between '(' and ')' in '()'", "empty group"},
        {"2+( )", Is<EMissingOperand>, "Missing operand between '(' and ')' in '2+( )'",
         "blank group in a sum"},
        {"(2+)*3", Is<EMissingOperand>, "Missing operand after '+' in '(2+)*3'", "inside a group"},
        {"", Is<EMissingOperand>, "Missing operand: the formula is empty", "empty text"},
        {" ", Is<EMissingOperand>, "Missing operand in ' '", "a lone blank"},
        {"-", Is<EMissingOperand>, "Missing operand after '-' in '-'", "a lone minus"},
        {std::string(60, '1') + "+", Is<EMissingOperand>,
         "Missing operand after '+' in '..." + std::string(30, '1') + "+'",
         "a long text is quoted around the place"},
    });
}

TEST(Calculate, ArithmeticFaultsRaiseTheirOwnErrors) {
    // 0/0 is an EInvalidOp, while 6 over zero, -0 included, is an EZeroDivide. 1E4932+1E4932
    // overflows because the largest 80-bit extended value is about 1.19E4932. The 6000 nines
    // overflow as a number on their own, with no operator involved.
    ExpectErrors({
        {"6/0", Is<EZeroDivide>, "Floating point division by zero", "divide by zero"},
        {"6/.", Is<EZeroDivide>, "Floating point division by zero", "a lone point is zero"},
        {"6/-0", Is<EZeroDivide>, "Floating point division by zero", "negative zero"},
        {"0/0", Is<EInvalidOp>, "Invalid floating point operation", "zero by zero"},
        {"1E4000*1E4000", Is<EOverflow>, "Floating point overflow", "product overflow"},
        {"1E4000/1E-4000", Is<EOverflow>, "Floating point overflow", "quotient overflow"},
        {"1E4932+1E4932", Is<EOverflow>, "Floating point overflow", "sum overflow"},
        {std::string(6000, '9'), Is<EOverflow>, "Floating point overflow", "6000 digits"},
    });
    // The true quotient, 1E-8000, is far below the smallest extended value, so it becomes 0
    // without an exception.
    EXPECT_EQ(Calculate("1E-4000/1E4000"), 0) << "underflow is no error";
}

TEST(Calculate, LargeProductsStayExact) {
    EXPECT_EQ(uniFonksiyon::FormatGeneral(Calculate("1E30*1E30/1E30")), "1E30");
    EXPECT_EQ(uniFonksiyon::FormatGeneral(Calculate("(1E30*1E30)/1E30")), "1E30");
    // The expected value is the same product worked out in long double, not 1e60L: 1e30L is
    // already rounded, so its square need not be the value nearest to 1E60.
    EXPECT_EQ(Calculate("1E30*1E30"), 1e30L * 1e30L) << "kept to extended precision";
    EXPECT_EQ(Calculate("1E30*1E30*1E30"), 1e30L * 1e30L * 1e30L);
    EXPECT_EQ(Calculate("4.0E+0036*1"), 4e36L);

    // Grows to 3^101, about 1.5E48, which has more digits than an Extended holds. The check
    // therefore allows for rounding: the shown texts must match and the ratio must lie within
    // 1e-15 of 1.
    std::string power = "3";
    Extended expected = 3;
    for (int i = 0; i < 100; ++i) {
        power += "*3";
        expected *= 3;
    }
    const Extended value = Calculate(power);
    EXPECT_EQ(uniFonksiyon::FormatGeneral(value), uniFonksiyon::FormatGeneral(expected));
    EXPECT_NEAR(static_cast<double>(value / expected), 1.0, 1e-15);
}

TEST(SumTerms, AddsSignedNumbers) {
    // SumTerms adds without checking its text: 5x+1 gives 6 here, while Calculate refuses letters
    // with ENotANumber. Text passed to it directly has to be checked beforehand.
    const CalcCase cases[] = {
        {"2+12.000000000", 14, "two terms"},
        {"--6.000000000", 6, "sign run"},
        {"1--12.000000000", 13, "minus a negative"},
        {"0.000000000-3", -3, "zero then a term"},
        {"1E+60-1E+60", 0, "exponent terms"},
        {"5x+1", 6, "other characters are passed over"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::SumTerms(c.arithmetic), c.expected) << c.rule;
    }
}

TEST(Calculate, LongTextsOfManyTerms) {
    std::string sum = "1";
    for (int i = 1; i < 500000; ++i) {
        sum += "+1";
    }
    EXPECT_EQ(Calculate(sum), 500000);
    std::string products;
    for (int i = 0; i < 200000; ++i) {
        products += "1*2/2+";
    }
    // Each round leaves a plus at the end, and this 0 gives the last one its operand; without it
    // Calculate would throw EMissingOperand.
    products += "0";
    EXPECT_EQ(Calculate(products), 200000);
    EXPECT_EQ(NumberToText(Calculate(products)), "200000.000000000");
}

}  // namespace

namespace {

// x^y binds tighter than * and /, groups from the left, takes a sign before
// its base with the base, and keeps its digits like a product.
TEST(Calculate, Powers) {
    // Grouping from the left makes 2^3^2 the square of 8, 64, where grouping from the right would
    // give 2^9, 512. In 3-2^2 the minus has a left operand, so the result is 3-4. The root of 2 is
    // 1.41421356237310 at 15 digits, shown without its final zero.
    ExpectShown({
        {"2^3", "8", "a power"},
        {"2^3^2", "64", "from the left"},
        {"-2^2", "4", "the sign belongs to the base"},
        {"3-2^2", "-1", "a minus after a number stays an operator"},
        {"2*3^2", "18", "before a product"},
        {"2*-3^2", "18", "the sign of a right operand belongs to its base"},
        {"18/3^2", "2", "before a quotient"},
        {"2^3*2", "16", "a power as the left operand"},
        {"2^-1", "0.5", "a negative exponent"},
        {"2^0.5", "1.4142135623731", "a root to 15 digits (once nine decimals)"},
        {"0^0", "1", "0^0"},
        {"(-8)^3", "-512", "a negative base, a whole exponent"},
        {"(1+1)^(1+2)", "8", "groups"},
        {"4^0.5^2", "4", "from the left: 4^(0.5^2) would be 1.414213562"},
        {"10^-10", "1E-10", "below the ninth decimal (once 0)"},
        {"1E3 ^2", "1000000", "an exponent form as the base"},
    });
}

// x% is x divided by 100, kept like a quotient.
TEST(Calculate, Percentages) {
    // A percentage in a sum is not taken of the other term: 2-50% is 2-0.5, not half of 2. In
    // 2^50% the percent is applied first, giving 2^0.5, and in 50%% the second sign divides 0.5 by
    // 100 again.
    ExpectShown({
        {"15%", "0.15", "a percentage"},
        {"200*15%", "30", "as a right operand"},
        {"15%*200", "30", "as a left operand"},
        {"2-50%", "1.5", "in a sum"},
        {"-50%", "-0.5", "with a sign"},
        {"50%%", "0.005", "twice"},
        {"2^50%", "1.4142135623731", "before a power"},
        {"(1+2)%", "0.03", "after a group"},
        {"15 %", "0.15", "a blank before it"},
        {"0.0000000001%", "1E-12", "below the ninth decimal (once 0)"},
    });
}

TEST(Calculate, PowerAndPercentFaults) {
    // The exponent 1/3+0.5 is about 0.83, so -8 has no real power there, while the whole exponent
    // 3 in the table of powers works. 0^-1 means 1/0, hence the division by zero. In 1%2 nothing
    // joins the 2 to the percentage, so the piece is quoted whole.
    ExpectErrors({
        {"(-8)^0.5", Is<EInvalidOp>, "Invalid floating point operation",
         "a negative base, a fractional exponent"},
        {"(-8)^(1/3+0.5)", Is<EInvalidOp>, "Invalid floating point operation",
         "no whole exponent (1/3*3 is now the whole 1)"},
        {"0^-1", Is<EZeroDivide>, "Floating point division by zero", "0 to a negative power"},
        {"10^5000", Is<EOverflow>, "Floating point overflow", "too large"},
        {"2^", Is<EMissingOperand>, "Missing operand after '^' in '2^'", "no exponent"},
        {"^2", Is<EMissingOperand>, "Missing operand before '^' in '^2'", "no base"},
        {"%", Is<EMissingOperand>, "Missing operand before '%' in '%'", "a lone percent"},
        {"2*%", Is<EMissingOperand>, "Missing operand after '*' in '2*%'", "percent of nothing"},
        {"1%2", Is<ENotANumber>, "'1%2' is not a number", "a number after a percent"},
    });
}

}  // namespace
