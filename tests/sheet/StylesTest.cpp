// The cells' styles: their one-line codes for the journal, their runs (a
// column in one style is one run, a million cells in one style one entry),
// and where they go when lines move or rows are sorted. A small sheet is
// written as one string per column, a letter per row: B bold, F filled,
// . plain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/CellStyles.h"
#include "sheet/StylesMoved.h"

namespace {

// Checks cell styles from their one-line codes through their storage as runs to their moves with
// lines and sorted rows. Bold, Filled and Everything supply the styles. The code tests turn styles
// into text and back, and the run tests set blocks and read spans. For moves, StylesOf builds
// styles from letters, and After applies the spans a move returns on top of the old styles and
// turns the result back into letters.
TCellStyle Bold() {
    TCellStyle style;
    style.Bold = true;
    return style;
}

TCellStyle Filled() {
    TCellStyle style;
    style.FillColor = OpaqueColor(0xFFFF00);
    return style;
}

// Sets the style's fields to values that must show up in its code. The family name contains a
// semicolon, spaces and a percent sign, which the code has to escape. One border has opaque black
// and another the automatic colour, so the two must stay apart. A field added to TCellStyle is
// covered by the round trip only once it is set here.
TCellStyle Everything() {
    TCellStyle style;
    style.FontFamily = "Noto; Sans 100%";
    style.FontSize = 115;
    style.Bold = style.Italic = style.Underline = style.Strike = true;
    style.TextColor = OpaqueColor(0x102030);
    style.FillColor = OpaqueColor(0xFFFFFF);
    style.Left = {BorderLine::Thin, OpaqueColor(0)};
    style.Right = {BorderLine::Double, kAutomaticColor};
    style.Top = {BorderLine::Dashed, OpaqueColor(0xFF0000)};
    style.Bottom = {BorderLine::Thick, OpaqueColor(0x00FF00)};
    style.Horizontal = HorizontalAlign::Right;
    style.Vertical = VerticalAlign::Top;
    style.Wrap = true;
    style.Indent = 3;
    style.Rotation = -90;
    return style;
}

TEST(CellStyle, EveryStyleComesBackFromItsCode) {
    const struct {
        TCellStyle style;
        const char* rule;
    } cases[] = {
        {TCellStyle{}, "the default is the empty code"},
        {Bold(), "one flag"},
        {Filled(), "a fill, black opaque differing from automatic"},
        {Everything(), "every field, a family holding the code's separators"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string code = StyleCode(c.style);
        EXPECT_EQ(StyleFromCode(code), c.style) << code;
    }
    EXPECT_EQ(StyleCode(TCellStyle{}), "");
    EXPECT_EQ(StyleCode(Bold()), "b");
    // Opaque black differs from the automatic colour even though its red, green and blue are zero,
    // so it must not be dropped from the code as a default.
    TCellStyle black;
    black.TextColor = OpaqueColor(0);
    EXPECT_NE(StyleCode(black), "") << "black text is a colour, not the automatic one";
}

TEST(CellStyle, ADialogsChangesTakeOnlyWhatChanged) {
    TCellStyle italic;
    italic.Italic = true;
    TCellStyle boldAndItalic = Bold();
    boldAndItalic.Italic = true;
    TCellStyle filledAndItalic = Filled();
    filledAndItalic.Italic = true;
    // A property is taken from "to" where "from" and "to" differ, and otherwise the target keeps
    // its own. With a filled target, "from" bold and "to" italic, bold and italic both differ and
    // are taken, while the fill is the same on both sides and stays.
    const struct {
        TCellStyle target, from, to, expected;
        const char* rule;
    } cases[] = {
        {Bold(), {}, italic, boldAndItalic, "a property set keeps the cell's others"},
        {Filled(), Bold(), italic, filledAndItalic,
         "bold taken off and italic set: the fill stays"},
        {Bold(), Bold(), Bold(), Bold(), "nothing changed, nothing taken"},
        {Filled(), {}, Everything(), Everything(), "every property changed, each taken"},
        {Everything(), Everything(), {}, {}, "every property back to the default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Comparing codes makes a failure print readable text instead of raw bytes.
        EXPECT_EQ(StyleCode(WithChanges(c.target, c.from, c.to)), StyleCode(c.expected));
    }
}

// One bad part refuses the whole line, so a damaged code does not come back as a partly read
// style. The cases include a flag with a value, empty values, a colour with too few or wrong
// digits, unknown names, a broken escape and empty parts between separators.
TEST(CellStyle, ALineThatNamesNoStyleIsRefused) {
    for (const char* code :
         {"bold", "b=1", "size=", "size=ten", "color=FF00", "fill=GG000000", "h=justify",
          "left=wavy:FF000000", "font=", "font=%zz", ";b", "b;;i"}) {
        EXPECT_EQ(StyleFromCode(code), std::nullopt) << code;
    }
}

TEST(CellStyles, CellsInOneStyleShareOneEntryAndAColumnIsOneRun) {
    TCellStyles styles;
    // A block is given as first column, first row, last column, last row, both ends included. Runs
    // belong to one column, so a block a thousand columns wide makes a thousand runs whatever its
    // height.
    styles.Set({1, 1, 1000, 1000}, Bold());
    EXPECT_EQ(styles.Runs().size(), 1000u) << "one run a column for a million cells";
    // With 1000 runs this leaves fewer than 100 bytes a run, which storage per cell could not
    // meet.
    EXPECT_LT(styles.MemoryBytes(), 100'000u);
    EXPECT_EQ(styles.At(500, 1000), Bold());
    EXPECT_EQ(styles.At(1001, 1), TCellStyle{});

    // Cutting a hole splits the run; filling it joins it again.
    styles.Set({3, 10, 3, 20}, Filled());
    // Filling rows 10 to 20 leaves three spans that meet without a gap: 1 to 9, 10 to 20 and 21 to
    // 1000. Once the middle is bold again, its neighbours must merge back into one span, or
    // repeated edits would keep adding runs.
    EXPECT_EQ(
        styles.Spans({3, 1, 3, 1000}),
        (std::vector<TStyleSpan>{{3, 1, 9, Bold()}, {3, 10, 20, Filled()}, {3, 21, 1000, Bold()}}));
    styles.Set({3, 10, 3, 20}, Bold());
    EXPECT_EQ(styles.Spans({3, 1, 3, 1000}), (std::vector<TStyleSpan>{{3, 1, 1000, Bold()}}));
    styles.Set({1, 1, 1000, 1000}, TCellStyle{});
    EXPECT_TRUE(styles.Empty()) << "the default takes the styles away";
}

TEST(CellStyles, AFileReadInOrderAppendsToTheColumnsRuns) {
    TCellStyles styles;
    // Banded rows, as a file hands them over row by row.
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 2; ++col) {
            // Plain rows are appended too, and they must read back as the default style between
            // the filled ones.
            styles.Append(col, row, row, row % 2 == 0 ? Filled() : TCellStyle{});
        }
    }
    // Row 6 is already filled, so rows 7 to 9 and then 10 to 12 extend its run, and the span read
    // back is 6 to 12.
    styles.Append(1, 7, 9, Filled());
    styles.Append(1, 10, 12, Filled());
    styles.Append(1, 3, 3, Bold());  // out of order: set as a block is
    EXPECT_EQ(styles.Spans({1, 1, 1, 12}), (std::vector<TStyleSpan>{{1, 1, 1, {}},
                                                                    {1, 2, 2, Filled()},
                                                                    {1, 3, 3, Bold()},
                                                                    {1, 4, 4, Filled()},
                                                                    {1, 5, 5, {}},
                                                                    {1, 6, 12, Filled()}}));
    // The out-of-order write went to column 1, so column 2 still has its bands.
    EXPECT_EQ(styles.At(2, 4), Filled());
    EXPECT_EQ(styles.At(2, 5), TCellStyle{});
}

// The small sheet's size serves both as the shape of the letter tables and as the limits past
// which moved styles are dropped.
constexpr int kColumns = 3;
constexpr int kRows = 6;
using TLetters = std::vector<std::string>;  // a column's letters, from column 1

// Column and row numbers start at 1 and the strings at 0, hence the subtractions. The table needs
// three strings of six letters, and a letter other than B or F counts as plain.
TCellStyles StylesOf(const TLetters& letters) {
    TCellStyles styles;
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const char letter = letters[col - 1][row - 1];
            styles.Set({col, row, col, row}, letter == 'B'   ? Bold()
                                             : letter == 'F' ? Filled()
                                                             : TCellStyle{});
        }
    }
    return styles;
}

// The spans are laid over the styles from before the move, as a list of changes. A cell that
// becomes plain therefore needs a span with the default style, or its old letter would still show
// up in the result.
TLetters After(const TLetters& before, const std::vector<TStyleSpan>& spans) {
    TCellStyles styles = StylesOf(before);
    for (const TStyleSpan& span : spans) {
        // First and last row are both included, so a span of one row has them equal and a larger
        // first row would cover nothing.
        EXPECT_LE(span.First, span.Last) << "an empty span";
        styles.Set({span.Col, span.First, span.Col, span.Last}, span.Style);
    }
    TLetters letters;
    for (int col = 1; col <= kColumns; ++col) {
        letters.emplace_back();
        for (int row = 1; row <= kRows; ++row) {
            const TCellStyle& style = styles.At(col, row);
            letters.back() += style == Bold() ? 'B' : style == Filled() ? 'F' : '.';
        }
    }
    return letters;
}

TEST(StylesMoved, StylesFollowTheirCells) {
    // With one row inserted at row 2, "BF.F.." becomes "B.F.F.": row 1 stays, row 2 is plain, and
    // the fills of rows 2 and 4 move to rows 3 and 5. Deleting shifts styles the other way and
    // leaves plain lines at the end.
    const struct {
        TLetters before;
        uniFonksiyon::LineChange change;
        TLetters after;
        const char* rule;
    } cases[] = {
        {{"BF.F..", "......", "F....."},
         {false, 2, 1},
         {"B.F.F.", "......", "F....."},
         "an inserted row has no style; those below move down"},
        {{"BF.F.B", "......", "F....."},
         {false, 1, -2},
         {".F.B..", "......", "......"},
         "deleted rows take their styles; the last rows are left plain"},
        {{"B.....", "..F...", "....BB"},
         {true, 1, -1},
         {"..F...", "....BB", "......"},
         "a deleted column takes its styles"},
        {{"B.....", "..F...", "....BB"},
         {true, 2, 1},
         {"B.....", "......", "..F..."},
         "an inserted column is plain; the last is pushed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(
            After(c.before, StylesAfterLineChange(StylesOf(c.before), c.change, kColumns, kRows)),
            c.after);
    }
    const TLetters before = {"BF.B..", "F.....", "..B..."};
    // The block is columns 1 to 2, rows 2 to 5, and the order tells for each new row which old row
    // it takes, counted from the block's top. Order {3, 1, 0, 2} fills rows 2 to 5 from old rows
    // 5, 3, 2 and 4, so column 1 goes from "BF.B.." to "B..FB.". Row 1 lies above the block and
    // keeps its styles.
    EXPECT_EQ(After(before, StylesAfterRowOrder(StylesOf(before), {1, 2, 2, 5}, {3, 1, 0, 2})),
              (TLetters{"B..FB.", "F.....", "..B..."}))
        << "sorted rows take their styles; column 3, outside the block, stays";
}

}  // namespace
