// A text a sheet keeps behind its mark (a file's text "00123", "=1+2" or
// "#N/A", a typed "'123") is read as its own characters and as a text: never
// as a number, a formula or an error. Each row's value is what both peers
// (LibreOffice Calc 7.4, Gnumeric 1.12) gave for the same texts in an .ods
// file, unless it names Calc.
#include <gtest/gtest.h>

#include "FormulaRows.h"
#include "SheetFixture.h"

namespace {

TEST(MarkedTexts, ReadAsTheirOwnCharactersAndAsTexts) {
    gridcalc_test::Sheet sheet;
    // The shown texts as the sheet keeps them for the file's cells.
    const char* column[] = {"'123", "5", "'00123", "'=1+2", "'#N/A", "abc", "''quoted"};
    for (int row = 1; row <= 7; ++row) {
        sheet.Set(1, row, column[row - 1]);
    }
    sheet.Set(2, 1, "x");
    sheet.Set(2, 2, "x");
    sheet.Set(2, 3, "y");
    gridcalc_test::ExpectShown(
        sheet, {
                   {"=LEN(A1)", "3", "no mark counted"},
                   {"=A1&\"|\"", "123|", "nor joined"},
                   {"=A1=\"123\"", "TRUE", "equal to the text"},
                   {"=A1=123", "FALSE", "but not to the number"},
                   {"=ISTEXT(A1)", "TRUE", "a text"},
                   {"=A1*2", "246", "a text that reads as a number, in arithmetic"},
                   {"=A1+A2", "128", "beside a number"},
                   {"=A3+0", "123", "leading zeros"},
                   {"=VALUE(A1)", "123", "VALUE"},
                   {"=SUM(A1:A3)", "5", "a range passes texts by"},
                   {"=AVERAGE(A1:A3)", "5", "AVERAGE too"},
                   {"=COUNT(A1:A3)", "1", "COUNT counts the one number"},
                   {"=AVERAGEIF(B1:B3;\"x\";A1:A3)", "5", "AVERAGEIF averages numbers only"},
                   {"=SUMIF(B1:B3;\"x\";A1:A3)", "5", "SUMIF too"},
                   {"=SUMPRODUCT(A1:A3*1)", "251", "each text as a number cell by cell"},
                   {"=COUNTIF(A1:A3;\"123\")", "1",
                    "a criterion that reads as a number matches the same text (Calc; Gnumeric: "
                    "2, counting 00123)"},
                   {"=MATCH(\"123\";A1:A3;0)", "1", "MATCH finds the text"},
                   {"=LEN(A3)", "5", "00123"},
                   {"=EXACT(A3;\"00123\")", "TRUE", "its zeros kept"},
                   {"=LEN(A4)", "4", "a text that begins with ="},
                   {"=A4&\"|\"", "=1+2|", "never worked out"},
                   {"=ISTEXT(A5)", "TRUE", "a text that is an error's marker"},
                   {"=ISERROR(A5)", "FALSE", "is no error"},
                   {"=A5&\"|\"", "#N/A|", "joined as a text"},
                   {"=COUNTIF(A1:A7;\"=1+2\")", "0", "a range holding it counts"},
                   {"=COUNTA(A1:A7)", "7", "every text counted"},
                   {"=LEN(A7)", "7", "a text's own apostrophe stays"},
                   {"=A7&\"|\"", "'quoted|", "behind the mark"},
               });
    gridcalc_test::ExpectErrors(sheet, {{"=A6*2", gridcalc_test::Is<uniFonksiyon::ENotANumber>,
                                         "'abc' is not a number", "a word (both: #VALUE!)"},
                                        {"=A4*2", gridcalc_test::Is<uniFonksiyon::ENotANumber>,
                                         "A4 holds the text '=1+2', which is not a number",
                                         "a text is never arithmetic (both: #VALUE!)"}});
}

}  // namespace
