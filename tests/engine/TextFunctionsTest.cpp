// The text functions over UTF-8 texts, places counted in characters, and
// TEXT's patterns. Rows agree with both peers except where a row says
// otherwise.
#include <gtest/gtest.h>

#include <string>

#include "ErrorCases.h"
#include "FormulaRows.h"
#include "LanguageSheet.h"

namespace {

using namespace uniFonksiyon;
using gridcalc_test::ErrorCase;
using gridcalc_test::ExpectErrors;
using gridcalc_test::ExpectShown;
using gridcalc_test::Is;

// The accented rows tell characters from bytes. Straße has 6 characters but 7 bytes in UTF-8, and
// in ığüşöç each letter takes two bytes, so ş stands at place 4 where a count of bytes would give
// 7. FIND and SEARCH count places from the start of the text even when told to begin later: in
// banana from place 4 the next n is at 5, and "a?a" sought from 3 is found at 4. Numbers are
// measured as they show, so 1/4 has the length of 0.25.
TEST(TextFunctions, CountCharactersNotBytes) {
    // The rows lean on this sheet's cells: A1 holds 3, A4 is empty, N2 is Straße and N3 is ığüşöç.
    // Changing one of them there changes the results expected here.
    const gridcalc_test::LanguageSheet sheet;
    ExpectShown(
        sheet,
        {
            {"=LEN(\"hello\")", "5", "LEN"},
            {"=LEN(N2)", "6", "ß is one character"},
            {"=LEN(N3)", "6", "Turkish letters"},
            {"=LEN(A4)", "0", "an empty cell"},
            {"=LEN(A1)", "1", "a number as it shows"},
            {"=LEN(1/4)", "4", "0.25"},
            {"=LEFT(\"hello\";2)", "he", "LEFT"},
            {"=LEFT(\"hello\")", "h", "one by default"},
            {"=LEFT(N2;5)", "Straß", "by characters"},
            {"=RIGHT(N2;3)", "aße", "RIGHT"},
            {"=RIGHT(\"hello\";10)", "hello", "more than there is"},
            {"=MID(N3;2;3)", "ğüş", "MID"},
            {"=MID(\"hello\";2;3)", "ell", "ASCII"},
            {"=MID(\"hello\";10;2)", "", "past the end"},
            {"=UPPER(N3)", "IĞÜŞÖÇ", "dotless ı to I"},
            {"=UPPER(N2)", "STRAßE", "ß has no capital of one character (Gnumeric: STRASSE)"},
            {"=LOWER(N4)", "istanbul", "dotted İ to i (Gnumeric: i and a combining dot)"},
            {"=LOWER(N5)", "école élève", "Latin-1"},
            {"=UPPER(\"привет\")", "ПРИВЕТ", "Cyrillic"},
            {"=PROPER(N6)", "A-B C'S", "every letter after a non-letter"},
            {"=PROPER(\"hello WORLD 2nd\")", "Hello World 2Nd", "after a digit too"},
            {"=PROPER(N5)", "École Élève", "beyond ASCII"},
            {"=TRIM(N1)", "hello world", "blanks at the ends go, inner runs become one"},
            {"=CONCATENATE(\"a\";1;TRUE;A1)", "a1TRUE3", "values as they show (LibreOffice: a113)"},
            {"=CONCATENATE(A4;\"x\")", "x", "an empty cell adds nothing"},
            {"=SUBSTITUTE(\"banana\";\"a\";\"o\")", "bonono", "every occurrence"},
            {"=SUBSTITUTE(\"banana\";\"a\";\"o\";2)", "banona", "the second"},
            {"=SUBSTITUTE(\"banana\";\"\";\"o\")", "banana", "nothing to replace"},
            {"=SUBSTITUTE(N3;\"ü\";\"u\")", "ığuşöç", "UTF-8"},
            {"=FIND(\"n\";\"banana\")", "3", "FIND"},
            {"=FIND(\"n\";\"banana\";4)", "5", "from a start"},
            {"=FIND(\"ş\";N3)", "4", "a place in characters"},
            {"=FIND(\"\";\"abc\")", "1", "the empty text (LibreOffice: #VALUE!)"},
            {"=SEARCH(\"N\";\"banana\")", "3", "SEARCH ignores case"},
            {"=SEARCH(\"a?a\";\"banana\";3)", "4", "and takes wildcards"},
            {"=SEARCH(\"Ş\";N3)", "4", "case beyond ASCII"},
            {"=REPT(\"ab\";3)", "ababab", "REPT"},
            {"=REPT(\"ab\";0)", "", "none"},
            {"=VALUE(\"12.5\")", "12.5", "VALUE"},
            {"=VALUE(\" 7 \")", "7", "blanks around"},
            {"=VALUE(\"15%\")", "0.15", "a percentage"},
        });
    // A row gives the formula, the type of error, its whole message and the rule. Counts may be 0
    // but not negative, and starts begin at 1. A start past the end is no error for MID, which
    // gives an empty text, but FIND then reports the text as not found. REPT's limit is on the
    // characters written and not on the count: 1E7 times the two characters of "ab" would be
    // 20,000,000, twice what is allowed.
    ExpectErrors(
        sheet,
        {
            {"=MID(\"hello\";0;2)", Is<EInvalidArgument>, "MID's start must be at least 1",
             "start 0"},
            {"=LEFT(\"abc\";-1)", Is<EInvalidArgument>, "LEFT's count must be at least 0",
             "a negative count"},
            {"=FIND(\"N\";\"banana\")", Is<EInvalidArgument>, "'N' is not in 'banana'",
             "FIND minds case"},
            {"=SEARCH(\"x\";\"banana\")", Is<EInvalidArgument>, "'x' is not in 'banana'",
             "not found"},
            {"=FIND(\"a\";\"abc\";5)", Is<EInvalidArgument>, "'a' is not in 'abc'",
             "a start past the end"},
            {"=REPT(\"ab\";-1)", Is<EInvalidArgument>, "REPT's count must be at least 0", "REPT"},
            {"=REPT(\"ab\";1E7)", Is<EInvalidArgument>,
             "REPT would write more than 10,000,000 characters", "too long a text"},
            {"=VALUE(\"abc\")", Is<ENotANumber>, "'abc' is not a number", "VALUE of a word"},
            {"=LEN(A1:A2)", Is<EFormulaSyntax>, "LEN takes values, not a range", "a range"},
        });
}

TEST(TextFunctions, TextWritesNumbersByPatterns) {
    // A plain sheet is enough, since these formulas hold their values themselves and read no
    // cells.
    const gridcalc_test::Sheet sheet;
    ExpectShown(
        sheet,
        {
            {"=TEXT(2.675;\"0.00\")", "2.68",
             "fixed decimals, halves judged in decimal "
             "(LibreOffice; Gnumeric: 2.67)"},
            {"=TEXT(3.14159;\"0.000\")", "3.142", "three decimals"},
            {"=TEXT(0;\"0.00\")", "0.00", "zero"},
            {"=TEXT(-3.5;\"0.0\")", "-3.5", "negative"},
            {"=TEXT(0.256;\"0%\")", "26%", "a percentage"},
            {"=TEXT(0.256;\"0.0%\")", "25.6%", "with a decimal"},
            {"=TEXT(1234567.891;\"#,##0.00\")", "1,234,567.89", "thousands"},
            {"=TEXT(-1234.5;\"#,##0\")", "-1,235", "negative thousands"},
            {"=TEXT(0.5;\"#.##\")", ".5", "optional digits"},
            {"=TEXT(12;\"0.##\")", "12", "no decimals left (LibreOffice; Gnumeric: 12.)"},
            {"=TEXT(7;\"000\")", "007", "leading zeros"},
            {"=TEXT(1234;\"0\")", "1234", "more digits than places"},
            {"=TEXT(5;\"\"\"$\"\"0.00\")", "$5.00", "a quoted literal"},
            {"=TEXT(-2;\"0;(0)\")", "(2)", "a section for negatives"},
            {"=TEXT(1/3;\"General\")", "0.333333333333333", "as a result shows"},
            {"=TEXT(\"abc\";\"0.00\")", "abc", "a text that is no number stays"},
            {"=TEXT(\"1.5\";\"0.00\")", "1.50", "a text that is one"},
            {"=TEXT(46371;\"yyyy-mm-dd\")", "2026-12-15", "a day number as a date"},
            {"=TEXT(46371.75;\"dd/mm/yy hh:mm\")", "15/12/26 18:00", "minutes after an hour"},
            {"=TEXT(46371;\"dddd \"\"d\"\"\")", "Tuesday d", "a quoted letter is no date part"},
        });
    // With "," as the decimal sign, 1234,5 is one number and ";" still parts the arguments. The
    // pattern keeps its own spelling, "," for groups and "." for decimals, whatever the region;
    // only the written result changes, to 1.234,50.
    ExpectShown(sheet, {{"=TEXT(1234,5;\"#,##0.00\")", "1.234,50", "the regional comma"}}, ',');
    // An empty pattern is refused; it does not fall back to showing the number as General would.
    ExpectErrors(sheet, {{"=TEXT(1;\"\")", Is<EInvalidArgument>, "TEXT needs a pattern",
                          "an empty pattern"}});
}

// The text functions of real workbooks and TEXT's format codes. Each row is
// what tests/engine/peer/peer_rows.py printed for tests/engine/peer/text.rows;
// where Calc and Gnumeric differ the row names the one it follows.
TEST(TextFunctions, AgreeWithThePeers) {
    // CHAR and CODE go by Windows-1252, where € is 128, while UNICHAR and UNICODE go by Unicode,
    // where it is 8364. The functions ending in B count a wide letter as two, so 日本 measures 4 and
    // two units from the left give 日. In fractions, 0.3 in eighths is 2.4 and rounds to 2/8.
    // Square brackets let hours and minutes run past a day or an hour: 1.5 days are 36:00. The
    // backslashes in the row with two-place fractions keep its question marks and slash from being
    // read as a trigraph.
    const gridcalc_test::LanguageSheet sheet;
    ExpectShown(
        sheet,
        {
            {"=CHAR(65)", "A", "CHAR"},
            {"=CHAR(233)", "é", "Windows-1252 above 127 (Gnumeric; Calc: no character)"},
            {"=CHAR(128)", "€", "the euro sign of its 128 to 159 (Gnumeric; Calc: no character)"},
            {"=CODE(\"A\")", "65", "CODE"},
            {"=CODE(N2)", "83", "the first character"},
            {"=CODE(\"é\")", "233", "a character of Windows-1252 (Gnumeric; Calc: 195)"},
            {"=CODE(\"€\")", "128", "and one of its 128 to 159 (Gnumeric; Calc: 226)"},
            {"=UNICHAR(8364)", "€", "UNICHAR"},
            {"=UNICHAR(66)", "B", "of ASCII"},
            {"=UNICODE(\"€\")", "8364", "UNICODE"},
            {"=UNICODE(N3)", "305", "of a Turkish letter"},
            {"=CLEAN(\"a\"&CHAR(9)&\"b\"&CHAR(10))", "ab", "CLEAN drops control characters"},
            {"=CONCAT(H2:I3)", "apples10pears4", "CONCAT joins a range row by row"},
            {"=CONCAT(\"a\";1;TRUE)", "a1TRUE", "values as they show (Gnumeric; Calc: a11)"},
            {"=TEXTJOIN(\"-\";TRUE;H2:H5;\"x\")", "apples-pears-figs-kiwis-x", "TEXTJOIN"},
            {"=TEXTJOIN(\", \";FALSE;A3:A5)", "apple, , -2.5", "empty cells kept"},
            {"=TEXTJOIN(\", \";TRUE;A3:A5)", "apple, -2.5", "or passed by"},
            {"=EXACT(\"a\";\"A\")", "FALSE", "EXACT minds the case"},
            {"=EXACT(N2;\"Straße\")", "TRUE", "equal texts"},
            {"=FIXED(1234.567)", "1,234.57", "FIXED to two decimals, grouped"},
            {"=FIXED(1234.567;1;TRUE)", "1234.6", "without commas"},
            {"=FIXED(-1234.567;-2)", "-1,200", "to hundreds"},
            {"=FIXED(0.5;0)", "1", "half away from zero"},
            {"=DOLLAR(1234.567)", "$1,234.57", "DOLLAR"},
            {"=DOLLAR(-1234.567;1)", "($1,234.6)", "negative (Gnumeric; Calc: -$1,234.6)"},
            {"=DOLLAR(5;0)", "$5", "no decimals"},
            {"=NUMBERVALUE(\"1.234,5\";\",\";\".\")", "1234.5",
             "NUMBERVALUE with separators of its own (Calc; Gnumeric: #N/A)"},
            {"=NUMBERVALUE(\" 2 500 \")", "2500", "blanks passed over (Calc; Gnumeric: #N/A)"},
            {"=REPLACE(\"abcdef\";2;3;\"X\")", "aXef", "REPLACE"},
            {"=REPLACE(N2;5;1;\"ss\")", "Strasse", "by characters"},
            {"=REPLACE(\"abc\";5;1;\"X\")", "abcX", "past the end"},
            {"=T(A1)", "", "T of a number"},
            {"=T(A3)", "apple", "of a text"},
            {"=LENB(N2)", "6", "LENB counts bytes of one width (Calc; Gnumeric: 7)"},
            {"=LENB(\"日本\")", "4", "wide letters count two (Calc; Gnumeric: 6)"},
            {"=LEFTB(\"日本\";2)", "日", "LEFTB (Calc; Gnumeric: the empty text)"},
            {"=RIGHTB(\"ab日\";2)", "日", "RIGHTB (Calc; Gnumeric: the empty text)"},
            {"=MIDB(\"a日b\";2;2)", "日", "MIDB (Calc; Gnumeric: the empty text)"},
            {"=TEXT(-1234;\"#,##0_);(#,##0)\")", "(1,234)",
             "TEXT: a blank for _ and the negative section"},
            {"=TEXT(1234;\"#,##0_);(#,##0)\")", "1,234 ", "the positive section"},
            {"=TEXT(-5;\"[Red]0.00\")", "-5.00", "a colour writes nothing"},
            {"=TEXT(0.75;\"# ?/?\")", " 3/4", "a fraction (Calc; Gnumeric: 3/4)"},
            {"=TEXT(2.5;\"# ?/?\")", "2 1/2", "with its whole part"},
            {"=TEXT(0.3;\"?/8\")", "2/8", "in eighths"},
            {"=TEXT(3.14159;\"# ?\?/?\?\")", "3 14/99", "two places (Calc; Gnumeric: 3  1/7 )"},
            {"=TEXT(1.5;\"[h]:mm\")", "36:00", "elapsed hours"},
            {"=TEXT(0.5;\"[mm]:ss\")", "720:00", "elapsed minutes"},
            {"=TEXT(\"abc\";\"@\")", "abc", "a text by @"},
            {"=TEXT(\"abc\";\"\"\"<\"\"@\"\">\"\"\")", "<abc>",
             "with literals around (Calc; Gnumeric's CSV reader misreads the doubled quotes)"},
            {"=TEXT(0;\"0;-0;\"\"zero\"\"\")", "zero",
             "the zero section (Calc; Gnumeric's CSV reader misreads the doubled quotes)"},
            {"=TEXT(-3;\"0;-0;\"\"zero\"\"\")", "-3",
             "the negative one (Calc; Gnumeric's CSV reader misreads the doubled quotes)"},
            {"=TEXT(1234.5;\"$#,##0.00\")", "$1,234.50", "a currency sign"},
            {"=TEXT(3;\"00000\")", "00003", "leading zeros"},
            {"=TEXT(12.5;\"0.0*-\")", "12.5", "a fill writes nothing"},
            {"=UNICHAR(0)", "", "UNICHAR of 0 (Gnumeric; Calc: a NUL character)"},
        });
    // These are the limits next to values that pass above. CHAR stops at 1 and 255, though UNICHAR
    // takes 0 and gives an empty text. REPLACE adds at the end when its start lies past the text,
    // but a start of 0 fails. Equal separators are refused because "1,2" could then be read either
    // as a decimal or as a grouped number. Text that is no number raises ENotANumber, whereas an
    // argument out of range raises EInvalidArgument.
    ExpectErrors(sheet,
                 {
                     {"=NUMBERVALUE(\"\")", Is<EInvalidArgument>, "NUMBERVALUE of the empty text",
                      "the empty text (Calc; Gnumeric: #N/A)"},
                     {"=CHAR(0)", Is<EInvalidArgument>, "CHAR takes a number from 1 to 255",
                      "CHAR of 0 (Gnumeric; Calc: a NUL character)"},
                     {"=CHAR(256)", Is<EInvalidArgument>, "CHAR takes a number from 1 to 255",
                      "beyond 255 (Gnumeric; Calc: Err:502)"},
                     {"=CODE(\"\")", Is<EInvalidArgument>, "CODE of the empty text",
                      "of the empty text (Gnumeric; Calc: 0)"},
                     {"=NUMBERVALUE(\"1,2\";\",\";\",\")", Is<EInvalidArgument>,
                      "NUMBERVALUE's separators must differ",
                      "the same separators (Calc: Err:502; Gnumeric: #N/A)"},
                     {"=NUMBERVALUE(\"abc\")", Is<ENotANumber>, "'abc' is not a number",
                      "no number (Calc; Gnumeric: #N/A)"},
                     {"=REPLACE(\"abc\";0;1;\"X\")", Is<EInvalidArgument>,
                      "REPLACE's start must be at least 1",
                      "a start before the first (Gnumeric; Calc: Err:502)"},
                 });
}

}  // namespace
