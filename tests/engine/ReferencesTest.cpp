// Reference resolution against the headers of a 1500 by 1500 sheet.
#include <gtest/gtest.h>

#include <vector>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

struct PartsCase {
    const char* reference;
    const char* column;
    const char* row;
};

// The first character is dropped as the operator, then the text is split at its first digit.
// Everything from there on is the row part, letters included: "=A1B2" gives "A" and "1B2". Without
// a digit both parts are empty, so "=AB" names no column. Blanks stay in the parts.
TEST(ReferenceParts, SplitAtTheFirstDigit) {
    const PartsCase cases[] = {
        {"=AB12", "AB", "12"}, {"=12", "", "12"}, {"=AB", "", ""},   {"=A1B2", "A", "1B2"},
        {"= A1", " A", "1"},   {"", "", ""},      {"+b7", "b", "7"}, {"=A 1", "A ", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::ColumnPart(c.reference), c.column) << c.reference;
        EXPECT_EQ(uniFonksiyon::RowPart(c.reference), c.row) << c.reference;
    }
}

// Index 0 stands both for the header line and for no match, so "=B0" and "=B1500" give the same
// row.
struct FindCase {
    const char* reference;
    int column;
    int row;
    const char* rule;
};

// Column and row are looked up independently, and one can be found while the other is 0: "=A1B2"
// gives column 1, but no row is headed "1B2". Both must be non-zero for a cell to be meant. A
// blank before the letters or after the digits does no harm, while in "=A 1" the blank ends the
// column part and the match fails.
TEST(FindColumnAndRow, ResolveAgainstTheHeaders) {
    const gridcalc_test::Sheet sheet;
    const FindCase cases[] = {
        {"=B12", 2, 12, "after ="},
        {"+B12", 2, 12, "after +"},
        {"-B12", 2, 12, "after -"},
        {"*B12", 2, 12, "after *"},
        {"/B12", 2, 12, "after /"},
        {"(B12", 2, 12, "after ( as after any operator"},
        {")B12", 2, 12, "after )"},
        {"=BEQ1499", 1499, 1499, "last cell"},
        {"=b12", 2, 12, "small letters"},
        {"=aB3", 28, 3, "mixed case"},
        {"= A1", 1, 1, "blank before"},
        {"=A1 ", 1, 1, "blank after"},
        {"=A 1", 0, 1, "blank inside misses the column"},
        {"=B0", 2, 0, "row 0 is the header"},
        {"=B1500", 2, 0, "past the last row"},
        {"=A1B2", 1, 0, "trailing characters"},
        {"=B05", 2, 0, "leading zero"},
        {"=Q", 0, 0, "no digit"},
        {"=ZZZ1", 0, 1, "letters no column bears"},
        {"=ZZZZZZZ1", 0, 1, "seven letters"},
        {"=A999999999", 1, 0, "nine digits"},
        {"=", 0, 0, "operator alone"},
        {"", 0, 0, "empty text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FindColumn(c.reference, sheet), c.column) << c.rule;
        EXPECT_EQ(uniFonksiyon::FindRow(c.reference, sheet), c.row) << c.rule;
    }
}

// Sizes count the header line, so 28 by 2 leaves columns 1 to 27 and the single row 1. AA is
// column 27, the last; AB would be 28.
TEST(FindColumnAndRow, FollowTheGridsSize) {
    const gridcalc_test::Sheet small(28, 2);
    EXPECT_EQ(uniFonksiyon::FindColumn("=AA1", small), 27);
    EXPECT_EQ(uniFonksiyon::FindColumn("=AB1", small), 0);
    EXPECT_EQ(uniFonksiyon::FindRow("=A1", small), 1);
    EXPECT_EQ(uniFonksiyon::FindRow("=A2", small), 0);
}

// The index answers as a scan from index 0 would: the first of equal
// headers, and the corner cell, which names no column, when it matches.
TEST(FindColumnAndRow, TheFirstOfEqualHeadersWins) {
    // Column 2 and row 3 bear "B" and "3" from the start, so the later copies at columns 5 and 7
    // and row 8 must not win. An index that let a later entry replace an earlier one would answer
    // 7 and 8.
    gridcalc_test::Sheet sheet(10, 10);
    sheet.Set(5, 0, "B");
    sheet.Set(7, 0, "B");
    sheet.Set(0, 8, "3");
    sheet.Set(0, 0, "Q");
    const gridcalc_test::Unrevised unrevised(sheet);
    // Both grids show the same headers and must give the same answers, whichever way the lookup
    // gets at them.
    const uniFonksiyon::CellGrid* grids[] = {&sheet, &unrevised};
    for (const uniFonksiyon::CellGrid* grid : grids) {
        EXPECT_EQ(uniFonksiyon::FindColumn("=B1", *grid), 2);
        EXPECT_EQ(uniFonksiyon::FindColumn("=E1", *grid), 0) << "E was written over";
        EXPECT_EQ(uniFonksiyon::FindRow("=A3", *grid), 3);
        EXPECT_EQ(uniFonksiyon::FindColumn("Q", *grid), 0) << "the corner matches first";
        EXPECT_EQ(uniFonksiyon::FindColumn("=I1", *grid), 9) << "found after a miss";
    }
}

// Labels as a new sheet writes them are found without the table, and only
// while every header from the first to the one found is such a label and
// the corner bears none; anything else is found as the table finds it.
TEST(FindColumnAndRow, PlainLabelsAnswerAsTheTableWould) {
    struct HeaderWrite {
        int column;
        int row;
        const char* text;
    };
    // The expected column and row belong to the sheet after all the writes. A 0 may mean that the
    // corner matched: with "C" in the corner, "=C5" gives column 0 although column 3 is still
    // headed C.
    struct Case {
        std::vector<HeaderWrite> writes;
        const char* reference;
        int column;
        int row;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {{}, "=AD29", 30, 29, "a new sheet's labels"},
        {{{0, 0, "C"}}, "=C5", 0, 5, "the corner bears the label: it comes first"},
        {{{0, 0, "7"}}, "=C7", 3, 0, "the corner bears the row's number"},
        {{{1, 0, "C"}}, "=C5", 1, 5, "an earlier header bears the label"},
        {{{3, 0, "Total"}}, "=D5", 4, 5, "a header no label, the labels after it"},
        {{{3, 0, "Total"}}, "=C5", 0, 5, "the header written over"},
        {{{3, 0, "c"}}, "=E5", 5, 5, "a small letter ends the plain labels"},
        {{{0, 4, "04"}}, "=B4", 2, 0, "a row numbered with a leading zero"},
        {{{0, 4, "04"}}, "=B6", 2, 6, "the rows after it"},
        {{{0, 6, "9"}}, "=B9", 2, 6, "an earlier row bears the number"},
    };
    for (const Case& c : cases) {
        gridcalc_test::Sheet sheet(40, 30);
        for (const HeaderWrite& write : c.writes) {
            sheet.Set(write.column, write.row, write.text);
        }
        const gridcalc_test::Unrevised unrevised(sheet);
        const uniFonksiyon::CellGrid* grids[] = {&sheet, &unrevised};
        for (const uniFonksiyon::CellGrid* grid : grids) {
            // No case writes to column 2 or puts a "B" before it, so this lookup finds 2 in each.
            // It also means the lookups below run on a grid that has already been asked once, and
            // a label found earlier must not spoil them.
            EXPECT_EQ(uniFonksiyon::FindColumn("=B2", *grid), 2) << c.rule << ", a label before";
            EXPECT_EQ(uniFonksiyon::FindColumn(c.reference, *grid), c.column) << c.rule;
            EXPECT_EQ(uniFonksiyon::FindRow(c.reference, *grid), c.row) << c.rule;
        }
    }
}

}  // namespace

namespace {

using uniFonksiyon::CellRef;

// A cell is written as column, then row, so E3 is {5, 3}.
struct ReadsCase {
    const char* formula;
    std::vector<CellRef> cells;
    const char* rule;
};

// The whole vectors are compared, so order and number count. Cells come in the order they are
// first named, and a range is listed column by column: A1:B2 gives A1, A2, B1, B2. Functions
// aren't worked out, so IF lists the cells of both branches whatever its condition would give.
TEST(FormulaReferences, ListsTheCellsAFormulaReads) {
    const gridcalc_test::Sheet sheet;
    const ReadsCase cases[] = {
        {"=A1+B2", {{1, 1}, {2, 2}}, "two cells in order"},
        {"=b2*a1", {{2, 2}, {1, 1}}, "small letters, first named first"},
        {"=A1+A1*A1", {{1, 1}}, "each cell once"},
        {"=(C3+1)/ D4 ", {{3, 3}, {4, 4}}, "groups and blanks"},
        {"=BEQ1499", {{1499, 1499}}, "the last cell"},
        {"=2+3*4", {}, "numbers are no cells"},
        {"=1E3*E3", {{5, 3}}, "an exponent literal is no cell, E3 is"},
        {"=A1+B0+ZZZ1+A1500", {{1, 1}}, "references that reach no cell are left out"},
        {"=A1=B1", {{1, 1}, {2, 1}}, "= compares two cells"},
        {"A1+B1", {{2, 1}}, "text before the first operator is not read"},
        {"=", {}, "the empty formula"},
        {"=SUM(A1:B2)+C3", {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}}, "a range lists its block"},
        {"=SUM(B2:A1;A1)", {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, "corners in any order, each once"},
        {"=$A$1+B$2", {{1, 1}, {2, 2}}, "anchored references"},
        {"=ABS(1)+SUM(2)", {}, "function names are no cells"},
        {"=\"A1\"&B2", {{2, 2}}, "a text literal that looks like a reference is none"},
        {"=\"say \"\"C3\"\"\"&B2", {{2, 2}}, "nor one with quotes inside"},
        {"=TRUE+false*A1", {{1, 1}}, "truth words are no cells"},
        {"=IF(A1>=0;B1;C1)", {{1, 1}, {2, 1}, {3, 1}}, "both branches of IF"},
        {"=A1<>B1&C1", {{1, 1}, {2, 1}, {3, 1}}, "around comparisons and &"},
        {"=COUNTIF(A1:A2;\">B1\")", {{1, 1}, {1, 2}}, "a criterion's text is no cell"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FormulaReferences(c.formula, sheet), c.cells) << c.rule;
    }
    // With ',' as the separator, 2,5 is one number. The parentheses around the expected vector
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(uniFonksiyon::FormulaReferences("=A1*2,5", sheet, ','),
              (std::vector<CellRef>{{1, 1}}))
        << "the regional separator in a literal";
}

// A block is left column, top row, right column, bottom row: B1:B3 is {2, 1, 2, 3}.
struct BlocksCase {
    const char* formula;
    std::vector<uniFonksiyon::CellBlock> blocks;
    const char* rule;
};

// Unlike the list of cells, blocks aren't merged or made unique, and their size costs nothing:
// A1:BEQ1499 is one entry instead of 1499 * 1499 = 2247001 cells. A range with a corner outside
// the sheet is left out whole, not trimmed, so A1:A1500 gives nothing although A1 exists.
TEST(FormulaBlocks, KeepsARangeAsOneBlock) {
    const gridcalc_test::Sheet sheet;
    const BlocksCase cases[] = {
        {"=SUM(A1:BEQ1499)", {{1, 1, 1499, 1499}}, "the whole sheet is one block"},
        {"=SUM(C3:A1)+B2", {{1, 1, 3, 3}, {2, 2, 2, 2}}, "corners in order, a cell a block of one"},
        {"=A1+A1", {{1, 1, 1, 1}, {1, 1, 1, 1}}, "a block named twice is listed twice"},
        {"=SUM(A1:A1500)+ZZZ1", {}, "blocks that reach no cell are left out"},
        {"=SUM($B$2:C$3)", {{2, 2, 3, 3}}, "anchors"},
        {"=SUMIF(A1:A3;\">5\";B1:B3)", {{1, 1, 1, 3}, {2, 1, 2, 3}}, "a range and a sum range"},
        {"=VLOOKUP(\"B2\";A1:C3;2;0)", {{1, 1, 3, 3}}, "a looked-for text is no block"},
        {"=\"A1:B2\"&C3", {{3, 3, 3, 3}}, "nor a literal range"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FormulaBlocks(c.formula, sheet), c.blocks) << c.rule;
    }
}

}  // namespace
