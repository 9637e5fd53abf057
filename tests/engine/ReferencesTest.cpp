// Reference resolution against the headers of a 1500 by 1500 sheet.
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "uniFonksiyon.h"

namespace {

struct PartsCase {
    const char* reference;
    const char* column;
    const char* row;
};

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

struct FindCase {
    const char* reference;
    int column;
    int row;
    const char* rule;
};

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
        {"=Z1", 26, 1, "last single letter"},
        {"=AA1", 27, 1, "AA follows Z"},
        {"=AZ1", 52, 1, "AZ"},
        {"=BA1", 53, 1, "BA"},
        {"=ZZ1", 702, 1, "ZZ"},
        {"=AAA1", 703, 1, "three letters"},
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
        {"=", 0, 0, "operator alone"},
        {"", 0, 0, "empty text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FindColumn(c.reference, sheet), c.column) << c.rule;
        EXPECT_EQ(uniFonksiyon::FindRow(c.reference, sheet), c.row) << c.rule;
    }
}

TEST(FindColumnAndRow, FollowTheGridsSize) {
    const gridcalc_test::Sheet small(28, 2);
    EXPECT_EQ(uniFonksiyon::FindColumn("=AA1", small), 27);
    EXPECT_EQ(uniFonksiyon::FindColumn("=AB1", small), 0);
    EXPECT_EQ(uniFonksiyon::FindRow("=A1", small), 1);
    EXPECT_EQ(uniFonksiyon::FindRow("=A2", small), 0);
}

}  // namespace
