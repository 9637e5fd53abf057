// Formula evaluation: substitution of cell texts and numbers, the result
// format and the errors a formula can raise.
#include <gtest/gtest.h>

#include <string>

#include "SheetFixture.h"
#include "uniFonksiyon.h"

namespace {

using uniFonksiyon::EvaluateFormula;

class Formula : public ::testing::Test {
protected:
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
        {"=A1+E1", "3", "empty cell"},
        {"=E1+A1", "3", "empty cell first"},
        {"=A1=B1", "34", "= joins texts"},
        {"=F1*2", "11", "cell text is inserted as text"},
        {"=A1+B1+", "7", "trailing operator"},
        {"=A1++B1", "7", "two operators"},
        {"=", "0", "empty formula"},
        {"=(A1+B1)*2", "14", "parentheses group"},
        {"=2-(A1-B1)", "3", "group after minus"},
        {"=A1+H1", "1E20", "cell in scientific notation"},
        {"=K1*2", "14", "blanks around a cell's number"},
        {"=1/3*3", "0.999999999", "nine-decimal products"},
        {"A1+B1", "4", "text before the first operator is lost"},
        {"=3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3*3",
         "5.55906056655552E15", "scientific result"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluateFormula(c.formula, sheet), c.result) << c.rule << ": " << c.formula;
    }
}

TEST_F(Formula, ReadsTheRegionalDecimalSeparator) {
    sheet.Set("A2", "9,5");
    EXPECT_EQ(EvaluateFormula("=A1*B1-C1", sheet, ','), "9,5");
    EXPECT_EQ(EvaluateFormula("=A2+1", sheet, ','), "10,5") << "a result shown as 9,5 reads back";
    EXPECT_EQ(EvaluateFormula("=A1*2,5", sheet, ','), "7,5") << "comma in a literal";
    EXPECT_EQ(EvaluateFormula("=C1*2", sheet, ','), "5") << "a point still reads";
    EXPECT_THROW(EvaluateFormula("=A2+1", sheet, '.'), uniFonksiyon::ENotANumber);
}

struct FormulaErrorCase {
    const char* formula;
    const char* message;
    const char* rule;
};

TEST_F(Formula, ReportsReferencesThatReachNoCell) {
    const FormulaErrorCase cases[] = {
        {"=B0", "Invalid cell reference: B0", "row 0"},
        {"=A1500", "Invalid cell reference: A1500", "past the last row"},
        {"=Q", "Invalid cell reference: Q", "no row"},
        {"=ZZZ1", "Invalid cell reference: ZZZ1", "no such column"},
        {"=A1B2", "Invalid cell reference: A1B2", "trailing characters"},
        {"=A 1", "Invalid cell reference: A 1", "blank inside"},
        {"=A1+2.5.1", "Invalid cell reference: 2.5.1", "two points"},
    };
    for (const auto& c : cases) {
        try {
            EvaluateFormula(c.formula, sheet);
            ADD_FAILURE() << c.rule << ": no error for " << c.formula;
        } catch (const uniFonksiyon::EInvalidReference& error) {
            EXPECT_STREQ(error.what(), c.message) << c.rule;
        }
    }
}

TEST_F(Formula, PassesTheArithmeticErrorsOn) {
    EXPECT_THROW(EvaluateFormula("=A1/G1", sheet), uniFonksiyon::EZeroDivide);
    EXPECT_THROW(EvaluateFormula("=A1/0", sheet), uniFonksiyon::EZeroDivide);
    EXPECT_THROW(EvaluateFormula("=G1/0", sheet), uniFonksiyon::EInvalidOp);
    EXPECT_THROW(EvaluateFormula("=I1+1", sheet), uniFonksiyon::ENotANumber);
    EXPECT_THROW(EvaluateFormula("=J1+1", sheet), uniFonksiyon::ENotANumber)
        << "a cell showing an error marker";
    EXPECT_THROW(EvaluateFormula("=(A1", sheet), uniFonksiyon::EParenthesis);
    sheet.Set("L1", "=L1+1");
    EXPECT_THROW(EvaluateFormula("=L1+1", sheet), uniFonksiyon::ENotANumber)
        << "a cell holding a formula's text";
}

TEST(FormulaScale, SumsAColumnOfTheWholeSheet) {
    gridcalc_test::Sheet sheet;
    std::string formula = "=";
    for (int row = 1; row < 1500; ++row) {
        sheet.Set(1, row, std::to_string(row));
        formula += (row > 1 ? "+A" : "A") + std::to_string(row);
    }
    EXPECT_EQ(EvaluateFormula(formula, sheet), "1124250");
}

}  // namespace
