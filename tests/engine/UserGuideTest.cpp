// The formula examples of the README's guide, "Using gridcalc", one row each
// and in the guide's order, so that the guide cannot drift from the engine.
// The guide's cells: A1..A4 hold 2, 4, 6 and apple, B1 holds 3, D1 holds " -2",
// F1 holds 3+4, G1 holds 15%, BEQ1499 (the last cell) holds 5; E1 is empty;
// H1:J5 and L1:M5 hold the fruit and grade tables, I6 and I7 subtotals; P1
// and P2 the dates 2026-12-15 and 2024-01-31.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

// Evaluates the guide's formulas over a sheet filled by hand and compares the shown text, or the
// error's marker and message, with what the guide promises. Most cases come from two tables in the
// code; two tests instead parse rows out of the README, and one checks how copied formulas shift.
// FillGuideSheet supplies the cells for the result tests, while the error test starts a new sheet
// for each row because its A1 varies. A FormulaError in a result row is caught and reported there,
// so the rows after it still run.
struct GuideExample {
    const char* formula;
    // Compared as text, not as a number, so digits, exponent form and decimal sign must match
    // exactly: 1E-5 would not match 0.00001.
    const char* result;
    // Appears only in failure messages; it takes no part in the comparison.
    const char* rule;
    // Stands last with a default so that rows can leave it out; the row for 2,5 passes a comma,
    // which governs both reading the formula and showing 7,5.
    char decimalSeparator = '.';
};

// Expected values depend on the cells set in FillGuideSheet, so changing a cell there means
// working these out again. SUMPRODUCT, for instance, keeps the prices whose quantity is over 3
// (10, 4 and 7): 0.5+0.75+1.25 = 2.5. The row 1/3*3 guards against rounding between steps, since
// fifteen digits times 3 would give 0.999999999999999. AVERAGEIF leaves out the figs with quantity
// 0, so it divides 21 by 3, not by 4.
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
    {"=1/3", "0.333333333333333", "a quotient shows 15 digits"},
    {"=2/3", "0.666666666666667", "rounded at the fifteenth"},
    {"=1/3*3", "1", "the quotient keeps its digits"},
    {"=10/3*3=10", "TRUE", "and compares equal"},
    {"=0.0000000004+0.0000000004", "8E-10", "a sum keeps its digits"},
    {"=(0.0000000004+0.0000000004)", "8E-10", "so does a group's value"},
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
    {"=2^0.5", "1.4142135623731", "a power keeps its digits"},
    {"=15%*200", "30", "a percentage"},
    // Dates.
    {"=DATE(2026;12;15)", "46371", "a date is its day number from 1899-12-30"},
    {"=P1+30", "46401", "a date plus days"},
    {"=P1-P2", "1049", "a date minus a date"},
    {"=DAYS(P1;P2)", "1049", "DAYS"},
    {"=YEAR(P1)", "2026", "YEAR"},
    {"=WEEKDAY(P1)", "3", "WEEKDAY from Sunday"},
    {"=EDATE(P2;1)", "45351", "EDATE to the month's last day"},
    {"=EOMONTH(P1;0)", "46387", "EOMONTH"},
    {"=TEXT(P1;\"dd mmm yyyy\")", "15 Dec 2026", "TEXT by a date pattern"},
    // Ranges and functions.
    {"=SUM({1,2;3,4})", "10", "an array constant"},
    {"=INDEX({1,2;3,4};2;1)", "3", "its second row's first value"},
    {"=SUMPRODUCT((I2:I5>3)*J2:J5)", "2.5", "SUMPRODUCT cell by cell"},
    {"=INDEX(MMULT({1,2;3,4};{5;6});2;1)", "39", "one cell of MMULT's array"},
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
    // Comparisons, texts and decisions.
    {"=F1*2", "11", "inside arithmetic a reference puts its text in"},
    {"=F1", "3+4", "alone it shows its cell's text"},
    {"=1+1=2", "TRUE", "+ before ="},
    {"=(A1>1)+1", "2", "TRUE counts 1"},
    {"=A4=\"APPLE\"", "TRUE", "texts without regard to case"},
    {"=1<\"a\"", "TRUE", "a number before any text"},
    {"=\"Total: \"&A1", "Total: 2", "& joins a text and a number"},
    {"=A1&B1", "23", "numbers as they show"},
    {"=\"say \"\"hi\"\"\"", "say \"hi\"", "a quote inside a text"},
    {"=A4", "apple", "a reference alone shows its cell's text"},
    {"=IF(A1>5;\"big\";\"small\")", "small", "IF"},
    {"=IF(E1=0;0;A1/E1)", "0", "only the branch taken is worked out"},
    {"=IF(A1>5;\"high\";IF(A1>1;\"mid\";\"low\"))", "mid", "nested"},
    {"=AND(A1>1;B1>1)", "TRUE", "AND"},
    {"=OR(A1>5;NOT(B1>5))", "TRUE", "OR and NOT"},
    {"=IFERROR(A1/E1;\"none\")", "none", "IFERROR"},
    {"=ISNUMBER(A4)", "FALSE", "ISNUMBER"},
    {"=ISBLANK(E1)", "TRUE", "ISBLANK"},
    {"=ISERROR(A4*2)", "TRUE", "ISERROR"},
    // Lookups and conditional sums.
    {"=VLOOKUP(\"pears\";H2:J5;2;0)", "4", "exact"},
    {"=VLOOKUP(35;L1:M5;2)", "C", "approximate"},
    {"=HLOOKUP(\"Price\";H1:J5;3;0)", "0.75", "along the first row"},
    {"=MATCH(\"figs\";H2:H5;0)", "3", "MATCH"},
    {"=INDEX(H2:J5;2;3)", "0.75", "INDEX"},
    {"=COUNTIF(I2:I5;\">5\")", "2", "a criterion with a comparison"},
    {"=COUNTIF(H2:H5;\"p*\")", "1", "a wildcard"},
    {"=SUMIF(H2:H5;\"<>figs\";I2:I5)", "21", "SUMIF"},
    {"=AVERAGEIF(I2:I5;\">0\")", "7", "AVERAGEIF"},
    {"=COUNTA(H1:J5)", "15", "COUNTA"},
    {"=COUNTBLANK(E1:E3)", "3", "COUNTBLANK"},
    {"=SUBTOTAL(9;I2:I5)", "21", "SUBTOTAL"},
    {"=SUBTOTAL(9;I2:I7)", "21", "SUBTOTAL passes over subtotals"},
    {"=SUM(I2:I7)", "42", "SUM does not"},
    // Maths and text functions.
    {"=INT(-2.5)", "-3", "INT"},
    {"=MOD(-1;3)", "2", "MOD"},
    {"=SQRT(2)", "1.4142135623731", "SQRT keeps its digits"},
    {"=POWER(2;10)", "1024", "POWER"},
    {"=PRODUCT(A1:A3)", "48", "PRODUCT"},
    {"=ROUNDUP(2.111;2)", "2.12", "ROUNDUP"},
    {"=ROUNDDOWN(2.999;2)", "2.99", "ROUNDDOWN"},
    {"=SIGN(D1)", "-1", "SIGN"},
    {"=STDEV(A1:A3)", "2", "STDEV"},
    {"=VARP(A1:A3)", "2.66666666666667", "VARP keeps its digits"},
    {"=MEDIAN(A1:A4)", "4", "MEDIAN"},
    {"=PI()", "3.14159265358979", "PI"},
    {"=AND(RAND()>=0;RAND()<1)", "TRUE", "RAND"},
    {"=LEN(\"Straße\")", "6", "LEN counts characters"},
    {"=LEFT(A4;3)", "app", "LEFT"},
    {"=MID(\"ığüşöç\";2;3)", "ğüş", "MID"},
    {"=UPPER(A4)", "APPLE", "UPPER"},
    {"=PROPER(\"hello world\")", "Hello World", "PROPER"},
    {"=TRIM(\"  a   b \")", "a b", "TRIM"},
    {"=CONCATENATE(A4;\" pie\")", "apple pie", "CONCATENATE"},
    {"=SUBSTITUTE(\"banana\";\"a\";\"o\")", "bonono", "SUBSTITUTE"},
    {"=FIND(\"n\";\"banana\")", "3", "FIND"},
    {"=REPT(\"ab\";3)", "ababab", "REPT"},
    {"=VALUE(\"12.5\")*2", "25", "VALUE"},
    {"=TEXT(2/3;\"0.00\")", "0.67", "TEXT with decimals"},
    {"=TEXT(0.256;\"0.0%\")", "25.6%", "TEXT with a percentage"},
    {"=TEXT(1234567.891;\"#,##0.00\")", "1,234,567.89", "TEXT with thousands"},
    // Anchors.
    {"=$A$1+A$2+$A3", "12", "$ anchors read the cell they anchor"},
};

// The guide's cells.
void FillGuideSheet(gridcalc_test::Sheet& sheet) {
    sheet.Set("A1", "2");
    sheet.Set("B1", "3");
    sheet.Set("A2", "4");
    sheet.Set("A3", "6");
    // A word inside A1:A4 makes the range rows prove that texts are passed over: SUM gives 12 and
    // COUNT gives 3, not 4.
    sheet.Set("A4", "apple");
    // Stored with its percent sign, so that G1*200 gives 30 only if the reference reads 15% as
    // 0.15.
    sheet.Set("G1", "15%");
    // The leading blank is deliberate test data: A1-D1 must still come out as 2-(-2) = 4.
    sheet.Set("D1", " -2");
    // Arithmetic kept as text. F1*2 becomes 3+4*2 = 11, (F1)*2 becomes (3+4)*2 = 14, and F1 alone
    // shows 3+4; a plain 7 here would lose all three cases.
    sheet.Set("F1", "3+4");
    // The far corner of the grid: column BEQ is 2*676+5*26+17 = 1499, the same number as the last
    // row.
    sheet.Set("BEQ1499", "5");
    // The first row holds the headings, so the lookups over H2:J5 start at apples, while HLOOKUP
    // takes H1:J5 to search the headings themselves.
    const char* table[5][3] = {{"Fruit", "Qty", "Price"},
                               {"apples", "10", "0.5"},
                               {"pears", "4", "0.75"},
                               {"figs", "0", "2"},
                               {"kiwis", "7", "1.25"}};
    // The lower bounds must stay in ascending order for the approximate VLOOKUP: 35 lies between
    // 20 and 50, so it takes the row of 20 and gives C.
    const char* grades[5][2] = {{"0", "F"}, {"10", "D"}, {"20", "C"}, {"50", "B"}, {"100", "A"}};
    // Rows on the sheet count from 1 and the arrays from 0, hence row - 1 below.
    for (int row = 1; row <= 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            sheet.Set(8 + column, row, table[row - 1][column]);
        }
        // Columns 12 and 13 are L and M, the bounds and their grades.
        sheet.Set(12, row, grades[row - 1][0]);
        sheet.Set(13, row, grades[row - 1][1]);
    }
    // The shown value is written by hand next to its formula and has to agree with it: I2+I3 =
    // 10+4 = 14.
    sheet.Set("I6", "14");
    sheet.SetFormula("I6", "=SUBTOTAL(9;I2:I3)");
    sheet.Set("I7", "7");
    // The formulas in I6 and I7 are what let SUBTOTAL recognise and skip them: over I2:I7 it gives
    // 21, whereas SUM also adds 14 and 7 and gives 42.
    sheet.SetFormula("I7", "=SUBTOTAL(9;I4:I5)");
    // Dates go in as day numbers, so date arithmetic is plain subtraction: 46371-45322 = 1049 days
    // between P2 and P1.
    sheet.Set("P1", "46371");
    sheet.Set("P2", "45322");
}

TEST(UserGuide, FormulaExamplesGiveTheResultsTheGuideShows) {
    gridcalc_test::Sheet sheet;
    FillGuideSheet(sheet);
    for (const auto& example : kGuideExamples) {
        // Without this catch the first row that throws would end the test and hide the result of
        // the rows after it.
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
    // The short code for the kind of error; several different messages share one marker, so both
    // are checked.
    const char* marker;
    const char* message;
    const char* rule;
    const char* a1 = "2";     // what A1 shows
    // Rows are filled by position, so a row that sets this must also spell out A1: the circular
    // case writes "2" before "C10".
    const char* cell = "C1";  // the formula's own cell
};

// Messages quote the formula after cells have been put in, which is why =A1+ with 2 in A1
// complains about '2+'. A word such as apple is quoted by itself, but the date text is reported
// with the cell that holds it, and an error marker read from a cell is reported with the cell's
// name in front.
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
    {"=A1+1", "#VALUE!", "A1 holds the text '15.12.2026', which is not a number",
     "a date not read as one", "15.12.2026"},
    {"=(A1", "#VALUE!", "Unmatched \"(\"", "an unmatched parenthesis"},
    {"=A1+", "#VALUE!", "Missing operand after '+' in '2+'", "an operator at the end"},
    {"=*5", "#VALUE!", "Missing operand before '*' in '*5'", "nothing before an operator"},
    {"=()", "#VALUE!", "Missing operand between '(' and ')' in '()'", "an empty group"},
    {"=", "#VALUE!", "Missing operand: the formula is empty", "an empty formula"},
    {"=A1+1", "#DIV/0!", "A1: Floating point division by zero", "a cell that shows a marker",
     "#DIV/0!"},
    {"=FOO(1)", "#NAME?", "Unknown function: FOO", "an unknown function"},
    {"=Costs*2", "#NAME?", "Unknown name: Costs", "a word that names nothing"},
    {"=A1:B2", "#VALUE!", "A1:B2 has no cell on the formula's row or column",
     "a range outside a call with no cell on the formula's row or column"},
    {"=\"abc", "#VALUE!", "A text has no closing '\"'", "a text without its closing quote"},
    {"=VLOOKUP(\"plums\";H2:J5;2;0)", "#N/A", "'plums' is not in H2:H5",
     "a lookup that finds no match"},
};

TEST(UserGuide, ErrorExamplesShowTheMarkerAndMessageTheGuideShows) {
    for (const auto& example : kGuideErrors) {
        // A new sheet for each row keeps one row's A1 from reaching the next. Only A1 is filled,
        // so E1 is empty for the division, and the search for plums runs over empty cells.
        gridcalc_test::Sheet sheet;
        sheet.Set("A1", example.a1);
        const std::string_view cell = example.cell;
        // Everything after the first character is the row, and the column below comes from that
        // one character, so cell must have a single capital letter: C10 gives column 3, row 10.
        const int row = std::stoi(std::string(cell.substr(1)));
        try {
            // The position is passed as column, then row. It matters for the circular case, which
            // is found only if the formula knows it stands in C10.
            uniFonksiyon::EvaluateFormula(example.formula, sheet, '.', {cell[0] - 'A' + 1, row});
            // Reached only when nothing was thrown; a formula that quietly gives a value must fail
            // here too.
            ADD_FAILURE() << example.rule << ": no error for " << example.formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.Marker(), example.marker) << example.rule;
            EXPECT_STREQ(error.what(), example.message) << example.rule;
        }
    }
}

// The table of the functions by category, read from the README itself: each
// row's formula, over the guide's cells and those the section adds, shows
// the row's result.
TEST(UserGuide, FunctionsByCategoryGiveTheResultsTheGuideShows) {
    gridcalc_test::Sheet sheet;
    FillGuideSheet(sheet);
    // These cells lie in columns the guide's own cells do not use, so the rows based on those are
    // unaffected. The S values are day numbers on the same count as P1, the first days of the four
    // quarters of 2024, and the T values add up to 1.
    const char* added[][2] = {{"R1", "-1000"}, {"R2", "300"},   {"R3", "400"},   {"R4", "500"},
                              {"S1", "45292"}, {"S2", "45383"}, {"S3", "45474"}, {"S4", "45566"},
                              {"T1", "0.2"},   {"T2", "0.3"},   {"T3", "0.5"}};
    for (const auto& [name, text] : added) {
        sheet.Set(name, text);
    }
    std::ifstream readme(GRIDCALC_README);
    // Stops the test at once, since a file that did not open would give no lines and fail later
    // with a misleading message about the table.
    ASSERT_TRUE(readme) << GRIDCALC_README;
    std::string line;
    bool inSection = false;
    int rows = 0;
    while (std::getline(readme, line)) {
        // A search from the end limited to position 0 is a test for a prefix. Each level-three
        // heading switches the section on or off; headings of other levels leave it as it is.
        if (line.rfind("### ", 0) == 0) {
            // The whole line must match, so even a blank after the heading would keep the section
            // from being found.
            inSection = line == "### Functions by category";
            continue;
        }
        // | category | `formula` | result |
        const size_t open = line.find("| `");
        // If open was not found it is npos, and a search from there finds nothing either, so both
        // can be checked together afterwards.
        const size_t close = line.find("` | ", open);
        // Also drops the table's heading and rule lines, which have no formula in backquotes.
        if (!inSection || open == std::string::npos || close == std::string::npos) {
            continue;
        }
        // In "| Math | `=PI()` | 3 |" open is 7 and close is 15: the formula starts at 10, past
        // the bar, blank and backquote, and is 15-7-3 = 5 characters long.
        const std::string formula = line.substr(open + 3, close - open - 3);
        // Searching from the end lets a result contain a bar of its own; the row has to close with
        // " |".
        const size_t end = line.rfind(" |");
        const std::string result = line.substr(close + 4, end - close - 4);
        // Counted before evaluation, so the count tells rows found, not rows passed.
        ++rows;
        try {
            EXPECT_EQ(uniFonksiyon::EvaluateFormula(formula, sheet), result) << formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            ADD_FAILURE() << formula << " threw " << error.what();
        }
    }
    // Without this a renamed heading or a new table layout would match no row, and the test would
    // pass having checked nothing.
    EXPECT_GT(rows, 0) << "the README has no table of the functions by category";
}

TEST(UserGuide, CopiedFormulasFollowAsTheGuideShows) {
    const gridcalc_test::Sheet sheet;
    // The shift is given as columns, then rows, so 0, 1 moves one row down and A1 becomes A2.
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=A1*2", 0, 1, sheet), "=A2*2") << "C1 to C2";
    // Moving one column right changes B1 to C1, while the anchored $A$1 stays.
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=$A$1*B1", 1, 0, sheet), "=$A$1*C1")
        << "one column right";
    // One row above A1 would be row 0, so the reference itself turns into the marker instead of an
    // error being thrown.
    EXPECT_EQ(uniFonksiyon::ShiftFormula("=A1", 0, -1, sheet), "=#REF!") << "off the grid";
}

// The maths, logical, text, information and lookup rows of the README's
// table of the functions by category, read from the README itself: each
// row's formula, over the guide's cells, shows the row's result. (The
// table's other categories' rows read cells of their own.)
TEST(UserGuide, MathsTextLogicalInformationAndLookupFunctionsShowWhatTheTableShows) {
    gridcalc_test::Sheet sheet;
    // Fills only the guide's cells, with none of the R, S and T values of the other README test;
    // the category filter below keeps out rows that would need them.
    FillGuideSheet(sheet);
    std::ifstream readme(GRIDCALC_README);
    ASSERT_TRUE(readme) << GRIDCALC_README;
    std::string line;
    bool inSection = false;
    int rows = 0;
    while (std::getline(readme, line)) {
        if (line.rfind("### ", 0) == 0) {
            inSection = line == "### Functions by category";
            continue;
        }
        // | category | `formula` | result |
        const size_t open = line.find("| `");
        const size_t close = line.find("` | ", open);
        if (!inSection || open == std::string::npos || close == std::string::npos) {
            continue;
        }
        // The name runs from after the leading "| " to the blank before the next bar: with open at
        // 7, 7-3 = 4 characters give Math.
        const std::string category = line.substr(2, open - 3);
        // Names are matched exactly, so a category renamed in the README has to be renamed here
        // for its rows to stay in this test.
        if (category != "Math" && category != "Logical" && category != "Text" &&
            category != "Information" && category != "Lookup") {
            continue;
        }
        const std::string formula = line.substr(open + 3, close - open - 3);
        const size_t end = line.rfind(" |");
        const std::string result = line.substr(close + 4, end - close - 4);
        // Stands after the filter, so rows of other categories cannot make up for a lack of these.
        ++rows;
        try {
            EXPECT_EQ(uniFonksiyon::EvaluateFormula(formula, sheet), result) << formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            ADD_FAILURE() << formula << " threw " << error.what();
        }
    }
    EXPECT_GT(rows, 0) << "the README's table of the functions by category has none of these";
}

}  // namespace
