// The general number format in which a formula's cell shows its result.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

std::string FormatGeneral(Extended value, char decimalSeparator) {
    detail::RequireFinite(value);
    if (value == 0) {
        return "0";
    }
    // 1. The first 18 significant digits, rounded to nearest.
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific, 17);
    std::string_view written(buffer.data(), result.ptr - buffer.data());
    const size_t e = written.find('e');
    std::string digits;
    for (char c : written.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;  // |value| is close to 0.d1d2... times 10^exponent
    const char* exponentFrom = written.data() + e + 1;
    if (*exponentFrom == '+') {
        ++exponentFrom;
    }
    std::from_chars(exponentFrom, written.data() + written.size(), exponent);
    ++exponent;

    // 2. Round to 15 digits, judged by the 16th alone.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.assign(1, '1');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= -3 && exponent <= 15) {
        if (exponent >= 1) {
            text += digits.substr(0, std::min(count, exponent));
            if (count < exponent) {
                text.append(exponent - count, '0');
            } else if (count > exponent) {
                text += decimalSeparator;
                text += digits.substr(exponent);
            }
        } else {
            text += '0';
            text += decimalSeparator;
            text.append(-exponent, '0');
            text += digits;
        }
        return text;
    }
    text += digits.front();
    if (count > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
}

}  // namespace uniFonksiyon
