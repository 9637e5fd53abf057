// References after rows or columns are inserted or deleted.
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

// One change to the grid and what it must make of a formula. The fields columns, at and count are
// passed on as a LineChange.
struct LineChangeCase {
    const char* formula;
    bool columns;
    // The first line touched, counted from 1: new lines go in before it, and a delete begins with
    // it.
    int at;
    // Above 0 inserts that many lines, below 0 deletes them, and 0 changes nothing. With at 3 and
    // -2, rows 3 and 4 go.
    int count;
    const char* after;
    const char* rule;
};

TEST(FormulaAfterLineChange, ReferencesFollowTheirCells) {
    const gridcalc_test::Sheet sheet;
    // A range shrinks to what is left of it and becomes #REF! only when nothing is. Deleting rows
    // 3 and 4 turns A3:A10 into A3:A8, because old row 5 moves up to 3, and A1:A4 into A1:A2. A
    // row change keeps the letters as typed, a5 to a6, while a column change writes them in
    // capitals, z1 to AA1.
    const LineChangeCase cases[] = {
        {"=A5*2", false, 3, 2, "=A7*2", "below an insert: moves down"},
        {"=A2*2", false, 3, 2, "=A2*2", "above an insert: stays"},
        {"=A3", false, 3, 1, "=A4", "at the insert: moves"},
        {"=$A$5+A$5+$A5", false, 3, 1, "=$A$6+A$6+$A6", "anchors move too"},
        {"=SUM(A1:A5)", false, 3, 2, "=SUM(A1:A7)", "a range across an insert grows"},
        {"=SUM(A5:A1)", false, 3, 2, "=SUM(A7:A1)", "ends written backwards keep their order"},
        {"=SUM(A1:A2)", false, 3, 2, "=SUM(A1:A2)", "a range ending above stays"},
        {"=C1+D1", true, 4, 1, "=C1+E1", "columns: from the insert on, one right"},
        {"=$c$1+z1", true, 1, 1, "=$D$1+AA1", "a column's letters written anew"},
        {"=A1499", false, 3, 1, "=#REF!", "pushed off the last row"},
        {"=A5+1", false, 3, -1, "=A4+1", "below a delete: moves up"},
        {"=A3+1", false, 3, -2, "=#REF!+1", "a deleted cell"},
        {"=A4", false, 3, -2, "=#REF!", "the last deleted cell"},
        {"=A2", false, 3, -2, "=A2", "above a delete: stays"},
        {"=SUM(A1:A10)", false, 3, -2, "=SUM(A1:A8)", "a range loses the deleted rows"},
        {"=SUM(A3:A10)", false, 3, -2, "=SUM(A3:A8)", "a range whose first rows go"},
        {"=SUM(A1:A4)", false, 3, -2, "=SUM(A1:A2)", "a range whose last rows go"},
        {"=SUM(A3:A4)*2", false, 3, -2, "=SUM(#REF!)*2", "a range wholly deleted"},
        {"=SUM(B1:D1)", true, 2, -1, "=SUM(B1:C1)", "columns: a range loses one"},
        {"= a5 + 1E3 + apple", false, 1, 1, "= a6 + 1E3 + apple", "blanks, case, numbers, words"},
        {"{=SUM(A1:A5*B1:B5)}", false, 3, 2, "{=SUM(A1:A7*B1:B7)}",
         "an array formula keeps its braces"},
        {"=#REF!+A1", false, 1, 1, "=#REF!+A2", "#REF! stays"},
        {"=A1", false, 2, 0, "=A1", "no change"},
    };
    for (const auto& c : cases) {
        // The order is columns, at, count; at and count are both int, so swapping them would still
        // compile.
        const uniFonksiyon::LineChange change{c.columns, c.at, c.count};
        EXPECT_EQ(uniFonksiyon::FormulaAfterLineChange(c.formula, change, sheet), c.after)
            << c.rule << ": " << c.formula;
    }
}

}  // namespace
