// Character classes, number forms and digit strings shared by the number
// readers, the arithmetic scan and the formula reader. Internal to the engine.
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

// The binary operators of the arithmetic.
inline bool IsOperator(char c) {
    return IsSign(c) || c == '*' || c == '/' || c == '^';
}

inline bool IsExponentMark(char c) {
    return c == 'E' || c == 'e';
}

// text without the blanks at either end; empty when it holds only blanks.
inline std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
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

// Throws EMissingOperand when an operator of the arithmetic text has nothing
// on one side, a group is empty, or the text holds no operand at all.
void RequireOperands(std::string_view arithmetic);

// a + b rounded to 18 significant digits of the larger of the two, so that
// the binary noise of a cancellation does not show. Throws EOverflow.
Extended DecimalSum(Extended a, Extended b);

// How a product, quotient or group value is written back into the work text:
// an exponent form of 21 significant digits, which reads back to this very
// value.
std::string FoldResultText(Extended value);

// base^exponent. Throws EZeroDivide for 0 to a
// negative power, EInvalidOp for a negative base to a fractional power and
// EOverflow.
Extended RaiseToPower(Extended base, Extended exponent);

// value kept to nine decimals, as NumberToText writes it: MOD's remainder,
// so that the binary noise of a remainder such as MOD(0.3;0.1) does not show.
Extended KeepNineDecimals(Extended value);

// The text of a value that reads back to that very value (FoldResultText's),
// as a call's value takes its place in a formula.
std::string ExactText(Extended value);

// A magnitude below 2^120 in decimal digits: to 17 decimals below 10, else to
// 18 significant digits, rounded to nearest with halves to even.
struct DecimalExpansion {
    std::string whole;
    std::string decimals;
};
DecimalExpansion FixedExpansion(Extended magnitude);
// The same by the library's decimal printing, for any magnitude.
DecimalExpansion PrintedExpansion(Extended magnitude);

// A positive finite magnitude printed to 18 significant digits, rounded to
// nearest: the digits without a point, and the power of ten of the first.
struct ScientificDigits {
    std::string digits;
    int exponent;
};
ScientificDigits PrintScientific(Extended magnitude);
// The same by the library's printing, which PrintScientific leaves to the
// magnitudes ExactDigits cannot give.
ScientificDigits PrintedScientific(Extended magnitude);

// The first count (18 to 21) significant digits of a positive magnitude as
// one whole number, rounded to nearest with halves to even as the library's
// printing rounds them, and the power of ten of the first digit; false
// where integer arithmetic of 128 bits cannot give them exactly (magnitudes
// from 2^63 up, or too small for count: below about 1/64 for 18 digits, 16
// for 21).
__extension__ typedef unsigned __int128 WideDigits;
bool ExactDigits(Extended magnitude, int count, WideDigits& digits, int& order);

// Adds one to a string of decimal digits, growing it by a leading 1 on a
// carry out of the first digit ("999" gives "1000"). The empty string gives "1".
void IncrementDigits(std::string& digits);

}  // namespace uniFonksiyon::detail
