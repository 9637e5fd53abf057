// Files the peers wrote from one sheet (see fixtures/README.md) read as that
// sheet, with the separator picked from each file's name and first record.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "CsvTestSupport.h"

namespace {

using gridcalc_test::Cells;

// Loads a fixture's raw bytes, picks the separator from its name and content, and compares the
// cells read with one expected sheet shared by all the fixtures. The file is opened in binary mode
// so that its line ends reach the reader unchanged. A file that cannot be opened gives an empty
// string, which the test must reject before reading.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(GRIDCALC_IO_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class OtherSpreadsheets : public testing::TestWithParam<const char*> {};

TEST_P(OtherSpreadsheets, FileReadsAsTheSheet) {
    const std::string name = GetParam();
    const std::string bytes = Fixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    csv::TReadOptions options;
    options.FileName = name;
    options.Separator = csv::ReadSeparatorFor(name, bytes);
    const auto outcome = gridcalc_test::ReadAll(bytes, options);
    ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read) << outcome.Result.Error;
    // Row 3 has no entry, yet the size below is 5 rows because row 4 holds text.
    const Cells sheet = {
        {{0, 0}, "plain"},      {{1, 0}, "comma, inside"},       {{2, 0}, "quote \"here\""},
        {{3, 0}, "semi;colon"}, {{0, 1}, "line one\nline two"},  {{1, 1}, "Zürich € 日本"},
        {{2, 1}, "1.5"},        {{1, 2}, "after an empty cell"}, {{0, 4}, "after an empty row"},
    };
    EXPECT_EQ(outcome.Got, sheet);
    EXPECT_EQ(outcome.Result.Rows, 5);
    EXPECT_EQ(outcome.Result.Columns, 4);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OtherSpreadsheets,
                         testing::Values("libreoffice.csv", "libreoffice-plain.csv",
                                         "libreoffice-semicolon.csv", "gnumeric.csv",
                                         "gnumeric.tsv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 // Test names allow no dots or dashes, so both become underscores.
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
