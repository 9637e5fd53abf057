// The logical functions IFNA, IFS, SWITCH and XOR and the information
// functions, with the mended AND, OR, COUNT and statistics over references.
// Every row's expected value is what tests/engine/peer/peer_rows.py printed
// for it over LanguageSheet; where Calc and Gnumeric differ, the row says
// which it follows.
#include <gtest/gtest.h>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

TEST(LogicalFunctions, ChooseAmongTheirArguments) {
    const gridcalc_test::LanguageSheet sheet;
    // The sheet has A1 = 3 and A2 = 4, which decides most conditions: 3>5 fails and 3>2 holds, so
    // IFS gives "middle". XOR is TRUE for an odd number of true values: A1:A2 gives two, the
    // literal TRUE a third, hence TRUE. "plums" is not among the fruits of H2:H5, so that VLOOKUP
    // ends in #N/A, the one error IFNA replaces; 1/0 has to travel on through it.
    ExpectShown(sheet, {
                           {"=IFNA(VLOOKUP(\"plums\";H2:J5;2;0);\"none\")", "none",
                            "IFNA gives its fallback for #N/A"},
                           {"=IFNA(A1;\"none\")", "3", "and the value when there is one"},
                           {"=IFERROR(IFNA(1/0;\"na\");\"other\")", "other",
                            "IFNA passes another error on to an outer IFERROR"},
                           {"=ISERROR(IFNA(1/0;0))", "TRUE", "or to an IS function"},
                           {"=IFS(A1>5;\"big\";A1>2;\"middle\";TRUE;\"small\")", "middle",
                            "IFS: the first true condition"},
                           {"=IFS(TRUE;1;1/0;2)", "1", "nothing read after the true condition"},
                           {"=SWITCH(A1;1;\"one\";3;\"three\";\"other\")", "three",
                            "SWITCH: the matching case"},
                           {"=SWITCH(A1;1;\"one\";\"other\")", "other", "the default"},
                           {"=SWITCH(\"b\";\"a\";1;\"B\";2)", "2",
                            "cases without regard to case (Calc; Gnumeric: #N/A)"},
                           {"=XOR(TRUE;FALSE)", "TRUE", "XOR of one true"},
                           {"=XOR(TRUE;TRUE)", "FALSE", "of two"},
                           {"=XOR(A1:A2;TRUE)", "TRUE", "numbers of a range count"},
                           {"=OR(\"\";TRUE)", "TRUE",
                            "a text given directly is passed by (Gnumeric; Calc: #VALUE!)"},
                           {"=AND(\"\";TRUE)", "TRUE", "for AND too (Gnumeric; Calc: #VALUE!)"},
                       });
    // Both the exception's type and its message are checked. P1 shows #DIV/0!, so reading it
    // raises ECellShowsError with the cell's name in front, not a plain division error. SWITCH
    // names the value it looked for, here the 3 from A1. XOR and OR pass the text "x" by and then
    // have nothing left to judge, which is an error and not FALSE.
    ExpectErrors(
        sheet,
        {
            {"=IFNA(P1;\"none\")", Is<ECellShowsError>, "P1: Floating point division by zero",
             "IFNA passes any other error on"},
            {"=IFS(A1>5;\"big\")", Is<ENotAvailable>, "IFS has no true condition",
             "no true condition (Calc; Gnumeric: #VALUE!)"},
            {"=IFS(TRUE)", Is<EFormulaSyntax>, "IFS needs at least 2 arguments", "one argument"},
            {"=SWITCH(A1;1;\"one\")", Is<ENotAvailable>, "SWITCH has no case equal to 3",
             "no case and no default"},
            {"=XOR(\"x\")", Is<EInvalidArgument>, "XOR has no truth values to judge",
             "no truth values"},
            {"=OR(\"x\")", Is<EInvalidArgument>, "OR has no truth values to judge",
             "no truth value at all"},
        });
}

// LET: neither peer has it (Calc 7.4, Gnumeric 1.12), so each row's value is
// the peers' for the same formula with every name put in by hand (the third
// column of tests/engine/peer/logical-information.rows).
TEST(LogicalFunctions, LetNamesValuesForWhatFollows) {
    const gridcalc_test::LanguageSheet sheet;
    // I2:I5 holds 10, 4, 0 and 7, so SUM(r)/COUNT(r) is 21/4 = 5.25; r must stay a range, since a
    // single value could not be counted as four. The last rows pin down scope. A name's value is
    // worked out before the name is bound: in LET(x;1;LET(x;x+1;x*10)) the inner x is 1+1 = 2 and
    // the result 20. An inner binding ends with its call: LET(x;2;y;LET(x;5;x)*x;y) is 5*2 = 10.
    ExpectShown(
        sheet,
        {
            {"=LET(x;I2*2;x+1)", "21", "LET: a name for a value"},
            {"=LET(x;2;y;x*3;x+y)", "8", "names in the values after them"},
            {"=LET(r;I2:I5;SUM(r)/COUNT(r))", "5.25", "a name for a range"},
            {"=LET(t;\"ab\";t&UPPER(t))", "abAB", "for a text"},
            {"=LET(x;5;LET(y;x+1;x*y))", "30", "nested: the inner sees the outer"},
            {"=LET(total;SUM(I2:I5);IF(total>20;\"big\";\"small\"))", "big", "a longer name"},
            {"=SUM(LET(r;I2:I3;r))", "14", "a range stays a range for the call around"},
            {"=LET(x;-3;x^2)", "9", "a negative number keeps its sign"},
            {"=LET(x;1;LET(x;2;x)+x)", "3", "an inner LET binds an outer name again for itself"},
            {"=LET(x;1;LET(x;x+1;x*10))", "20", "its value still reads the outer one"},
            {"=LET(x;2;y;LET(x;5;x)*x;y)", "10", "in a value"},
            {"=LET(x;1;LET(y;x;LET(x;y+1;x+y)))", "3", "three deep"},
        });
    // The value 1/0 fails the call even though the result, 2, never uses x, so an unused value is
    // not passed over as an untaken IF branch is. The arguments must be odd in number, pairs and
    // then a result: LET(x;1) has only the pair. A1 is refused as a name because it already spells
    // a cell.
    ExpectErrors(sheet, {
                            {"=LET(x;1/0;2)", Is<EZeroDivide>, "Floating point division by zero",
                             "a value that fails fails the call"},
                            {"=LET(A1;2;A1)", Is<EFormulaSyntax>, "LET's 'A1' is no name",
                             "a cell's name is no name"},
                            {"=LET(x;1)", Is<EFormulaSyntax>,
                             "LET takes pairs of a name and a value, then a result", "no result"},
                            {"=LET(x;1;y)", Is<EUnknownName>, "Unknown name: y",
                             "a result that names nothing: the word is no cell either"},
                        });
}

TEST(InformationFunctions, TellWhatAValueIs) {
    const gridcalc_test::LanguageSheet sheet;
    // ISEVEN(-3.7) tells truncation from rounding down: cutting the fraction gives -3, which is
    // odd, hence FALSE, while rounding down would give -4 and TRUE. P1 shows #DIV/0! and A4 is
    // empty. The functions that ask about errors must take P1 as an answer and not let its error
    // end the formula, so ISERR(P1) is TRUE, TYPE(P1) is 16 and ISNONTEXT(P1) is TRUE. ISERR and
    // ISNA split the errors between them: #N/A belongs to ISNA alone.
    ExpectShown(sheet, {
                           {"=ISNA(NA())", "TRUE", "ISNA"},
                           {"=ISNA(P1)", "FALSE", "another error"},
                           {"=ISERR(P1)", "TRUE", "ISERR"},
                           {"=ISERR(NA())", "FALSE", "passes #N/A by"},
                           {"=ISERR(A1)", "FALSE", "no error"},
                           {"=ISLOGICAL(TRUE)", "TRUE", "ISLOGICAL"},
                           {"=ISLOGICAL(A1)", "FALSE", "a number"},
                           {"=ISNONTEXT(A3)", "FALSE", "a text"},
                           {"=ISNONTEXT(A4)", "TRUE", "an empty cell"},
                           {"=ISNONTEXT(P1)", "TRUE", "an error"},
                           {"=ISEVEN(4)", "TRUE", "ISEVEN"},
                           {"=ISEVEN(-3.7)", "FALSE", "the whole part"},
                           {"=ISODD(3)", "TRUE", "ISODD"},
                           {"=N(A1)", "3", "N of a number"},
                           {"=N(A3)", "0", "of a text"},
                           {"=N(TRUE)", "1", "of a truth value"},
                           {"=TYPE(A1)", "1", "TYPE of a number"},
                           {"=TYPE(A3)", "2", "of a text"},
                           {"=TYPE(TRUE)", "4", "of a truth value (Gnumeric; Calc: 1)"},
                           {"=TYPE(P1)", "16", "of an error"},
                           {"=TYPE(A4)", "1", "of an empty cell"},
                           {"=ERROR.TYPE(P1)", "2", "ERROR.TYPE of #DIV/0!"},
                           {"=ERROR.TYPE(NA())", "7", "of #N/A"},
                           {"=error.type(1/0)", "2", "a name with a point, in any case"},
                       });
    // ERROR.TYPE of a sound value is itself #N/A, not 0, so a formula can catch it with IFNA.
    // A1(2) must not become an unknown function: A1 is read as a cell, and a value directly before
    // a parenthesis is the error. The message for ISODD(A3) quotes the cell's content, apple, and
    // not its address.
    ExpectErrors(sheet, {
                            {"=NA()", Is<ENotAvailable>, "NA() gives no value", "NA"},
                            {"=ERROR.TYPE(A1)", Is<ENotAvailable>,
                             "ERROR.TYPE of a value that is no error", "of no error"},
                            {"=A1(2)", Is<EParenthesis>, "A number stands directly before \"(\"",
                             "a cell's name before ( is no function"},
                            {"=ISODD(A3)", Is<ENotANumber>, "'apple' is not a number",
                             "a text (Calc: an error; Gnumeric: FALSE)"},
                        });
}

// ISREF, ISFORMULA, CELL, SHEET and SHEETS take a reference's place, reading
// no cell where they need none (ISREF of a cell that shows an error is TRUE).
// Rows from tests/engine/peer/logical-information.rows; both peers agree.
TEST(InformationFunctions, TellWhereAValueIs) {
    const gridcalc_test::LanguageSheet sheet;
    // P1 carries both a formula, =1/0, and the marker it shows, so ISREF and ISFORMULA can be TRUE
    // only if they judge the reference and leave the shown error alone. OFFSET(H1;1;1) leads to
    // I2, and its result has to reach ISREF as a reference, not as the 10 in that cell. CELL gives
    // the address with both anchors, though the formula writes B3 without them.
    ExpectShown(sheet, {
                           {"=ISREF(P1)", "TRUE", "ISREF of a cell that shows an error"},
                           {"=ISREF(H1:J5)", "TRUE", "of a range"},
                           {"=ISREF(1)", "FALSE", "of a number"},
                           {"=ISREF(OFFSET(H1;1;1))", "TRUE", "of a call's reference"},
                           {"=ISFORMULA(P1)", "TRUE", "ISFORMULA"},
                           {"=ISFORMULA(A1)", "FALSE", "of a number"},
                           {"=CELL(\"address\";B3)", "$B$3", "CELL's address"},
                           {"=CELL(\"col\";C3)", "3", "column"},
                           {"=CELL(\"row\";C3)", "3", "row"},
                           {"=CELL(\"contents\";A1)", "3", "contents"},
                           {"=CELL(\"type\";A3)", "l", "type of a text"},
                           {"=CELL(\"type\";A4)", "b", "of an empty cell"},
                           {"=CELL(\"type\";A1)", "v", "of a number"},
                           {"=SHEET()", "1", "SHEET"},
                           {"=SHEETS()", "1", "SHEETS"},
                       });
    // The message repeats the word asked for, so the user sees which one was not known.
    ExpectErrors(sheet,
                 {
                     {"=CELL(\"colour\";A1)", Is<EInvalidArgument>, "CELL tells no \"colour\"",
                      "no such information (Gnumeric; Calc: Err:502)"},
                 });
}

// COUNT passes an error in its range by, and the statistics pass over a
// reference to a text, an empty cell or a truth value, as over such a cell
// of a range (a text given directly stays an error).
TEST(Statistics, PassByWhatIsNoNumberInReferences) {
    const gridcalc_test::LanguageSheet sheet;
    // P1:P3 holds #DIV/0!, 4 and an empty cell, so COUNT gives 1: only the 4 is a number.
    // AVERAGE(A1;A3) shows that a passed-over text leaves the divisor too: 3/1 = 3, where counting
    // A3 as 0 would give 1.5. MIN(A3) is left with no numbers at all and gives 0, not an error.
    ExpectShown(sheet, {
                           {"=COUNT(P1:P3)", "1", "an error in the range (once #DIV/0!)"},
                           {"=COUNT(A4)", "0", "a reference to an empty cell (once 1)"},
                           {"=COUNT(A3;A1)", "1", "and to a text"},
                           {"=MIN(A3)", "0", "MIN over a reference to a text (once #VALUE!)"},
                           {"=MAX(A3;A1)", "3", "MAX"},
                           {"=SUM(A3;A1)", "3", "SUM"},
                           {"=AVERAGE(A1;A3)", "3", "AVERAGE"},
                       });
    // The text stands in the formula itself and not behind a reference, so it is not passed by,
    // and the 3 from A1 does not rescue the call.
    ExpectErrors(sheet, {{"=MIN(A1;\"a\")", Is<ENotANumber>, "'a' is not a number",
                          "a text given directly (Calc: an error; Gnumeric: 3)"}});
}

}  // namespace
