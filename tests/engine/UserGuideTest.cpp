// The formula examples of the README's guide, "Using gridcalc", one row each
// and in the guide's order, so that the guide cannot drift from the engine.
// The guide's cells: A1 holds 2, B1 holds 3, F1 holds 3+4, BEQ1499 (the last
// cell) holds 5; E1 is empty.
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "uniFonksiyon.h"

namespace {

struct GuideExample {
    const char* formula;
    const char* result;
    const char* rule;
    char decimalSeparator = '.';
};

const GuideExample kGuideExamples[] = {
    // References.
    {"=A1+B1", "5", "a reference names a cell by column letters and row number"},
    {"=a1+b1", "5", "letters in any case"},
    {"=A1 + B1", "5", "blanks around a reference"},
    {"=BEQ1499", "5", "the last column and row"},
    {"=F1*2", "11", "a cell's text goes in as it stands: 3+4*2"},
    {"=(F1)*2", "14", "parentheses make that text a group"},
    {"=A1+E1", "2", "an empty cell adds nothing"},
    // Numbers and operators.
    {"=B1*2.5", "7.5", "a decimal number keeps its value"},
    {"=A1+2000", "2002", "a number that could be a row number keeps its value"},
    {"=2+3*4", "14", "* before +"},
    {"=8/2*3", "12", "* and / from left to right"},
    {"=10-4-3", "3", "+ and - from left to right"},
    {"=(3+4)*2", "14", "parentheses group"},
    // Nine decimals for products and quotients, none lost in sums.
    {"=1/3", "0.333333333", "a quotient keeps nine decimals"},
    {"=2/3", "0.666666667", "rounded at the ninth decimal"},
    {"=1/3*3", "0.999999999", "the rounded quotient carries on"},
    {"=0.0000000004+0.0000000004", "8E-10", "a sum keeps its digits"},
    // The result format.
    {"=0.00001*1", "1E-5", "below 0.0001 with an exponent"},
    {"=123456789*10000000", "1.23456789E15", "from 10^15 on with an exponent"},
    {"=B1*2,5", "7,5", "the regional decimal comma, read and shown", ','},
};

TEST(UserGuide, FormulaExamplesGiveTheResultsTheGuideShows) {
    gridcalc_test::Sheet sheet;
    sheet.Set("A1", "2");
    sheet.Set("B1", "3");
    sheet.Set("F1", "3+4");
    sheet.Set("BEQ1499", "5");
    for (const auto& example : kGuideExamples) {
        try {
            EXPECT_EQ(
                uniFonksiyon::EvaluateFormula(example.formula, sheet, example.decimalSeparator),
                example.result)
                << example.rule << ": " << example.formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            ADD_FAILURE() << example.rule << ": " << example.formula << " threw " << error.what();
        }
    }
}

}  // namespace
