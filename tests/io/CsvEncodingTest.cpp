// Reading CSV in the encodings peers write: UTF-8, Windows-1252 (the 8-bit
// Western encoding of a default export), UTF-16 with a byte order mark.
#include <gtest/gtest.h>

#include <string>

#include "CsvTestSupport.h"
#include "io/Encodings.h"
#include "io/Utf8.h"

namespace {

using gridcalc_test::Cells;
using gridcalc_test::ReadAll;
using namespace std::string_literals;

// Reads byte strings through ReadAll and checks which encoding was recognised and that the cells
// come out as UTF-8. One table holds inputs that must be read, with their cells; a second holds
// inputs that must be refused, with the exact message. The single tests after them cover the
// encodings' names, the Windows-1252 conversion on its own, a round trip through writing, and
// finding the separator in UTF-16 text.
struct EncodingCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* rule;
    // A std::string, because UTF-16 input is full of zero bytes that a plain C string would end
    // at.
    std::string input;
    // Keyed by column, then row, both from 0: {1, 0} is the second cell of the first line.
    Cells expected;
    csv::TEncoding encoding;
};

class ReadingEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(ReadingEncodings, GivesUtf8TextsAndTellsTheEncoding) {
    const EncodingCase& c = GetParam();
    csv::TReadOptions options;
    options.FileName = "data.csv";
    // Worked out from the undecoded input before the read, so that rows with ";" and rows with ","
    // both split into the expected cells.
    options.Separator = csv::ReadSeparatorFor(options.FileName, c.input);
    const auto outcome = ReadAll(c.input, options);
    // Stops the case here on failure and prints the reader's error, since the cells would mean
    // nothing.
    ASSERT_EQ(outcome.Result.Status, csv::TReadStatus::Read) << outcome.Result.Error;
    EXPECT_EQ(outcome.Got, c.expected);
    EXPECT_EQ(outcome.Result.Encoding, c.encoding);
}

// Text that isn't valid UTF-8 is read as Windows-1252: a lone E9 becomes C3 A9, while the bytes C3
// A9 stay as they are. In the big-endian row D83D DE00 is one pair, U+1F600, written as F0 9F 98
// 80. Literals are split where the next character would join an escape: "a" after \xFE is a hex
// digit, "1" after \0 an octal one. The s suffix keeps the zero bytes; without it the string would
// end at the first.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingEncodings,
    testing::Values(
        EncodingCase{"utf8_stays",
                     "caf\xC3\xA9,1\n",
                     {{{0, 0}, "caf\xC3\xA9"}, {{1, 0}, "1"}},
                     csv::TEncoding::Utf8},
        EncodingCase{
            "ascii_is_utf8", "a,b\n", {{{0, 0}, "a"}, {{1, 0}, "b"}}, csv::TEncoding::Utf8},
        EncodingCase{"latin_letters_in_1252",
                     "caf\xE9;na\xEFve\r\nK\xF6ln;\xDF\r\n",
                     {{{0, 0}, "caf\xC3\xA9"},
                      {{1, 0}, "na\xC3\xAFve"},
                      {{0, 1}, "K\xC3\xB6ln"},
                      {{1, 1}, "\xC3\x9F"}},
                     csv::TEncoding::Windows1252},
        EncodingCase{"euro_and_curly_quotes_from_0x80_to_0x9f",
                     "\x80 5,\x93quoted\x94,\x85,\x96,\x99\n",
                     {{{0, 0}, "\xE2\x82\xAC 5"},
                      {{1, 0}, "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
                      {{2, 0}, "\xE2\x80\xA6"},
                      {{3, 0}, "\xE2\x80\x93"},
                      {{4, 0}, "\xE2\x84\xA2"}},
                     csv::TEncoding::Windows1252},
        EncodingCase{"the_five_open_bytes_read_as_c1_controls",
                     "\x81\x8D\x8F\x90\x9D\n",
                     {{{0, 0}, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}},
                     csv::TEncoding::Windows1252},
        EncodingCase{"0xa0_to_0xff_keep_their_value",
                     "\xA0\xA3\xFF\n",
                     {{{0, 0}, "\xC2\xA0\xC2\xA3\xC3\xBF"}},
                     csv::TEncoding::Windows1252},
        EncodingCase{"quoted_field_in_1252",
                     "\"a,\xE9\"\"b\",c\n",
                     {{{0, 0}, "a,\xC3\xA9\"b"}, {{1, 0}, "c"}},
                     csv::TEncoding::Windows1252},
        EncodingCase{"utf8_that_looks_like_1252_stays_utf8",
                     "\xC3\xA9\n",
                     {{{0, 0}, "\xC3\xA9"}},
                     csv::TEncoding::Utf8},
        EncodingCase{"utf16_le_with_mark",
                     "\xFF\xFE"
                     "a\0;\0\xE9\0\r\0\n\0"
                     "1\0;\0\xAC\x20\n\0"s,
                     {{{0, 0}, "a"}, {{1, 0}, "\xC3\xA9"}, {{0, 1}, "1"}, {{1, 1}, "\xE2\x82\xAC"}},
                     csv::TEncoding::Utf16LE},
        EncodingCase{"utf16_be_with_mark_and_a_pair",
                     "\xFE\xFF"
                     "\0x\0,\xD8\x3D\xDE\x00\0\n"s,
                     {{{0, 0}, "x"}, {{1, 0}, "\xF0\x9F\x98\x80"}},
                     csv::TEncoding::Utf16BE},
        EncodingCase{"utf16_only_the_mark", "\xFF\xFE", {}, csv::TEncoding::Utf16LE}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.rule); });

struct EncodingFailure {
    const char* rule;
    std::string input;
    // The whole message, with a line number that counts from 1.
    std::string message;
};

class FailingEncodings : public testing::TestWithParam<EncodingFailure> {};

TEST_P(FailingEncodings, NameTheFileAndTheLine) {
    const EncodingFailure& c = GetParam();
    csv::TReadOptions options;
    options.FileName = "data.csv";
    const auto outcome = ReadAll(c.input, options);
    EXPECT_EQ(outcome.Result.Status, csv::TReadStatus::Failed);
    EXPECT_EQ(outcome.Result.Error, c.message);
    EXPECT_EQ(outcome.Visits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingEncodings,
    testing::Values(EncodingFailure{"nul_after_a_1252_byte", "\xE9\nb\n"s + '\0',
                                    "data.csv holds a NUL byte (line 3)"},
                    EncodingFailure{"utf8_mark_then_1252",
                                    "\xEF\xBB\xBF"
                                    "a\n\xE9",
                                    "data.csv is not valid UTF-8 (line 2)"},
                    EncodingFailure{"utf16_odd_last_byte",
                                    "\xFF\xFE"
                                    "a\0\n\0b"s,
                                    "data.csv is not valid UTF-16 (line 2)"},
                    EncodingFailure{"utf16_lone_low_surrogate",
                                    "\xFF\xFE"
                                    "a\0\x00\xDC"s,
                                    "data.csv is not valid UTF-16 (line 1)"},
                    EncodingFailure{"utf16_high_surrogate_without_low", "\xFE\xFF\xD8\x00\0a"s,
                                    "data.csv is not valid UTF-16 (line 1)"},
                    EncodingFailure{"utf16_nul",
                                    "\xFF\xFE"
                                    "a\0\n\0\0\0"s,
                                    "data.csv holds a NUL character (line 2)"}),
    [](const testing::TestParamInfo<EncodingFailure>& info) {
        return std::string(info.param.rule);
    });

// Covers the four encodings that the first table expects.
TEST(EncodingNames, AreThosePeopleKnow) {
    EXPECT_EQ(csv::EncodingName(csv::TEncoding::Utf8), "UTF-8");
    EXPECT_EQ(csv::EncodingName(csv::TEncoding::Windows1252), "Western (Windows-1252)");
    EXPECT_EQ(csv::EncodingName(csv::TEncoding::Utf16LE), "UTF-16 (little-endian)");
    EXPECT_EQ(csv::EncodingName(csv::TEncoding::Utf16BE), "UTF-16 (big-endian)");
}

TEST(Windows1252, EveryByteIsOneCharacterAndValidUtf8) {
    std::string all;
    // Starts at 1 because NUL is refused on reading. The counter is an int, since an unsigned char
    // would wrap to 0 and never reach 256.
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string text = csv::Windows1252ToUtf8(all);
    EXPECT_FALSE(csv::FindBadByte(text).has_value());
    std::size_t characters = 0;
    for (const char c : text) {
        // Counts characters by skipping continuation bytes, which have the form 10xxxxxx. The euro
        // sign, E2 82 AC, adds 1 for E2 and 0 for the other two.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    EXPECT_EQ(characters, 255u);
}

TEST(Windows1252, SavedBackAsUtf8ReadsTheSame) {
    csv::TReadOptions options;
    const auto first = ReadAll(
        "Gr\xFC\xDF"
        "e,\x80\n",
        options);
    // If the first read didn't take the Windows-1252 path, the comparison below would say nothing
    // about conversion.
    ASSERT_EQ(first.Result.Encoding, csv::TEncoding::Windows1252);
    // The cells are already UTF-8 and are written as such, so the second read must report a
    // different encoding but equal cells.
    const auto again = ReadAll(gridcalc_test::WriteAll(first.Got, ','), options);
    EXPECT_EQ(again.Result.Encoding, csv::TEncoding::Utf8);
    EXPECT_EQ(again.Got, first.Got);
}

// Both names end in .csv, so the differing answers come from the text. In the first input the ";"
// is the bytes 3B 00, in the second the "," is 00 2C, so both byte orders are covered.
TEST(Utf16Separator, IsFoundInTheDecodedText) {
    EXPECT_EQ(csv::ReadSeparatorFor("x.csv",
                                    "\xFF\xFE"
                                    "a\0;\0b\0"s),
              ';');
    EXPECT_EQ(csv::ReadSeparatorFor("x.csv", "\xFE\xFF\0a\0,\0b"s), ',');
}

}  // namespace
