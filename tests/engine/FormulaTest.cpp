// Formula evaluation: substitution of cell texts and numbers, the result
// format and the errors a formula can raise.
#include <gtest/gtest.h>

#include <string>

#include "ErrorCases.h"
#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::EvaluateFormula;

// One small grid shared by the tests below, built anew for each, so cells a test adds never reach
// another. Most tests run a table of formulas through EvaluateFormula over it and compare the text
// shown, or the error's class, marker and message.
class Formula : public ::testing::Test {
protected:
    // Each cell brings one kind of content: plain numbers, a negative, arithmetic as text, a zero,
    // a very large number, a word, an error marker and a padded number. E1 must stay unset, since
    // later rows read it as the empty cell.
    Formula() {
        sheet.Set("A1", "3");
        sheet.Set("B1", "4");
        sheet.Set("B10", "10");
        sheet.Set("C1", "2.5");
        sheet.Set("D1", "-2");
        sheet.Set("F1", "3+4");
        sheet.Set("G1", "0");
        sheet.Set("H1", "1E20");
        sheet.Set("I1", "apple");
        sheet.Set("J1", "#DIV/0!");
        sheet.Set("K1", " 7 ");
    }
    gridcalc_test::Sheet sheet;
};

struct FormulaCase {
    const char* formula;
    const char* result;
    const char* rule;
};

// Substitution works on text, which explains the less obvious rows. F1 holds 3+4, so F1*2 becomes
// 3+4*2 = 11 and not 14. Without a leading '=', A1+B1 loses its A1 and leaves +B1, which is 4. The
// tolerance 2^-48 is about 3.6E-15: a difference of 1E-15 counts as equal, one of 1E-13 does not.
// The long product is 3 to the power 33, shown with fifteen digits.
TEST_F(Formula, SubstitutesCellsAndNumbers) {
    const FormulaCase cases[] = {
        {"=A1+B1", "7", "sum of two cells"},
        {"=A1", "3", "one cell"},
        {"=A1+B10", "13", "last reference runs to the end"},
        {"=A1*B1-C1", "9.5", "precedence"},
        {"=A1/B1", "0.75", "quotient"},
        {"=A1+5", "8", "a row number"},
        {"=A1+2000", "2003", "a number that is no row"},
        {"=A1*2.5", "7.5", "a decimal number"},
        {"=A1+0", "3", "zero"},
        {"=a1+b1", "7", "small letters"},
        {"=aB3+A1", "3", "mixed case reaches an empty cell"},
        {"=A1 + B1", "7", "blanks around references"},
        {"=A1+D1", "1", "negative cell"},
        {"=A1-D1", "5", "minus a negative cell"},
        {"=A1*D1", "-6", "times a negative cell"},
        {"=A1=B1", "FALSE", "= compares"},
        {"=A1&B1", "34", "& joins texts"},
        {"=F1*2", "11", "cell text is inserted as text"},
        {"=A1++B1", "7", "a sign after an operator"},
        {"=(A1+B1)*2", "14", "parentheses group"},
        {"=2-(A1-B1)", "3", "group after minus"},
        {"=A1+H1", "1E20", "cell in scientific notation"},
        {"=K1*2", "14", "blanks around a cell's number"},
        {"=1/3*3", "1", "products keep their digits (once 0.999999999)"},
        {"=A1/7*7", "3", "a cell's quotient times its divisor (once 3.000000003)"},
        {"=10/3*3=10", "TRUE", "and compares equal (once FALSE)"},
        {"=0.1*3=0.3", "TRUE",
         "= takes numbers within 2^-48 as equal (both peers from CSV; Gnumeric from .xlsx: FALSE)"},
        {"=1+1E-15=1", "TRUE",
         "within the tolerance (both peers from CSV; Gnumeric from .xlsx: FALSE)"},
        {"=1+1E-13=1", "FALSE", "beyond it"},
        {"=1/3*3<1", "FALSE", "< agrees with ="},
        {"A1+B1", "4", "text before the first operator is lost"},
        {"=3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3",
         "5.55906056655552E15", "scientific result"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluateFormula(c.formula, sheet), c.result) << c.rule << ": " << c.formula;
    }
}

// An empty cell reads as 0, in products and quotients too.
TEST_F(Formula, EmptyCellsReadAsZero) {
    // E1 was never set. It is not tried here as a divisor, because that raises a division by zero,
    // which ReportsWhatItCannotWorkOut covers.
    const FormulaCase cases[] = {
        {"=A1+E1", "3", "an empty cell adds nothing"}, {"=E1+A1", "3", "an empty cell first"},
        {"=A1*E1", "0", "times an empty cell"},        {"=E1", "0", "an empty cell alone"},
        {"=-E1", "0", "a negative empty cell"},        {"=E1/A1", "0", "an empty cell divided"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluateFormula(c.formula, sheet), c.result) << c.rule << ": " << c.formula;
    }
}

// Numbers as pasted: blanks before a sign and after an exponent, and literal
// numbers with an exponent.
TEST_F(Formula, ReadsNumbersAsWrittenAndPasted) {
    // The blanks are the point of these texts. Put in as it stands, " -2" places a second sign
    // behind the formula's own: A2-B2 must come out as 6-(-2) = 8, and A2*-B2 as 6*2 = 12.
    sheet.Set("A2", "6");
    sheet.Set("B2", " -2");
    sheet.Set("C2", " -5");
    sheet.Set("D2", "1E5 ");
    sheet.Set("E2", "2.5E-3 ");
    // An E after digits belongs to the number only where an exponent can follow. In 2E3-E1 the
    // literal ends at 2E3, and E1 is the empty cell, so the result is 2000-0. In A1*E3 no digit
    // stands before the E, so it is a cell.
    const FormulaCase cases[] = {
        {"=A2-B2", "8", "minus a pasted negative"},
        {"=A2*-B2", "12", "times minus a pasted negative"},
        {"=A2/-B2", "3", "divided by minus a pasted negative"},
        {"=-C2", "5", "the negative of a pasted negative"},
        {"=D2*2", "200000", "a blank after the exponent of the left operand"},
        {"=2*D2", "200000", "the same on the right"},
        {"=E2/5", "0.0005", "a signed exponent with a blank after it"},
        {"=1E3*2", "2000", "a literal with an exponent"},
        {"=A1*2.5E-3", "0.0075", "a literal with a signed exponent"},
        {"=1e+2+1", "101", "small e and a plus in the exponent"},
        {"=2E3-E1", "2000", "E1 after a literal stays a reference"},
        {"=A1*E3", "0", "E3 is a reference"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluateFormula(c.formula, sheet), c.result) << c.rule << ": " << c.formula;
    }
}

TEST_F(Formula, ReadsTheRegionalDecimalSeparator) {
    // The text is the result the next line expects, fed back as a cell's content to show that
    // output in the regional format can be read again.
    sheet.Set("A2", "9,5");
    EXPECT_EQ(EvaluateFormula("=A1*B1-C1", sheet, ','), "9,5");
    EXPECT_EQ(EvaluateFormula("=A2+1", sheet, ','), "10,5") << "a result shown as 9,5 reads back";
    EXPECT_EQ(EvaluateFormula("=A1*2,5", sheet, ','), "7,5") << "comma in a literal";
    EXPECT_EQ(EvaluateFormula("=A1*2,5E-1", sheet, ','), "0,75") << "comma and exponent";
    EXPECT_EQ(EvaluateFormula("=C1*2", sheet, ','), "5") << "a point still reads";
    // The same cell under a point separator: the comma is then no decimal sign, and the text is
    // refused rather than cut short at 9.
    EXPECT_THROW(EvaluateFormula("=A2+1", sheet, '.'), uniFonksiyon::ENotANumber);
}

using gridcalc_test::ErrorCase;
using gridcalc_test::Is;
using namespace uniFonksiyon;

// Checks both the class and the whole message, since the message must name the cell or the place
// at fault. Missing operands are quoted with the cell values already put in: =B5/ is reported as
// '1437.04/'.
TEST_F(Formula, ReportsWhatItCannotWorkOut) {
    sheet.Set("A2", "15.12.2026");
    sheet.Set("B2", "1.234,5");
    sheet.Set("C10", "=C10+1");
    sheet.Set("B5", "1437.04");
    // The text goes in piece by piece: "=L1+1" is split at its plus, so the complaint is about
    // '=L1' alone. No formula position is passed in this test, so the failure is about the text
    // and not about a circle.
    sheet.Set("L1", "=L1+1");
    // Two distinctions are easy to lose here. A word with no row, such as Q, is an unknown name,
    // while letters followed by a row, such as ZZZ1, are an invalid reference. A non-zero number
    // over zero is a division by zero, but zero over zero is an invalid operation.
    const ErrorCase cases[] = {
        {"=B0", Is<EInvalidReference>, "Invalid cell reference: B0", "row 0"},
        {"=A1500", Is<EInvalidReference>, "Invalid cell reference: A1500", "past the last row"},
        {"=Q", Is<EUnknownName>, "Unknown name: Q", "no row: a word, no defined name"},
        {"=ZZZ1", Is<EInvalidReference>, "Invalid cell reference: ZZZ1", "no such column"},
        {"=ISERHEX+1", Is<EUnknownName>, "Unknown name: ISERHEX",
         "seven letters: a word, never read as a column past an int's range (found by the "
         "fuzzer)"},
        {"=ZZZZZZZ1", Is<EInvalidReference>, "Invalid cell reference: ZZZZZZZ1",
         "seven letters and a row"},
        {"=3*WWWWWWWWWWWWWWWWWW&1", Is<EUnknownName>, "Unknown name: WWWWWWWWWWWWWWWWWW",
         "eighteen letters: a word, its letters never summed as a column past a long's range "
         "(found by the fuzzer)"},
        {"=A1B2", Is<EUnknownName>, "Unknown name: A1B2", "trailing characters: no cell's shape"},
        {"=A 1", Is<EInvalidReference>, "Invalid cell reference: A 1", "blank inside"},
        {"=A1+2.5.1", Is<EInvalidReference>, "Invalid cell reference: 2.5.1",
         "two points in a literal"},
        {"=1E", Is<EInvalidReference>, "Invalid cell reference: 1E", "E without digits"},
        {"=A2+1", Is<ETextInArithmetic>, "A2 holds the text '15.12.2026', which is not a number",
         "a date left a text is no number, and the message names its cell"},
        {"=I1+1", Is<ENotANumber>, "'apple' is not a number", "a word"},
        {"=L1+1", Is<ENotANumber>, "'=L1' is not a number", "a cell holding a formula's text"},
        {"=A1/G1", Is<EZeroDivide>, "Floating point division by zero", "divided by a zero cell"},
        {"=A1/E1", Is<EZeroDivide>, "Floating point division by zero", "divided by an empty cell"},
        {"=G1/0", Is<EInvalidOp>, "Invalid floating point operation", "zero by zero"},
        {"=(A1", Is<EParenthesis>, "Unmatched \"(\"", "unclosed group"},
        {"=B5/", Is<EMissingOperand>, "Missing operand after '/' in '1437.04/'",
         "a formula ending in an operator names the place"},
        {"=B1+", Is<EMissingOperand>, "Missing operand after '+' in '4+'", "a trailing plus"},
        {"=*5", Is<EMissingOperand>, "Missing operand before '*' in '*5'", "times first"},
        {"=2**3", Is<EMissingOperand>, "Missing operand after '*' in '2**3'", "two times"},
        {"=2*/3", Is<EMissingOperand>, "Missing operand after '*' in '2*/3'", "times, divide"},
        {"=2+*3", Is<EMissingOperand>, "Missing operand before '*' in '2+*3'", "plus, times"},
        {"=()", Is<EMissingOperand>, "Missing operand between '(' and ')' in '()'",
         "an empty group"},
        {"=", Is<EMissingOperand>, "Missing operand: the formula is empty", "the empty formula"},
        {"=J1+1", Is<ECellShowsError>, "J1: Floating point division by zero",
         "a cell showing a marker"},
    };
    for (const auto& c : cases) {
        gridcalc_test::ExpectError(
            c, [&](const std::string& formula) { EvaluateFormula(formula, sheet); });
    }
    // Run apart from the table because it needs the comma as separator. Even then the point is not
    // taken as a thousands mark.
    gridcalc_test::ExpectError(
        {"=B2+1", Is<ENotANumber>, "'1.234,5' is not a number", "a point and a comma"},
        [&](const std::string& formula) { EvaluateFormula(formula, sheet, ','); });
}

// A formula may not read its own cell: it would read its previous result.
TEST_F(Formula, ReadingItsOwnCellIsCircular) {
    // The position {3, 10} is column 3, row 10, which is C10. The cell is empty in this test, so
    // the error comes from the reference itself and not from anything the cell holds.
    const ErrorCase cases[] = {
        {"=C10+1", Is<ECircularReference>, "Circular reference: C10", "its own cell"},
        {"=2*(c10)", Is<ECircularReference>, "Circular reference: C10", "in a group, any case"},
        {"=A1+C10", Is<ECircularReference>, "Circular reference: C10", "after another cell"},
    };
    for (const auto& c : cases) {
        gridcalc_test::ExpectError(c, [&](const std::string& formula) {
            EvaluateFormula(formula, sheet, '.', {3, 10});
        });
    }
    // C9 is empty and reads as 0, so the result is 0+1.
    EXPECT_EQ(EvaluateFormula("=C9+1", sheet, '.', {3, 10}), "1") << "the cell above is no cycle";
}

// Every error the engine throws names the marker its cell shows. The one
// table of the markers: each row a formula that fails and what it shows.
TEST_F(Formula, EachErrorShowsItsMarker) {
    // A marker typed into a cell stands for a formula that failed there. A formula reading it
    // fails with the same marker, and its message opens with the cell's name. #NUM! covers two
    // failures, so the message for B3 has to mention both.
    sheet.Set("A3", "#DIV/0!");
    sheet.Set("B3", "#NUM!");
    sheet.Set("C3", "#REF!");
    sheet.Set("D3", "#VALUE!");
    sheet.Set("E3", "#NAME?");
    struct MarkerCase {
        const char* formula;
        const char* marker;
        const char* message;
    };
    // Some rows depend on the formula standing in E5: E5+1 reads its own cell, and A1:A2 shares
    // neither column 5 nor row 5, so no single cell can be picked from it. SUM(A3:B3) meets two
    // markers and reports the first, A3's.
    const MarkerCase cases[] = {
        {"=A1/0", "#DIV/0!", "Floating point division by zero"},
        {"=0/0", "#NUM!", "Invalid floating point operation"},
        {"=1E4000*1E4000", "#NUM!", "Floating point overflow"},
        {"=B0", "#REF!", "Invalid cell reference: B0"},
        {"=E5+1", "#REF!", "Circular reference: E5"},
        {"=I1+1", "#VALUE!", "'apple' is not a number"},
        {"=(1", "#VALUE!", "Unmatched \"(\""},
        {"=1+", "#VALUE!", "Missing operand after '+' in '1+'"},
        {"=A3+1", "#DIV/0!", "A3: Floating point division by zero"},
        {"=2*B3", "#NUM!", "B3: Invalid floating point operation or overflow"},
        {"=C3", "#REF!", "C3: Invalid cell reference"},
        {"=-D3", "#VALUE!", "D3: Not a number, or a formula that cannot be read"},
        {"=FOO(1)", "#NAME?", "Unknown function: FOO"},
        {"=E3*2", "#NAME?", "E3: Unknown function or name"},
        {"=A1:A2", "#VALUE!", "A1:A2 has no cell on the formula's row or column"},
        {"=ROUND(1)", "#VALUE!", "ROUND takes 2 arguments"},
        {"=SUM(A3:B3)", "#DIV/0!", "A3: Floating point division by zero"},
    };
    for (const auto& c : cases) {
        try {
            EvaluateFormula(c.formula, sheet, '.', {5, 5});
            ADD_FAILURE() << "no error for " << c.formula;
        } catch (const FormulaError& error) {
            EXPECT_STREQ(error.Marker(), c.marker) << c.formula;
            EXPECT_STREQ(error.what(), c.message) << c.formula;
        }
    }
}

// Every reference of the whole column and of the whole row, through the
// header index.
TEST(FormulaScale, SumsAWholeColumnAndAWholeRow) {
    // The first sheet holds 1 to 1499 down column A, the second the same numbers along row 2. Both
    // sums must therefore be 1499*1500/2 = 1124250, and one reference resolved to a wrong cell
    // would change the total.
    gridcalc_test::Sheet columnSheet;
    gridcalc_test::Sheet rowSheet;
    std::string column = "=";
    std::string row = "=";
    std::string label = "A";
    for (int i = 1; i < 1500; ++i) {
        columnSheet.Set(1, i, std::to_string(i));
        rowSheet.Set(i, 2, std::to_string(i));
        column += (i > 1 ? "+A" : "A") + std::to_string(i);
        row += (i > 1 ? "+" : "") + label + "2";
        // Advanced after use, so that column i is read under its own label: A for 1, B for 2.
        label = uniFonksiyon::NextColumnLabel(label);
    }
    EXPECT_EQ(EvaluateFormula(column, columnSheet), "1124250");
    EXPECT_EQ(EvaluateFormula(row, rowSheet), "1124250");
}

// A header that changes is found where it now stands, through the index kept
// between evaluations.
TEST(FormulaScale, FollowsHeadersThatChange) {
    gridcalc_test::Sheet sheet;
    sheet.Set("A1", "3");
    sheet.Set("B1", "4");
    // This evaluation has to come before the headers change: it gives the index something to keep,
    // which the later calls must not trust blindly.
    EXPECT_EQ(EvaluateFormula("=A1", sheet), "3");
    // Row 0 holds the headers. The second column takes over the label A, so A1 now reads its 4;
    // the first becomes X, and with no column left called B, B1 is an invalid reference.
    sheet.Set(2, 0, "A");
    sheet.Set(1, 0, "X");
    EXPECT_EQ(EvaluateFormula("=A1", sheet), "4") << "A now heads the second column";
    EXPECT_THROW(EvaluateFormula("=B1", sheet), uniFonksiyon::EInvalidReference);
}

}  // namespace

namespace {

// A text in a referenced cell that has the shape of a value but was not read
// as one refuses arithmetic, naming its cell; arithmetic, a percentage and
// a number still go in as they stand.
TEST(TextInArithmetic, AValueLeftATextIsNeverWorkedOutOfItsCharacters) {
    // One row of the table. An empty result means the formula must be refused, so a row expecting
    // an empty text could not be written here.
    struct Case {
        const char* text;    // in A3; the formula is =A3+1
        const char* result;  // empty: refused
        const char* rule;
    };
    // Accepted texts are worked out with the formula's own +1: 8/2 gives 4+1 = 5, and 15% gives
    // 0.15+1 = 1.15. Were 4-1-2027 let through in the same way, the cell would show -2023.
    const Case cases[] = {
        {"04/01/2027", "", "a date of slashes is not 4 divided by 1 divided by 2027"},
        {"4-1-2027", "", "nor of dashes"},
        {"2027.01.04", "", "nor of points"},
        {"04/01/2027 14:30", "", "a date with its time"},
        {"14:30", "", "a time"},
        {"2:30 PM", "", "a time of the twelve-hour clock"},
        {"1 1/2", "", "a mixed fraction"},
        {"12 kg", "", "a number with units"},
        {"84.35 €", "", "an amount with its currency after"},
        {"€ 5", "", "and before"},
        {"3+4", "8", "arithmetic keeps its substitution"},
        {"8/2", "5", "a quotient too"},
        {"6-1", "6", "and a difference"},
        {"15%", "1.15", "a percentage is arithmetic"},
        {"1E3", "1001", "a number"},
    };
    for (const Case& c : cases) {
        gridcalc_test::Sheet sheet;
        sheet.Set("A3", c.text);
        if (*c.result != '\0') {
            EXPECT_EQ(EvaluateFormula("=A3+1", sheet), c.result) << c.rule;
            // Accepted rows end here; the reading of the cell as plain text below is checked for
            // refused ones only.
            continue;
        }
        try {
            EvaluateFormula("=A3+1", sheet);
            // Reached only when the evaluation returns. An error of another class is not caught
            // below and fails the test as an unexpected exception.
            ADD_FAILURE() << c.rule << ": no error";
        } catch (const uniFonksiyon::ETextInArithmetic& error) {
            EXPECT_EQ(std::string(error.what()),
                      "A3 holds the text '" + std::string(c.text) + "', which is not a number")
                << c.rule;
            EXPECT_STREQ(error.Marker(), "#VALUE!") << c.rule;
        }
        // Read whole, the cell is its text.
        EXPECT_EQ(EvaluateFormula("=A3", sheet), c.text) << c.rule;
    }
}

}  // namespace
