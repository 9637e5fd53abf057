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

namespace {

using Texts = std::map<std::string, std::string>;  // "B3" -> stored text

class LineChangeTextsTest : public testing::Test {
protected:
    LineChangeTextsTest() : m_sheet(1500, 1500) {
        // Labels are made by stepping from the one before, so column 1 is A and column 1499 comes
        // out as BEQ.
        std::string label = "A";
        for (int i = 1; i < 1500; ++i) {
            m_sheet.SetStoredAndShown(i, 0, label);
            m_sheet.SetStoredAndShown(0, i, std::to_string(i));
            label = uniFonksiyon::NextColumnLabel(label);
        }
    }

    // Finds the column by its header and reads the rest of the name as the row. The name must
    // start with a label of the sheet and go on with a row number.
    std::pair<int, int> At(const std::string& name) const {
        int col = 0;
        int row = 0;
        for (int i = 1; i < 1500 && col == 0; ++i) {
            const std::string label(m_sheet.Cells(i, 0));
            // A digit has to follow the label, or "BEQ1" would already match column B; there the
            // next character is E, so the search goes on to BEQ.
            if (name.compare(0, label.size(), label) == 0 &&
                std::isdigit(static_cast<unsigned char>(name[label.size()]))) {
                col = i;
            }
        }
        row = std::stoi(name.substr(std::string(m_sheet.Cells(col, 0)).size()));
        return {col, row};
    }

    // Clears the cells but leaves the headers, which At and After need. The places are gathered
    // first so that no write happens while the visit is still walking the texts.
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

    // Adds to what the sheet already holds; a test that wants a fresh start calls Empty before.
    void Fill(const Texts& texts) {
        for (const auto& [name, text] : texts) {
            const auto [col, row] = At(name);
            m_sheet.SetStoredAndShown(col, row, text);
        }
    }

    // The sheet's stored texts after its cells move and the formulas that
    // change are written.
    Texts After(const uniFonksiyon::LineChange& change) {
        // An empty refusal means that the change may go ahead.
        EXPECT_EQ(LineChangeRefusal(m_sheet, change), "");
        // The formulas are worked out while the cells still stand in their old places, but carry
        // the places they have afterwards. Hence they are written only after MoveLines; written
        // earlier, they would be moved a second time.
        const TLineChangeTexts changed = TextsAfterLineChange(m_sheet, change);
        m_sheet.MoveLines(change);
        for (std::size_t i = 0; i < changed.FormulasAfter.Size(); ++i) {
            m_sheet.SetStored(changed.FormulasAfter.Col(i), changed.FormulasAfter.Row(i),
                              changed.FormulasAfter.Text(i));
        }
        Texts texts;
        m_sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
            if (col > 0 && row > 0) {
                // Names are read from the headers after the move, so the headers themselves must
                // not have moved with the cells.
                texts[std::string(m_sheet.Cells(col, 0)) + std::to_string(row)] = text;
            }
        });
        return texts;
    }

    // Shared by all cases of one test; gtest builds a new fixture only for each TEST_F.
    TSheet m_sheet;
};

struct Case {
    const char* rule;
    Texts before;
    uniFonksiyon::LineChange change;
    Texts after;
};

TEST_F(LineChangeTextsTest, TextsMoveAndFormulasFollow) {
    // In the second case row 2 goes, so =A2+A3 loses its first reference, has the second turned
    // into A2 and itself moves from A4 to A3. The range A1:A3 only loses an end and shrinks to
    // A1:A2.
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
        // Without this the texts of the case before would still be there and turn up in the
        // result.
        Empty();
        Fill(c.before);
        EXPECT_EQ(After(c.change), c.after);
    }
}

TEST_F(LineChangeTextsTest, RefusesToPushTextsOffTheSheet) {
    // The last row is 1499: two rows inserted above would take row 1498 to 1500, while one takes
    // it to 1499, which still fits.
    Fill({{"B1498", "kept"}, {"A1", "1"}});
    EXPECT_EQ(LineChangeRefusal(m_sheet, {false, 1, 2}),
              "Inserting 2 rows would push the texts of row 1,498 past the last row; nothing "
              "was changed");
    // BEQ is column 1499, the last, so a single inserted column is already too many. B1498 stays
    // filled for the last check, where one row is inserted.
    Fill({{"BEQ1", "kept"}});
    EXPECT_EQ(LineChangeRefusal(m_sheet, {true, 1, 1}),
              "Inserting 1 column would push the texts of column BEQ past the last column; "
              "nothing was changed");
    EXPECT_EQ(LineChangeRefusal(m_sheet, {false, 1, 1}), "")
        << "the one row free at the end takes one insert";
}

}  // namespace
