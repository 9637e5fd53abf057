// VLOOKUP, HLOOKUP, MATCH and INDEX over the fruit table (H1:J5) and the
// sorted grade table (L1:M5). Rows follow Gnumeric; where LibreOffice
// differs the row says so.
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

// Exact and approximate search share this table. A last argument of 0 or FALSE asks for an exact
// match; without it the search is approximate and relies on sorted keys, which is why it is tried
// on the grades and not on the fruit.
TEST(Lookups, FindExactAndApproximateMatches) {
    gridcalc_test::LanguageSheet sheet;
    // MATCH of type -1 needs keys that fall. For 15 it passes 30 and 20, which are not below it,
    // and stops before 10, so the place is 2.
    sheet.Set("P1", "30");  // a descending line: 30, 20, 10
    sheet.Set("P2", "20");
    sheet.Set("P3", "10");
    // Columns and rows are counted from the table's own edge, with the key column as 1, so VLOOKUP
    // in the one-column table H2:H5 can return the key itself. In the combined row MATCH finds
    // "figs" at place 3, INDEX reads row 3, column 3 of H2:J5, which is 2, and doubling gives 4.
    // The "figs" row that returns 0 guards against taking a found zero for a miss.
    ExpectShown(
        sheet, {
                   {"=VLOOKUP(\"pears\";H2:J5;2;0)", "4", "exact, the second column"},
                   {"=VLOOKUP(\"PEARS\";H2:J5;3;FALSE)", "0.75", "without regard to case"},
                   {"=VLOOKUP(\"figs\";H2:J5;2;0)", "0", "a match whose cell holds 0"},
                   {"=VLOOKUP(\"p*\";H2:J5;2;0)", "4", "a wildcard (LibreOffice: #N/A)"},
                   {"=VLOOKUP(\"?igs\";H2:J5;3;0)", "2", "one character"},
                   {"=VLOOKUP(35;L1:M5;2)", "C", "approximate by default: the last not above"},
                   {"=VLOOKUP(100;L1:M5;2;TRUE)", "A", "an equal value"},
                   {"=VLOOKUP(500;L1:M5;2)", "A", "above the last row"},
                   {"=VLOOKUP(L3;L1:M5;2;0)", "C", "a reference as the value"},
                   {"=VLOOKUP(\"kiwis\";H2:H5;1;0)", "kiwis", "a table of one column"},
                   {"=HLOOKUP(\"Qty\";H1:J5;3;0)", "4", "along the first row"},
                   {"=HLOOKUP(\"Price\";H1:J5;5;0)", "1.25", "the last row"},
                   {"=MATCH(\"figs\";H2:H5;0)", "3", "exact place"},
                   {"=MATCH(35;L1:L5)", "3", "approximate by default"},
                   {"=MATCH(35;L1:L5;1)", "3", "type 1"},
                   {"=MATCH(15;P1:P3;-1)", "2", "type -1 on a descending line: the last not below"},
                   {"=MATCH(\"Qty\";H1:J1;0)", "2", "along a row"},
                   {"=INDEX(H2:J5;2;3)", "0.75", "row and column"},
                   {"=INDEX(I2:I5;4)", "7", "a column, by row"},
                   {"=INDEX(H1:J1;2)", "Qty", "a row, by column (LibreOffice; Gnumeric: #REF!)"},
                   {"=INDEX(H2:J5;MATCH(\"figs\";H2:H5;0);3)*2", "4", "INDEX and MATCH together"},
                   {"=VLOOKUP(\"pears\";H2:J5;2;0)&\" left\"", "4 left", "a number joined"},
               });
}

// The exception types tell the causes apart: ENotAvailable when the value is not found,
// EInvalidReference when the place lies outside the block, EInvalidArgument or EFormulaSyntax when
// the call itself does not fit.
TEST(Lookups, SayWhatIsMissing) {
    gridcalc_test::LanguageSheet sheet;
    // The message names the line that was searched, not the table given: VLOOKUP over H2:J5
    // reports its first column, H2:H5, and HLOOKUP over H1:J5 its first row, H1:J1. Place 0 is
    // judged differently by function: VLOOKUP refuses column 0 as a bad argument, while INDEX
    // reports row 0 as a reference outside the block. INDEX(H2:J5;2) fails because one index
    // cannot pick a cell from three columns.
    ExpectErrors(
        sheet,
        {
            {"=VLOOKUP(\"plums\";H2:J5;2;0)", Is<ENotAvailable>, "'plums' is not in H2:H5",
             "an exact match that is missing"},
            {"=VLOOKUP(-1;L1:M5;2)", Is<ENotAvailable>, "'-1' is not in L1:L5",
             "approximate, below the first row"},
            {"=VLOOKUP(\"x\";L1:M5;2)", Is<ENotAvailable>, "'x' is not in L1:L5",
             "a text among numbers"},
            {"=HLOOKUP(\"x\";H1:J5;2;0)", Is<ENotAvailable>, "'x' is not in H1:J1", "HLOOKUP"},
            {"=MATCH(\"zz\";H2:H5;0)", Is<ENotAvailable>, "'zz' is not in H2:H5", "MATCH"},
            {"=MATCH(-5;L1:L5)", Is<ENotAvailable>, "'-5' is not in L1:L5", "below the first"},
            {"=VLOOKUP(\"pears\";H2:J5;4;0)", Is<EInvalidReference>,
             "Invalid cell reference: column 4 of H2:J5", "a column past the table"},
            {"=VLOOKUP(\"pears\";H2:J5;0;0)", Is<EInvalidArgument>,
             "VLOOKUP's column must be at least 1", "column 0"},
            {"=INDEX(H2:J5;5;1)", Is<EInvalidReference>, "Invalid cell reference: row 5 of H2:J5",
             "a row past the block"},
            {"=INDEX(H2:J5;0;1)", Is<EInvalidReference>, "Invalid cell reference: row 0 of H2:J5",
             "row 0"},
            {"=INDEX(H2:J5;2)", Is<EInvalidArgument>, "INDEX needs a column in H2:J5",
             "a block of several columns needs one"},
            {"=MATCH(1;H2:J5;0)", Is<EInvalidArgument>,
             "MATCH looks along one row or one column, not H2:J5", "a block"},
            {"=VLOOKUP(1;2;1)", Is<EInvalidArgument>, "VLOOKUP's argument 2 must be a range",
             "a number as the table"},
            {"=VLOOKUP(H2:H3;H2:J5;1)", Is<EFormulaSyntax>,
             "VLOOKUP's argument 1 may not be a range", "a range as the value"},
            {"=VLOOKUP(1;H2:J5)", Is<EFormulaSyntax>, "VLOOKUP takes 3 to 4 arguments", "too few"},
        });
    // The rows above compare types and messages, so the marker a cell would show is checked here
    // on an exception built by hand. EXPECT_STREQ compares the characters, where EXPECT_EQ would
    // compare two pointers.
    EXPECT_STREQ(ENotAvailable("a", "A1").Marker(), "#N/A");
}

}  // namespace
