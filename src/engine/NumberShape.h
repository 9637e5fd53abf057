// Whether a text as a whole is a number, read by the rules of TextToNumber.
// The grid uses it to align numbers to the right and never run them on.
#pragma once

#include <string_view>

namespace uniFonksiyon {

// True when all of text reads as one number: blanks, one optional sign,
// digits with blanks among them and at most one decimal point ("." or
// decimalSeparator), then an optional exponent ("E" or "e", an optional
// sign, digits) after a digit or the point. False for the empty text and
// for a text without a digit. Reads each character at most once and throws
// nothing, so it suits texts of any length.
bool IsNumberText(std::string_view text, char decimalSeparator = '.');

}  // namespace uniFonksiyon
