// A kept formula's references after lines of its sheet are inserted or
// deleted, in both files' languages.
#include <gtest/gtest.h>

#include <string>

#include "office/KeptFormulaLines.h"

namespace {

using office::TDialect;

// Checks how the text of a formula kept in its file's language changes when lines are inserted
// into or deleted from its own sheet. Each row gives a formula, its dialect and one move, and the
// test compares the whole rewritten text. References to that sheet shift, shrink or become #REF!,
// while references to other sheets, function names and strings keep their text.
struct TMove {
    const char* Rule;
    TDialect Dialect;
    const char* Formula;
    // True moves columns, false moves rows.
    bool Columns;
    // The first line inserted or deleted, counted from 1: inserting at column 2 moves B to C.
    int At;
    // Positive inserts that many lines before At; negative deletes from At on, so At 4 with Count
    // -2 removes rows 4 and 5.
    int Count;
    const char* Expected;
};

class KeptFormulaLines : public testing::TestWithParam<TMove> {};

TEST_P(KeptFormulaLines, ReferencesFollowTheirCells) {
    const TMove& m = GetParam();
    EXPECT_EQ(office::KeptFormulaAfterLines(m.Formula, m.Dialect, m.Columns, m.At, m.Count),
              m.Expected);
}

constexpr TDialect kXlsx = TDialect::OfficeOpenXml;
constexpr TDialect kOds = TDialect::OpenDocument;

// A range is lost only when all its lines go. Deleting rows 2 to 4 from B2:B10 leaves the old rows
// 5 to 10, now B2:B7, while A3:A4 lies wholly within rows 2 to 6 and becomes #REF!. Anchors do not
// hold a reference in place here, since the cell itself moves. The limit is the file's last row,
// 1048576, and not gridcalc's smaller grid. A reference that does move is written in capitals, so
// a9 becomes A10 while a1 keeps its spelling. In .ods a lost reference gives up its brackets as
// well.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptFormulaLines,
    testing::Values(
        // Office Open XML
        TMove{"rows_inserted_above_move_a_reference", kXlsx, "VLOOKUP(A5,Other!A1:B9,2,0)", false,
              3, 2, "VLOOKUP(A7,Other!A1:B9,2,0)"},
        TMove{"lines_after_the_cell_leave_it", kXlsx, "A5*2", false, 6, 3, "A5*2"},
        TMove{"anchors_move_too", kXlsx, "$A$5+A$5+$A5", false, 1, 1, "$A$6+A$6+$A6"},
        TMove{"columns_inserted", kXlsx, "C1+$B$2", true, 2, 1, "D1+$C$2"},
        TMove{"a_range_grows_over_inserted_rows", kXlsx, "SUM(B2:B10)", false, 5, 3, "SUM(B2:B13)"},
        TMove{"a_range_shrinks_by_deleted_rows", kXlsx, "SUM(B2:B10)", false, 4, -2, "SUM(B2:B8)"},
        TMove{"a_deleted_first_row_gives_way", kXlsx, "SUM(B2:B10)", false, 2, -3, "SUM(B2:B7)"},
        TMove{"a_deleted_cell_is_lost", kXlsx, "A5+A6", false, 5, -1, "#REF!+A5"},
        TMove{"a_range_wholly_deleted_is_lost", kXlsx, "SUM(A3:A4)+1", false, 2, -5,
              "SUM(#REF!)+1"},
        TMove{"another_sheet_stays", kXlsx, "'My sheet'!A5+Other!B5:B9+B5", false, 1, 1,
              "'My sheet'!A5+Other!B5:B9+B6"},
        TMove{"functions_and_strings_stay", kXlsx, "LOG10(A5)&\"A5\"", false, 1, 1,
              "LOG10(A6)&\"A5\""},
        TMove{"a_reference_past_the_grid_moves", kXlsx, "SUM(A1:A5000)", false, 3, 1,
              "SUM(A1:A5001)"},
        TMove{"pushed_past_the_files_last_row", kXlsx, "A1048576", false, 1, 1, "#REF!"},
        TMove{"whole_columns_move_with_columns", kXlsx, "SUM(B:C)+SUM($D:$D)", true, 2, 1,
              "SUM(C:D)+SUM($E:$E)"},
        TMove{"whole_rows_shrink_with_rows", kXlsx, "SUM(2:6)+SUM($5:$5)", false, 4, -2,
              "SUM(2:4)+SUM(#REF!)"},
        TMove{"whole_columns_stay_when_rows_move", kXlsx, "SUM(A:A)", false, 1, 3, "SUM(A:A)"},
        TMove{"another_sheets_rows_stay", kXlsx, "SUM(Other!2:3)+SUM(2:3)", false, 1, 1,
              "SUM(Other!2:3)+SUM(3:4)"},
        TMove{"an_unmoved_reference_keeps_its_spelling", kXlsx, "a1+a9", false, 5, 1, "a1+A10"},
        // OpenDocument
        TMove{"ods_rows_inserted", kOds, "of:=VLOOKUP([.A5];[$Other.A1:.B9];2;0)", false, 3, 2,
              "of:=VLOOKUP([.A7];[$Other.A1:.B9];2;0)"},
        TMove{"ods_a_range_shrinks", kOds, "of:=SUM([.B2:.B10])", false, 4, -2,
              "of:=SUM([.B2:.B8])"},
        TMove{"ods_columns_deleted", kOds, "of:=[.$D$1]+[.B1]", true, 2, -1, "of:=[.$C$1]+#REF!"},
        TMove{"ods_a_range_wholly_deleted", kOds, "of:=SUM([.A3:.A4])", false, 3, -2,
              "of:=SUM(#REF!)"},
        TMove{"ods_whole_columns_and_rows", kOds, "of:=SUM([.A:.B])+SUM([.$2:.3])", true, 1, 2,
              "of:=SUM([.C:.D])+SUM([.$2:.3])"},
        TMove{"ods_whole_rows_deleted", kOds, "of:=SUM([.$2:.3])", false, 2, -2, "of:=SUM(#REF!)"},
        TMove{"ods_a_quoted_sheet_stays", kOds, "of:=['My sheet'.A5]+[.A5]", false, 1, 1,
              "of:=['My sheet'.A5]+[.A6]"}),
    [](const testing::TestParamInfo<TMove>& info) { return std::string(info.param.Rule); });

}  // namespace
