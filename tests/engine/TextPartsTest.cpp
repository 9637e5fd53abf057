// TEXTBEFORE, TEXTAFTER and VALUETOTEXT. Neither peer on Debian 12 (Calc
// 7.4, Gnumeric 1.12) has them: each row follows the functions' published
// descriptions, worked out by hand (N4 holds İstanbul, N6 a-b c's, P1 shows
// #DIV/0!).
#include <gtest/gtest.h>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// Runs two tables of formulas over one sheet: the first lists calls that must give a text, the
// second calls that must raise an error. A row of the first pairs a formula with its shown result
// and a note; a row of the second adds the exception type and the message. Both tables read the
// same cells, so a changed cell in the sheet can move rows in either.
TEST(TextParts, CutAtTheDelimiterAsDescribed) {
    const gridcalc_test::LanguageSheet sheet;
    // The arguments after the delimiter are the instance, the match mode, whether the text's ends
    // count as delimiters, and the value for no match. A negative instance counts from the right:
    // in a-b-c the second dash from the end is the first one, so -2 leaves a before it and b-c
    // after it. The N4 rows need the cut to fall on a letter boundary of the original text, even
    // where folding case changes a letter's byte length. The 17 in the last row is "0." plus
    // fifteen digits.
    ExpectShown(
        sheet,
        {
            {"=TEXTBEFORE(\"a-b-c\";\"-\")", "a", "before the first"},
            {"=TEXTBEFORE(\"a-b-c\";\"-\";2)", "a-b", "before the second"},
            {"=TEXTBEFORE(\"a-b-c\";\"-\";-1)", "a-b", "before the last"},
            {"=TEXTBEFORE(\"a-b-c\";\"-\";-2)", "a", "the second from the end"},
            {"=TEXTBEFORE(\"aXbxc\";\"x\")", "aXb", "case matters"},
            {"=TEXTBEFORE(\"aXbxc\";\"x\";1;1)", "a", "unless told otherwise"},
            {"=TEXTBEFORE(N4;\"S\";1;1)", "İ", "without case, a letter of two bytes kept whole"},
            {"=TEXTBEFORE(\"a-b\";\"-\";2;0;1)", "a-b", "the end counts as a delimiter"},
            {"=TEXTBEFORE(\"a-b\";\"-\";-2;0;1)", "", "and the start from the end"},
            {"=TEXTBEFORE(\"abc\";\"-\";1;0;0;\"none\")", "none", "not found: the value given"},
            {"=TEXTBEFORE(\"abc\";\"\")", "", "an empty delimiter at the start"},
            {"=TEXTBEFORE(\"abc\";\"\";-1)", "abc", "and at the end"},
            {"=TEXTBEFORE(N6;\" \")", "a-b", "a cell's text"},
            {"=TEXTAFTER(\"a-b-c\";\"-\")", "b-c", "after the first"},
            {"=TEXTAFTER(\"a-b-c\";\"-\";2)", "c", "after the second"},
            {"=TEXTAFTER(\"a-b-c\";\"-\";-1)", "c", "after the last"},
            {"=TEXTAFTER(\"a-b-c\";\"-\";-2)", "b-c", "the second from the end"},
            {"=TEXTAFTER(N4;\"S\";1;1)", "tanbul", "without case"},
            {"=TEXTAFTER(\"a-b\";\"-\";2;0;1)", "", "the end as a delimiter"},
            {"=TEXTAFTER(\"a-b\";\"-\";-2;0;1)", "a-b", "the start"},
            {"=TEXTAFTER(\"abc\";\"\")", "abc", "an empty delimiter at the start"},
            {"=TEXTAFTER(\"abc\";\"\";-1)", "", "and at the end"},
            {"=TEXTAFTER(A7*5;0)", "", "numbers as their texts: 50 after its 0"},
            {"=VALUETOTEXT(12.5)", "12.5", "a number as shown"},
            {"=VALUETOTEXT(TRUE)", "TRUE", "a truth value"},
            {"=VALUETOTEXT(\"abc\")", "abc", "a text as it stands"},
            {"=VALUETOTEXT(\"abc\";1)", "\"abc\"", "strict: between quotes"},
            {"=VALUETOTEXT(\"a\"\"b\";1)", "\"a\"\"b\"", "a quote inside doubled"},
            {"=VALUETOTEXT(12.5;1)", "12.5", "a number without quotes"},
            {"=VALUETOTEXT(1/0)", "#DIV/0!", "an error's marker"},
            {"=VALUETOTEXT(P1)", "#DIV/0!", "a cell's error"},
            {"=VALUETOTEXT(A4)&\"|\"", "|", "an empty cell: the empty text"},
            {"=LEN(VALUETOTEXT(1/3))", "17", "the digits a cell shows"},
        });
    // Two kinds of failure are kept apart. An instance of 0, or one whose size exceeds the text's
    // length, is a bad argument: -5 against the 3 characters of a-b. An instance within the length
    // that the text does not reach is a failed search: 2 is allowed for a-b, but it has one dash.
    ExpectErrors(
        sheet,
        {
            {"=TEXTBEFORE(\"a-b\";\"-\";0)", Is<EInvalidArgument>,
             "TEXTBEFORE's instance 0 is 0 or past the 3 characters of its text", "instance 0"},
            {"=TEXTAFTER(\"a-b\";\"-\";-5)", Is<EInvalidArgument>,
             "TEXTAFTER's instance -5 is 0 or past the 3 characters of its text",
             "past the text's length"},
            {"=TEXTBEFORE(\"a-b\";\"+\")", Is<ENotAvailable>, "'+' is not in 'a-b'", "not found"},
            {"=TEXTAFTER(\"a-b\";\"-\";2)", Is<ENotAvailable>, "'-' is not in 'a-b' 2 times",
             "not so often"},
            {"=TEXTBEFORE(\"a-b\";\"-\";1;2)", Is<EInvalidArgument>,
             "TEXTBEFORE's match mode is 0 or 1", "a match mode of 2"},
            {"=VALUETOTEXT(1;2)", Is<EInvalidArgument>, "VALUETOTEXT's format is 0 or 1",
             "a format of 2"},
        });
}

}  // namespace
