// Reading: the grammar with its extensions, each failure, progress and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CsvTestSupport.h"

namespace {

using gridcalc_test::Cells;
using gridcalc_test::ReadAll;
using namespace std::string_literals;

// Feeds CSV texts through ReadAll, which gathers the visited fields in a map keyed by (column,
// row) and counts the visits, then compares the outcome with what each table states. A ReadCase
// drives both Reading tests, first as a single read, then as one check followed by visits of
// column bands; a plain loop uses the type again for lenient reading. A FailureCase gives the
// exact error text and expects no visit at all. Larger generated inputs exercise the size limits,
// the progress reports and cancelling, where the return value of the Progress callback decides
// whether the read goes on.
struct ReadCase {
    const char* rule;
    // Kept as a std::string so that a case can hold a NUL byte: "a\0b"s is three bytes long, where
    // a C string would end after the "a".
    std::string input;
    char separator;
    // Keys put the column before the row, and empty fields have no entry: "a\n\nb\n" expects just
    // {0, 0} and {0, 2}.
    Cells expected;
    // The size is stated apart from the cells because the map alone cannot give it: a lenient read
    // also counts empty fields, which the map lacks.
    int rows;
    int columns;
};

class Reading : public testing::TestWithParam<ReadCase> {};

// Comparing whole maps catches a missing, an extra and an altered field, and also a visit with
// empty text, since that would add an entry. A field visited twice with the same text passes here,
// because the second visit overwrites the first; the band test below covers that case.
TEST_P(Reading, GivesEachNonEmptyFieldAndTheSize) {
    const ReadCase& c = GetParam();
    csv::TReadOptions options;
    options.Separator = c.separator;
    const auto outcome = ReadAll(c.input, options);
    ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read) << outcome.Result.Error;
    EXPECT_EQ(outcome.Got, c.expected);
    EXPECT_EQ(outcome.Result.Rows, c.rows);
    EXPECT_EQ(outcome.Result.Columns, c.columns);
}

// The second pass may be split by columns among threads: the bands
// [0, split) and [split, end) together give every field once, in the file's
// order within each band, whatever the split.
TEST_P(Reading, BandsOfColumnsTogetherGiveEachFieldOnce) {
    const ReadCase& c = GetParam();
    csv::TReadOptions options;
    options.Separator = c.separator;
    // One check serves all the splits: every VisitCsv call below starts from this same value, so a
    // visit must not use it up.
    const csv::TCheckedCsv checked = csv::CheckCsv(c.input, options);
    ASSERT_EQ(checked.Result.Status, csv::TReadStatus::Read) << checked.Result.Error;
    // Runs past the last column on purpose. With 2 columns the splits are 0 to 3 and the second
    // band ends at 4, so the loop covers an empty first band, both real divisions and a second
    // band that lies wholly beyond the data.
    for (int split = 0; split <= c.columns + 1; ++split) {
        Cells got;
        std::vector<std::pair<int, int>> order;
        for (const auto& [first, end] : {std::pair{0, split}, std::pair{split, c.columns + 2}}) {
            const csv::TReadStatus status = csv::VisitCsv(
                checked, options,
                [&](int col, int row, std::string_view text) {
                    // Checked inside the callback because the merged map could not tell which band
                    // handed the field over.
                    EXPECT_TRUE(col >= first && col < end) << col << " outside " << first;
                    // emplace refuses a key that is already there, and the map outlives both
                    // bands, so this fails on a repeat within one band as well as on a field given
                    // by both.
                    EXPECT_TRUE(got.emplace(std::pair{col, row}, std::string(text)).second);
                    // Stored row first, unlike the map's keys, so that the order of pairs is the
                    // order of the file: row 0, column 2 comes before row 1, column 0.
                    order.emplace_back(row, col);
                },
                first, end);
            EXPECT_EQ(status, csv::TReadStatus::Read);
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "split " << split;
            // The second band starts again at the top of the file, so keeping the first band's
            // entries would make a correct order look unsorted.
            order.clear();
        }
        EXPECT_EQ(got, c.expected) << "split " << split;
    }
}

// Each case runs through both tests above, and its rule becomes part of the test's name, so a rule
// must be unique and made of letters, digits and underscores. Rows and columns reach as far as the
// last non-empty field: "a,,,\n,b,,\n,,,\n\n" ends with "b" at column 1, row 1, which gives 2 by
// 2, while the empty line in "a\n\nb\n" counts because text follows it.
INSTANTIATE_TEST_SUITE_P(
    Grammar, Reading,
    testing::Values(
        ReadCase{"empty_file", "", ',', {}, 0, 0},
        ReadCase{"plain_fields_crlf",
                 "a,b\r\nc,d\r\n",
                 ',',
                 {{{0, 0}, "a"}, {{1, 0}, "b"}, {{0, 1}, "c"}, {{1, 1}, "d"}},
                 2,
                 2},
        ReadCase{"lf_ends", "a\nb\n", ',', {{{0, 0}, "a"}, {{0, 1}, "b"}}, 2, 1},
        ReadCase{"cr_ends", "a\rb\r", ',', {{{0, 0}, "a"}, {{0, 1}, "b"}}, 2, 1},
        ReadCase{"mixed_ends",
                 "a\r\nb\nc\rd",
                 ',',
                 {{{0, 0}, "a"}, {{0, 1}, "b"}, {{0, 2}, "c"}, {{0, 3}, "d"}},
                 4,
                 1},
        ReadCase{"no_final_line_break", "a,b", ',', {{{0, 0}, "a"}, {{1, 0}, "b"}}, 1, 2},
        ReadCase{"byte_order_mark_skipped",
                 "\xEF\xBB\xBFx,y\n",
                 ',',
                 {{{0, 0}, "x"}, {{1, 0}, "y"}},
                 1,
                 2},
        ReadCase{"byte_order_mark_only_at_start",
                 "x\n\xEF\xBB\xBFy",
                 ',',
                 {{{0, 0}, "x"}, {{0, 1}, "\xEF\xBB\xBFy"}},
                 2,
                 1},
        ReadCase{"quoted_separator_and_doubled_quote",
                 "\"a,b\",\"say \"\"hi\"\"\"\n",
                 ',',
                 {{{0, 0}, "a,b"}, {{1, 0}, "say \"hi\""}},
                 1,
                 2},
        ReadCase{"line_breaks_inside_quotes_kept_as_written",
                 "\"1\r\n2\",\"3\n4\",\"5\r6\"\r\nnext",
                 ',',
                 {{{0, 0}, "1\r\n2"}, {{1, 0}, "3\n4"}, {{2, 0}, "5\r6"}, {{0, 1}, "next"}},
                 2,
                 3},
        ReadCase{"empty_quoted_field_is_an_empty_cell", "\"\",b\n", ',', {{{1, 0}, "b"}}, 1, 2},
        ReadCase{"only_a_doubled_quote", "\"\"\"\"\n", ',', {{{0, 0}, "\""}}, 1, 1},
        ReadCase{"rows_of_different_lengths",
                 "a\nb,c,d\ne,f\n",
                 ',',
                 {{{0, 0}, "a"},
                  {{0, 1}, "b"},
                  {{1, 1}, "c"},
                  {{2, 1}, "d"},
                  {{0, 2}, "e"},
                  {{1, 2}, "f"}},
                 3,
                 3},
        ReadCase{
            "empty_line_is_an_empty_row", "a\n\nb\n", ',', {{{0, 0}, "a"}, {{0, 2}, "b"}}, 3, 1},
        ReadCase{"trailing_empty_fields_and_rows_do_not_count",
                 "a,,,\n,b,,\n,,,\n\n",
                 ',',
                 {{{0, 0}, "a"}, {{1, 1}, "b"}},
                 2,
                 2},
        ReadCase{"blanks_kept", " a , b \n", ',', {{{0, 0}, " a "}, {{1, 0}, " b "}}, 1, 2},
        ReadCase{"quote_inside_a_plain_field_kept",
                 "a\"b,5\"\n",
                 ',',
                 {{{0, 0}, "a\"b"}, {{1, 0}, "5\""}},
                 1,
                 2},
        ReadCase{"text_after_a_closing_quote_kept",
                 "\"ab\"cd,\"x\"\"\"y\n",
                 ',',
                 {{{0, 0}, "abcd"}, {{1, 0}, "x\"y"}},
                 1,
                 2},
        ReadCase{"leading_equals_is_text",
                 "=A1+B1,=SUM(A1:A3)\n",
                 ',',
                 {{{0, 0}, "=A1+B1"}, {{1, 0}, "=SUM(A1:A3)"}},
                 1,
                 2},
        ReadCase{"utf8_beyond_ascii",
                 "Zürich,€,日本,😀\n",
                 ',',
                 {{{0, 0}, "Zürich"}, {{1, 0}, "€"}, {{2, 0}, "日本"}, {{3, 0}, "😀"}},
                 1,
                 4},
        ReadCase{"semicolon_separator",
                 "1,5;\"a;b\";c\n",
                 ';',
                 {{{0, 0}, "1,5"}, {{1, 0}, "a;b"}, {{2, 0}, "c"}},
                 1,
                 3},
        ReadCase{
            "tab_separator_keeps_commas", "a,b\tc\n", '\t', {{{0, 0}, "a,b"}, {{1, 0}, "c"}}, 1, 2},
        ReadCase{"separator_at_the_end_of_the_file", "a,", ',', {{{0, 0}, "a"}}, 1, 1}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.rule); });

struct FailureCase {
    const char* rule;
    std::string input;
    int maxRows;
    int maxColumns;
    // Compared as a whole, so wording, line number and the grouping of thousands all matter to the
    // case.
    std::string message;
};

class Failing : public testing::TestWithParam<FailureCase> {};

// Visits is checked instead of the map because it counts callbacks of any kind, even one with
// empty text. Zero means the fault was found before the first field was handed over, even where
// good fields stand ahead of it, as in "ok," before a bad byte.
TEST_P(Failing, NamesFileAndLineAndVisitsNothing) {
    const FailureCase& c = GetParam();
    csv::TReadOptions options;
    options.FileName = "data.csv";
    options.MaxRows = c.maxRows;
    options.MaxColumns = c.maxColumns;
    const auto outcome = ReadAll(c.input, options);
    EXPECT_EQ(outcome.Result.Status, csv::TReadStatus::Failed);
    EXPECT_EQ(outcome.Result.Error, c.message);
    EXPECT_EQ(outcome.Visits, 0) << "a failed read must hand over no field";
}

// Joins copies of the unit; a count of zero or less gives an empty string.
std::string Repeat(std::string_view unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, Failing,
    // Bytes that are not UTF-8 are refused only after a UTF-8 byte order mark;
    // without one they read as Windows-1252 (CsvEncodingTest.cpp).
    testing::Values(FailureCase{"byte_not_utf8",
                                "\xEF\xBB\xBF"
                                "a\nb\n\xFF",
                                1499, 1499, "data.csv is not valid UTF-8 (line 3)"},
                    FailureCase{"overlong_form",
                                "\xEF\xBB\xBF"
                                "ok,\xC0\xAF",
                                1499, 1499, "data.csv is not valid UTF-8 (line 1)"},
                    FailureCase{"surrogate",
                                "\xEF\xBB\xBF"
                                "a\r\n\xED\xA0\x80",
                                1499, 1499, "data.csv is not valid UTF-8 (line 2)"},
                    FailureCase{"past_u10ffff",
                                "\xEF\xBB\xBF"
                                "\xF4\x90\x80\x80",
                                1499, 1499, "data.csv is not valid UTF-8 (line 1)"},
                    FailureCase{"sequence_cut_at_end",
                                "\xEF\xBB\xBF"
                                "a\rb\r\xE2\x82",
                                1499, 1499, "data.csv is not valid UTF-8 (line 3)"},
                    FailureCase{"lone_continuation_after_ascii_run",
                                "\xEF\xBB\xBF"
                                "abcdefghij\x80",
                                1499, 1499, "data.csv is not valid UTF-8 (line 1)"},
                    FailureCase{"bad_byte_inside_quotes",
                                "\xEF\xBB\xBF"
                                "\"a\n\xFE\"",
                                1499, 1499, "data.csv is not valid UTF-8 (line 2)"},
                    FailureCase{"nul_byte", "a,b\r\nc"s + '\0' + "d", 1499, 1499,
                                "data.csv holds a NUL byte (line 2)"},
                    FailureCase{"nul_in_a_long_ascii_run", "abcdefgh\nabcdefgh"s + '\0', 1499, 1499,
                                "data.csv holds a NUL byte (line 2)"},
                    FailureCase{"quote_never_closed", "a\n\"b,c\nd\ne", 1499, 1499,
                                "data.csv: the quote opened on line 2 is never closed"},
                    FailureCase{"quote_never_closed_after_doubled_quotes", "x\r\n\r\ny,\"a\"\"b",
                                1499, 1499, "data.csv: the quote opened on line 3 is never closed"},
                    FailureCase{"too_many_columns", Repeat(",", 1999) + "x\n", 1499, 1499,
                                "data.csv has 2,000 columns; gridcalc holds 1,499"},
                    FailureCase{"too_many_rows", Repeat("1\n", 1500), 1499, 1499,
                                "data.csv has 1,500 rows; gridcalc holds 1,499"},
                    FailureCase{"limits_are_parameters", "a,b,c\n", 10, 2,
                                "data.csv has 3 columns; gridcalc holds 2"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.rule); });

TEST(ReadingLimits, TrailingEmptiesBeyondTheLimitAreFine) {
    // The 1,498 commas put "last" at column index 1498, the 1,499th column, and 600 empty fields
    // follow it. Its line break and 1,497 more lead to row index 1498 for "bottom", and 700 rows
    // without text come after. The raw text is thus far wider and longer than the size expected
    // below.
    const std::string input = Repeat(",", 1498) + "last" + Repeat(",", 600) + "\n" +
                              Repeat("\n", 1497) + "bottom\n" + Repeat(",\n", 700);
    const auto outcome = ReadAll(input);
    ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read) << outcome.Result.Error;
    EXPECT_EQ(outcome.Result.Columns, 1499);
    EXPECT_EQ(outcome.Result.Rows, 1499);
    // at() throws if the cell is missing, which fails the test, where operator[] would quietly add
    // an empty one.
    EXPECT_EQ(outcome.Got.at({1498, 0}), "last");
    EXPECT_EQ(outcome.Got.at({0, 1498}), "bottom");
}

TEST(ReadingSeparator, RefusesOneThatCannotSeparate) {
    // The quote and the line breaks already have a meaning in the grammar. \xC3 is the first byte
    // of a two-byte UTF-8 character such as the "ü" in "Zürich", so splitting there would cut
    // characters apart. The input "a" holds none of these, so the exception must come from the
    // option alone.
    for (const char separator : {'"', '\r', '\n', '\0', '\xC3'}) {
        csv::TReadOptions options;
        options.Separator = separator;
        // Printed as a number, since some of these characters would not show in a message.
        EXPECT_THROW(ReadAll("a", options), std::invalid_argument) << int(separator);
    }
}

// A sheet of 1,000 by 500 short numbers: about 3 MB.
constexpr int kBigRows = 1000;
// Together with the rows this makes 500,000 fields, the number the progress and cancel tests count
// against.
constexpr int kBigColumns = 500;
std::string BigInput() {
    std::string input;
    for (int row = 0; row < kBigRows; ++row) {
        for (int col = 0; col < kBigColumns; ++col) {
            // No field is empty, as even row 0 and column 0 hold "0", so each one is visited. The
            // last column takes the line break in place of a comma, which avoids a trailing empty
            // field.
            input += std::to_string(row * col) + (col + 1 == kBigColumns ? "\n" : ",");
        }
    }
    return input;
}

TEST(ReadingProgress, ReportsRarelyAndInOrderUpToTheTotal) {
    const std::string input = BigInput();
    std::vector<std::size_t> done;
    std::size_t total = 0;
    csv::TReadOptions options;
    options.Progress = [&](std::size_t now, std::size_t of) {
        done.push_back(now);
        // Overwritten by each report, so the final check compares the last position with the total
        // given last.
        total = of;
        return true;
    };
    const auto outcome = ReadAll(input, options);
    ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read);
    EXPECT_EQ(outcome.Got.size(), std::size_t{kBigRows * kBigColumns});
    // Must stop the test when it fails: done.back() below needs at least one entry.
    ASSERT_GE(done.size(), 2u);
    // Allows one report per 100,000 bytes on average, about thirty for this input.
    EXPECT_LE(done.size(), input.size() / 100'000) << "reported far too often";
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_LE(done.back(), total);
}

TEST(ReadingProgress, CancelWhileCheckingVisitsNothing) {
    csv::TReadOptions options;
    // Refuses at the very first report, which has to come during the check for the visit count to
    // stay at zero.
    options.Progress = [](std::size_t, std::size_t) { return false; };
    const auto outcome = ReadAll(BigInput(), options);
    EXPECT_EQ(outcome.Result.Status, csv::TReadStatus::Cancelled);
    EXPECT_EQ(outcome.Visits, 0);
}

TEST(ReadingProgress, CancelWhileVisitingStopsThere) {
    const std::string input = BigInput();
    csv::TReadOptions options;
    // Lets the read go on until half of the total is done. The test depends on the total spanning
    // both the check and the visits, so that the halfway point falls after some fields were handed
    // over and before the last.
    options.Progress = [&](std::size_t done, std::size_t total) { return done < total / 2; };
    const auto outcome = ReadAll(input, options);
    EXPECT_EQ(outcome.Result.Status, csv::TReadStatus::Cancelled);
    EXPECT_GT(outcome.Visits, 0);
    EXPECT_LT(outcome.Visits, kBigRows * kBigColumns);
}

// A pasted text is read leniently: it never fails, and its size counts every
// field, since an empty one empties its cell.
TEST(ReadingLeniently, TakesAnyTextAndCountsEveryField) {
    // These rules may contain blanks because they appear in failure messages and not in test
    // names. In "a\t\t\n\t\n" the first row has three fields and the second row counts though it
    // is empty, so the size is 2 rows by 3 columns; a strict read would report 1 by 1.
    const ReadCase cases[] = {
        {"a quote never closed is a character",
         "\"ab\tc\n",
         '\t',
         {{{0, 0}, "\"ab"}, {{1, 0}, "c"}},
         1,
         2},
        {"trailing empty fields count", "a\t\t\n\t\n", '\t', {{{0, 0}, "a"}}, 2, 3},
        {"a NUL byte is a character", "a\0b"s, '\t', {{{0, 0}, "a\0b"s}}, 1, 1},
        {"a byte order mark is kept", "\xEF\xBB\xBFx", '\t', {{{0, 0}, "\xEF\xBB\xBFx"}}, 1, 1},
        {"a quoted field still holds tabs and lines",
         "\"a\tb\nc\"\td",
         '\t',
         {{{0, 0}, "a\tb\nc"}, {{1, 0}, "d"}},
         1,
         2},
    };
    for (const auto& c : cases) {
        csv::TReadOptions options;
        options.Separator = c.separator;
        // Without this the unclosed quote and the NUL byte would make the read fail, and the
        // leading byte order mark would be dropped.
        options.Lenient = true;
        const auto outcome = ReadAll(c.input, options);
        ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read) << c.rule;
        EXPECT_EQ(outcome.Got, c.expected) << c.rule;
        EXPECT_EQ(outcome.Result.Rows, c.rows) << c.rule;
        EXPECT_EQ(outcome.Result.Columns, c.columns) << c.rule;
    }
}

}  // namespace
