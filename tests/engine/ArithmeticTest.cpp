// The arithmetic evaluator: precedence by folding, nine-decimal products,
// signs, parentheses, exponents and the arithmetic errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "uniFonksiyon.h"

namespace {

using uniFonksiyon::Calculate;
using uniFonksiyon::Extended;
using uniFonksiyon::NumberToText;

struct CalcCase {
    const char* arithmetic;
    Extended expected;
    const char* rule;
};

TEST(Calculate, FoldsProductsBeforeTheSum) {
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
        {"1-2*-3*2", 13, "chain of folds"},
        {"3*-2+1", -5, "fold then sum"},
        {"6/2+1", 4, "quotient"},
        {"8/2*3", 12, "left to right"},
        {"7/2/2", 1.75L, "two quotients"},
        {"12/4/3", 1, "exact quotients"},
        {"1/3*3", 0.999999999L, "products kept to nine decimals"},
        {"2/3*3", 2.000000001L, "rounded up at the ninth decimal"},
        {"100/7*7", 100.000000002L, "rounding carries through"},
        {"1/3+1/3+1/3", 0.999999999L, "each quotient rounded"},
        {"0.0000000004*1", 0, "product below the ninth decimal"},
        {"0.0000000004+0.0000000004", 0.0000000008L, "sums are not rounded"},
        {"99999999*99999999", 9999999800000001.0L, "exact product of eight nines"},
        {"2+*3", 2, "missing left operand reads 0"},
        {"*5", 0, "fold on an empty work text"},
        {"/5", 0, "quotient on an empty work text"},
        {"", 0, "empty text"},
        {" ", 0, "lone blank"},
        {".", 0, "lone point"},
        {"+", 0, "lone plus"},
        {"5+", 5, "trailing plus"},
        {"5-", 5, "trailing minus"},
        {"2 + 3", 5, "blanks around a sign"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

TEST(Calculate, MissingRightOperandHasNoEffect) {
    const CalcCase cases[] = {
        {"2*", 2, "operator at the end"},
        {"6/", 6, "divide at the end"},
        {"2**3", 6, "the next operator is not swallowed"},
        {"2*/3", 0.666666667L, "divide after a dropped multiply"},
        {"2*-", 2, "signs without a number"},
        {"2*-*3", 6, "signs and operator dropped together"},
        {"6/ ", 6, "blank after the operator leads to nothing"},
        {"2 * -3", -6, "blanks around the operator"},
        {"2 * 3", 6, "blanks on both sides"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

TEST(Calculate, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(Calculate("1*-0")));
    EXPECT_TRUE(std::signbit(Calculate("-")));
}

TEST(Calculate, ParenthesesGroup) {
    const CalcCase cases[] = {
        {"(3+4)*2", 14, "group before a product"},
        {"2*(3+4)", 14, "group as right operand"},
        {"2-(3-4)", 3, "group after minus"},
        {"()", 0, "empty group"},
        {"2+()", 2, "empty group in a sum"},
        {"((1+2)*(3+4))/7", 3, "nested groups"},
        {"-(2)", -2, "sign before a group"},
        {"(1/3)*3", 0.999999999L, "a group's value is written like a fold's"},
        {"( 2 )", 2, "blanks in a group"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculate(c.arithmetic), c.expected) << c.rule << ": " << c.arithmetic;
    }
}

TEST(Calculate, DeepNestingDoesNotRecurse) {
    const int depth = 100000;
    const std::string text = std::string(depth, '(') + "1+2" + std::string(depth, ')');
    EXPECT_EQ(Calculate(text), 3);
    EXPECT_THROW(Calculate(std::string(depth, '(')), uniFonksiyon::EParenthesis);
}

struct ErrorCase {
    const char* arithmetic;
    const char* message;
    const char* rule;
};

// Each row names the error class through its message; the class is checked
// for the arithmetic faults below.
TEST(Calculate, RejectsWhatNoRuleReads) {
    const ErrorCase cases[] = {
        {"apple+1", "'apple' is not a number", "a word"},
        {"2*A", "'A' is not a number", "a letter after an operator"},
        {"2*A+1", "'A' is not a number", "a letter inside"},
        {"1,5", "'1,5' is not a number", "a comma"},
        {"3=4", "'3=4' is not a number", "an equals sign"},
        {"#DIV/0!+1", "'#DIV' is not a number", "an error marker"},
        {"2E", "'2E' is not a number", "E without exponent digits"},
        {"1E5.5", "'1E5.5' is not a number", "digits after an exponent"},
        {"1 E5", "'E5' is not a number", "E after a blank"},
        {"\x01", "'\x01' is not a number", "control character"},
        {"\xe9", "'\xe9' is not a number", "code above 127"},
        {"(1", "Unmatched \"(\"", "unclosed group"},
        {"1)", "Unmatched \")\"", "closing without opening"},
        {"2(3)", "A number stands directly before \"(\"", "number before a group"},
        {"2 (3)", "A number stands directly before \"(\"", "blank between number and group"},
        {"(3)2", "A number stands directly after \")\"", "number after a group"},
        {"(3)(4)", "A number stands directly before \"(\"", "two groups side by side"},
    };
    for (const auto& c : cases) {
        try {
            Calculate(c.arithmetic);
            ADD_FAILURE() << c.rule << ": no error for " << c.arithmetic;
        } catch (const uniFonksiyon::FormulaError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.rule;
        }
    }
}

TEST(Calculate, QuotesALongWordShortened) {
    try {
        Calculate(std::string(100000, 'x'));
        FAIL() << "no error";
    } catch (const uniFonksiyon::ENotANumber& error) {
        EXPECT_EQ(std::string(error.what()), "'" + std::string(40, 'x') + "...' is not a number");
    }
}

TEST(Calculate, ArithmeticFaultsRaiseTheirOwnErrors) {
    EXPECT_THROW(Calculate("6/0"), uniFonksiyon::EZeroDivide);
    EXPECT_THROW(Calculate("6/."), uniFonksiyon::EZeroDivide);
    EXPECT_THROW(Calculate("6/-0"), uniFonksiyon::EZeroDivide);
    EXPECT_THROW(Calculate("0/0"), uniFonksiyon::EInvalidOp);
    EXPECT_THROW(Calculate("/0"), uniFonksiyon::EInvalidOp);
    EXPECT_THROW(Calculate("1E4000*1E4000"), uniFonksiyon::EOverflow);
    EXPECT_THROW(Calculate("1E4000/1E-4000"), uniFonksiyon::EOverflow);
    EXPECT_THROW(Calculate("1E4932+1E4932"), uniFonksiyon::EOverflow);
    EXPECT_THROW(Calculate(std::string(6000, '9')), uniFonksiyon::EOverflow);
    EXPECT_EQ(Calculate("1E-4000/1E4000"), 0) << "underflow is no error";

    try {
        Calculate("6/0");
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_STREQ(error.what(), "Floating point division by zero");
    }
    try {
        Calculate("0/0");
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
    try {
        Calculate("1E4000*1E4000");
    } catch (const uniFonksiyon::FormulaError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

TEST(Calculate, LargeProductsStayExact) {
    EXPECT_EQ(uniFonksiyon::FormatGeneral(Calculate("1E30*1E30/1E30")), "1E30");
    EXPECT_EQ(uniFonksiyon::FormatGeneral(Calculate("(1E30*1E30)/1E30")), "1E30");
    EXPECT_EQ(Calculate("1E30*1E30"), 1e30L * 1e30L) << "kept to extended precision";
    EXPECT_EQ(Calculate("1E30*1E30*1E30"), 1e30L * 1e30L * 1e30L);
    EXPECT_EQ(Calculate("4.0E+0036*1"), 4e36L);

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

TEST(Calculate, ScalesLinearlyOnLongTexts) {
    std::string sum;
    for (int i = 0; i < 500000; ++i) {
        sum += "1+";
    }
    EXPECT_EQ(Calculate(sum), 500000);
    std::string products;
    for (int i = 0; i < 200000; ++i) {
        products += "1*2/2+";
    }
    EXPECT_EQ(Calculate(products), 200000);
    EXPECT_EQ(NumberToText(Calculate(products)), "200000.000000000");
}

}  // namespace
