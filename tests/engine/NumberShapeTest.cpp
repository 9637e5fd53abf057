// Which shown texts are numbers: the grid aligns them right and never runs
// them on. The rule must agree with the engine's own number reader.
#include <gtest/gtest.h>

#include <string>

#include "engine/uniFonksiyon.h"

namespace {

struct ShapeCase {
    const char* text;
    char separator;
    bool number;
    const char* rule;
    // ReadNumber scans arithmetic: its run takes any signs and points, where
    // TextToNumber, which gives a number text its value, stops at a second.
    bool scanTakesMore = false;
};

const ShapeCase kCases[] = {
    {"42", '.', true, "digits"},
    {"-5", '.', true, "a sign before the digits"},
    {"+0.75", '.', true, "a sign and a point"},
    {".5", '.', true, "a point before the digits"},
    {"5.", '.', true, "a point after the digits"},
    {"  12  ", '.', true, "blanks around the digits"},
    {"1 234", '.', true, "blanks among the digits, passed over by the reader"},
    {"1.23456789E15", '.', true, "an exponent, as results are written"},
    {"1E-5", '.', true, "a negative exponent"},
    {"2e+3", '.', true, "a small e and a signed exponent"},
    {"1E3000", '.', true, "an exponent past the range is still a number"},
    {"0,75", ',', true, "the regional separator as the point"},
    {"0.75", ',', true, "the point is read beside the regional separator"},
    {"1,5E3", ',', true, "the regional separator with an exponent"},
    {"", '.', false, "the empty text"},
    {"   ", '.', false, "blanks only"},
    {"-", '.', false, "a sign with no digit"},
    {".", '.', false, "a point with no digit"},
    {"apple", '.', false, "a word"},
    {"12abc", '.', false, "digits then letters"},
    {"1.2.3", '.', false, "a second point ends the number", true},
    {"0,75", '.', false, "a comma is no point where the separator is the point"},
    {"--5", '.', false, "two signs", true},
    {"E5", '.', false, "an exponent with no mantissa"},
    {"1E", '.', false, "an exponent with no digits"},
    {"1 E5", '.', false, "an exponent after a blank"},
    {"1E5 ", '.', false, "a blank after the exponent"},
    {"#DIV/0!", '.', false, "an error marker"},
    {"=A1+1", '.', false, "a formula's text"},
    {"3+4", '.', false, "arithmetic"},
    {"5", '5', true, "a digit given as separator is no separator"},
};

TEST(NumberShape, ShownTextsThatAreNumbers) {
    for (const auto& c : kCases) {
        EXPECT_EQ(uniFonksiyon::IsNumberText(c.text, c.separator), c.number)
            << c.rule << ": '" << c.text << "'";
    }
}

// Where the point is ".", a text is a number exactly when the engine's
// reader takes all of it.
TEST(NumberShape, AgreesWithTheEngineReader) {
    for (const auto& c : kCases) {
        if (c.separator != '.' || c.scanTakesMore ||
            std::string(c.text).find_first_of("0123456789") == std::string::npos) {
            continue;
        }
        const std::string text = c.text;
        int position = 1;
        try {
            uniFonksiyon::ReadNumber(text, position);
        } catch (const uniFonksiyon::EOverflow&) {
            continue;  // read to its end, then too large
        }
        const bool readWhole = position == static_cast<int>(text.size()) + 1;
        EXPECT_EQ(readWhole, c.number) << c.rule << ": '" << c.text << "'";
    }
}

}  // namespace
