// Texts that break naive CSV code come back whole after a write and a read,
// with each separator.
#include <gtest/gtest.h>

#include <string>

#include "CsvTestSupport.h"

namespace {

using gridcalc_test::Cells;

// Writes a table of cells to bytes with WriteAll, reads the bytes back with ReadAll and expects
// the same map. Both directions get the same separator, since nothing in the bytes is used to find
// it. The cases are crossed with three separators, so a text that is plain in one run must be
// quoted in another.
struct TripCase {
    const char* rule;
    // Texts here must not be empty: the reader gives no entry for an empty cell, so it would never
    // come back.
    Cells cells;
};

class RoundTrip : public testing::TestWithParam<std::tuple<TripCase, char>> {};

TEST_P(RoundTrip, ReadsBackWhatWasWritten) {
    const auto& [c, separator] = GetParam();
    const std::string bytes = gridcalc_test::WriteAll(c.cells, separator);
    csv::TReadOptions options;
    options.Separator = separator;
    const auto outcome = gridcalc_test::ReadAll(bytes, options);
    ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read) << outcome.Result.Error;
    EXPECT_EQ(outcome.Got, c.cells);
}

// Adds a whole unit until 1 MiB is reached, so the text ends slightly past it. The unit mixes all
// three separators, quotes, a line break and a character beyond ASCII.
std::string MegabyteCell() {
    std::string text;
    while (text.size() < (1u << 20)) {
        text += "a,\"b\"\r\n;\tÄ ";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    testing::Combine(
        testing::Values(
            TripCase{"commas", {{{0, 0}, "1,5"}, {{1, 0}, ",,,"}, {{2, 0}, ","}}},
            TripCase{"quotes", {{{0, 0}, "\""}, {{1, 0}, "\"quoted\""}, {{2, 0}, "a\"\"b"}}},
            TripCase{"line_breaks_in_a_cell",
                     {{{0, 0}, "a\nb"}, {{1, 0}, "a\r\nb"}, {{2, 0}, "a\rb"}, {{0, 1}, "\n"}}},
            TripCase{"leading_and_trailing_blanks",
                     {{{0, 0}, " a"}, {{1, 0}, "a "}, {{2, 0}, "   "}, {{3, 0}, "\tx\t"}}},
            TripCase{"leading_equals", {{{0, 0}, "=A1+B1"}, {{1, 0}, "=\"x,y\""}}},
            TripCase{"separators_of_every_kind", {{{0, 0}, "a;b"}, {{1, 0}, "c\td"}}},
            TripCase{"utf8_beyond_ascii", {{{0, 0}, "Zürich € 日本 😀"}, {{1, 0}, "\xEF\xBB\xBFx"}}},
            TripCase{"byte_order_mark_leading_the_first_cell", {{{0, 0}, "\xEF\xBB\xBFx"}}},
            TripCase{"byte_order_mark_in_the_second_cell",
                     {{{1, 0}, "\xEF\xBB\xBF"}, {{0, 1}, "y"}}},
            TripCase{"a_megabyte_cell", {{{1, 1}, MegabyteCell()}}},
            TripCase{"the_last_row_and_column",
                     {{{0, 0}, "A1"},
                      {{1498, 0}, "BEQ1"},
                      {{0, 1498}, "A1499"},
                      {{1498, 1498}, "BEQ1499"}}},
            TripCase{"empty_rows_and_columns_between", {{{3, 0}, "x"}, {{0, 5}, "y"}}}),
        testing::Values(',', ';', '\t')),
    [](const testing::TestParamInfo<std::tuple<TripCase, char>>& info) {
        const char separator = std::get<1>(info.param);
        // Each rule occurs with three separators, so the suffix keeps the test names unique; the
        // separator itself is not allowed in a name.
        return std::string(std::get<0>(info.param).rule) + (separator == ','   ? "_comma"
                                                            : separator == ';' ? "_semicolon"
                                                                               : "_tab");
    });

}  // namespace
