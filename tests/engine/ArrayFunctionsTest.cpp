// The functions whose result is an array, where another function or INDEX
// reads it, and where one value stands (its first). Neither peer on Debian
// 12 (Calc 7.4, Gnumeric 1.12) has them: each row's value follows the
// functions' published descriptions, worked out by hand over the grid of
// LanguageSheet.h (H2:J5: apples 10 0.5, pears 4 0.75, figs 0 2, kiwis 7
// 1.25).
#include <gtest/gtest.h>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// Evaluates formulas over one small grid and compares what each shows, then names the exception
// type and message that failing formulas must give. An array result is brought down to one value
// first: SUM, ROWS, COLUMNS or TEXTJOIN folds it, INDEX picks a cell of it, and an array left bare
// shows its first cell. In these formulas ";" parts arguments and the rows of an array constant,
// while "," parts a constant's columns, so {1;2} is a column and {1,2} a row.
TEST(ArrayFunctions, GiveArraysOtherFunctionsRead) {
    const gridcalc_test::LanguageSheet sheet;
    // ROWS*10+COLUMNS keeps the two sizes apart: 5 rows by 2 columns give 52, the two swapped
    // would give 25. In the SORTBY row with two keys, b comes first with key 1; a and c tie at 2,
    // and the second key, taken from the greatest, puts a (1) before c (0). The SORT of a product
    // sums 5, 3, 0 and 8.75 to 16.75, which holds only if the argument is worked out for every
    // row.
    ExpectShown(
        sheet,
        {
            {"=SUM(SEQUENCE(4))", "10", "1 to 4"},
            {"=INDEX(SEQUENCE(2;3;10;5);2;3)", "35", "row by row from 10 by 5"},
            {"=SUM(SEQUENCE(3;1;0;-0.5))", "-1.5", "a step down"},
            {"=ROWS(SEQUENCE(5;2))*10+COLUMNS(SEQUENCE(5;2))", "52", "its rows and columns"},
            {"=SEQUENCE(3)", "1", "where one value stands: its first"},
            {"=SUM(FILTER(I2:I5;I2:I5>3))", "21", "the quantities above 3"},
            {"=INDEX(FILTER(H2:H5;J2:J5>1);2)", "kiwis", "the second name kept"},
            {"=INDEX(FILTER(H2:J5;I2:I5>3);3;3)", "1.25", "whole rows kept"},
            {"=FILTER(H2:H5;I2:I5>100;\"none\")", "none", "nothing kept: the value instead"},
            {"=COLUMNS(FILTER(H1:J2;{1,0,1}))", "2", "a row of conditions keeps columns"},
            {"=INDEX(SORT(I2:I5);1)", "0", "from the least"},
            {"=INDEX(SORT(I2:I5;1;-1);1)", "10", "from the greatest"},
            {"=INDEX(SORT(H2:J5;3;-1);1;1)", "figs", "rows by their third column"},
            {"=TEXTJOIN(\",\";TRUE;SORT(H2:H5))", "apples,figs,kiwis,pears", "texts"},
            {"=INDEX(SORT(H1:J2;1;1;TRUE);1;2)", "Price",
             "columns by their first row: texts in order, Fruit before Price and Qty"},
            {"=SUM(SORT(I2:I5*J2:J5))", "16.75", "an argument worked out cell by cell"},
            {"=INDEX(SORTBY(H2:H5;J2:J5);1)", "apples", "by another column"},
            {"=INDEX(SORTBY(H2:H5;I2:I5;-1);2)", "kiwis", "from the greatest"},
            {"=INDEX(SORTBY({\"a\";\"b\";\"c\"};{2;1;2};1;{1;1;0};-1);1)", "b",
             "ties by the next keys"},
            {"=ROWS(UNIQUE({1;2;2;3;1}))", "3", "each value once"},
            {"=INDEX(UNIQUE({1;2;2;3;1});3)", "3", "in the order first met"},
            {"=SUM(UNIQUE({1;2;2;3;1};FALSE;TRUE))", "3", "only what stands once"},
            {"=ROWS(UNIQUE({\"a\";\"A\";\"b\"}))", "2", "texts alike without regard to case"},
            {"=COLUMNS(UNIQUE({1,1,2};TRUE))", "2", "columns"},
            {"=ROWS(UNIQUE(H2:I5))", "4", "whole rows compared"},
        });
    // Each formula breaks one precondition. H2:H5 is 4 rows by 1 column, so FILTER accepts 4
    // conditions down or 1 across, and the 2 cells of I2:I3 fit neither. SEQUENCE(100000;100000)
    // asks for 10,000,000,000 cells against a limit of 10,485,760. An empty result is an error and
    // not an empty array, both for FILTER without a third argument and for UNIQUE when no row
    // stands once.
    ExpectErrors(
        sheet,
        {
            {"=SEQUENCE(0)", Is<EInvalidArgument>, "SEQUENCE's rows must be at least 1", "no rows"},
            {"=SEQUENCE(100000;100000)", Is<ENumberOutOfRange>,
             "SEQUENCE of more than 10,485,760 cells", "too many cells"},
            {"=FILTER(H2:H5;I2:I5>100)", Is<EInvalidArgument>,
             "FILTER keeps nothing and has no value to give instead", "nothing kept"},
            {"=FILTER(H2:H5;I2:I3>1)", Is<EInvalidArgument>,
             "FILTER takes a column of 4 rows or a row of 1 columns beside its array",
             "conditions of another size"},
            {"=FILTER(H2:H5;H2:H5)", Is<ENotATruthValue>, "'apples' is not TRUE or FALSE",
             "a text as a condition"},
            {"=SORT(I2:I5;2)", Is<EInvalidArgument>,
             "SORT's index 2 is outside its array's 1 columns", "an index past the columns"},
            {"=SORT(I2:I5;1;0)", Is<EInvalidArgument>,
             "SORT's order is 1 (from the least) or -1 (from the greatest)", "an order of 0"},
            {"=UNIQUE({1;1};FALSE;TRUE)", Is<EInvalidArgument>,
             "UNIQUE finds no row that stands exactly once", "nothing once"},
        });
}

}  // namespace
