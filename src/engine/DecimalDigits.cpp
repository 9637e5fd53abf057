// Decimal digit strings shared by the number writers: printing a magnitude to
// 18 significant digits, and counting a digit string up by one.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

ScientificDigits PrintedScientific(Extended magnitude) {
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

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPowers[] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL,
                                     1000000000000000000ULL,
                                     10000000000000000000ULL};

// The 18 digits of a magnitude from 1/64 to below 10^18 by integer
// arithmetic: it is significand * 2^-shift exactly, and significand *
// 10^(17 - order) stays below 2^128, so the digits and the rounding of the
// rest are exact, as the library's printing gives them.
bool ExactScientific(Extended magnitude, ScientificDigits& out) {
    if (!(magnitude >= 0.015625L && magnitude < 1e18L)) {
        return false;
    }
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - exponent;  // from 4 to 70
    // 2^(exponent - 1) <= magnitude < 2^exponent: the order is this or one more.
    int order = static_cast<int>(std::floor((exponent - 1) * 0.30102999566398120));
    Wide scaled = static_cast<Wide>(significand) * kPowers[17 - order];
    Wide whole = scaled >> shift;
    if (whole >= kPowers[18]) {
        ++order;
        scaled = static_cast<Wide>(significand) * kPowers[17 - order];
        whole = scaled >> shift;
    }
    const Wide rest = scaled - (whole << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) {
        ++whole;
    }
    if (whole == kPowers[18]) {
        whole = kPowers[17];
        ++order;
    }
    std::array<char, 20> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       static_cast<std::uint64_t>(whole));
    out.digits.assign(buffer.data(), written.ptr);
    out.exponent = order;
    return true;
}

}  // namespace

ScientificDigits PrintScientific(Extended magnitude) {
    ScientificDigits digits{{}, 0};
    if (ExactScientific(magnitude, digits)) {
        return digits;
    }
    return PrintedScientific(magnitude);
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
