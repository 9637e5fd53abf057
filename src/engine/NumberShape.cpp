#include <cstddef>

#include "uniFonksiyon.h"

namespace uniFonksiyon {

namespace {

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

bool IsSignChar(char c) {
    return c == '+' || c == '-';
}

// A separator that is itself part of the number grammar is no separator.
char PointOtherThanDot(char separator) {
    const bool clashes = IsDigitChar(separator) || IsSignChar(separator) || separator == ' ' ||
                         separator == 'E' || separator == 'e' || separator == '\0';
    return clashes ? '.' : separator;
}

}  // namespace

bool IsNumberText(std::string_view text, char decimalSeparator) {
    const char separator = PointOtherThanDot(decimalSeparator);
    const std::size_t n = text.size();
    std::size_t i = 0;
    // number = blanks, [sign], run, [exponent]
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i < n && IsSignChar(text[i])) {
        ++i;
    }
    // run = { digit | blank | one point }, with a digit
    bool digit = false;
    bool point = false;
    char last = '\0';
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigitChar(c)) {
            digit = true;
        } else if ((c == '.' || c == separator) && !point) {
            point = true;
        } else if (c != ' ') {
            break;
        }
        last = c;
    }
    if (!digit) {
        return false;
    }
    if (i == n) {
        return true;
    }
    // exponent = ("E" | "e"), [sign], digit, {digit}; after a digit or the point
    const bool takesExponent = IsDigitChar(last) || last == '.' || last == separator;
    if (!takesExponent || (text[i] != 'E' && text[i] != 'e')) {
        return false;
    }
    ++i;
    if (i < n && IsSignChar(text[i])) {
        ++i;
    }
    const std::size_t exponentDigitsFrom = i;
    while (i < n && IsDigitChar(text[i])) {
        ++i;
    }
    return i > exponentDigitsFrom && i == n;
}

}  // namespace uniFonksiyon
