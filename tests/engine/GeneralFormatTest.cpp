// The general number format of results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::Extended;

// One row of the table: the number, the exact text expected, and the rule that a failed comparison
// prints.
struct FormatCase {
    // Held as Extended, so the literals with an L keep their digits past double; 1e-4000L would be
    // 0 in a double and its row would fail.
    Extended value;
    const char* expected;
    const char* rule;
};

TEST(FormatGeneral, WritesUpTo15SignificantDigits) {
    // Rounding to 15 digits comes before the choice of form: 999999999999999.5 has 16 digits,
    // rounds up to 10^15 and so must show as 1E15, though it lies below the first whole number
    // written that way.
    const FormatCase cases[] = {
        {7, "7", "whole number"},
        {-6, "-6", "negative"},
        {9.5L, "9.5", "fraction"},
        {0.75L, "0.75", "below one"},
        {4.0L / 3, "1.33333333333333", "15 digits"},
        {1.333333333L, "1.333333333", "trailing digits kept"},
        {0.0001L, "0.0001", "smallest fixed"},
        {0.00001L, "1E-5", "scientific below 0.0001"},
        {0.00003L, "3E-5", "one digit scientific"},
        {999999999999999.0L, "999999999999999", "largest fixed"},
        {-999999999999999.0L, "-999999999999999", "largest fixed negative"},
        {120000, "120000", "a whole number's zeros"},
        {999999999999999.5L, "1E15", "a half above the largest fixed carries"},
        {1e15L, "1E15", "scientific from 10^15"},
        {5559060566555523.0L, "5.55906056655552E15", "3^33"},
        {9.9999999998e21L, "9.9999999998E21", "large scientific"},
        {-0.5L, "-0.5", "negative fraction"},
        {0, "0", "zero"},
        {-0.0L, "0", "negative zero"},
        {0.99999999999999999L, "1", "carry past the first digit"},
        {9999999999999999.0L, "1E16", "carry raises the exponent"},
        {123456789012345.6L, "123456789012346", "rounded at the 15th digit"},
        {1e-4000L, "1E-4000", "four-digit exponent"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::FormatGeneral(c.value), c.expected) << c.rule;
    }
}

// An infinity of either sign must raise EOverflow and a NaN EInvalidOp, so neither can come out as
// text. NumberToText has to refuse them in the same way.
TEST(FormatGeneral, RejectsWhatNoCalculationYields) {
    const Extended infinity = std::numeric_limits<Extended>::infinity();
    EXPECT_THROW(uniFonksiyon::FormatGeneral(infinity), uniFonksiyon::EOverflow);
    EXPECT_THROW(uniFonksiyon::FormatGeneral(-infinity), uniFonksiyon::EOverflow);
    EXPECT_THROW(uniFonksiyon::FormatGeneral(std::numeric_limits<Extended>::quiet_NaN()),
                 uniFonksiyon::EInvalidOp);
    EXPECT_THROW(uniFonksiyon::NumberToText(infinity), uniFonksiyon::EOverflow);
    EXPECT_THROW(uniFonksiyon::NumberToText(std::numeric_limits<Extended>::quiet_NaN()),
                 uniFonksiyon::EInvalidOp);
}

TEST(FormatGeneral, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(uniFonksiyon::FormatGeneral(9.5L, ','), "9,5");
    // The mantissa 3 has no fraction, so the separator must not appear; 1.5e-7 in the next row has
    // one and shows it.
    EXPECT_EQ(uniFonksiyon::FormatGeneral(0.00003L, ','), "3E-5");
    EXPECT_EQ(uniFonksiyon::FormatGeneral(1.5e-7L, ','), "1,5E-7");
}

}  // namespace
