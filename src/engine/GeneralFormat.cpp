// The general number format in which a formula's cell shows its result.
#include <algorithm>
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
    // A whole number of up to 15 digits shows its digits as they are, which
    // the rounding below would give too: its 16th digit is a 0.
    if (std::fabs(value) < 1e15L && value == std::trunc(value)) {
        return std::to_string(static_cast<long long>(value));
    }
    // 1. The first 18 significant digits, rounded to nearest; |value| is
    //    close to 0.d1d2... times 10^exponent.
    auto [digits, exponent] = detail::PrintScientific(std::fabs(value));
    ++exponent;

    // 2. Round to 15 digits, judged by the 16th alone.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        detail::IncrementDigits(digits);
        if (digits.size() > 15) {  // 999... carried out to 1000...
            digits.resize(15);
            ++exponent;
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
