// Inputs at scale and every byte value: each ends in a result or one of the
// engine's own errors, promptly and without exhausting the stack.
#include <gtest/gtest.h>

#include <string>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::EvaluateFormula;

TEST(InputsAtScale, AFormulaOfAMillionCharacters) {
    gridcalc_test::Sheet sheet;
    sheet.Set("A1", "3");
    std::string formula = "=A1";
    while (formula.size() < 1000000) {
        formula += "+A1*2";
    }
    const size_t terms = (formula.size() - 3) / 5;
    EXPECT_EQ(EvaluateFormula(formula, sheet), std::to_string(3 + 6 * terms));
}

TEST(InputsAtScale, ACellOfTenMegabytes) {
    gridcalc_test::Sheet sheet;
    std::string sum;
    for (int i = 0; i < 5 * 1024 * 1024; ++i) {
        sum += "1+";
    }
    sheet.Set("A1", sum);
    EXPECT_EQ(EvaluateFormula("=A1+1", sheet), std::to_string(5 * 1024 * 1024 + 1));
}

TEST(InputsAtScale, DeeplyNestedFormula) {
    gridcalc_test::Sheet sheet;
    sheet.Set("A1", "3");
    const int depth = 100000;
    const std::string formula = "=" + std::string(depth, '(') + "A1*2" + std::string(depth, ')');
    EXPECT_EQ(EvaluateFormula(formula, sheet), "6");
    EXPECT_THROW(EvaluateFormula(formula + ")", sheet), uniFonksiyon::EParenthesis);
}

TEST(InputsAtScale, ANumberOfSixThousandDigitsOverflows) {
    gridcalc_test::Sheet sheet;
    const std::string digits(6000, '7');
    sheet.Set("A1", digits);
    EXPECT_THROW(EvaluateFormula("=A1", sheet), uniFonksiyon::EOverflow);
    EXPECT_THROW(EvaluateFormula("=" + digits, sheet), uniFonksiyon::EOverflow);
    EXPECT_THROW(uniFonksiyon::Calculate("1*" + digits), uniFonksiyon::EOverflow);
}

enum class Outcome { Value, InvalidReference, UnknownSheet, NotANumber, Parenthesis, Syntax, NoCell };

// What one byte does between the digits 1 and 2, written in a formula
// (=1?2) and in a cell that arithmetic reads (=A1*1 with A1 = 1?2).
struct ByteExpectation {
    Outcome inFormula;
    Outcome inCell;
};

ByteExpectation Expected(unsigned char byte) {
    switch (byte) {
        case '+':
        case '-':
        case '*':
        case '/':
            return {Outcome::Value, Outcome::Value};
        case ',':
        case ';':  // separate arguments
            return {Outcome::Syntax, Outcome::NotANumber};
        case ':':  // rows 1 to 2, which have no cell in the formula's column 0
            return {Outcome::NoCell, Outcome::NotANumber};
        case '^':
            return {Outcome::Value, Outcome::Value};
        case '%':  // a number may not follow a percentage
            return {Outcome::NotANumber, Outcome::NotANumber};
        case '=':  // compares 1 and 2 in a formula; no rule reads it in a cell
        case '<':
        case '>':
            return {Outcome::Value, Outcome::NotANumber};
        case '&':  // joins 1 and 2 in a formula
            return {Outcome::Value, Outcome::NotANumber};
        case '"':  // a text literal that never closes
        case '{':  // an array constant that never closes
            return {Outcome::Syntax, Outcome::NotANumber};
        case '.':
            return {Outcome::Value, Outcome::Value};
        case '(':
        case ')':
            return {Outcome::Parenthesis, Outcome::Parenthesis};
        case 'E':
        case 'e':  // 1E2 is a number with an exponent
            return {Outcome::Value, Outcome::Value};
        case '!':  // 1! is the sheet part of a reference to a sheet named 1
            return {Outcome::UnknownSheet, Outcome::NotANumber};
        case ' ':  // blanks in a number run are passed over
            return {Outcome::InvalidReference, Outcome::Value};
        default:
            if (byte >= '0' && byte <= '9') {
                return {Outcome::Value, Outcome::Value};
            }
            return {Outcome::InvalidReference, Outcome::NotANumber};
    }
}

Outcome OutcomeOf(const std::string& formula, const gridcalc_test::Sheet& sheet) {
    try {
        EvaluateFormula(formula, sheet);
        return Outcome::Value;
    } catch (const uniFonksiyon::EInvalidReference&) {
        return Outcome::InvalidReference;
    } catch (const uniFonksiyon::EUnknownSheet&) {
        return Outcome::UnknownSheet;
    } catch (const uniFonksiyon::ENotANumber&) {
        return Outcome::NotANumber;
    } catch (const uniFonksiyon::EParenthesis&) {
        return Outcome::Parenthesis;
    } catch (const uniFonksiyon::EFormulaSyntax&) {
        return Outcome::Syntax;
    } catch (const uniFonksiyon::EInvalidArgument&) {
        return Outcome::NoCell;
    }
}

TEST(EveryByte, InFormulasAndCellTexts) {
    for (int code = 0; code < 256; ++code) {
        const unsigned char byte = static_cast<unsigned char>(code);
        const std::string middle(1, static_cast<char>(byte));
        const ByteExpectation expected = Expected(byte);

        const gridcalc_test::Sheet empty;
        EXPECT_EQ(OutcomeOf("=1" + middle + "2", empty), expected.inFormula)
            << "formula, byte " << code;

        gridcalc_test::Sheet sheet;
        sheet.Set("A1", "1" + middle + "2");
        EXPECT_EQ(OutcomeOf("=A1*1", sheet), expected.inCell) << "cell, byte " << code;
        // Read whole, the cell is its number or its text, never an error.
        EXPECT_EQ(OutcomeOf("=A1", sheet), Outcome::Value) << "whole cell, byte " << code;
    }
}

}  // namespace
