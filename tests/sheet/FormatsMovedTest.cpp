// Formats follow their cells when lines are inserted or deleted and when
// rows are sorted. A sheet of 3 columns by 6 rows is written as one string
// per column, a letter per row: P Percent, D Date, . none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/CellFormats.h"
#include "sheet/FormatsMoved.h"

namespace {

// Both bounds drive the loops in FormatsOf and After and are handed to FormatsAfterLineChange as
// the sheet's size. Each layout must hold three strings of six letters, since the helpers index
// them unchecked.
constexpr int kColumns = 3;
constexpr int kRows = 6;

using TLayout = std::vector<std::string>;  // a column's letters, from column 1

// A letter other than P or D gives the general format, so a mistyped letter in a layout counts as
// no format instead of failing.
TCellFormat FormatOf(char letter) {
    switch (letter) {
        case 'P':
            return TCellFormat::Percent(0);
        case 'D':
            return TCellFormat::Dated(FormatKind::Date);
        default:
            return TCellFormat::General();
    }
}

TCellFormats FormatsOf(const TLayout& layout) {
    TCellFormats formats;
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            // Columns and rows count from 1 and the strings from 0: the D in "PP.D.." is
            // layout[0][3] and formats row 4 of column 1.
            formats.Set({col, row, col, row}, FormatOf(layout[col - 1][row - 1]));
        }
    }
    return formats;
}

// The layout after spans are set, as a document's change of formats sets them.
TLayout After(const TLayout& before, const std::vector<TFormatSpan>& spans) {
    // The spans are laid over the old formats, so they must also name cells that lose theirs. When
    // row 2 is inserted into "PP.D..", row 2 needs a general span or its old P would remain.
    TCellFormats formats = FormatsOf(before);
    for (const TFormatSpan& span : spans) {
        EXPECT_LE(span.First, span.Last) << "an empty span";
        formats.Set({span.Col, span.First, span.Col, span.Last}, span.Format);
    }
    TLayout layout;
    for (int col = 1; col <= kColumns; ++col) {
        layout.emplace_back();
        for (int row = 1; row <= kRows; ++row) {
            const TCellFormat& format = formats.SetFormat(col, row);
            // A format equal to neither P nor D reads as a dot.
            layout.back() += format == FormatOf('P') ? 'P' : format == FormatOf('D') ? 'D' : '.';
        }
    }
    return layout;
}

struct LineCase {
    TLayout before;
    // True stands for columns and false for rows, then come the first line and the count, negative
    // to delete: {false, 5, -2} deletes rows 5 and 6.
    uniFonksiyon::LineChange change;
    TLayout after;
    const char* rule;
};

TEST(FormatsMoved, FormatsFollowTheirCellsWhenLinesAreInsertedOrDeleted) {
    const LineCase cases[] = {
        {{"PP.D..", "......", "D....."},
         {false, 2, 1},
         {"P.P.D.", "......", "D....."},
         "an inserted row has no format; those below move down"},
        {{"PP.D..", "......", "D....."},
         {false, 1, 2},
         {"..PP.D", "......", "..D..."},
         "two rows inserted at the top"},
        {{"P....D", "......", "......"},
         {false, 3, 1},
         {"P.....", "......", "......"},
         "a format pushed past the last row is gone"},
        {{"PP.D..", "......", "D....."},
         {false, 2, -2},
         {"PD....", "......", "D....."},
         "deleted rows take their formats; those below move up"},
        {{"PPPPPP", "......", "......"},
         {false, 5, -2},
         {"PPPP..", "......", "......"},
         "rows deleted up to the last leave none after"},
        {{"P.....", "..D...", "....PP"},
         {true, 2, 1},
         {"P.....", "......", "..D..."},
         "an inserted column has no format; the next takes its left's"},
        {{"P.....", "..D...", "....PP"},
         {true, 1, -1},
         {"..D...", "....PP", "......"},
         "a deleted column takes its formats; the last is left with none"},
        {{"P.....", "..D...", "....PP"},
         {true, 3, 1},
         {"P.....", "..D...", "......"},
         "a column pushed past the last is gone"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::vector<TFormatSpan> spans =
            FormatsAfterLineChange(FormatsOf(c.before), c.change, kColumns, kRows);
        EXPECT_EQ(After(c.before, spans), c.after);
    }
}

TEST(FormatsMoved, FormatsGoWithTheirRowsWhenABlockIsSorted) {
    // The order gives, for each place in the block, the row it takes as an offset from row 2: 3,
    // 1, 0, 2 are rows 5, 3, 2, 4. In column 1 row 4 thus takes the D of row 2 and row 5 the P of
    // row 4, while row 1 keeps its P above the block.
    const TLayout before = {"PD.P..", "D.....", "..P..."};
    // Rows 2..5 of columns 1..2 sorted into the order 5, 3, 2, 4.
    const std::vector<TFormatSpan> spans =
        FormatsAfterRowOrder(FormatsOf(before), {1, 2, 2, 5}, {3, 1, 0, 2});
    EXPECT_EQ(After(before, spans), (TLayout{"P..DP.", "D.....", "..P..."}))
        << "the rows' formats move with them; column 3, outside the block, stays";
}

}  // namespace
