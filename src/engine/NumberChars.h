// Character classes and number forms shared by the number readers and the
// arithmetic scan. Internal to the engine.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// The character at a 1-based position; NUL past either end.
inline char CharAt(std::string_view text, int position) {
    return position >= 1 && static_cast<size_t>(position) <= text.size() ? text[position - 1]
                                                                         : '\0';
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blank, "." and the digits: the characters a number run is made of.
inline bool IsNumberChar(char c) {
    return c == ' ' || c == '.' || IsDigit(c);
}

inline bool IsSign(char c) {
    return c == '+' || c == '-';
}

// The length of a decimal exponent ("E" or "e", an optional sign, digits)
// starting at the 1-based position, or 0 when none starts there. The caller
// checks that a mantissa with a digit stands directly before it.
int ExponentLength(std::string_view text, int position);

// Whether an exponent may follow the number run from..to (1-based, inclusive):
// the run holds a digit and ends in a digit or a point.
bool TakesExponent(std::string_view text, int from, int to);

// The engine's own arithmetic never yields an infinity or a NaN; one passed
// in from outside is reported as the fault that would have made it.
inline void RequireFinite(Extended value) {
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    if (std::isinf(value)) {
        throw EOverflow();
    }
}

// How a product, quotient or group value is written back into the work text:
// the fixed form below 2^120, above it a form that reads back exactly.
std::string FoldResultText(Extended value);

// A magnitude below 2^120 in decimal digits: to 17 decimals below 10, else to
// 18 significant digits, rounded to nearest with halves to even.
struct DecimalExpansion {
    std::string whole;
    std::string decimals;
};
DecimalExpansion FixedExpansion(Extended magnitude);
// The same by the library's decimal printing, for any magnitude.
DecimalExpansion PrintedExpansion(Extended magnitude);

}  // namespace uniFonksiyon::detail
