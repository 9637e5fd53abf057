// A file's extras through a sort: the block's kept formulas and format
// codes go with their rows, the rest stay, and the sort's undo step brings
// them back and moves them again.
#include <gtest/gtest.h>

#include <QUndoStack>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/persistence/FileExtrasSorted.h"

namespace {

struct SortCase {
    const char* rule;
    int left, top, right, bottom;  // the block sorted
    const char* order;             // each new row's row before, from the block's top
    const char* cells;             // where the extras' cells are, "col,row" apart by spaces
    const char* after;             // where each lands
    bool moves;                    // whether any of them moves
};

// Each cell's entry names where it started.
TFileExtras ExtrasAt(const std::string& cells) {
    TFileExtras extras;
    std::istringstream names(cells);
    std::string name;
    while (names >> name) {
        const std::size_t comma = name.find(',');
        TFileCell cell;
        cell.Text = name;
        cell.Kept = "VLOOKUP(A1;$Other.A1:B2;2;0)";
        cell.HasFormat = true;
        cell.Format.Code = "YYYY-MM-DD " + name;
        extras.Cells.emplace(
            std::pair{std::stoi(name.substr(0, comma)), std::stoi(name.substr(comma + 1))},
            std::move(cell));
    }
    return extras;
}

// Where each of cells' entries is now, in ExtrasAt's form; "gone" for one
// no longer there.
std::string WhereNow(const TFileExtras& extras, const std::string& cells) {
    std::istringstream names(cells);
    std::string name;
    std::string where;
    while (names >> name) {
        std::string found = "gone";
        for (const auto& [at, cell] : extras.Cells) {
            if (cell.Text == name && cell.Format.Code == "YYYY-MM-DD " + name) {
                found = std::to_string(at.first) + "," + std::to_string(at.second);
            }
        }
        where += (where.empty() ? "" : " ") + found;
    }
    return where;
}

const std::vector<SortCase> kCases = {
    {"each row's cells go where the order puts the row", 2, 2, 4, 4, "2 0 1", "2,2 3,3 4,4",
     "2,3 3,4 4,2", true},
    {"cells beside, above and below the block stay", 2, 2, 3, 4, "2 0 1", "1,2 4,2 2,1 2,5 3,4",
     "1,2 4,2 2,1 2,5 3,2", true},
    {"two rows trade places; a header row stays", 1, 1, 2, 3, "0 2 1", "1,1 1,2 1,3 2,3",
     "1,1 1,3 1,2 2,2", true},
    {"only rows that keep their place hold extras", 1, 1, 2, 3, "0 2 1", "1,1 3,2 1,4",
     "1,1 3,2 1,4", false},
};

uniFonksiyon::CellBlock BlockOf(const SortCase& c) {
    return {c.left, c.top, c.right, c.bottom};
}

std::vector<int> OrderOf(const SortCase& c) {
    std::istringstream rows(c.order);
    std::vector<int> order;
    for (int row = 0; rows >> row;) {
        order.push_back(row);
    }
    return order;
}

TEST(FileExtrasSorted, CellsGoWithTheirRowsAndComeBack) {
    for (const SortCase& c : kCases) {
        SCOPED_TRACE(c.rule);
        TFileExtras extras = ExtrasAt(c.cells);
        EXPECT_EQ(SortMovesFileExtras(extras, BlockOf(c), OrderOf(c)), c.moves);
        SortFileExtras(extras, BlockOf(c), OrderOf(c), false);
        EXPECT_EQ(WhereNow(extras, c.cells), c.after);
        SortFileExtras(extras, BlockOf(c), OrderOf(c), true);
        EXPECT_EQ(WhereNow(extras, c.cells), c.cells);
    }
}

// A cycle of three rows: undoing needs the order's inverse, not the order.
TEST(FileExtrasSorted, TheSortsUndoStepMovesThemBackAndAgain) {
    const SortCase& c = kCases[0];
    TFileExtras extras = ExtrasAt(c.cells);
    int shown = 0;
    QUndoStack stack;
    stack.beginMacro("Sort");
    stack.push(new TSortFileExtrasCommand(extras, BlockOf(c), OrderOf(c), [&shown] { ++shown; }));
    stack.endMacro();
    EXPECT_EQ(WhereNow(extras, c.cells), c.after);
    stack.undo();
    EXPECT_EQ(WhereNow(extras, c.cells), c.cells);
    stack.redo();
    EXPECT_EQ(WhereNow(extras, c.cells), c.after);
    EXPECT_EQ(shown, 3);
}

}  // namespace
