// Matching a searched text: ASCII texts are compared as bytes, any other
// through Unicode's case folding, and both must agree with the rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "document/FindText.h"

namespace {

// Checks the text comparison by itself first, then the search that walks a sheet with it. Both
// tests run tables of cases, and each case carries its rule as a text that is printed when it
// fails. The search takes its start as a column and a row and writes the place found back into
// them, so each case begins from its own copies.
struct MatchCase {
    const char* text;
    const char* what;
    TFindOptions options;
    bool matches;
    const char* rule;
};

TEST(FindText, TextsMatchByTheOptions) {
    const TFindOptions part;
    // The members are, in order: search stored texts, match the whole cell, match case.
    const TFindOptions whole{false, true, false};
    const TFindOptions cased{false, false, true};
    const MatchCase cases[] = {
        {"Apple pie", "apple", part, true, "part, any case"},
        {"Apple pie", "APPLE PIE", part, true, "the whole text as a part"},
        {"Apple pie", "apple", cased, false, "case matters"},
        {"Apple pie", "Apple", cased, true, "case matches"},
        {"Apple pie", "apple", whole, false, "whole cell, more in the cell"},
        {"APPLE", "apple", whole, true, "whole cell, any case"},
        {"apple", "apples", part, false, "longer than the text"},
        {"apple", "", part, false, "the empty text matches nothing"},
        {"", "a", part, false, "an empty cell matches nothing"},
        {"Äpfel and APPLE", "apple", part, true, "an ASCII search in a text beyond ASCII"},
        {"ÄPFEL", "äpfel", whole, true, "letters beyond ASCII, any case"},
        {"ÄPFEL", "äpfel", cased, false, "letters beyond ASCII, case matters"},
        {"a[b]*c", "[B]*", part, true, "no character is special"},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // The cell's text goes in as UTF-8 bytes but the searched text as a QString, so the latter
        // must be decoded with fromUtf8 for letters such as Ä to survive.
        EXPECT_EQ(TextMatches(c.text, QString::fromUtf8(c.what), c.options), c.matches);
    }
}

struct NextCase {
    int col, row;  // the start
    uniFonksiyon::CellBlock within;
    bool storedTexts;
    bool found;
    // When nothing is found, these hold the start, which must be left unchanged.
    int foundCol, foundRow;
    const char* rule;
};

TEST(FindText, TheNextMatchIsInReadingOrderAroundToTheStart) {
    // apple in B1, A2 and C3; C2 shows 20 and stores its formula.
    TSheet sheet(5, 5);
    sheet.SetStoredAndShown(2, 1, "apple");
    sheet.SetStoredAndShown(1, 2, "Apple pie");
    sheet.SetStoredAndShown(3, 3, "apple");
    // Stored and shown texts are set apart so that a search can tell them from each other: "20" is
    // only in the shown text, "B2" only in the stored one.
    sheet.SetStored(3, 2, "=B2*2");
    sheet.SetShown(3, 2, "20");
    // One row and one column smaller than the sheet, so that 5,5 can serve as a start outside a
    // block.
    const uniFonksiyon::CellBlock all{1, 1, 4, 4};
    const NextCase cases[] = {
        {1, 1, all, false, true, 2, 1, "the next cell along the row"},
        {2, 1, all, false, true, 1, 2, "on to the next row"},
        {3, 3, all, false, true, 2, 1, "around from the last match to the first"},
        {4, 4, all, false, true, 2, 1, "around from the block's last cell"},
        {3, 3, {3, 3, 4, 4}, false, true, 3, 3, "the start cell itself comes last"},
        {1, 1, {3, 1, 4, 2}, false, false, 1, 1, "nothing in the block: the start stays"},
        {5, 5, {1, 2, 4, 4}, false, true, 1, 2, "a start outside the block: its first"},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.rule);
        int col = c.col;
        int row = c.row;
        EXPECT_EQ(FindNextCell(sheet, "apple", {c.storedTexts, false, false}, c.within, col, row),
                  c.found);
        EXPECT_EQ(col, c.foundCol);
        EXPECT_EQ(row, c.foundRow);
    }
    int col = 1;
    int row = 1;
    EXPECT_TRUE(FindNextCell(sheet, "20", {}, all, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(3, 2)) << "a result is found among shown texts";
    // The failed search leaves col and row at C2, so the next one starts on the very cell it must
    // find and reaches it last, after going around. Its "*" is matched as a plain character in
    // =B2*2.
    EXPECT_FALSE(FindNextCell(sheet, "20", {true, false, false}, all, col, row))
        << "but not among stored texts";
    EXPECT_TRUE(FindNextCell(sheet, "B2*", {true, false, false}, all, col, row));
}

}  // namespace
