// Which separator a file is read and written with.
#include <gtest/gtest.h>

#include <string>

#include "io/Csv.h"

namespace {

// Checks how a separator is chosen for reading and for writing. Reading looks at the file's name
// and its bytes, writing at the name alone, so one row of the table can expect two different
// answers.
struct SeparatorCase {
    std::string fileName;
    std::string bytes;
    char read;
    // Differs from the read separator when a .csv file holds semicolons: "a;b" is read with ';'
    // but the same name is written with ','.
    char written;
    const char* rule;
};

TEST(Separator, FollowsTheNameAndTheFirstRecord) {
    const SeparatorCase cases[] = {
        {"data.csv", "a,b\nc;d", ',', ',', "comma in the first record"},
        {"data.csv", "a;b\nc,d", ';', ',', "semicolons and no comma in the first record"},
        {"data.csv", "a;b,c\n", ',', ',', "a comma beside semicolons wins"},
        {"data.csv", "\"1,5\";\"2,5\"\n", ';', ',', "commas inside quotes do not count"},
        {"data.csv", "\"a\nb,c\";d\ne,f", ';', ',',
         "the first record runs past a quoted line break"},
        {"data.csv", "\"a\"\"b\";c", ';', ',', "a doubled quote keeps the quote open"},
        {"data.csv", "abc\nd;e", ',', ',', "semicolons after the first record do not count"},
        {"data.csv", "", ',', ',', "empty file"},
        {"DATA.CSV", "a;b", ';', ',', "name in capitals"},
        {"data.txt", "a;b", ';', ',', "any other name is looked at the same way"},
        {"data.tsv", "a;b,c\td", '\t', '\t', "tsv is tab-separated whatever it holds"},
        {"data.tab", "a,b", '\t', '\t', "tab is tab-separated"},
        {"Data.TSV", "", '\t', '\t', "tsv in capitals"},
        {"data.tsv.csv", "a,b", ',', ',', "only the last extension counts"},
        {"tsv", "a;b", ';', ',', "a bare name is not an extension"},
    };
    // Each row is checked in both directions, and a failure prints its rule and lets the remaining
    // rows run.
    for (const auto& c : cases) {
        EXPECT_EQ(csv::ReadSeparatorFor(c.fileName, c.bytes), c.read) << c.rule;
        EXPECT_EQ(csv::WriteSeparatorFor(c.fileName), c.written) << c.rule;
    }
}

}  // namespace
