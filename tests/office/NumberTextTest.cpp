// Numbers as the writers put them into a file: the shortest decimal that
// reads back to the same double, in the shorter of fixed and exponent form.
#include <gtest/gtest.h>

#include <string>

#include "office/NumberText.h"

namespace {

// Checks the text of a number in three ways from one table: ShortestNumber returns it,
// AppendShortestNumber adds it to an existing string, and ParseNumber turns it back into the
// value.
struct Written {
    const char* rule;
    double value;
    std::string text;
};

class ShortestNumbers : public testing::TestWithParam<Written> {};

TEST_P(ShortestNumbers, ReadBackToTheSameDouble) {
    const Written& c = GetParam();
    EXPECT_EQ(office::ShortestNumber(c.value), c.text);
    // The leading "x" shows that the text is added and does not replace what the string held.
    std::string appended = "x";
    office::AppendShortestNumber(appended, c.value);
    EXPECT_EQ(appended, "x" + c.text);
    // Negative zero is written as "0", so plain zero is what comes back.
    EXPECT_EQ(office::ParseNumber(c.text), c.value == 0 ? 0.0 : c.value);
}

// 1e8 takes 5 characters as 1e+08 against 9 in full, so the exponent form wins. 2 to the power 53
// stays in full with 16 digits. The value 1152921504606846976 takes the exponent form although its
// 21 characters exceed the 19 digits in full: beyond 2 to the power 53, doubles no longer hold
// every integer.
INSTANTIATE_TEST_SUITE_P(Table, ShortestNumbers,
                         testing::Values(Written{"eight_characters", 1234.567, "1234.567"},
                                         Written{"tenth_not_its_binary_digits", 0.1, "0.1"},
                                         Written{"negative_zero_is_zero", -0.0, "0"},
                                         Written{"round_hundred_million_as_exponent", 1e8, "1e+08"},
                                         Written{"small_as_exponent", -1e-7, "-1e-07"},
                                         Written{"fifteen_digits_and_a_fraction", 123456789012345.6,
                                                 "123456789012345.6"},
                                         Written{"largest_exact_integer_in_full",
                                                 9007199254740992.0, "9007199254740992"},
                                         Written{"beyond_exact_integers_exponent_digits",
                                                 1152921504606846976.0, "1.152921504606847e+18"},
                                         Written{"huge", 1e21, "1e+21"}),
                         [](const testing::TestParamInfo<Written>& info) {
                             return std::string(info.param.rule);
                         });

}  // namespace
