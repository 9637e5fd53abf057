// The automatic filter: which rows each kind of condition keeps, the
// column's values offered, rows a person hid staying apart from the
// filter's, the filter moved with lines, and its code for the journal.
#include <gtest/gtest.h>

#include "LabelledSheet.h"
#include "sheet/AutoFilter.h"
#include "sheet/SheetLayout.h"

namespace {

using Kind = TColumnFilter::TKind;

// A block B2:D8: headers in row 2, six rows of a region, an amount and a
// note (an empty cell in row 6).
TSheet Sample() {
    // The 12 lines leave room below row 8, which the line-moving test needs when it pushes the
    // block down to row 10.
    TSheet sheet = LabelledSheet(12);
    const char* rows[][3] = {{"Region", "Amount", "Note"},  {"North", "10", "paid"},
                             {"South", "250", "Unpaid"},    {"north", "10", ""},
                             {"East", "-3.5", "part paid"}, {"West", "40", "due"},
                             {"South", "n/a", "PAID late"}};
    // Index 0 is the header and lands in row 2, so rows[r] is sheet row r + 2: "250" is rows[2]
    // and stands in C4. The expected row sets below count sheet rows in this way.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 3; ++c) {
            sheet.SetStoredAndShown(2 + c, 2 + r, rows[r][c]);
        }
    }
    return sheet;
}

// The block reads first column, first row, last column, last row, so it is B2:D8 with its header
// row included. Conditions are keyed by the sheet's column number, not by the place within the
// block: 2 is the region, 3 the amount, 4 the note.
TAutoFilter On(int column, TColumnFilter condition) {
    TAutoFilter filter{{2, 2, 4, 8}, {}};
    filter.Conditions[column] = std::move(condition);
    return filter;
}

// The braces follow the field order of TColumnFilter: kind, value list, count, bottom, text. Each
// helper varies only what its kind asks about and gives the other fields fixed fillers, so a field
// added or moved there must be followed in all three helpers.
TColumnFilter Values(std::set<std::string> shown) {
    return {Kind::Values, std::move(shown), 10, false, ""};
}
TColumnFilter Top(int count, bool bottom) {
    return {Kind::Top, {}, count, bottom, ""};
}
TColumnFilter Contains(std::string text) {
    return {Kind::Contains, {}, 10, false, text};
}

// The sets name the rows hidden, not those kept. For Top(2, true) the two smallest amounts are
// -3.5 and 10; 10 stands in rows 3 and 5, so three rows stay and 4, 7 and 8 go. With two
// conditions, South or West keeps 4, 7 and 8, the largest amount keeps only 4, and so row 4 alone
// is left.
TEST(AutoFilter, EachConditionHidesTheRowsItDoesNotKeep) {
    const TSheet sheet = Sample();
    const struct {
        TAutoFilter filter;
        std::set<int> out;
        const char* rule;
    } cases[] = {
        {On(2, Values({"South"})), {3, 5, 6, 7}, "a value list keeps its texts exactly"},
        {On(2, Values({})), {3, 4, 5, 6, 7, 8}, "nothing checked hides every row"},
        {On(4, Values({""})), {3, 4, 6, 7, 8}, "the empty cell is a value of its own"},
        {On(3, Top(2, false)), {3, 5, 6, 8}, "the two largest numbers, a text never"},
        {On(3, Top(2, true)), {4, 7, 8}, "the two smallest, a tie kept together"},
        {On(3, Top(10, false)), {8}, "more than there are keeps every number, no text"},
        {On(4, Contains("paid")), {5, 7}, "contains in any case, inside a word too"},
        {On(4, Contains("")), {}, "an empty text is in every cell"},
        {TAutoFilter{{2, 2, 4, 8}, {{2, Values({"South", "West"})}, {3, Top(1, false)}}},
         {3, 5, 6, 7, 8},
         "conditions of several columns all must keep a row"},
        {TAutoFilter{{2, 2, 4, 8}, {}}, {}, "a filter without conditions hides nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowsFilteredOut(c.filter, sheet), c.out) << c.rule;
    }
}

// The comma is handed to both calls as the decimal sign. The smallest amount is then 0,25 in row
// 4, so rows 2 and 3 go. The value order shows the same: as texts "10" would come before "2,5", as
// numbers it comes last.
TEST(AutoFilter, DecimalCommaNumbersAreNumbers) {
    TSheet sheet = LabelledSheet(6);
    const char* amounts[] = {"Amount", "2,5", "10", "0,25"};
    for (int r = 0; r < 4; ++r) {
        sheet.SetStoredAndShown(1, 1 + r, amounts[r]);
    }
    TAutoFilter filter{{1, 1, 1, 4}, {{1, Top(1, true)}}};
    EXPECT_EQ(RowsFilteredOut(filter, sheet, ','), (std::set<int>{2, 3}));
    EXPECT_EQ(ColumnValues(filter, 1, sheet, ','), (std::vector<std::string>{"0,25", "2,5", "10"}));
}

// A value held by several rows is offered once: 10 and South each stand in two rows. Texts that
// differ only in case stay two values but are sorted side by side, where plain byte order would
// put "north" after "West".
TEST(AutoFilter, AColumnOffersItsValuesNumbersFirstEmptyLast) {
    const TSheet sheet = Sample();
    const TAutoFilter filter{{2, 2, 4, 8}, {}};
    EXPECT_EQ(ColumnValues(filter, 3, sheet),
              (std::vector<std::string>{"-3.5", "10", "40", "250", "n/a"}));
    EXPECT_EQ(ColumnValues(filter, 2, sheet),
              (std::vector<std::string>{"East", "North", "north", "South", "West"}));
    EXPECT_EQ(ColumnValues(filter, 4, sheet).back(), "");
}

// FilteredRows holds only the rows the filter itself hid, which is what lets it be undone. North
// and north keep rows 3 and 5, so 4, 6, 7 and 8 fall out, but 4 was hidden before and is not
// recorded. The next filter first gives back 6, 7 and 8, then hides 3, 5, 6 and 7; row 4 stays
// hidden although South keeps it.
TEST(AutoFilter, RowsAPersonHidStayHiddenWhenTheFilterGoes) {
    const TSheet sheet = Sample();
    TSheetLayout layout;
    layout.HiddenRows = {4, 10};
    const TSheetLayout filtered = FilteredLayout(layout, On(2, Values({"North", "north"})), sheet);
    EXPECT_EQ(filtered.HiddenRows, (std::set<int>{4, 6, 7, 8, 10}));
    EXPECT_EQ(filtered.FilteredRows, (std::set<int>{6, 7, 8})) << "row 4 stays the person's";
    const TSheetLayout changed = FilteredLayout(filtered, On(2, Values({"South"})), sheet);
    EXPECT_EQ(changed.HiddenRows, (std::set<int>{3, 4, 5, 6, 7, 10}))
        << "row 8 shown again, 3 hidden by the new condition";
    const TSheetLayout gone = FilteredLayout(changed, std::nullopt, sheet);
    EXPECT_EQ(gone.HiddenRows, layout.HiddenRows);
    EXPECT_EQ(gone.Filter, std::nullopt);
    EXPECT_TRUE(gone.FilteredRows.empty());
}

// A change reads: columns or rows (true for columns), first line, count, with a negative count
// deleting. The hidden rows are shifted and not worked out again: with the amount column deleted,
// "paid" alone would hide just 5 and 7, yet 3, 5, 6, 7 and 8 stay hidden.
TEST(AutoFilter, TheFilterMovesWithItsLines) {
    const TSheet sheet = Sample();
    TAutoFilter filter{{2, 2, 4, 8}, {{3, Top(2, false)}, {4, Contains("paid")}}};
    const TSheetLayout layout = FilteredLayout(TSheetLayout{}, filter, sheet);
    ASSERT_EQ(layout.FilteredRows, (std::set<int>{3, 5, 6, 7, 8}));
    const struct {
        uniFonksiyon::LineChange change;
        std::optional<uniFonksiyon::CellBlock> block;
        std::set<int> conditionColumns;
        std::set<int> filteredRows;
        const char* rule;
    } cases[] = {
        {{false, 1, 2},
         uniFonksiyon::CellBlock{2, 4, 4, 10},
         {3, 4},
         {5, 7, 8, 9, 10},
         "rows inserted above move the block and its hidden rows"},
        {{false, 5, 1},
         uniFonksiyon::CellBlock{2, 2, 4, 9},
         {3, 4},
         {3, 6, 7, 8, 9},
         "a row inserted inside grows it"},
        {{false, 3, -2},
         uniFonksiyon::CellBlock{2, 2, 4, 6},
         {3, 4},
         {3, 4, 5, 6},
         "rows deleted inside shrink it"},
        {{false, 2, -1}, std::nullopt, {}, {}, "the header row deleted ends the filter"},
        {{true, 3, 1},
         uniFonksiyon::CellBlock{2, 2, 5, 8},
         {4, 5},
         {3, 5, 6, 7, 8},
         "a column inserted inside moves the conditions right of it"},
        {{true, 3, -1},
         uniFonksiyon::CellBlock{2, 2, 3, 8},
         {3},
         {3, 5, 6, 7, 8},
         "a column deleted takes its condition"},
    };
    for (const auto& c : cases) {
        const TSheetLayout moved = LayoutAfterLineChange(layout, c.change, 11, 11);
        // This must stop the test on a mismatch, since the filter is dereferenced below whenever a
        // block is expected.
        ASSERT_EQ(moved.Filter.has_value(), c.block.has_value()) << c.rule;
        EXPECT_EQ(moved.FilteredRows, c.filteredRows) << c.rule;
        if (c.block) {
            EXPECT_EQ(moved.Filter->Block, *c.block) << c.rule;
            std::set<int> columns;
            for (const auto& [column, condition] : moved.Filter->Conditions) {
                columns.insert(column);
            }
            EXPECT_EQ(columns, c.conditionColumns) << c.rule;
        } else {
            // The layout began with no rows hidden by a person, so nothing at all may stay hidden
            // here.
            EXPECT_TRUE(moved.HiddenRows.empty()) << "the filter's rows are shown when it goes";
        }
    }
}

// The listed values hold the signs the code itself uses between its parts, an empty text and bytes
// outside ASCII, so they come back only if they are escaped. They need not occur in the sheet.
TEST(AutoFilter, AFilteredLayoutComesBackFromItsCode) {
    const TSheet sheet = Sample();
    TAutoFilter filter{{2, 2, 4, 8},
                       {{2, Values({"", "a;b=c", "North,|:'%", "\xc3\xa9t\xc3\xa9"})},
                        {3, Top(3, true)},
                        {4, Contains("paid; late")}}};
    TSheetLayout layout;
    layout.HiddenRows = {1};
    layout = FilteredLayout(layout, filter, sheet);
    // A filter without conditions and a value list with nothing in it are different states, one
    // hiding no row and the other every row, so the code must keep them apart.
    for (const TSheetLayout& each :
         {layout, FilteredLayout(TSheetLayout{}, TAutoFilter{{1, 1, 3, 9}, {}}, sheet),
          FilteredLayout(TSheetLayout{}, On(2, Values({})), sheet)}) {
        const std::string code = LayoutCode(each);
        EXPECT_EQ(LayoutFromCode(code), each) << code;
    }
    // A damaged code must give no layout at all rather than a partly read one. Among these are a
    // block with three bounds, one that ends before it starts, a condition on column 4 of a block
    // ending at 3, a top count of 0, an escape cut short and an unknown kind.
    for (const char* code :
         {"filter=1:2:3", "filter=2:2:1:5", "filter=1:1:3:5|4:c:x", "filter=1:1:3:5|2:v:a",
          "filter=1:1:3:5|2:t:0:t", "filter=1:1:3:5|2:c:%4", "filter=1:1:3:5|2:q:x"}) {
        EXPECT_EQ(LayoutFromCode(code), std::nullopt) << code;
    }
}

}  // namespace
