// Sorting a block's rows: the order of numbers, texts and empty cells, ties,
// the header row, several keys, and formulas moving with their rows.
#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "document/SortRows.h"

namespace {

// Rows of (shown, stored) texts; a stored text left empty is the shown one.
struct Cell {
    // Not explicit, so a row can be written as bare braces, and {"6", "=A1*2"} is a formula that
    // shows 6.
    Cell(const char* shownText, const char* storedText = "")
        : shown(shownText), stored(storedText) {}
    std::string shown;
    std::string stored;
};
using Rows = std::vector<std::vector<Cell>>;

// A key is a column and whether it sorts descending.
struct SortCase {
    const char* rule;
    Rows rows;  // from A1 on
    std::vector<TSortKey> keys;
    bool headerRow;
    std::vector<std::vector<std::string>> sorted;  // stored texts
};

// Texts are set without working anything out: what a formula shows is the text given by the case.
// The headers are needed for references to be read by name.
TSheet SheetOf(const Rows& rows) {
    TSheet sheet(1500, 1500);
    std::string label = "A";
    for (int i = 1; i < 1500; ++i) {
        sheet.SetStoredAndShown(i, 0, label);
        sheet.SetStoredAndShown(0, i, std::to_string(i));
        label = uniFonksiyon::NextColumnLabel(label);
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            const Cell& cell = rows[row][col];
            const int c = static_cast<int>(col) + 1;
            const int r = static_cast<int>(row) + 1;
            sheet.SetStored(c, r, cell.stored.empty() ? cell.shown : cell.stored);
            sheet.SetShown(c, r, cell.shown);
        }
    }
    return sheet;
}

TEST(SortedRows, OrdersRowsAsOtherSpreadsheetsDo) {
    // The second column numbers the rows as they start, so the order of ties can be seen: "A" is
    // row 4 and "a" is row 6.
    const Rows mixed = {{{"b"}, {"1"}}, {{"10"}, {"2"}}, {{""}, {"3"}},
                        {{"A"}, {"4"}}, {{"2"}, {"5"}},  {{"a"}, {"6"}}};
    // In the last case row 2 goes first and row 1 second. "=A1+A3" becomes "=A2+A3": A1 was its
    // own row and follows it, A3 was another and stays. The anchored $A$2 follows to $A$1 as well,
    // for it names the row it stands in.
    const SortCase cases[] = {
        {"numbers by value, then texts without case, ties in order, empty last",
         mixed,
         {{1, false}},
         false,
         {{"2", "5"}, {"10", "2"}, {"A", "4"}, {"a", "6"}, {"b", "1"}, {"", "3"}}},
        {"descending: texts, then numbers; empty still last; ties still in order",
         mixed,
         {{1, true}},
         false,
         {{"b", "1"}, {"A", "4"}, {"a", "6"}, {"10", "2"}, {"2", "5"}, {"", "3"}}},
        {"a header row stays on top",
         {{{"Name"}, {"Qty"}}, {{"pear"}, {"1"}}, {{"apple"}, {"2"}}},
         {{1, false}},
         true,
         {{"Name", "Qty"}, {"apple", "2"}, {"pear", "1"}}},
        {"the second key orders the first key's ties",
         {{{"x"}, {"3"}}, {{"y"}, {"1"}}, {{"x"}, {"1"}}},
         {{1, false}, {2, true}},
         false,
         {{"x", "3"}, {"x", "1"}, {"y", "1"}}},
        {"a formula moves with its row; references to other rows stay",
         {{{"3"}, {"6", "=A1*2"}, {"13", "=A1+A3"}},
          {{"1"}, {"2", "=A2*2"}, {"2", "=$A$2+A4"}},
          {{"10"}}},
         {{1, false}},
         false,
         {{"1", "=A1*2", "=$A$1+A4"}, {"3", "=A2*2", "=A2+A3"}, {"10", "", ""}}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const TSheet sheet = SheetOf(c.rows);
        // The size comes from the expected rows, so a row given short, such as {"10"}, is sorted
        // with empty cells up to the full width.
        const int width = static_cast<int>(c.sorted.front().size());
        const int height = static_cast<int>(c.sorted.size());
        const TTextBlock sorted =
            SortedRows(sheet, {1, 1, width, height}, c.keys, c.headerRow, QLocale::c()).Texts;
        std::vector<std::vector<std::string>> got;
        for (int row = 0; row < height; ++row) {
            got.emplace_back();
            for (int col = 0; col < width; ++col) {
                got.back().emplace_back(sorted.At(col, row));
            }
        }
        EXPECT_EQ(got, c.sorted);
    }
}

}  // namespace
