// Comparisons, truth values, text literals and "&", and how a reference
// reads its cell: as a value where it stands alone, as text substituted
// inside arithmetic. Rows follow Gnumeric where the peers differ (texts
// compare without regard to case; a text sorts below TRUE and FALSE).
#include <gtest/gtest.h>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ErrorCase;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// Checks how values compare, join and turn into one another, by giving tables of formulas to two
// helpers: one expects a shown text, the other an exception with its message. The tests share the
// same kind of sheet but each builds its own. Across the tables the same cells come back in
// different places, since what a reference yields depends on its surroundings: an empty cell shows
// 0 alone, joins as nothing, and equals 0, the empty text and FALSE.
TEST(Values, ComparisonsGiveTruthValues) {
    gridcalc_test::LanguageSheet sheet;
    // Kinds are ordered before contents: numbers come below texts, and texts below truth values.
    // So 1 is less than "a", and "z" is less than TRUE. A truth value counts as 1 or 0 only in
    // arithmetic: (A1>2)+1 is 2, yet TRUE=1 is FALSE. Comparisons chain from the left, so 2>1>0
    // compares TRUE with 0.
    ExpectShown(sheet, {
                           {"=1+1=2", "TRUE", "looser than +"},
                           {"=A1>2", "TRUE", ">"},
                           {"=A1<2", "FALSE", "<"},
                           {"=A1>=3", "TRUE", ">= on equal numbers"},
                           {"=A1<=2.9", "FALSE", "<="},
                           {"=A1<>3", "FALSE", "<>"},
                           {"=A1 = 3", "TRUE", "blanks around"},
                           {"=(A1>2)+1", "2", "TRUE is 1 in arithmetic"},
                           {"=(A1<2)*5", "0", "FALSE is 0"},
                           {"=2>1>0", "TRUE", "from the left: TRUE>0, a truth above a number"},
                           {"=A3=\"APPLE\"", "TRUE", "texts without regard to case"},
                           {"=\"b\"<\"B\"", "FALSE", "equal texts are not less"},
                           {"=A3<\"banana\"", "TRUE", "texts in order"},
                           {"=N2=\"STRASSE\"", "FALSE", "a text is its characters"},
                           {"=N5=\"école ÉLÈVE\"", "TRUE", "case folds beyond ASCII"},
                           {"=1<\"a\"", "TRUE", "a number is less than any text"},
                           {"=\"a\"<1", "FALSE", "and a text is never less than a number"},
                           {"=A3>A1", "TRUE", "a word above a number"},
                           {"=\"z\"<TRUE", "TRUE", "a text below a truth value"},
                           {"=TRUE=1", "FALSE", "a truth value is no number"},
                           {"=A4=0", "TRUE", "an empty cell equals 0"},
                           {"=A4=\"\"", "TRUE", "and the empty text"},
                           {"=A4=FALSE", "TRUE", "and FALSE"},
                           {"=A7>9", "TRUE", "a cell's number"},
                           {"=A6=\"3+4\"", "TRUE", "a cell's text compares as text"},
                       });
}

TEST(Values, TextsAndJoining) {
    gridcalc_test::LanguageSheet sheet;
    // Arithmetic binds tighter than &, and & tighter than a comparison: 1+2&3 joins 3 and 3 into
    // 33, and "a"&"b"="AB" compares ab with AB, without regard to case. Joining uses the shown
    // form of a number, so 1/3 contributes fifteen digits. In the other direction, arithmetic
    // reads a text as a number where it can, which gives 6 for "3"*2.
    ExpectShown(sheet, {
                           {"=\"Total: \"&A1", "Total: 3", "a text and a number"},
                           {"=A1&A2", "34", "two numbers as their shown texts"},
                           {"=1+2&3", "33", "& looser than +"},
                           {"=A1&\" \"&A5", "3 -2.5", "a chain"},
                           {"=A4&\"x\"", "x", "an empty cell joins nothing"},
                           {"=\"say \"\"hi\"\"\"", "say \"hi\"", "a quote written twice"},
                           {"=\"\"", "", "the empty text"},
                           {"=1/3&\"\"", "0.333333333333333", "a number as it shows"},
                           {"=TRUE&\"\"", "TRUE", "a truth value as it shows"},
                           {"=(1<2)&\"!\"", "TRUE!", "a comparison's value joined"},
                           {"=\"a\"&\"b\"=\"AB\"", "TRUE", "& before ="},
                           {"=\"A1\"", "A1", "a literal that looks like a reference"},
                           {"=\"x;y:(z)\"", "x;y:(z)", "operator characters in a literal"},
                           {"=\"3\"*2", "6", "a text that reads as a number in arithmetic"},
                           {"=-\"2\"", "-2", "a sign before a text number"},
                           {"=(\"a\")&\"b\"", "ab", "a group around a text"},
                           {"=TRUE+1", "2", "the word TRUE"},
                           {"=false", "FALSE", "in any case"},
                       });
    // A second call because the separator applies to a whole table. With the comma as decimal
    // sign, A1&0,5 joins 3 with the single number 0,5 and gives 30,5, and the text "1,5" reads as
    // one and a half.
    ExpectShown(sheet,
                {
                    {"=A1&0,5", "30,5", "a number joined with the decimal comma"},
                    {"=\"1,5\"*2", "3", "a text with the decimal comma reads as a number"},
                },
                ',');
}

TEST(Values, AReferenceAloneReadsItsCellsValue) {
    gridcalc_test::LanguageSheet sheet;
    // A6 shows the two ways of reading a cell. In arithmetic its text is put in, so A6*2 is 3+4*2
    // = 11 and (A6)*2 is 14; as a whole operand of &, even inside two groups, it stays the text
    // 3+4. Evaluating the cell first would give 7 and break these rows.
    ExpectShown(sheet, {
                           {"=A3", "apple", "a word shows as it is"},
                           {"=A4", "0", "an empty cell shows 0"},
                           {"=A6", "3+4", "a text that is arithmetic stays a text"},
                           {"=A6*2", "11", "inside arithmetic the text goes in: 3+4*2"},
                           {"=(A6)*2", "14", "a group around it: (3+4)*2"},
                           {"=((A6))&\"\"", "3+4", "groups around a whole operand keep its value"},
                           {"=A5", "-2.5", "a number in the general format"},
                           {"=N1", "  hello   world  ", "blanks kept"},
                       });
}

TEST(Values, ReportsWhatItCannotRead) {
    gridcalc_test::LanguageSheet sheet;
    // In "a"" the last two quotes stand for one quote inside the text, so the literal is still
    // open at the end. In ==A1 the first sign only starts the formula, which leaves the second
    // without a left operand. TRUE1 is read as letters and a row number, so it fails as a cell
    // reference and not as a truth value. For 1+<2 the unfinished sum on the left is reported, not
    // the comparison.
    ExpectErrors(
        sheet,
        {
            {"=\"a\"*2", Is<ENotANumber>, "'a' is not a number", "a word in arithmetic"},
            {"=A3+1", Is<ENotANumber>, "'apple' is not a number", "a word cell substituted"},
            {"=(\"a\"&\"b\")+1", Is<ENotANumber>, "'ab' is not a number", "a joined text"},
            {"=\"abc", Is<EFormulaSyntax>, "A text has no closing '\"'", "an unclosed literal"},
            {"=\"a\"\"", Is<EFormulaSyntax>, "A text has no closing '\"'", "an escaped last quote"},
            {"=\"a\" b", Is<EFormulaSyntax>, "An operator is missing before 'b'",
             "a word after a literal"},
            {"=SUM(1)\"a\"", Is<EParenthesis>, "A text stands directly after \")\"",
             "a literal after a call"},
            {"=(1<2)3", Is<EParenthesis>, "A number stands directly after \")\"",
             "a number after a group"},
            {"=A1&", Is<EMissingOperand>, "Missing operand after '&'", "nothing after &"},
            {"=&A1", Is<EMissingOperand>, "Missing operand before '&'", "nothing before &"},
            {"=1<>", Is<EMissingOperand>, "Missing operand after '<>'", "nothing after <>"},
            {"==A1", Is<EMissingOperand>, "Missing operand before '='", "two = at the start"},
            {"=1+<2", Is<EMissingOperand>, "Missing operand after '+' in '1+'",
             "the arithmetic's own message"},
            {"=A1:A2&\"x\"", Is<EInvalidArgument>,
             "A1:A2 has no cell on the formula's row or column", "a range joined"},
            {"=TRUE1", Is<EInvalidReference>, "Invalid cell reference: TRUE1", "no truth word"},
        });
}

}  // namespace
