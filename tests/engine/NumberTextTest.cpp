// The number readers and the number writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "NumberChars.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::Extended;

// The readers' results are compared with EXPECT_EQ and no tolerance, so expected must be an L
// literal that gives the nearest extended value. A plain double such as 0.1 would differ in its
// low bits.
struct TextCase {
    const char* text;
    Extended expected;
    const char* rule;
};

// A text without a single digit gives 0 and no error, so a caller can't tell "" or "." from "0" by
// the value. Blanks are passed over wherever they stand in these mantissas, while a second point
// ends the reading: "1.2.3" gives 1.2.
TEST(TextToNumber, ReadsNumberTexts) {
    const TextCase cases[] = {
        {"", 0, "empty text"},
        {" ", 0, "blank"},
        {"-", 0, "lone minus"},
        {"+", 0, "lone plus"},
        {"  -", 0, "blanks and minus"},
        {"  7", 7, "leading blanks"},
        {"5.", 5, "point after"},
        {".5", 0.5L, "point before"},
        {".", 0, "lone point"},
        {"-0.125000000", -0.125L, "fixed form"},
        {"+12", 12, "plus sign"},
        {"2 ", 2, "trailing blank"},
        {"- 5", -5, "blank after the sign"},
        {"1 2", 12, "blanks between digits are passed over"},
        {"1.2.3", 1.2L, "a second point ends the number"},
        {"4.0E+0036", 4e36L, "exponent form"},
        {"1E20", 1e20L, "capital E"},
        {"3e-5", 3e-5L, "small e, negative exponent"},
        {"5.55906056655552E15", 5.55906056655552e15L, "general format's scientific"},
        {"-2.5E3", -2500, "signed mantissa"},
        {"1E-99999", 0, "exponent underflows to zero"},
        {"0.1E-4940", 0, "tiny mantissa and exponent underflow"},
        {"1E", 1, "E without digits is not an exponent"},
        {"123456789012345678", 123456789012345678.0L, "18 digits are exact"},
        // Up to 19 digits the accumulated whole is exact, so one division
        // gives the nearest value, as the literal does.
        {"1234567890123456789", 1234567890123456789.0L, "19 digits"},
        {"12345678901234567.89", 12345678901234567.89L, "decimals past the 18th digit"},
        {"0.1234567890123456789", 0.1234567890123456789L, "19 decimals"},
        {"1 234 567 890 123 456 7.8", 12345678901234567.8L, "blanks on either side of the 18th"},
        {"99999999999999999.9.5", 99999999999999999.9L, "a second point after the 18th digit"},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ holds 0 and -0 equal, so the rows for "-" and "  -" pass with either sign.
        EXPECT_EQ(uniFonksiyon::TextToNumber(c.text), c.expected) << c.rule << ": " << c.text;
    }
}

// A minus counts even when no digit follows it. Only signbit can show this, because -0 == 0.
TEST(TextToNumber, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(uniFonksiyon::TextToNumber("-0")));
    EXPECT_TRUE(std::signbit(uniFonksiyon::TextToNumber("-")));
    EXPECT_FALSE(std::signbit(uniFonksiyon::TextToNumber("0")));
}

TEST(TextToNumber, OverflowsBeyondTheExtendedRange) {
    // 6000 nines come to about 1e6000, past the extended format's largest value of about 1.2e4932.
    // The opposite direction is no error: "1E-99999" gives 0 in the table above.
    EXPECT_THROW(uniFonksiyon::TextToNumber(std::string(6000, '9')), uniFonksiyon::EOverflow);
    EXPECT_THROW(uniFonksiyon::TextToNumber("1E5000"), uniFonksiyon::EOverflow);
    // This exponent has 20 digits and fits no 64-bit integer. It must end in the overflow error
    // and not wrap round to a small exponent that would give a plausible number.
    EXPECT_THROW(uniFonksiyon::TextToNumber("1E99999999999999999999"), uniFonksiyon::EOverflow);
    // The point comes only after 6001 digits. Digits before it may not be dropped once the
    // accumulator is full, since each one multiplies the value by ten.
    EXPECT_THROW(uniFonksiyon::TextToNumber("1" + std::string(6000, '0') + ".5"),
                 uniFonksiyon::EOverflow)
        << "digits before the point all count";
}

// Decimals past what the accumulator holds change no digit of the value.
TEST(TextToNumber, LongDecimalsAreNumbers) {
    // Each text here is only the beginning; the tail of the same index completes it. A row added
    // to one array needs its partner at the same place in the other.
    const TextCase cases[] = {
        {"0.", 1.0L / 3, "5000 threes"},
        {"1.", 1, "5000 zeros"},
        {"0.", 0, "6000 zeros, then a 1 that underflows"},
        {"2.5", 2.6L, "5000 nines after the 5 round up"},
    };
    const std::string tails[] = {std::string(5000, '3'), std::string(5000, '0'),
                                 std::string(6000, '0') + "1", std::string(5000, '9')};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = cases[i].text + tails[i];
        const Extended value = uniFonksiyon::TextToNumber(text);
        // Near 2.6 neighbouring doubles lie about 4.4e-16 apart, so 1e-15 lets the result be off
        // by two of them at most. The row of 6000 zeros stands for 1e-6001, below the smallest
        // extended value, and must come out as 0.
        EXPECT_NEAR(static_cast<double>(value), static_cast<double>(cases[i].expected), 1e-15)
            << cases[i].rule;
    }
    EXPECT_EQ(uniFonksiyon::FormatGeneral(uniFonksiyon::TextToNumber("0." + tails[0])),
              "0.333333333333333");
    // Zeros after the point must leave no rounding trace, so this one is compared exactly, unlike
    // the loop above.
    EXPECT_EQ(uniFonksiyon::TextToNumber("1." + tails[1]), 1);
}

// Positions count characters from 1, as in the engine's other readers. positionAfter is the first
// character not taken, so it may be one past the end: "--" leaves 3.
struct SignsCase {
    const char* text;
    int position;
    int expected;
    int positionAfter;
    const char* rule;
};

// The run yields a factor, 1 or -1, not a number. "+-+5" holds one minus, an odd count, so it
// gives -1 and the position moves from 1 to 4, onto the 5; "- -5" holds two and gives 1.
TEST(ReadSigns, ReadsTheSignRun) {
    const SignsCase cases[] = {
        {"+-+5", 1, -1, 4, "odd count of minus"},
        {"5", 1, 1, 1, "no sign"},
        {" -5", 1, -1, 3, "blanks before and among the signs"},
        {"- -5", 1, 1, 4, "a blank between signs"},
        {"--", 1, 1, 3, "run to the end"},
        {"", 1, 1, 1, "empty text"},
        {"2-3", 2, -1, 3, "from the middle"},
    };
    for (const auto& c : cases) {
        // The reader moves the position it is given, so each row works on a copy of its own.
        int position = c.position;
        EXPECT_EQ(uniFonksiyon::ReadSigns(c.text, position), c.expected) << c.rule;
        EXPECT_EQ(position, c.positionAfter) << c.rule;
    }
}

struct ReadCase {
    const char* text;
    int position;
    Extended expected;
    int positionAfter;
    const char* rule;
};

// A sign belongs to the exponent only if digits follow it. "1E+5+2" takes the four characters 1E+5
// and stops at 5, on the second plus; "2E+" has no such digits, so it gives 2 and stops at 2, on
// the E.
TEST(ReadNumber, ReadsSignsAndARun) {
    const ReadCase cases[] = {
        {"--2.5*3", 1, 2.5L, 6, "stops on the operator"},
        {"2+3", 3, 3, 4, "stops past the end"},
        {"- 5", 1, -5, 4, "blank between sign and digits"},
        {"1E+5+2", 1, 1e5L, 5, "exponent belongs to the number"},
        {"1.5e3*2", 1, 1500, 6, "small e"},
        {"2E+", 1, 2, 2, "no digits after E: no exponent"},
        {" E5", 1, 0, 2, "E after a run without digits"},
        {"4.0E+0036", 1, 4e36L, 10, "exponent form"},
        {"12", 0, 0, 0, "nothing before position 1 is read"},
        {"12", 5, 0, 5, "past the end"},
        {" -5+1", 1, -5, 4, "a blank before the sign"},
        {"- - 5", 1, 5, 6, "blanks among the signs"},
    };
    for (const auto& c : cases) {
        int position = c.position;
        EXPECT_EQ(uniFonksiyon::ReadNumber(c.text, position), c.expected) << c.rule;
        // A value of 0 doesn't say whether anything was read; the position does. "12" from
        // position 5 gives 0 and leaves 5 unmoved, and from position 0 it leaves 0.
        EXPECT_EQ(position, c.positionAfter) << c.rule;
    }
}

// The minus is taken although no digit follows, so the position ends at 2, on the star. The sign
// has to survive in the zero, which the comparison with 0 can't show.
TEST(ReadNumber, SignsWithoutNumberGiveASignedZero) {
    int position = 1;
    const Extended value = uniFonksiyon::ReadNumber("-*", position);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(std::signbit(value));
    EXPECT_EQ(position, 2);
}

struct CutCase {
    const char* text;
    Extended expected;
    const char* textAfter;
    const char* rule;
};

// A sign is cut with the number only at the start of the text or after another operator. "1+-2"
// gives -2 and leaves "1+", while "2-12" gives 12 and leaves "2-". In "2++" the second plus
// qualifies as a sign, so it goes although no digit follows. In "2-1E+60" the plus belongs to the
// exponent; stopping at it would give 60 and leave "2-1E+".
TEST(CutLastNumber, CutsTheTrailingNumber) {
    const CutCase cases[] = {
        {"1+2", 2, "1+", "plus stays as operator"},
        {"1+-2", -2, "1+", "sign after an operator belongs to the number"},
        {"2-12", 12, "2-", "minus stays as operator"},
        {"-6.000000000", -6, "", "sign at the start belongs"},
        {"1*-3", -3, "1*", "sign after *"},
        {"2+", 0, "2+", "no number"},
        {"2++", 0, "2+", "a qualifying sign is cut alone"},
        {"", 0, "", "empty text"},
        {"2-1E+60", 1e60L, "2-", "exponent with sign"},
        {"-1.5E3", -1500, "", "signed exponent form"},
        {"3+2E5", 2e5L, "3+", "exponent without sign"},
        {"E5", 5, "E", "E without mantissa is no exponent"},
        {"1 2", 12, "", "blanks inside the run"},
        {"1E5 ", 1e5L, "", "a blank after the exponent"},
        {"3*1E-5  ", 1e-5L, "3*", "a signed exponent and blanks after it"},
        {"1 2E3 ", 12000, "", "blanks inside the mantissa and after"},
        {"2+1.E3 ", 1000, "2+", "a point before the E"},
        {"2- -1E2 ", -100, "2- ", "a sign after a blank after an operator"},
        {"2 -3", 3, "2 -", "a sign after a number stays the operator"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The second argument is the position, counted from 1, of the last character to look at,
        // so the size means the whole text and 0 means the empty one. The text itself is
        // shortened, hence the copy.
        EXPECT_EQ(uniFonksiyon::CutLastNumber(text, static_cast<int>(text.size())), c.expected)
            << c.rule;
        EXPECT_EQ(text, c.textAfter) << c.rule;
    }
}

TEST(CutLastNumber, KeepsWhatFollowsLast) {
    std::string text = "1+23*";
    // Position 4 is the digit 3. The star after it is neither read nor removed, but closes up to
    // what stays in front of the cut.
    EXPECT_EQ(uniFonksiyon::CutLastNumber(text, 4), 23);
    EXPECT_EQ(text, "1+*");
}

TEST(CutLastNumber, LastOutsideTheTextIsBroughtInside) {
    std::string text = "1+23";
    EXPECT_EQ(uniFonksiyon::CutLastNumber(text, 99), 23);
    EXPECT_EQ(text, "1+");
    // The second call works on "1+", which the first one left, so it finds no number at the end
    // and changes nothing.
    EXPECT_EQ(uniFonksiyon::CutLastNumber(text, -5), 0);
    EXPECT_EQ(text, "1+");
}

struct WriteCase {
    Extended value;
    const char* expected;
    const char* rule;
};

// The fixed form rounds twice, first to 18 significant digits, then to nine decimals.
// 123456.7890123456789 becomes 123456.789012345679 and then 123456.789012346. Rounding once would
// give another last digit for values that lie just under a half, as in the row 0.0000000005.
TEST(NumberToText, WritesTheFixedAndExponentForms) {
    // The form changes at 2^120, about 1.329e36, and not at a power of ten. 2^120 - 2^56 is the
    // next lower extended value, so the two rows hold the limit from both sides. The exponent form
    // keeps one decimal of the mantissa, so 2^120 shows as 1.3E+0036.
    const WriteCase cases[] = {
        {12, "12.000000000", "whole number"},
        {-0.125L, "-0.125000000", "negative fraction"},
        {1.0L / 3, "0.333333333", "rounded down"},
        {2.0L / 3, "0.666666667", "rounded up"},
        {0, "0.000000000", "zero"},
        {-0.0L, "-0.000000000", "negative zero"},
        {-1e-12L, "-0.000000000", "negative value rounding to zero"},
        {0.0000000005L, "0.000000001", "first rounding makes the tenth decimal 5"},
        {9.9999999996L, "10.000000000", "carry into the whole part"},
        {0x1p100L, "1267650600228229400000000000000.000000000", "18 significant digits"},
        {4e36L, "4.0E+0036", "exponent form"},
        {-4e36L, "-4.0E+0036", "negative exponent form"},
        {0x1p120L, "1.3E+0036", "exponent form from 2^120"},
        {0x1p120L - 0x1p56L, "1329227995784915870000000000000000000.000000000",
         "fixed form just below 2^120"},
        {1e-4000L, "0.000000000", "tiny"},
        {123456.7890123456789L, "123456.789012346", "18 digits then the ninth decimal"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniFonksiyon::NumberToText(c.value), c.expected) << c.rule;
    }
}

TEST(NumberToText, TheReadersReadItBack) {
    // Each value has at most 18 significant digits and nine decimals, so the text loses nothing
    // and exact equality may be asked. A value such as 1/3 would not come back.
    const Extended values[] = {0.5L, -3.25L, 123456789.125L, 1e17L, -42};
    for (Extended value : values) {
        const std::string text = uniFonksiyon::NumberToText(value);
        EXPECT_NE(text.front(), ' ');
        EXPECT_EQ(uniFonksiyon::TextToNumber(text), value) << text;
        std::string cut = text;
        // The minus at the start of "-3.250000000" must be cut with the number, or the rest would
        // not be empty.
        EXPECT_EQ(uniFonksiyon::CutLastNumber(cut, static_cast<int>(cut.size())), value) << text;
        EXPECT_EQ(cut, "");
    }
}

// Products and quotients below 10^18 are expanded by exact integer
// arithmetic; it must agree digit for digit with the library's printing.
TEST(NumberToText, IntegerExpansionMatchesPrinting) {
    // The seed is fixed, so a failing value turns up again on the next run.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-70, 60);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::vector<Extended> values = {1e-30L,
                                    0.5L,
                                    1.0L / 3,
                                    9.99999999999999999L,
                                    10,
                                    99.999999999999999L,
                                    1e17L,
                                    999999999999999999.0L,
                                    0.00000000050000000L,
                                    1.25L,
                                    0x1p-16445L,
                                    12345678.9L};
    for (int i = 0; i < 20000; ++i) {
        Extended value = std::ldexp(static_cast<Extended>(mantissa(random)), exponent(random));
        // The factor raises the value by 1e-17 to 2e-17 of itself, about 92 to 184 times 2^-63.
        // That fills low bits which a double's 53 can't hold, so the expansion is tried on full
        // 64-bit mantissas.
        value *= 1 + static_cast<Extended>(mantissa(random)) * 1e-17L;  // bits past a double's
        values.push_back(value);
    }
    for (Extended value : values) {
        // Exponent 60 gives at least 2^60, about 1.15e18, and some draws with exponent 59 pass the
        // limit too. They are skipped because the exact expansion is held to the printing only
        // below 10^18.
        if (!(value < 1e18L)) {
            continue;
        }
        const auto exact = uniFonksiyon::detail::FixedExpansion(value);
        const auto printed = uniFonksiyon::detail::PrintedExpansion(value);
        ASSERT_EQ(exact.whole + "." + exact.decimals, printed.whole + "." + printed.decimals)
            << static_cast<double>(value);
    }
}

// Magnitudes over a span of binary exponents, with bits past a double's;
// every other one negative when signed.
void AppendRandom(std::vector<Extended>& values, std::mt19937_64& random, int lowest, int highest,
                  bool withSigns) {
    // Both ends can be drawn, so magnitudes run from 2^lowest up to about 2^(highest + 1).
    std::uniform_int_distribution<int> exponent(lowest, highest);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    for (int i = 0; i < 40000; ++i) {
        Extended value = std::ldexp(static_cast<Extended>(mantissa(random)), exponent(random));
        value *= 1 + static_cast<Extended>(mantissa(random)) * 1e-17L;
        values.push_back(withSigns && i % 2 == 1 ? -value : value);
    }
}

// Halves at the digit after the first significant ones: a whole number of
// w digits (from fewest to most) and an odd multiple of 2^-(significant + 1
// - w), whose decimals end in 5.
void AppendHalves(std::vector<Extended>& values, std::mt19937_64& random, int significant,
                  int fewest, int most) {
    for (int w = fewest; w <= most; ++w) {
        // For w = 3 this draws from 100 to 999. The 1 is subtracted after the conversion to an
        // integer, because a double can't hold 10^18 - 1.
        std::uniform_int_distribution<std::uint64_t> whole(
            static_cast<std::uint64_t>(std::pow(10.0, w - 1)),
            static_cast<std::uint64_t>(std::pow(10.0, w)) - 1);
        for (int i = 0; i < 200; ++i) {
            // With 18 significant digits and w = 3 this is 16: 2^-16 has 16 decimals, the last a
            // 5, so the sum has 19 digits and lies exactly halfway between two 18-digit numbers.
            const int decimals = significant + 1 - w;
            values.push_back(static_cast<Extended>(whole(random)) + std::ldexp(1.0L, -decimals));
            // From two decimals on, 2^-n ends in 25 and 3 * 2^-n in 75. The digit before the 5 is
            // then an even 2, which stays, or an odd 7, which goes up to 8, so both outcomes of
            // halves to even are met.
            values.push_back(static_cast<Extended>(whole(random)) + std::ldexp(3.0L, -decimals));
        }
    }
}

// Results are shown from their first 18 digits, found by exact integer
// arithmetic from 1/64 to 10^18; they must be the library's, digit for digit,
// halves to even included, and the order of ten too.
TEST(NumberToText, IntegerScientificDigitsMatchPrinting) {
    std::mt19937_64 random(38);
    // The two halves 123456789012345678.5 and 123456789012345677.5 must both give digits ending in
    // 678. 999999999999999999.5 carries through every digit and becomes 1 with exponent 18.
    std::vector<Extended> values = {0.015625L,
                                    0.0156249999999999999L,
                                    0.1L,
                                    1,
                                    10,
                                    9.99999999999999999L,
                                    99.9999999999999999L,
                                    1e17L,
                                    1e17L + 0.5L,
                                    123456789012345678.5L,
                                    123456789012345677.5L,
                                    12345678901234567.25L,
                                    12345678901234567.75L,
                                    999999999999999999.5L,
                                    999999999999999999.0L,
                                    1e18L,
                                    123.45L * 3,
                                    1.0L / 3};
    // These run from 2^-9, about 0.002, to about 2^63, so they fall on both sides of 1/64 and of
    // 10^18, and the changeover at each limit is tried as well.
    AppendRandom(values, random, -9, 62, false);
    AppendHalves(values, random, 18, 1, 18);
    for (Extended value : values) {
        const auto exact = uniFonksiyon::detail::PrintScientific(value);
        const auto printed = uniFonksiyon::detail::PrintedScientific(value);
        ASSERT_EQ(exact.digits, printed.digits) << static_cast<double>(value);
        // The exponent is checked by itself because a carry such as 9.99... to 10 can leave the
        // right digits with the wrong order of ten.
        ASSERT_EQ(exact.exponent, printed.exponent) << static_cast<double>(value);
    }
}

// Arithmetic puts each step's result back into its text with 21 digits,
// found by exact integer arithmetic where it can: the text must be the
// library's, digit for digit, halves to even included.
TEST(NumberToText, IntegerFoldTextMatchesPrinting) {
    const auto printed = [](Extended value) {
        std::array<char, 64> buffer{};
        // A precision of 20 counts the digits after the point, so with the one before it there are
        // 21. Sign, digits, point and a four-digit exponent take at most 29 characters, well
        // within the buffer.
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 20)
                             .ptr;
        std::string text(buffer.data(), end);
        std::replace(text.begin(), text.end(), 'e', 'E');
        return text;
    };
    std::mt19937_64 random(3821);
    std::vector<Extended> values = {16,
                                    15.999999999999999999L,
                                    99.99999999999999999999L,
                                    1e18L,
                                    0x1p63L,
                                    0x1p63L - 1,
                                    2500.5L,
                                    123.45L * 3,
                                    100.0L / 3};
    AppendRandom(values, random, -8, 70, true);
    // With 21 digits kept, the half sits in the 22nd. A whole number of 17 digits gets 5 decimals,
    // 2^-5 = 0.03125, and needs at most 62 bits, so the sum is still exact in a 64-bit mantissa.
    AppendHalves(values, random, 21, 2, 17);
    for (Extended value : values) {
        ASSERT_EQ(uniFonksiyon::detail::FoldResultText(value), printed(value))
            << static_cast<double>(value);
    }
}

// MOD keeps its remainder to nine decimals through the text; a whole
// remainder is given back at once, which must be what the text gives.
TEST(NumberToText, WholeNumbersKeepTheirNineDecimalsAsTheTextDoes) {
    std::mt19937_64 random(1538);
    // Besides whole numbers on both sides of 10^15, the list has values that aren't whole: 0.5 is
    // kept by nine decimals, while 1e-10 becomes 0.
    std::vector<Extended> values = {1,     -1,        0,    -0.0L, 499, 1e15L - 1, -(1e15L - 1),
                                    1e15L, 1e15L + 1, 0.5L, 1e-10L};
    for (int digits = 1; digits <= 15; ++digits) {
        std::uniform_int_distribution<std::int64_t> whole(
            static_cast<std::int64_t>(std::pow(10.0, digits - 1)),
            static_cast<std::int64_t>(std::pow(10.0, digits)) - 1);
        for (int i = 0; i < 300; ++i) {
            const auto value = static_cast<Extended>(whole(random));
            values.push_back(i % 2 == 0 ? value : -value);
        }
    }
    for (Extended value : values) {
        const Extended kept = uniFonksiyon::detail::KeepNineDecimals(value);
        const Extended throughText = uniFonksiyon::TextToNumber(uniFonksiyon::NumberToText(value));
        ASSERT_EQ(kept, throughText) << static_cast<double>(value);
        // -0 is written as "-0.000000000" and read back with its sign, so the direct result must
        // carry that sign too; ASSERT_EQ on the values alone would let it go.
        ASSERT_EQ(std::signbit(kept), std::signbit(throughText)) << static_cast<double>(value);
    }
}

}  // namespace
