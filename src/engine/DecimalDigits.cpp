// Decimal digit strings shared by the number writers: printing a magnitude to
// 18 significant digits, and counting a digit string up by one.
#include <array>
#include <charconv>
#include <string>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

ScientificDigits PrintScientific(Extended magnitude) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::scientific, 17);
    const std::string_view written(buffer.data(), result.ptr - buffer.data());
    const size_t e = written.find('e');
    ScientificDigits printed{{}, 0};
    printed.digits.reserve(18);
    for (char c : written.substr(0, e)) {
        if (c != '.') {
            printed.digits += c;
        }
    }
    const char* exponentFrom = written.data() + e + 1;
    if (*exponentFrom == '+') {
        ++exponentFrom;
    }
    std::from_chars(exponentFrom, written.data() + written.size(), printed.exponent);
    return printed;
}

void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace uniFonksiyon::detail
