// Column labels and the walk that writes them across the header row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/uniFonksiyon.h"

namespace {

// The labels are std::string rather than const char* because the last row expects a label with a
// zero byte in it, which a C string would cut off after the A.
struct LabelCase {
    std::string label;
    std::string next;
    const char* rule;
};

TEST(NextColumnLabel, CountsLikeAnOdometer) {
    // Counting starts at the last character and moves left while there is a carry. In Z9 the 9
    // becomes 0, the Z becomes A, and the carry left over puts a new A in front: AA0.
    const LabelCase cases[] = {
        {"A", "B", "next letter"},
        {"Y", "Z", "up to Z"},
        {"Z", "AA", "carry adds a letter"},
        {"AY", "AZ", "second letter"},
        {"AZ", "BA", "carry into the first letter"},
        {"BZ", "CA", "carry again"},
        {"YZ", "ZA", "carry to Z"},
        {"ZZ", "AAA", "carry adds a third letter"},
        {"A9", "B0", "a 9 carries"},
        {"99", "100", "carry adds a 1"},
        {"Z9", "AA0", "mixed carry"},
        {"", "", "empty text"},
        {"z", "{", "small z does not wrap"},
        {" ", "!", "blank steps to the next code"},
        {"A\xff", std::string("A\0", 2), "code 255 wraps to 0 and stops the carry"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::NextColumnLabel(c.label), c.next) << c.rule;
    }
}

// The one table of the labels the walk gives at its turning points.
TEST(ColumnLabelWalk, NamesEveryColumnOnce) {
    struct Checkpoint {
        int column;
        const char* label;
    };
    // The turning points follow from the count of labels: 26 of one letter and 676 of two make
    // 702, so AAA is column 703.
    const Checkpoint checkpoints[] = {
        {1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
        {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {1499, "BEQ"},
    };
    std::string label = "A";
    std::set<std::string> seen;
    // Index 0 stays unused so that the index equals the column number.
    std::vector<std::string> labels(1500);
    for (int column = 1; column < 1500; ++column) {
        labels[column] = label;
        // The second part of insert's result is false when the label was already in the set.
        EXPECT_TRUE(seen.insert(label).second) << "column " << column << " repeats " << label;
        label = uniFonksiyon::NextColumnLabel(label);
    }
    for (const auto& checkpoint : checkpoints) {
        EXPECT_EQ(labels[checkpoint.column], checkpoint.label) << "column " << checkpoint.column;
    }
}

// The standard labels made at once and read back agree with the walk over
// every column of the largest sheet; a text that is not exactly a label or
// a row number names no line.
TEST(StandardLabels, NameEveryLineBothWays) {
    std::string walked = "A";
    for (int column = 1; column <= 16'384; ++column) {
        ASSERT_EQ(uniFonksiyon::ColumnLabel(column), walked) << column;
        ASSERT_EQ(uniFonksiyon::ColumnOfLabel(walked), column) << walked;
        walked = uniFonksiyon::NextColumnLabel(walked);
    }
    EXPECT_EQ(uniFonksiyon::ColumnLabel(16'384), "XFD");
    struct Case {
        const char* text;
        int column;
        int row;
        const char* rule;
    };
    const Case cases[] = {
        {"XFD", 16'384, 0, "the last column"},
        {"1048576", 0, 1'048'576, "the last row"},
        {"1", 0, 1, "the first row"},
        {"a", 0, 0, "small letters are no label"},
        {"01", 0, 0, "a leading zero is no row number"},
        {"+1", 0, 0, "nor a sign"},
        {"", 0, 0, "nor the empty text"},
        {"A1", 0, 0, "a cell's name is neither"},
        {"AAAAAAA", 0, 0, "more letters than any sheet's columns take"},
        {"9999999999", 0, 0, "more digits than an int holds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uniFonksiyon::ColumnOfLabel(c.text), c.column) << c.rule;
        EXPECT_EQ(uniFonksiyon::RowOfNumber(c.text), c.row) << c.rule;
    }
}

}  // namespace
