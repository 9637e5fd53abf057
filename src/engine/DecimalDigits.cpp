// Decimal digit strings shared by the number writers: printing a magnitude to
// 18 significant digits, and counting a digit string up by one.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

// Turns an extended magnitude into 18 significant digits and a power of ten. PrintScientific first
// tries ExactDigits, which scales the binary significand by a power of ten in 128-bit integers;
// where the magnitude falls outside what those hold, this function formats it through
// std::to_chars and picks the text apart. IncrementDigits stands apart and works on a digit string
// in place.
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
    // std::from_chars takes a minus sign but no plus, so the plus of "e+05" is stepped over first.
    const char* exponentFrom = written.data() + e + 1;
    if (*exponentFrom == '+') {
        ++exponentFrom;
    }
    std::from_chars(exponentFrom, written.data() + written.size(), printed.exponent);
    return printed;
}

namespace {

// 10^0 to 10^19, the last power of ten that fits 64 bits.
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

}  // namespace

// The magnitude is significand * 2^-shift exactly, and significand *
// 10^(count - 1 - order) stays below 2^128 while that power is at most
// 10^19, so the digits and the rounding of the rest are exact.
bool ExactDigits(Extended magnitude, int count, WideDigits& digits, int& order) {
    // Written as a negation so that NaN is refused with zero. Below 2^63 the shift stays at least
    // 1, which the half further down needs.
    if (!(magnitude > 0 && magnitude < 0x1p63L)) {
        return false;
    }
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - exponent;  // at least 1
    // 2^(exponent - 1) <= magnitude < 2^exponent: the order is this or one more.
    order = static_cast<int>(std::floor((exponent - 1) * 0.30102999566398120));
    // For 18 digits the estimated order must lie in -2..17.
    if (count - 1 - order > 19 || count - 1 - order < 0 || shift > 127) {
        return false;
    }
    WideDigits scaled = static_cast<WideDigits>(significand) * kPowers[count - 1 - order];
    WideDigits whole = scaled >> shift;
    // 10^count, the first value with a digit too many; count must be at least 18 for the index.
    const WideDigits top = static_cast<WideDigits>(kPowers[count - 18]) * kPowers[18];
    // The estimate was one low: 12 gives order 0 and 1.2 * 10^18, so order 1 and a power less
    // follow. Scaling anew from the significand keeps the remainder for rounding.
    if (whole >= top) {
        ++order;
        if (count - 1 - order < 0) {
            return false;
        }
        scaled = static_cast<WideDigits>(significand) * kPowers[count - 1 - order];
        whole = scaled >> shift;
    }
    const WideDigits rest = scaled - (whole << shift);
    const WideDigits half = static_cast<WideDigits>(1) << (shift - 1);
    // Halves go to the even digit.
    if (rest > half || (rest == half && (whole & 1) != 0)) {
        ++whole;
    }
    // Rounding up 99...9 gives 10^count, which is cut back to count digits with the order one
    // higher.
    if (whole == top) {
        whole /= 10;
        ++order;
    }
    digits = whole;
    return true;
}

// The 18 digits of whole fit 64 bits, and 20 characters hold such a number.
ScientificDigits PrintScientific(Extended magnitude) {
    WideDigits whole = 0;
    int order = 0;
    if (ExactDigits(magnitude, 18, whole, order)) {
        std::array<char, 20> buffer{};
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                           static_cast<std::uint64_t>(whole));
        return {std::string(buffer.data(), written.ptr), order};
    }
    return PrintedScientific(magnitude);
}

// "199" becomes "200"; "999" becomes "1000", one digit longer, and an empty string becomes "1".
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
