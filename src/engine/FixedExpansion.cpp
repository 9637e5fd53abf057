// The first rounding step of the fixed number form: a magnitude expanded to a
// limited number of decimal digits. Every product and quotient goes through
// it, so magnitudes below 10^18 take an exact integer path; printing serves
// the rest.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

__extension__ typedef unsigned __int128 Wide;

// Fits 64 bits up to exponent 19; the callers here need at most 17.
constexpr uint64_t PowerOfTen(int exponent) {
    uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

int DigitCount(uint64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

}  // namespace

DecimalExpansion PrintedExpansion(Extended magnitude) {
    std::array<char, 128> buffer{};
    char* const begin = buffer.data();
    char* const end = begin + buffer.size();
    // Below 10 the exponent may be negative, which the split by whole digits further down cannot
    // express, so fixed notation with 17 decimals serves instead.
    if (magnitude < 10) {
        auto result = std::to_chars(begin, end, magnitude, std::chars_format::fixed, 17);
        const std::string_view written(begin, result.ptr - begin);
        const size_t point = written.find('.');
        return {std::string(written.substr(0, point)), std::string(written.substr(point + 1))};
    }
    const auto [digits, exponent] = PrintScientific(magnitude);
    const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
    // The 18 digits end before the decimal point, so zeros fill the rest: 10^20 has 21 whole
    // digits and gets three.
    if (wholeDigits >= digits.size()) {
        return {digits + std::string(wholeDigits - digits.size(), '0'), ""};
    }
    return {digits.substr(0, wholeDigits), digits.substr(wholeDigits)};
}

DecimalExpansion FixedExpansion(Extended magnitude) {
    if (!(magnitude < 1e18L)) {
        return PrintedExpansion(magnitude);
    }
    // Keeps 18 digits in all: 12345.67 has five whole digits and so gets 13 decimals.
    const int decimals = magnitude < 10 ? 17 : 18 - DigitCount(static_cast<uint64_t>(magnitude));
    // magnitude = significand * 2^-shift exactly; the scaled value
    // significand * 10^decimals stays below 2^121.
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);
    const uint64_t significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
    // A magnitude below 10^18 is also below 2^60, so shift is at least 4 and the shift by shift -
    // 1 stays valid.
    const int shift = 64 - exponent;
    const Wide scaled = static_cast<Wide>(significand) * PowerOfTen(decimals);
    Wide rounded = 0;
    // Shifting by 128 or more is undefined; there the quotient is below 2^-7 and rounds to the 0
    // already set.
    if (shift < 128) {
        rounded = scaled >> shift;
        const Wide rest = scaled - (rounded << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        // An exact half goes to the even neighbour.
        if (rest > half || (rest == half && (rounded & 1) != 0)) {
            ++rounded;
        }
    }
    const uint64_t unit = PowerOfTen(decimals);
    const uint64_t value = static_cast<uint64_t>(rounded);
    // Leaving here keeps the padding count below from wrapping, as the remainder "0" is longer
    // than zero decimals.
    if (decimals == 0) {
        return {std::to_string(value), ""};
    }
    std::string fractionDigits = std::to_string(value % unit);
    // Restores leading zeros lost as a number: for 1.05 the remainder prints 16 digits and needs
    // one zero in front.
    fractionDigits.insert(0, static_cast<size_t>(decimals) - fractionDigits.size(), '0');
    return {std::to_string(value / unit), fractionDigits};
}

}  // namespace uniFonksiyon::detail
