// Inserting and deleting rows and columns as the sheet's move of its cells
// and the formulas rewritten beside it: each text lands in its new place and
// formulas follow their cells.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sheet/LineChangeTexts.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLimits.h"

namespace {

using Texts = std::map<std::string, std::string>;  // "B3" -> stored text

// Replays a line change on a 1500 by 1500 sheet and compares the stored texts with a table of cell
// names. The fixture labels row 0 and column 0 once. A case then clears the body, fills it by
// name, and goes through After, which has the new formulas worked out, moves the cells, writes the
// formulas over them and reads the sheet back. At and After both take column labels from row 0, so
// the headers must survive a case. A separate test checks growth and refusal at the sheet's limits
// on sheets of its own.
class LineChangeTextsTest : public testing::Test {
protected:
    LineChangeTextsTest() : m_sheet(1500, 1500) {
        std::string label = "A";
        for (int i = 1; i < 1500; ++i) {
            m_sheet.SetStoredAndShown(i, 0, label);
            m_sheet.SetStoredAndShown(0, i, std::to_string(i));
            label = uniFonksiyon::NextColumnLabel(label);
        }
    }

    // Searches row 0 for the label that starts the name and is followed by a digit. The digit test
    // keeps "A" from matching "AB3". For "A1499" column 1 matches, and the text after the
    // one-letter label gives row 1499. The name must use a label present in row 0 and have a row
    // number after it.
    std::pair<int, int> At(const std::string& name) const {
        int col = 0;
        int row = 0;
        for (int i = 1; i < 1500 && col == 0; ++i) {
            const std::string label(m_sheet.Cells(i, 0));
            if (name.compare(0, label.size(), label) == 0 &&
                std::isdigit(static_cast<unsigned char>(name[label.size()]))) {
                col = i;
            }
        }
        row = std::stoi(name.substr(std::string(m_sheet.Cells(col, 0)).size()));
        return {col, row};
    }

    // Cells are collected first and cleared afterwards, so the stored texts are not changed while
    // ForEachStored is walking them. Row 0 and column 0 are skipped because the labels there are
    // needed by the next case.
    void Empty() {
        std::vector<std::pair<int, int>> filled;
        m_sheet.Texts().ForEachStored([&](int col, int row, std::string_view) {
            if (col > 0 && row > 0) {
                filled.emplace_back(col, row);
            }
        });
        for (const auto& [col, row] : filled) {
            m_sheet.SetStoredAndShown(col, row, {});
        }
    }

    void Fill(const Texts& texts) {
        for (const auto& [name, text] : texts) {
            const auto [col, row] = At(name);
            m_sheet.SetStoredAndShown(col, row, text);
        }
    }

    // The sheet's stored texts after its cells move and the formulas that
    // change are written.
    Texts After(const uniFonksiyon::LineChange& change) {
        EXPECT_EQ(LineChangeRefusal(m_sheet, change), "");
        // The formulas must be worked out before the move, while the texts still stand where the
        // change's line numbers refer to. The positions they come back with are the new ones, so
        // they are written after MoveLines. With row 2 deleted, "=A2+A3" from A4 is written to A3
        // as "=#REF!+A2".
        const TLineChangeTexts changed = TextsAfterLineChange(m_sheet, change);
        m_sheet.MoveLines(change);
        for (std::size_t i = 0; i < changed.FormulasAfter.Size(); ++i) {
            m_sheet.SetStored(changed.FormulasAfter.Col(i), changed.FormulasAfter.Row(i),
                              changed.FormulasAfter.Text(i));
        }
        // The labels in row 0 are read again after the move, so the comparison also relies on the
        // headers staying in place while the body moves.
        Texts texts;
        m_sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
            if (col > 0 && row > 0) {
                texts[std::string(m_sheet.Cells(col, 0)) + std::to_string(row)] = text;
            }
        });
        return texts;
    }

    TSheet m_sheet;
};

struct Case {
    const char* rule;
    Texts before;
    uniFonksiyon::LineChange change;
    Texts after;
};

TEST_F(LineChangeTextsTest, TextsMoveAndFormulasFollow) {
    // A change is a columns flag, the line it starts at and a count, positive to insert and
    // negative to delete. {false, 3, 2} puts two rows before row 3: A3 goes to A5, the sum in A4
    // goes to A6, and its range A2:A3 becomes A2:A5 because its lower end moved.
    const Case cases[] = {
        {"insert rows: the rest moves down, a sum above grows",
         {{"A1", "x"}, {"A2", "1"}, {"A3", "2"}, {"A4", "=SUM(A2:A3)"}, {"B1", "=A3*2"}},
         {false, 3, 2},
         {{"A1", "x"}, {"A2", "1"}, {"A5", "2"}, {"A6", "=SUM(A2:A5)"}, {"B1", "=A5*2"}}},
        {"delete rows: the rest moves up, a deleted reference is lost",
         {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "=A2+A3"}, {"C9", "=SUM(A1:A3)"}},
         {false, 2, -1},
         {{"A1", "1"}, {"A2", "3"}, {"A3", "=#REF!+A2"}, {"C8", "=SUM(A1:A2)"}}},
        {"insert columns: the rest moves right, anchors too",
         {{"A1", "5"}, {"B1", "6"}, {"C1", "=$A$1+$B$1"}},
         {true, 2, 1},
         {{"A1", "5"}, {"C1", "6"}, {"D1", "=$A$1+$C$1"}}},
        {"delete columns: a formula left of them follows what moved",
         {{"A1", "=D1"}, {"B1", "x"}, {"C1", "y"}, {"D1", "7"}},
         {true, 2, -2},
         {{"A1", "=B1"}, {"B1", "7"}}},
        {"the last row's text goes with a deleted row below nothing",
         {{"A1499", "end"}},
         {false, 1, -1},
         {{"A1498", "end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Empty();
        Fill(c.before);
        EXPECT_EQ(After(c.change), c.after);
    }
}

// An insert grows the sheet to hold the texts it pushes on, up to the
// largest sheet, past whose last line it is refused.
TEST(LineChangeGrowth, InsertsGrowTheSheetUpToTheLargestAndNoFurther) {
    // Counts include the header line, so the last usable index is one less than the count.
    constexpr int kLastRow = kMaxSheetRows - 1;
    constexpr int kLastCol = kMaxSheetColumns - 1;
    struct Case {
        const char* rule;
        int col, row;  // the one text
        uniFonksiyon::LineChange change;
        const char* refusal;
        int colsAfter, rowsAfter;  // the sheet's counts after the move
    };
    // A text in row 1498 pushed on by 2 needs row 1500, one past the last index of a 1500-row
    // sheet, and the count goes to 1600. The counts after are left at 0 in the refused cases,
    // where they are not compared.
    const Case cases[] = {
        {"rows pushed past a small sheet's end grow it", 2, 1498, {false, 1, 2}, "", 1500, 1600},
        {"columns likewise", 1499, 1, {true, 1, 1}, "", 1600, 1500},
        {"the last row of the largest sheet cannot move on",
         2,
         kLastRow,
         {false, 1, 1},
         "Inserting 1 row would push the texts of row 1,048,576 past the last row a sheet has, "
         "1,048,576; nothing was changed",
         0,
         0},
        {"nor the last column",
         kLastCol,
         1,
         {true, 2, 3},
         "Inserting 3 columns would push the texts of column XFD past the last column a sheet "
         "has, XFD; nothing was changed",
         0,
         0},
        {"the row before the last takes one insert",
         2,
         kLastRow - 1,
         {false, 1, 1},
         "",
         kMaxSheetColumns,
         kMaxSheetRows},
    };
    for (const Case& c : cases) {
        // Cases at the limits start from a sheet already at its largest, since their text could
        // not be placed in a small one.
        const bool largest = c.row >= kLastRow - 1 || c.col == kLastCol;
        TSheet sheet(largest ? kMaxSheetColumns : 1500, largest ? kMaxSheetRows : 1500);
        sheet.LabelHeaders();
        sheet.SetStoredAndShown(c.col, c.row, "kept");
        EXPECT_EQ(LineChangeRefusal(sheet, c.change), c.refusal) << c.rule;
        if (std::string(c.refusal).empty()) {
            sheet.MoveLines(c.change);
            EXPECT_EQ(sheet.ColCount(), c.colsAfter) << c.rule;
            EXPECT_EQ(sheet.RowCount(), c.rowsAfter) << c.rule;
            // The inserts that go through start at or before the text, so it moves by the full
            // count along the changed direction and keeps its other coordinate.
            const int col = c.change.Columns ? c.col + c.change.Count : c.col;
            const int row = c.change.Columns ? c.row : c.row + c.change.Count;
            EXPECT_EQ(sheet.Stored(col, row), "kept") << c.rule;
        } else {
            // MoveLines has to hold the limit by itself, even when a caller did not ask
            // LineChangeRefusal first, and it must throw before any text has moved.
            EXPECT_THROW(sheet.MoveLines(c.change), std::length_error) << c.rule;
            EXPECT_EQ(sheet.Stored(c.col, c.row), "kept") << c.rule;
        }
    }
}

}  // namespace
