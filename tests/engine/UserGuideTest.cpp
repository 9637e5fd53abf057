// The formula examples of the README's guide, "Using gridcalc", one row each
// and in the guide's order, so that the guide cannot drift from the engine.
// The guide's cells: A1..A4 hold 2, 4, 6 and apple, B1 holds 3, D1 holds " -2",
// F1 holds 3+4, G1 holds 15%, H1 and H2 the dates 2026-12-15 and 2024-01-31,
// BEQ1499 (the last cell) holds 5; E1 is empty.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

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
    {"=A1+E1", "2", "an empty cell reads as 0"},
    {"=A1*E1", "0", "an empty cell reads as 0 in a product"},
    // Numbers and operators.
    {"=B1*2.5", "7.5", "a decimal number keeps its value"},
    {"=A1+2000", "2002", "a number that could be a row number keeps its value"},
    {"=1E3*2", "2000", "a number with an exponent"},
    {"=B1*2.5E-3", "0.0075", "a signed exponent"},
    {"=A1-D1", "4", "blanks around a cell's number do not matter"},
    {"=2+3*4", "14", "* before +"},
    {"=8/2*3", "12", "* and / from left to right"},
    {"=10-4-3", "3", "+ and - from left to right"},
    {"=(3+4)*2", "14", "parentheses group"},
    // Nine decimals for products and quotients, none lost in sums.
    {"=1/3", "0.333333333", "a quotient keeps nine decimals"},
    {"=2/3", "0.666666667", "rounded at the ninth decimal"},
    {"=1/3*3", "0.999999999", "the rounded quotient carries on"},
    {"=0.0000000004+0.0000000004", "8E-10", "a sum keeps its digits"},
    {"=(0.0000000004+0.0000000004)", "1E-9", "a group's value keeps nine decimals"},
    {"=12345.67-12345.66", "0.01", "a difference shows no binary noise"},
    // The result format.
    {"=0.00001*1", "1E-5", "below 0.0001 with an exponent"},
    {"=123456789*10000000", "1.23456789E15", "from 10^15 on with an exponent"},
    {"=B1*2,5", "7,5", "the regional decimal comma, read and shown", ','},
    // Powers and percentages.
    {"=G1*200", "30", "15% read through a reference is 0.15"},
    {"=2^3", "8", "a power"},
    {"=2*3^2", "18", "^ before *"},
    {"=2^3^2", "64", "^ from the left"},
    {"=-2^2", "4", "the sign belongs to the base"},
    {"=2^0.5", "1.414213562", "a power keeps nine decimals"},
    {"=15%*200", "30", "a percentage"},
    // Dates.
    {"=DATE(2026;12;15)", "46371", "a date is its day number from 1899-12-30"},
    {"=H1+30", "46401", "a date plus days"},
    {"=H1-H2", "1049", "a date minus a date"},
    {"=DAYS(H1;H2)", "1049", "DAYS"},
    {"=YEAR(H1)", "2026", "YEAR"},
    {"=WEEKDAY(H1)", "3", "WEEKDAY from Sunday"},
    {"=EDATE(H2;1)", "45351", "EDATE to the month's last day"},
    {"=EOMONTH(H1;0)", "46387", "EOMONTH"},
    // Ranges and functions.
    {"=SUM(A1:A4)", "12", "texts and empty cells are skipped"},
    {"=SUM(A1;A2;10)", "16", "numbers and references"},
    {"=SUM(A1,A2)*2", "12", "the comma separates; the value takes the call's place"},
    {"=AVERAGE(A1:A3)", "4", "an average"},
    {"=MIN(A1:A3)", "2", "the least"},
    {"=MAX(A1:A4)", "6", "the greatest"},
    {"=COUNT(A1:A4)", "3", "the cells that hold numbers"},
    {"=ABS(D1)", "2", "ABS"},
    {"=ROUND(2/3;2)", "0.67", "ROUND half away from zero"},
    {"=ROUND(1234.5;-2)", "1200", "negative places"},
    // Anchors.
    {"=$A$1+A$2+$A3", "12", "$ anchors read the cell they anchor"},
};

TEST(UserGuide, FormulaExamplesGiveTheResultsTheGuideShows) {
    gridcalc_test::Sheet sheet;
    sheet.Set("A1", "2");
    sheet.Set("B1", "3");
    sheet.Set("A2", "4");
    sheet.Set("A3", "6");
    sheet.Set("A4", "apple");
    sheet.Set("G1", "15%");
    sheet.Set("D1", " -2");
    sheet.Set("F1", "3+4");
    sheet.Set("BEQ1499", "5");
    sheet.Set("H1", "46371");
    sheet.Set("H2", "45322");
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

struct GuideError {
    const char* formula;
    const char* marker;
    const char* message;
    const char* rule;
    const char* a1 = "2";     // what A1 shows
    const char* cell = "C1";  // the formula's own cell
};

const GuideError kGuideErrors[] = {
    {"=A1/0", "#DIV/0!", "Floating point division by zero", "a number divided by zero"},
    {"=A1/E1", "#DIV/0!", "Floating point division by zero", "divided by an empty cell"},
    {"=0/0", "#NUM!", "Invalid floating point operation", "zero divided by zero"},
    {"=A1*A1", "#NUM!", "Floating point overflow", "a number too large to hold", "1E3000"},
    {"=B0", "#REF!", "Invalid cell reference: B0", "row 0"},
    {"=A1500", "#REF!", "Invalid cell reference: A1500", "past the last row"},
    {"=ZZZ1", "#REF!", "Invalid cell reference: ZZZ1", "past the last column"},
    {"=C10+1", "#REF!", "Circular reference: C10", "a formula that reads its own cell", "2", "C10"},
    {"=A1+1", "#VALUE!", "'apple' is not a number", "a word", "apple"},
    {"=A1+1", "#VALUE!", "'15.12.2026' is not a number", "two decimal points", "15.12.2026"},
    {"=(A1", "#VALUE!", "Unmatched \"(\"", "an unmatched parenthesis"},
    {"=A1+", "#VALUE!", "Missing operand after '+' in '2+'", "an operator at the end"},
    {"=*5", "#VALUE!", "Missing operand before '*' in '*5'", "nothing before an operator"},
    {"=()", "#VALUE!", "Missing operand between '(' and ')' in '()'", "an empty group"},
    {"=", "#VALUE!", "Missing operand: the formula is empty", "an empty formula"},
    {"=A1+1", "#DIV/0!", "A1: Floating point division by zero", "a cell that shows a marker",
     "#DIV/0!"},
    {"=FOO(1)", "#NAME?", "Unknown function: FOO", "an unknown function"},
    {"=A1:A2", "#VALUE!", "A range may stand only as a function's argument",
     "a range outside a call"},
};

TEST(UserGuide, ErrorExamplesShowTheMarkerAndMessageTheGuideShows) {
    for (const auto& example : kGuideErrors) {
        gridcalc_test::Sheet sheet;
        sheet.Set("A1", example.a1);
        const std::string_view cell = example.cell;
        const int row = std::stoi(std::string(cell.substr(1)));
        try {
            uniFonksiyon::EvaluateFormula(example.formula, sheet, '.', {cell[0] - 'A' + 1, row});
            ADD_FAILURE() << example.rule << ": no error for " << example.formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            EXPECT_STREQ(error.Marker(), example.marker) << example.rule;
            EXPECT_STREQ(error.what(), example.message) << example.rule;
        }
    }
}

TEST(UserGuide, CopiedFormulasFollowAsTheGuideShows) {
    const gridcalc_test::Sheet sheet;
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=A1*2", 0, 1, sheet), "=A2*2") << "C1 to C2";
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=$A$1*B1", 1, 0, sheet), "=$A$1*C1")
        << "one column right";
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=A1", 0, -1, sheet), "=#REF!") << "off the grid";
}

}  // namespace
