// Cells written a band of rows at a time, column by column, must end as
// the same writes made one by one in the file's order would leave them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sheet/BandedWrites.h"

namespace {

struct Write {
    int col;
    int row;
    std::string text;
};

// The writes run in the order listed, and that order decides which text a cell ends with. The rule
// becomes the test's name, so it takes only letters, digits and underscores.
struct BandCase {
    const char* rule;
    std::vector<Write> writes;
};

// The map sorts by column and then row, so two sheets compare equal whatever order ForEachStored
// visits their cells in.
std::map<std::pair<int, int>, std::string> Contents(const TSheetTexts& texts) {
    std::map<std::pair<int, int>, std::string> contents;
    texts.ForEachStored([&](int col, int row, std::string_view text) {
        // The tests write stored and shown text together, so a visited cell where they differ has
        // lost one of the two.
        EXPECT_EQ(texts.Shown(col, row), text);
        contents[{col, row}] = std::string(text);
    });
    return contents;
}

// Rows [from, to) of columns given right to left, as no file orders them.
std::vector<Write> Rows(int from, int to, int columns) {
    std::vector<Write> writes;
    for (int row = from; row < to; ++row) {
        for (int col = columns - 1; col >= 0; --col) {
            // The text tells its place: row 3, column 2 gives "3002.125", so a text that lands in
            // the wrong cell shows up in the comparison.
            writes.push_back({col, row, std::to_string(row * 1000 + col) + ".125"});
        }
    }
    return writes;
}

// The writes of b come after those of a, so where both name a cell, b's text must win.
std::vector<Write> Joined(std::vector<Write> a, const std::vector<Write>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The column is the parity of the row, so the 64 writes hit just four cells, 16 times each. The
// last ones, 60 to 63, must remain at (0,0), (1,1), (0,2) and (1,3).
std::vector<Write> ManyWritesOfFewCells() {
    std::vector<Write> writes;
    for (int i = 0; i < 64; ++i) {
        writes.push_back({i % 2, i % 4, std::to_string(i)});
    }
    return writes;
}

// Longer than a band holds.
const std::string kLong((std::size_t{1} << 20) + 1, 'x');

class BandedWrites : public testing::TestWithParam<BandCase> {};

TEST_P(BandedWrites, EndAsTheWritesInTheirOrder) {
    TSheetTexts oneByOne;
    TSheetTexts banded;
    TBandedWrites writes(banded);
    for (const Write& w : GetParam().writes) {
        oneByOne.SetStoredAndShown(w.col, w.row, w.text);
        writes.SetStoredAndShown(w.col, w.row, w.text);
    }
    // Writes may still be held back in the last band, so the sheet is compared only after this
    // call.
    writes.Flush();
    EXPECT_EQ(Contents(banded), Contents(oneByOne));
    // Contents walks stored texts, so a shown text left behind without a stored one would escape
    // it; the counts catch that.
    EXPECT_EQ(banded.StoredCount(), oneByOne.StoredCount());
    EXPECT_EQ(banded.ShownCount(), oneByOne.ShownCount());
}

// The long text is 1,048,577 characters. It must replace "short" in (0,0), while the later "z"
// must replace the even longer one in (0,1), so a text too big for a band may neither overtake
// earlier writes nor fall behind later ones.
INSTANTIATE_TEST_SUITE_P(
    Table, BandedWrites,
    testing::Values(
        BandCase{"rows_over_several_bands", Rows(0, 50, 7)},
        BandCase{"a_cell_written_twice_in_one_band_keeps_the_later",
                 {{2, 3, "first"}, {1, 3, "b"}, {2, 3, "second"}, {0, 4, "c"}}},
        BandCase{"many_writes_of_few_cells_keep_the_last", ManyWritesOfFewCells()},
        BandCase{"a_cell_written_again_a_band_later",
                 Joined(Rows(0, 20, 3), {{1, 2, "again"}, {1, 40, "far"}, {1, 2, "last"}})},
        BandCase{"rows_going_back_as_a_repeated_row_gives_them",
                 Joined(Rows(5, 9, 4), Rows(4, 5, 4))},
        BandCase{"an_empty_text_clears_a_cell_written_before",
                 {{0, 0, "gone"}, {1, 0, "kept"}, {0, 0, ""}, {0, 1, "x"}, {0, 1, ""}}},
        BandCase{"a_text_longer_than_a_band_keeps_its_place_among_the_writes",
                 {{0, 0, "short"}, {0, 0, kLong}, {1, 0, "b"}, {0, 1, kLong + "y"}, {0, 1, "z"}}}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.rule); });

// No Flush is called: the exception has to come from the call that names the bad cell, not from a
// later one that could no longer tell which write was at fault.
TEST(BandedWritesOutside, AreRefusedAtOnce) {
    TSheetTexts texts;
    TBandedWrites writes(texts);
    EXPECT_THROW(writes.SetStoredAndShown(-1, 0, "a"), std::out_of_range);
    EXPECT_THROW(writes.SetStoredAndShown(0, -1, "a"), std::out_of_range);
}

}  // namespace
