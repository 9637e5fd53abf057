// The compact cell table against a plain map of the same cells.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "sheet/SparseTexts.h"

namespace {

using Model = std::map<std::pair<int, int>, std::string>;

// Every cell of the model reads back, nothing else is filled, and a visit
// sees each filled cell once.
void ExpectSame(const TSparseTexts& table, const Model& model) {
    // The model must hold no empty text, as the table doesn't count an emptied cell; tests erase
    // such entries or never add them.
    ASSERT_EQ(table.FilledCount(), model.size());
    for (const auto& [at, text] : model) {
        ASSERT_EQ(table.Get(at.first, at.second), text) << at.first << "," << at.second;
    }
    Model visited;
    table.ForEachFilled([&](int col, int row, std::string_view text) {
        // An emptied cell must not be visited, even if the table still has a place for it.
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(visited.emplace(std::make_pair(col, row), std::string(text)).second)
            << "visited twice: " << col << "," << row;
    });
    EXPECT_EQ(visited, model);
}

TEST(SparseTexts, SizesAroundTheInlineLimit) {
    TSparseTexts table;
    Model model;
    // The row equals the size and each size has its own letter, from b for 1 to y for 24, so a
    // text cut short or read from a neighbour can't pass for the right one.
    for (int size = 0; size <= 24; ++size) {
        const std::string text(static_cast<std::size_t>(size), static_cast<char>('a' + size));
        table.Set(1, size, text);
        // Size 0 writes an empty text, which must leave the cell unfilled.
        if (size > 0) {
            model[{1, size}] = text;
        }
    }
    ExpectSame(table, model);
}

// Two texts written one after the other to the same cell; the second may be empty, which erases
// the first.
struct OverwriteCase {
    const char* rule;
    std::string first;
    std::string second;
};

TEST(SparseTexts, OverwriteKeepsOnlyTheLastText) {
    const std::string longer(40, 'L');
    const OverwriteCase cases[] = {
        {"short over short", "abc", "xy"},
        {"long over short", "abc", longer},
        {"short over long", longer, "xy"},
        {"long over long", longer, longer + "!"},
        {"shorter long over long", longer, longer.substr(0, 10)},
        {"empty over long", longer, ""},
        {"empty over short", "abc", ""},
        {"same text again", longer, longer},
    };
    for (const auto& c : cases) {
        TSparseTexts table;
        table.Set(2, 3, "before");
        // Row 5 is filled before row 4, so the cell under test is put in between two filled ones
        // and both must survive each overwrite.
        table.Set(2, 5, "after");
        table.Set(2, 4, c.first);
        table.Set(2, 4, c.second);
        Model model = {{{2, 3}, "before"}, {{2, 5}, "after"}};
        if (!c.second.empty()) {
            model[{2, 4}] = c.second;
        }
        SCOPED_TRACE(c.rule);
        ExpectSame(table, model);
    }
}

TEST(SparseTexts, EmptyCellsAndOutsideReads) {
    TSparseTexts table;
    // Reading outside gives an empty text, whereas the writes further down throw for a negative
    // column or row.
    EXPECT_TRUE(table.Get(0, 0).empty());
    EXPECT_TRUE(table.Get(-1, 5).empty());
    EXPECT_TRUE(table.Get(5, -1).empty());
    EXPECT_TRUE(table.Get(1'000'000, 0).empty());
    table.Set(7, 7, "");
    EXPECT_EQ(table.FilledCount(), 0u);
    table.Set(3, 1, "x");
    table.Set(3, 1, "");
    // Erasing a second time must not lower the count again.
    table.Set(3, 1, "");
    EXPECT_EQ(table.FilledCount(), 0u);
    EXPECT_THROW(table.Set(-1, 0, "x"), std::out_of_range);
    EXPECT_THROW(table.Set(0, -1, "x"), std::out_of_range);
    table.Set(1499, 1499, "last");
    table.Set(0, 0, "corner");
    // The table has to be usable after Clear, which the write that follows shows.
    table.Clear();
    ExpectSame(table, {});
    table.Set(4, 4, "again");
    ExpectSame(table, {{{4, 4}, "again"}});
}

TEST(SparseTexts, BigTexts) {
    TSparseTexts table;
    std::string megabyte(1 << 20, 'm');
    // A mark at the very end shows up a copy that loses its last character.
    megabyte.back() = '!';
    const std::string tenMegabytes(10 << 20, 't');
    table.Set(1, 1, megabyte);
    table.Set(1, 2, tenMegabytes);
    table.Set(1, 3, "short");
    ExpectSame(table, {{{1, 1}, megabyte}, {{1, 2}, tenMegabytes}, {{1, 3}, "short"}});
    // Rewriting a big text many times must not keep every old copy.
    for (int i = 0; i < 50; ++i) {
        // The first letter changes from one round to the next, so that an older copy would be told
        // from the last one, which starts with x (49 % 26 is 23).
        megabyte[0] = static_cast<char>('a' + i % 26);
        table.Set(1, 1, megabyte);
    }
    ExpectSame(table, {{{1, 1}, megabyte}, {{1, 2}, tenMegabytes}, {{1, 3}, "short"}});
}

TEST(SparseTexts, TextReadFromTheTableWrittenBack) {
    TSparseTexts table;
    const std::string longer = "a text longer than a slot";
    table.Set(1, 1, longer);
    table.Set(1, 2, "tiny");
    // Each write may grow the column that the text is read from.
    for (int row = 3; row < 200; ++row) {
        // Even rows copy "tiny" from row 2 and odd rows the long text from row 1, so both short
        // and long texts are read from the very column being written.
        table.Set(1, row, table.Get(1, row % 2 == 0 ? 2 : 1));
    }
    // A cell is given its own text, then its own text less the first letter, so source and target
    // overlap. The second must turn "tiny" into "iny".
    table.Set(1, 1, table.Get(1, 1));
    table.Set(1, 2, table.Get(1, 2).substr(1));
    table.Set(2, 1, table.Get(1, 1));
    Model model = {{{1, 1}, longer}, {{1, 2}, "iny"}, {{2, 1}, longer}};
    for (int row = 3; row < 200; ++row) {
        model[{1, row}] = row % 2 == 0 ? "tiny" : longer;
    }
    ExpectSame(table, model);
}

TEST(SparseTexts, ManyCellsInAnyOrder) {
    // Random writes, overwrites and erasures over a 1,500 by 1,500 table,
    // with a fixed seed; long texts force the arenas to be compacted.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> cell(0, 1499);
    std::uniform_int_distribution<int> kind(0, 9);
    TSparseTexts table;
    Model model;
    for (int step = 0; step < 300'000; ++step) {
        // Forty columns of 1,500 rows are 60,000 cells, so the 300,000 steps write each about five
        // times and overwrites are common.
        const int col = cell(random) % 40;
        const int row = cell(random);
        const int k = kind(random);
        // Of ten kinds two erase, five write the step as at most six digits and three write 10 to
        // 99 equal letters, so cells keep changing between short and long texts.
        const std::string text = k < 2   ? std::string()
                                 : k < 7 ? std::to_string(step)
                                         : std::string(static_cast<std::size_t>(10 + step % 90),
                                                       static_cast<char>('A' + k));
        table.Set(col, row, text);
        // The erased cell must leave the model as well, or the counts would differ.
        if (text.empty()) {
            model.erase({col, row});
        } else {
            model[{col, row}] = text;
        }
    }
    ExpectSame(table, model);
}

TEST(SparseTexts, WholeGridRowByRowThenEmptied) {
    TSparseTexts table;
    Model model;
    // Going row by row lets all 215 columns grow by turns. The number written is different for
    // each cell, 3007 for row 2 of column 7, so a swapped cell is noticed.
    for (int row = 0; row < 1500; ++row) {
        for (int col = 0; col < 1500; col += 7) {
            const std::string text = std::to_string(row * 1500 + col);
            table.Set(col, row, text);
            model[{col, row}] = text;
        }
    }
    ExpectSame(table, model);
    for (auto it = model.begin(); it != model.end();) {
        if (it->first.second % 3 != 0) {
            // The place is read from the entry before it is erased; erase then gives the next one,
            // since the old iterator is no longer valid. One row in three stays.
            table.Set(it->first.first, it->first.second, "");
            it = model.erase(it);
        } else {
            ++it;
        }
    }
    ExpectSame(table, model);
}

// Room made for a column filled from a file: the texts land in it without
// moving, read back, and survive giving the rest of the room back; a column
// given more texts than it had room for still grows.
TEST(SparseTexts, ReservedColumnsFillInPlace) {
    TSparseTexts table;
    Model model;
    table.Set(2, 0, "header");
    model[{2, 0}] = "header";
    // Column 2 already holds its header when room is made for it, and column 5 is still empty; the
    // header has to survive.
    for (const int col : {2, 5}) {
        table.Reserve(col, 100, 8);
    }
    const auto fill = [&](int col, int from, int to) {
        for (int row = from; row < to; ++row) {
            // The number prints with six decimals and is cut to eight characters, the length
            // reserved for: row 1 gives "1001.125".
            const std::string text = std::to_string(1000.125 + row).substr(0, 8);
            table.Set(col, row, text);
            model[{col, row}] = text;
        }
    };
    // One text goes in first so that its address can be noted. Rows 2 to 100 then bring the column
    // to exactly the 100 texts it has room for, and the address must not change.
    fill(5, 1, 2);
    const char* first = table.Get(5, 1).data();
    fill(5, 2, 101);
    EXPECT_EQ(table.Get(5, 1).data(), first) << "the column moved while filling its room";
    // These 299 texts are far more than the 100 reserved, so this column has to grow beyond its
    // room.
    fill(2, 1, 300);
    ExpectSame(table, model);
    table.ShrinkToFit();
    ExpectSame(table, model);
    EXPECT_THROW(table.Reserve(-1, 10, 8), std::out_of_range);
}

}  // namespace
