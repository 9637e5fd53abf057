// Writing: which fields are quoted, what is left out, progress and cancel.
#include <gtest/gtest.h>

#include <string>

#include "CsvTestSupport.h"

namespace {

using gridcalc_test::Cells;
using gridcalc_test::WriteAll;

// Compares the exact bytes WriteCsv produces with expected texts, covering quoting, line ends and
// the empties it leaves out. Small tables go through WriteAll, which works out the region from the
// cells; the later tests call WriteCsv directly to choose a larger region, watch progress or take
// the output in chunks.
struct WriteCase {
    const char* rule;
    Cells cells;
    char separator;
    std::string expected;
};

TEST(Writing, QuotesOnlyWhatMustBeAndLeavesTrailingEmptiesOut) {
    const WriteCase cases[] = {
        {"nothing to write", {}, ',', ""},
        {"plain fields", {{{0, 0}, "a"}, {{1, 0}, "b"}}, ',', "a,b\r\n"},
        {"separator quoted", {{{0, 0}, "a,b"}}, ',', "\"a,b\"\r\n"},
        {"quotes doubled", {{{0, 0}, "say \"hi\""}}, ',', "\"say \"\"hi\"\"\"\r\n"},
        {"lone quote", {{{0, 0}, "\""}}, ',', "\"\"\"\"\r\n"},
        {"line feed quoted", {{{0, 0}, "1\n2"}}, ',', "\"1\n2\"\r\n"},
        {"carriage return quoted", {{{0, 0}, "1\r2"}}, ',', "\"1\r2\"\r\n"},
        {"blanks and equals as they are", {{{0, 0}, " a "}, {{1, 0}, "=A1"}}, ',', " a ,=A1\r\n"},
        {"semicolon quoted in a comma file, which then never reads as semicolon-separated",
         {{{0, 0}, "a;b"}},
         ',',
         "\"a;b\"\r\n"},
        {"comma plain in a tab file",
         {{{0, 0}, "a,b"}, {{1, 0}, "c\td"}},
         '\t',
         "a,b\t\"c\td\"\r\n"},
        {"empty cells before a text written", {{{2, 1}, "x"}}, ',', "\r\n,,x\r\n"},
        {"rows of different lengths",
         {{{0, 0}, "a"}, {{2, 0}, "b"}, {{0, 1}, "c"}},
         ',',
         "a,,b\r\nc\r\n"},
        {"byte order mark leading the file quoted",
         {{{0, 0}, "\xEF\xBB\xBFx"}},
         ',',
         "\"\xEF\xBB\xBFx\"\r\n"},
        {"byte order mark elsewhere plain",
         {{{0, 1}, "\xEF\xBB\xBFx"}},
         ',',
         "\r\n\xEF\xBB\xBFx\r\n"},
        {"empty row in the middle", {{{0, 0}, "a"}, {{0, 2}, "b"}}, ',', "a\r\n\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteAll(c.cells, c.separator), c.expected) << c.rule;
    }
}

TEST(Writing, LeavesOutEmptyCellsPastTheLastText) {
    // The region passed is larger than the texts: nothing past them is written.
    const auto cell = [](int col, int row) -> std::string_view {
        // Called directly because WriteAll would pass a region that ends at the last text, here 2
        // by 2.
        return col == 1 && row == 1 ? "x" : "";
    };
    // Row 0 is empty but still gets its line end, and column 0 its comma, because "x" would
    // otherwise move to another cell.
    EXPECT_EQ(csv::WriteCsv(1499, 1499, cell, ','), "\r\n,x\r\n");
}

TEST(Writing, ReportsProgressAndCancels) {
    const auto cell = [](int, int) -> std::string_view { return "1"; };
    int reports = 0;
    const auto counting = [&](std::size_t done, std::size_t total) {
        ++reports;
        // Reports are made while work remains, so one with done equal to total would fail here.
        EXPECT_LT(done, total);
        return true;
    };
    ASSERT_TRUE(csv::WriteCsv(1000, 1000, cell, ',', counting).has_value());
    EXPECT_GE(reports, 2);
    EXPECT_LE(reports, 100) << "reported far too often";
    const auto cancel = [](std::size_t, std::size_t) { return false; };
    // Cancelling gives an empty optional, not the part written so far.
    EXPECT_FALSE(csv::WriteCsv(1000, 1000, cell, ',', cancel).has_value());
}

TEST(Writing, ChunksJoinIntoTheSameBytes) {
    // About 3 MB: several chunks; a text opening with a byte order mark
    // right after a chunk's end is not at the file's start.
    const auto cell = [](int col, int row) -> std::string_view {
        // Row 1000 begins about 2.7 MB into the output: a row of 300 quoted "123,45" fields takes
        // 2,701 bytes.
        return row == 1000 && col == 0 ? "\xEF\xBB\xBFmid" : "123,45";
    };
    std::string joined;
    int chunks = 0;
    const auto gather = [&](std::string_view chunk) {
        joined += chunk;
        ++chunks;
        return true;
    };
    ASSERT_TRUE(csv::WriteCsv(300, 1200, cell, ',', gather));
    EXPECT_GT(chunks, 1);
    // The right side is an optional, which equals the string just when it holds the same bytes, so
    // a cancelled write would fail too.
    EXPECT_EQ(joined, csv::WriteCsv(300, 1200, cell, ','));
    // The mark follows a line end and has no quote before it; quotes are expected when it opens
    // the whole file.
    EXPECT_NE(joined.find("\r\n\xEF\xBB\xBFmid,"), std::string::npos);
}

TEST(Writing, StopsWhenTheSinkRefuses) {
    const auto cell = [](int, int) -> std::string_view { return "some text"; };
    int chunks = 0;
    const auto refuse = [&](std::string_view) {
        ++chunks;
        return false;
    };
    EXPECT_FALSE(csv::WriteCsv(1000, 1000, cell, ',', refuse));
    // The output would be about 10 MB, so exactly one call shows that the first refusal ends the
    // writing.
    EXPECT_EQ(chunks, 1);
}

}  // namespace
