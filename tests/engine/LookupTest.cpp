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

// Runs whole formulas against a prepared sheet and compares the text they show, or the exception
// type and message they raise. Each test builds its own LanguageSheet and passes it to ExpectShown
// or ExpectErrors with a table of rows, the last field of a row being a note on the case. The
// expected values rest on the sheet's cells, so a changed cell can move many rows at once. The
// fruit rows hold the quantities 10, 4, 0 and 7 and the prices 0.5, 0.75, 2 and 1.25; the grade
// keys start 0, 10, 20 and end at 100.
TEST(Lookups, FindExactAndApproximateMatches) {
    gridcalc_test::LanguageSheet sheet;
    // P1 holds =1/0 in a fresh LanguageSheet, as the FORMULATEXT row of AgreeWithThePeers shows,
    // so it is overwritten here. The change stays in this test's own sheet. The order matters:
    // MATCH of 15 with type -1 passes 30 and 20, which are not below 15, and stops before 10,
    // giving place 2.
    sheet.Set("P1", "30");  // a descending line: 30, 20, 10
    sheet.Set("P2", "20");
    sheet.Set("P3", "10");
    // The quantity of figs is 0, so that row tells a found zero from a missing match. For 35 the
    // grade key 20 in the third row is the last one not above it, hence grade C and place 3.
    // HLOOKUP counts its rows from the header, so row 3 of H1:J5 is the pears row. In the combined
    // row MATCH gives 3 for figs, INDEX takes the third column of that row, the price 2, and
    // doubling it shows 4.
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

TEST(Lookups, SayWhatIsMissing) {
    gridcalc_test::LanguageSheet sheet;
    // The message names the line searched, not the whole table: H2:H5 for VLOOKUP over H2:J5, and
    // H1:J1 for HLOOKUP. An approximate search fails below the first key, 0, though it succeeds
    // above the last. The exception types separate kinds of mistake: a column past the table is an
    // invalid reference, column 0 of VLOOKUP an invalid argument, and a wrong count of arguments
    // or a range given as the value a syntax error. INDEX treats row 0 as a reference outside the
    // block, unlike VLOOKUP's column 0.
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
    // The rows above state types and messages, while this pins the marker. EXPECT_STREQ compares
    // the characters; a plain EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(ENotAvailable("a", "A1").Marker(), "#N/A");
}

// The lookup and reference functions of real workbooks. Each row is what
// tests/engine/peer/peer_rows.py printed for tests/engine/peer/lookup.rows,
// worked out in AD30; neither peer has XLOOKUP or XMATCH, whose rows the
// peers worked out by the INDEX and MATCH formula that means the same.
TEST(Lookups, AgreeWithThePeers) {
    // This sheet must keep its own P1, the formula =1/0: ROW(P1) has to give the place without
    // failing on the value, and FORMULATEXT(P1) has to return the formula's source. Being const,
    // the sheet gives both tables below the same cells.
    const gridcalc_test::LanguageSheet sheet;
    // ROW() and COLUMN() both show 30 because AD is column 26 + 4, so these two rows alone would
    // not notice the two being swapped. OFFSET(I2:J3;1;0) becomes I3:J4, whose cells 4, 0.75, 0
    // and 2 add up to 6.75. LOOKUP of 8 in the unsorted 10, 4, 0, 7 must end on 7: a scan from the
    // top that stopped at the first larger value would stop at 10 and find nothing. XLOOKUP of 15
    // falls between the keys 10 and 20, so mode -1 gives D and mode 1 gives C.
    ExpectShown(
        sheet,
        {
            {"=CHOOSE(2;\"a\";\"b\";\"c\")", "b", "CHOOSE"},
            {"=CHOOSE(2.9;\"a\";\"b\";\"c\")", "b", "the whole part of the index"},
            {"=CHOOSE(1;\"a\";1/0)", "a", "the others unread"},
            {"=SUM(CHOOSE(2;H2:H5;I2:I5))", "21", "a range chosen"},
            {"=ROW()", "30", "ROW of the formula's cell"},
            {"=ROW(C7)", "7", "of a reference"},
            {"=ROW(B3:D9)", "3", "of a range"},
            {"=COLUMN()", "30", "COLUMN of the formula's cell"},
            {"=COLUMN(D2)", "4", "of a reference"},
            {"=ROWS(H1:J5)", "5", "ROWS"},
            {"=COLUMNS(H1:J5)", "3", "COLUMNS"},
            {"=AREAS(H1:J5)", "1", "AREAS"},
            {"=ADDRESS(2;3)", "$C$2", "ADDRESS"},
            {"=ADDRESS(2;3;2)", "C$2", "the row anchored"},
            {"=ADDRESS(2;3;4)", "C2", "neither"},
            {"=ADDRESS(2;28;3)", "$AB2", "a column past Z"},
            {"=ADDRESS(2;3;1;FALSE)", "R2C3", "R1C1"},
            {"=ADDRESS(2;3;4;FALSE)", "R[2]C[3]", "R1C1, relative"},
            {"=ADDRESS(1;1;1;TRUE;\"Data\")", "Data!$A$1", "a sheet (Gnumeric; Calc: Data.$A$1)"},
            {"=INDIRECT(\"I\"&3)", "4", "INDIRECT"},
            {"=SUM(INDIRECT(\"I2:I5\"))", "21", "a range"},
            {"=INDIRECT(\"R3C9\";FALSE)", "4", "R1C1"},
            {"=SUM(INDIRECT(\"J:J\"))", "4.5", "a whole column"},
            {"=OFFSET(H1;1;1)", "10", "OFFSET"},
            {"=SUM(OFFSET(H1;1;1;4;1))", "21", "a range"},
            {"=SUM(OFFSET(I2:J3;1;0))", "6.75", "a range moved"},
            {"=OFFSET(I2;0;0;1;1)*2", "20", "in arithmetic"},
            {"=LOOKUP(15;L1:L5;M1:M5)", "D", "LOOKUP"},
            {"=LOOKUP(100;L1:L5;M1:M5)", "A", "the last"},
            {"=LOOKUP(55;L1:M5)", "B", "a block: its first column and last column"},
            {"=LOOKUP(\"pears\";H2:H5;I2:I5)", "4", "texts, on a line not sorted"},
            {"=LOOKUP(8;I2:I5)", "7", "numbers not sorted (Gnumeric; Calc: #N/A)"},
            {"=VLOOKUP(\"pears\";H2:I5;2)", "4", "VLOOKUP halves an unsorted column too"},
            {"=ROW(P1)", "1", "ROW of a cell that shows an error"},
            {"=XLOOKUP(\"figs\";H2:H5;J2:J5)", "2", "XLOOKUP"},
            {"=XLOOKUP(\"plums\";H2:H5;J2:J5;\"none\")", "none", "if not found"},
            {"=XLOOKUP(15;L1:L5;M1:M5;;-1)", "D", "the next smaller"},
            {"=XLOOKUP(15;L1:L5;M1:M5;;1)", "C", "the next larger"},
            {"=XLOOKUP(\"p*\";H2:H5;I2:I5;;2)", "4", "wildcards"},
            {"=XLOOKUP(4;I2:I5;H2:H5;;0;-1)", "pears", "from the last"},
            {"=XLOOKUP(\"Qty\";H1:J1;H3:J3)", "4", "along a row (Calc; Gnumeric: #REF!)"},
            {"=XMATCH(\"figs\";H2:H5)", "3", "XMATCH"},
            {"=XMATCH(15;L1:L5;1)", "3", "the next larger"},
            {"=XMATCH(15;L1:L5;-1)", "2", "the next smaller"},
            {"=XMATCH(\"KIWIS\";H2:H5)", "4", "without regard to case"},
            {"=FORMULATEXT(P1)", "=1/0",
             "FORMULATEXT (Calc spells it FORMULA; Gnumeric GET.FORMULA)"},
            {"=HYPERLINK(\"http://example.org\";\"site\")", "site", "HYPERLINK shows its label"},
            {"=HYPERLINK(\"http://example.org\")", "http://example.org", "or its address"},
        });
    // CHOOSE counts its values from 1, so 0 fails as surely as an index past the end. OFFSET
    // separates a block that leaves the grid, an invalid reference, from one with no height, an
    // invalid argument. In the XLOOKUP row with J2:J4, figs is the third of four cells and a third
    // result does exist, yet the call is refused: the sizes must agree even when the match would
    // fall inside the shorter range.
    ExpectErrors(
        sheet,
        {
            {"=CHOOSE(4;\"a\";\"b\")", Is<EInvalidArgument>, "CHOOSE has no value 4",
             "no such value (Gnumeric; Calc: Err:502)"},
            {"=CHOOSE(0;\"a\")", Is<EInvalidArgument>, "CHOOSE has no value 0",
             "index 0 (Gnumeric; Calc: Err:502)"},
            {"=ADDRESS(0;1)", Is<EInvalidArgument>, "ADDRESS of a cell off the sheet",
             "row 0 (Gnumeric; Calc: Err:502)"},
            {"=INDIRECT(\"nothing\")", Is<EInvalidReference>, "Invalid cell reference: nothing",
             "not a reference"},
            {"=OFFSET(H1;-1;0)", Is<EInvalidReference>,
             "Invalid cell reference: OFFSET reaches off the grid",
             "above the first row (Gnumeric; Calc: Err:502)"},
            {"=OFFSET(H1;0;0;0;1)", Is<EInvalidArgument>, "OFFSET of no cells",
             "no height (Gnumeric; Calc: Err:502)"},
            {"=XLOOKUP(\"plums\";H2:H5;J2:J5)", Is<ENotAvailable>, "'plums' is not in H2:H5",
             "no match"},
            {"=XLOOKUP(\"figs\";H2:H5;J2:J4)", Is<EInvalidArgument>,
             "XLOOKUP's results differ in size from H2:H5",
             "sizes differ (neither peer has XLOOKUP nor a formula that means this)"},
            {"=XMATCH(\"plums\";H2:H5)", Is<ENotAvailable>, "'plums' is not in H2:H5", "no match"},
            {"=LOOKUP(-1;L1:L5;M1:M5)", Is<ENotAvailable>, "'-1' is not in L1:L5",
             "below the first"},
            {"=FORMULATEXT(A1)", Is<ENotAvailable>, "A1 holds no formula",
             "no formula (Calc, which spells it FORMULA)"},
        });
}

}  // namespace
